// The web host's photo album: the photo offered through the share sheet
// where the platform has one that takes files, else as a download. The
// outcome goes back to the game.
mergeInto(LibraryManager.library, {
  pottery_host_offer_photo: function (ptr, size, prefix) {
    var bytes = HEAPU8.slice(ptr, ptr + size);
    var d = new Date();
    function two(n) { return (n < 10 ? '0' : '') + n; }
    var name = UTF8ToString(prefix) + '-' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
      two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds()) + '.png';
    function report(ok, how) {
      var len = lengthBytesUTF8(how) + 1;
      var p = _malloc(len);
      stringToUTF8(how, p, len);
      Module['_pottery_host_photo_result'](ok ? 1 : 0, p);
      _free(p);
    }
    function download() {
      try {
        var url = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
        var a = document.createElement('a');
        a.href = url;
        a.download = name;
        a.style.display = 'none';
        document.body.appendChild(a);
        a.click();
        document.body.removeChild(a);
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        Module.potteryLastDownload = name;
        report(true, 'downloaded ' + name);
      } catch (e) {
        report(false, 'download failed: ' + e);
      }
    }
    var file = null;
    try { file = new File([bytes], name, { type: 'image/png' }); } catch (e) {}
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: document.title }).then(
        function () { report(true, 'shared ' + name); },
        function (err) {
          // The person closed the sheet: nothing saved, and no download forced on them.
          if (err && err.name === 'AbortError') report(false, 'share cancelled');
          else download();
        });
    } else {
      download();
    }
  },
  pottery_host_offer_photo__deps: ['malloc', 'free'],

  // The album lives in the browser's store: ask the browser to keep it for
  // good, and say how much it holds.
  pottery_host_describe_storage: function () {
    function report(text) {
      var len = lengthBytesUTF8(text) + 1;
      var p = _malloc(len);
      stringToUTF8(text, p, len);
      Module['_pottery_host_storage_result'](p);
      _free(p);
    }
    function mb(n) { return (n / 1048576).toFixed(n < 10485760 ? 1 : 0) + ' MB'; }
    var s = navigator.storage;
    if (!s || !s.persist) {
      setTimeout(function () { report('This browser keeps the album while it has room.'); }, 0);
      return;
    }
    s.persist().then(function (kept) {
      Module.potteryStoragePersisted = kept;
      return (s.estimate ? s.estimate() : Promise.resolve({})).then(function (e) {
        var how = kept ? 'Kept in this browser for good' : 'Kept in this browser while it has room';
        if (e && e.usage !== undefined && e.quota) how += ': ' + mb(e.usage) + ' used of ' + mb(e.quota);
        report(how + '.');
      });
    }).catch(function (err) { report('The browser did not say how much it keeps: ' + err); });
  },
  pottery_host_describe_storage__deps: ['malloc', 'free'],

  pottery_host_persist: function () {
    if (Module['persistFiles']) Module['persistFiles']();
  },
});
