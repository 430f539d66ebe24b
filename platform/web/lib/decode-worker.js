// The image worker (the second module's pre-js, after kernel-link.js):
// decodes the game's pictures and encodes its photos with the engine's own
// code, off the page's main thread. Messages in: {type: 'decode', id,
// bytes} and {type: 'encode', id, rgba, width, height, premultiplied,
// dropAlpha}; out: {type: 'ready'}, {type: 'failed', reason}, and per
// request {type, id, ok, ...} with the pixels or the file (with the pixels
// it reads back as) as transferred buffers.
'use strict';
var Module = typeof Module !== 'undefined' ? Module : {};
// One module, linked to the pixel kernels the worker's name says it can run
// (see decode.js and kernel-link.js).
(function () {
  function compile(url) {
    var bytes = fetch(url).then(function (r) {
      if (!r.ok) throw new Error(url + ': HTTP ' + r.status);
      return r.arrayBuffer();
    });
    return bytes.then(function (b) { return WebAssembly.compile(b); });
  }
  var kernels = typeof self !== 'undefined' && self.name === 'nosimd' ? 'pottery-kernels-nosimd.wasm' : 'pottery-kernels.wasm';
  Module.potteryModules = Promise.all([compile('pottery-decode.wasm'), compile(kernels)]);
  Module.potteryLinkFailed = function (e) { postMessage({ type: 'failed', reason: String(e) }); };
})();
(function () {
  var waiting = [];
  var up = false;

  function copyIn(bytes) {
    var p = _malloc(bytes.length || 1);
    HEAPU8.set(bytes, p);
    return p;
  }

  function handle(m) {
    var out = { type: m.type, id: m.id, ok: false };
    var transfer = [];
    var size = _malloc(8);
    try {
      if (m.type === 'decode') {
        var src = copyIn(m.bytes);
        var px = _pottery_decode_png(src, m.bytes.length, size);
        _free(src);
        if (px) {
          out.width = HEAP32[size >> 2];
          out.height = HEAP32[(size >> 2) + 1];
          out.pixels = HEAPU8.slice(px, px + out.width * out.height * 4);
          out.ok = true;
          transfer.push(out.pixels.buffer);
        }
      } else if (m.type === 'encode') {
        var rgba = copyIn(m.rgba);
        var png = _pottery_encode_png(rgba, m.width, m.height, m.premultiplied ? 1 : 0, m.dropAlpha ? 1 : 0, size);
        _free(rgba);
        if (png) {
          out.png = HEAPU8.slice(png, png + HEAP32[size >> 2]);
          out.ok = true;
          transfer.push(out.png.buffer);
          // What a load of the file gives, so that the page does not decode it.
          var file = copyIn(out.png);
          var back = _pottery_decode_png(file, out.png.length, size);
          _free(file);
          if (back && HEAP32[size >> 2] === m.width && HEAP32[(size >> 2) + 1] === m.height) {
            out.pixels = HEAPU8.slice(back, back + m.width * m.height * 4);
            transfer.push(out.pixels.buffer);
          }
        }
      }
    } catch (e) {
      out.error = String(e);
    }
    _free(size);
    postMessage(out, transfer);
  }

  self.onmessage = function (e) {
    if (up) handle(e.data);
    else waiting.push(e.data);
  };
  Module.onRuntimeInitialized = function () {
    up = true;
    postMessage({ type: 'ready' });
    var w = waiting;
    waiting = [];
    w.forEach(handle);
  };
  Module.onAbort = function (what) {
    postMessage({ type: 'failed', reason: String(what) });
  };
})();
