// Pointer and key input: every pointer (mouse, finger, pen) is the child's
// finger; Escape, Backspace and the browser's or phone's back gesture are
// the Back key. The first touch or key also lets the sound start.
mergeInto(LibraryManager.library, {
  pottery_input_install__deps: ['$PotteryAudio'],
  pottery_input_install: function () {
    var canvas = Module['canvas'];
    var pointer = Module['_pottery_web_pointer'];
    var back = Module['_pottery_web_back'];
    var PHASE = { down: 0, move: 1, up: 2, cancel: 3 };
    Module['potteryAudio'] = PotteryAudio;  // the page reports its state

    function at(e) {
      var r = canvas.getBoundingClientRect();
      var x = r.width > 0 ? ((e.clientX - r.left) * canvas.width) / r.width : 0;
      var y = r.height > 0 ? ((e.clientY - r.top) * canvas.height) / r.height : 0;
      return [x, y];
    }
    function send(phase, e) {
      var p = at(e);
      pointer(phase, e.pointerId, p[0], p[1]);
    }
    function unlockSound() {
      PotteryAudio.unlock();
    }

    canvas.addEventListener('pointerdown', function (e) {
      unlockSound();
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      e.preventDefault();
      // Moves outside the canvas still belong to this finger.
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      send(PHASE.down, e);
    });
    canvas.addEventListener('pointermove', function (e) {
      // Coalesced moves carry the whole path of a fast drag.
      var list = e.getCoalescedEvents ? e.getCoalescedEvents() : [];
      if (list.length === 0) list = [e];
      for (var i = 0; i < list.length; i++) send(PHASE.move, list[i]);
    });
    canvas.addEventListener('pointerup', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      send(PHASE.up, e);
    });
    canvas.addEventListener('pointercancel', function (e) { send(PHASE.cancel, e); });
    // No long-press menu or drag image on the game.
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

    window.addEventListener('keydown', function (e) {
      unlockSound();
      if (e.key !== 'Escape' && e.key !== 'Backspace') return;
      e.preventDefault();
      if (!e.repeat) back(1);
    });
    window.addEventListener('keyup', function (e) {
      if (e.key !== 'Escape' && e.key !== 'Backspace') return;
      e.preventDefault();
      back(0);
    });

    // The back gesture: one history entry of our own catches it, and is
    // put back each time, so the page is only left when the game ends.
    if (window.history && history.pushState) {
      history.pushState({ pottery: 'guard' }, '');
      window.addEventListener('popstate', function () {
        if (Module.potteryEnded) return;
        back(1);
        back(0);
        if (!Module.potteryEnded) history.pushState({ pottery: 'guard' }, '');
      });
    }
  },
});
