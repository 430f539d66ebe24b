// The image worker's page side: the game's decodes ahead and its photo
// encodes go to a Web Worker running the engine's own decoder (the second
// module, pottery-decode.js, see decode-worker.js); the pixels and files
// come back as transferred buffers between frames. Where the worker cannot
// start or dies, the game is told once and makes everything itself, as
// before (WebPlatform.cpp).
mergeInto(LibraryManager.library, {
  $potteryDecoder: {
    worker: null,
    failed: false,
    // Requests handed to the worker, and answers taken back.
    counts: { decodes: 0, decoded: 0, encodes: 0, encoded: 0 },
    fail: function (why) {
      var d = potteryDecoder;
      if (d.failed) return;
      d.failed = true;
      if (d.worker) { try { d.worker.terminate(); } catch (e) {} }
      d.worker = null;
      var len = lengthBytesUTF8(why) + 1;
      var p = _malloc(len);
      stringToUTF8(why, p, len);
      Module['_pottery_web_decoder_failed'](p);
      _free(p);
    },
    answer: function (m) {
      var d = potteryDecoder;
      if (m.type === 'ready') return;
      if (m.type === 'failed') { d.fail(m.reason || 'the worker stopped'); return; }
      if (d.failed) return;
      if (m.type === 'decode') {
        d.counts.decoded++;
        var room = m.ok ? Module['_pottery_web_decoded_room'](m.id, m.width, m.height) : 0;
        if (room) HEAPU8.set(m.pixels, room);
        Module['_pottery_web_decoded'](m.id, room ? 1 : 0);
      } else if (m.type === 'encode') {
        d.counts.encoded++;
        var at = m.ok ? Module['_pottery_web_encoded_room'](m.id, m.png.length) : 0;
        if (at) HEAPU8.set(m.png, at);
        // The file read back, decoded there: none of that on this thread.
        var px = at && m.pixels ? Module['_pottery_web_encoded_pixels_room'](m.id, m.pixels.length) : 0;
        if (px) HEAPU8.set(m.pixels, px);
        Module['_pottery_web_encoded'](m.id, at ? 1 : 0);
      }
    },
  },

  // The module is built with Asyncify for the profiled script's yields
  // (ScriptRunner), and Asyncify's fd_sync would wait for IndexedDB. The
  // page stores the writable folder itself (storage.js), so fsync stays as
  // it is without Asyncify: the in-memory file is already complete.
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (stream.stream_ops && stream.stream_ops.fsync) return -stream.stream_ops.fsync(stream);
    return 0;
  },

  // Starts the worker; 0 where the page has none (the game then decodes on first use).
  pottery_decoder_start__deps: ['$potteryDecoder', 'malloc', 'free'],
  pottery_decoder_start: function () {
    var d = potteryDecoder;
    Module['potteryDecoder'] = d;
    if (d.worker) return 1;
    if (d.failed || typeof Worker === 'undefined' || Module['potteryNoWorker']) return 0;
    // the page's choice of kernels where it made one (a test may ask for scalar)
    var simd = Module['potterySimd'];
    if (typeof simd !== 'boolean') {
      try {
        simd = WebAssembly.validate(new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10,
          10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]));
      } catch (e) {
        simd = false;
      }
    }
    try {
      // one script for both modules; its name says which one it loads
      d.worker = new Worker('pottery-decode.js', { name: simd ? 'simd' : 'nosimd' });
    } catch (e) {
      d.failed = true;
      return 0;
    }
    d.worker.onmessage = function (e) { d.answer(e.data); };
    // Gone with the page: a reload must not wait on a worker of the old one.
    if (typeof addEventListener === 'function') {
      addEventListener('pagehide', function (e) { if (!e.persisted && d.worker) d.worker.terminate(); });
    }
    d.worker.onerror = function (e) {
      if (e && e.preventDefault) e.preventDefault();
      d.fail('the image worker failed: ' + ((e && e.message) || 'it could not load'));
    };
    return 1;
  },

  // The file at `path` to decode; 0 when it cannot go (it is decoded on first use).
  pottery_decoder_decode__deps: ['$potteryDecoder'],
  pottery_decoder_decode: function (id, path) {
    var d = potteryDecoder;
    if (!d.worker) return 0;
    var bytes;
    try { bytes = FS.readFile(UTF8ToString(path)); } catch (e) { return 0; }
    d.counts.decodes++;
    d.worker.postMessage({ type: 'decode', id: id, bytes: bytes }, [bytes.buffer]);
    return 1;
  },

  // A photo to encode: RGBA8 pixels, premultiplied or not, alpha kept or dropped.
  pottery_decoder_encode__deps: ['$potteryDecoder'],
  pottery_decoder_encode: function (id, rgba, width, height, premultiplied, dropAlpha) {
    var d = potteryDecoder;
    if (!d.worker) return 0;
    var px = HEAPU8.slice(rgba, rgba + width * height * 4);
    d.counts.encodes++;
    d.worker.postMessage({ type: 'encode', id: id, rgba: px, width: width, height: height,
      premultiplied: !!premultiplied, dropAlpha: !!dropAlpha }, [px.buffer]);
    return 1;
  },
});
