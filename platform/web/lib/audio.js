// WebAudio for the music and the effects. The browser decodes the MP3s read
// from the asset folder. Until the first touch or key no sound may start:
// effects asked for before then are dropped (they would all burst out at
// the first touch), the music waits and starts then.
var PotteryAudioLibrary = {
  $PotteryAudio__deps: ['$FS'],
  $PotteryAudio: {
    ctx: null,
    buffers: {},
    music: null,
    musicGain: null,
    musicVolume: 1,
    effects: {},
    effectsPaused: false,

    unlock: function () {
      if (!PotteryAudio.ctx) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        var ctx = (PotteryAudio.ctx = new AC());
        PotteryAudio.musicGain = ctx.createGain();
        PotteryAudio.musicGain.gain.value = PotteryAudio.musicVolume;
        PotteryAudio.musicGain.connect(ctx.destination);
        var m = PotteryAudio.music;
        if (m && !m.paused) PotteryAudio.loadMusic(m);
      }
      if (PotteryAudio.ctx.state === 'suspended') PotteryAudio.ctx.resume();
    },

    buffer: function (path) {
      var cached = PotteryAudio.buffers[path];
      if (cached) return cached;
      var p;
      try {
        var bytes = FS.readFile(path);
        var ctx = PotteryAudio.ctx;
        p = new Promise(function (resolve) {
          ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), resolve,
            function () { resolve(null); });
        });
      } catch (e) {
        // Missing: plays nothing, as everywhere; not remembered, since the
        // file may still be on its way (the page fetches packs as it goes).
        return Promise.resolve(null);
      }
      PotteryAudio.buffers[path] = p;
      return p;
    },

    // The page wrote more asset files: music that found no file starts now.
    filesArrived: function () {
      var m = PotteryAudio.music;
      if (m && PotteryAudio.ctx && !m.buffer && !m.paused && !m.loading) PotteryAudio.loadMusic(m);
    },

    loadMusic: function (m) {
      m.loading = true;
      PotteryAudio.buffer(m.path).then(function (b) {
        m.loading = false;
        m.buffer = b;
        if (PotteryAudio.music === m && !m.paused) PotteryAudio.startMusic(m);
      });
    },

    startMusic: function (m) {
      if (!m.buffer || m.source) return;
      var ctx = PotteryAudio.ctx;
      var src = ctx.createBufferSource();
      src.buffer = m.buffer;
      src.loop = m.loop;
      src.connect(PotteryAudio.musicGain);
      var offset = m.offset % m.buffer.duration;
      src.start(0, offset);
      m.startedAt = ctx.currentTime - offset;
      m.source = src;
    },

    haltMusic: function (m, keepPlace) {
      if (!m.source) return;
      if (keepPlace) m.offset = PotteryAudio.ctx.currentTime - m.startedAt;
      try { m.source.stop(); } catch (e) {}
      m.source = null;
    },

    startEffect: function (e) {
      var ctx = PotteryAudio.ctx;
      var src = ctx.createBufferSource();
      src.buffer = e.buffer;
      src.loop = e.loop;
      src.playbackRate.value = e.pitch;
      var gain = ctx.createGain();
      gain.gain.value = e.gain;
      src.connect(gain);
      if (e.pan !== 0 && ctx.createStereoPanner) {
        var panner = ctx.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, e.pan));
        gain.connect(panner);
        panner.connect(ctx.destination);
      } else {
        gain.connect(ctx.destination);
      }
      var offset = e.offset % e.buffer.duration;
      src.onended = function () {
        if (e.source === src && !e.loop) delete PotteryAudio.effects[e.id];
      };
      src.start(0, offset);
      e.startedAt = ctx.currentTime - offset / e.pitch;
      e.source = src;
    },

    haltEffect: function (e, keepPlace) {
      if (!e.source) return;
      if (keepPlace) e.offset = (PotteryAudio.ctx.currentTime - e.startedAt) * e.pitch;
      var src = e.source;
      e.source = null;
      try { src.stop(); } catch (err) {}
    },
  },

  pottery_audio_music__deps: ['$PotteryAudio'],
  pottery_audio_music: function (path, loop) {
    var old = PotteryAudio.music;
    if (old) PotteryAudio.haltMusic(old, false);
    var m = (PotteryAudio.music = { path: UTF8ToString(path), loop: !!loop, offset: 0, paused: false });
    if (PotteryAudio.ctx) PotteryAudio.loadMusic(m);
  },
  pottery_audio_music_stop__deps: ['$PotteryAudio'],
  pottery_audio_music_stop: function () {
    if (PotteryAudio.music) PotteryAudio.haltMusic(PotteryAudio.music, false);
    PotteryAudio.music = null;
  },
  pottery_audio_music_pause__deps: ['$PotteryAudio'],
  pottery_audio_music_pause: function (paused) {
    var m = PotteryAudio.music;
    if (!m) return;
    m.paused = !!paused;
    if (!PotteryAudio.ctx) return;
    if (m.paused) PotteryAudio.haltMusic(m, true);
    else if (m.buffer) PotteryAudio.startMusic(m);
    else PotteryAudio.loadMusic(m);
  },
  pottery_audio_music_volume__deps: ['$PotteryAudio'],
  pottery_audio_music_volume: function (v) {
    PotteryAudio.musicVolume = v;
    if (PotteryAudio.musicGain) PotteryAudio.musicGain.gain.value = v;
  },
  pottery_audio_effect__deps: ['$PotteryAudio'],
  pottery_audio_effect: function (id, path, loop, pitch, pan, gain) {
    if (!PotteryAudio.ctx || PotteryAudio.ctx.state !== 'running') return;
    var e = { id: id, loop: !!loop, pitch: pitch > 0 ? pitch : 1, pan: pan, gain: gain, offset: 0, source: null };
    PotteryAudio.effects[id] = e;
    PotteryAudio.buffer(UTF8ToString(path)).then(function (b) {
      if (PotteryAudio.effects[id] !== e) return;
      if (!b) { delete PotteryAudio.effects[id]; return; }
      e.buffer = b;
      if (!PotteryAudio.effectsPaused) PotteryAudio.startEffect(e);
    });
  },
  pottery_audio_effect_stop__deps: ['$PotteryAudio'],
  pottery_audio_effect_stop: function (id) {
    var e = PotteryAudio.effects[id];
    if (!e) return;
    delete PotteryAudio.effects[id];
    PotteryAudio.haltEffect(e, false);
  },
  pottery_audio_effects_stop__deps: ['$PotteryAudio'],
  pottery_audio_effects_stop: function () {
    var all = PotteryAudio.effects;
    PotteryAudio.effects = {};
    for (var id in all) PotteryAudio.haltEffect(all[id], false);
  },
  pottery_audio_effects_pause__deps: ['$PotteryAudio'],
  pottery_audio_effects_pause: function (paused) {
    paused = !!paused;
    if (PotteryAudio.effectsPaused === paused) return;
    PotteryAudio.effectsPaused = paused;
    for (var id in PotteryAudio.effects) {
      var e = PotteryAudio.effects[id];
      if (paused) PotteryAudio.haltEffect(e, true);
      else if (e.buffer && !e.source) PotteryAudio.startEffect(e);
    }
  },
};
mergeInto(LibraryManager.library, PotteryAudioLibrary);
