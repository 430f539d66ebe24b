// The page: fetches the game module (compiled as it streams in) and the
// first asset pack side by side, then the other packs as the child plays
// (loader.js); lays the canvas out in the picture's proportions, sends the
// game to the background when the page is hidden or the device is held
// upright, and offers window.pottery to tests: the game's output, running a
// play-through script on the virtual clock, and timing the renderer.
'use strict';
(function () {
  var ASPECT = 1024 / 758;
  // Backing pixels at most, so that the CPU renderer's frame stays within
  // budget; the scalar kernels are about three times slower than SIMD.
  var MAX_PIXELS_SIMD = 1280 * 948, MAX_PIXELS_SCALAR = 1024 * 758;
  var OUTPUT_LINES = 5000;
  var UPDATE_CHECK_MS = 1000;
  var SIMD_PROBE = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0,
    65, 0, 253, 15, 253, 98, 11]);

  var canvas = document.getElementById('game');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var turn = document.getElementById('turn');
  var params = new URLSearchParams(location.search);
  var echo = params.get('log') === '1';
  var mod = null, started = false, background = null, packs = null;
  var output = [];
  var kept = 0;  // lines ever kept: a run's own are the last (kept - from), even once old ones are dropped

  function keep(line, isError) {
    output.push(line);
    ++kept;
    if (output.length > OUTPUT_LINES) output.splice(0, output.length - OUTPUT_LINES);
    if (echo) (isError ? console.warn : console.log)(line);
  }

  function trouble(text) {
    loading.hidden = true;
    document.getElementById('trouble-text').textContent = text;
    document.getElementById('trouble').hidden = false;
  }

  function hasSimd() {
    try { return WebAssembly.validate(SIMD_PROBE); } catch (e) { return false; }
  }

  function backingSize(cssW, cssH) {
    var dpr = window.devicePixelRatio || 1;
    var w = cssW * dpr, h = cssH * dpr;
    var k = Math.sqrt((api.simd ? MAX_PIXELS_SIMD : MAX_PIXELS_SCALAR) / (w * h));
    if (k < 1) { w *= k; h *= k; }
    return [Math.max(1, Math.round(w)), Math.max(1, Math.round(h))];
  }

  function layout() {
    var vw = window.innerWidth, vh = window.innerHeight;
    var portrait = vh > vw;
    turn.hidden = !portrait || !started;
    var w = vw, h = vw / ASPECT;
    if (h > vh) { h = vh; w = vh * ASPECT; }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    var b = backingSize(w, h);
    if (mod && started) {
      // The canvas takes the new size at once, so that pointer positions
      // and the game's view agree from here on.
      if (canvas.width !== b[0] || canvas.height !== b[1]) {
        canvas.width = b[0];
        canvas.height = b[1];
      }
      mod._pottery_web_resize(b[0], b[1]);
      var bg = document.visibilityState === 'hidden' || portrait;
      if (bg !== background) {
        background = bg;
        mod._pottery_web_background(bg ? 1 : 0);
      }
    }
    return b;
  }

  function cString(s) {
    var n = mod.lengthBytesUTF8(s) + 1;
    var p = mod._malloc(n);
    mod.stringToUTF8(s, p, n);
    return p;
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.head.appendChild(s);
    });
  }

  // The pixel kernels this page runs (the image worker is told the same).
  function kernelFile() {
    return api.simd ? 'pottery-kernels.wasm' : 'pottery-kernels-nosimd.wasm';
  }

  // What the page's own first script has already asked for, once; else null.
  function early(url) {
    return window.potteryEarly ? window.potteryEarly.take(url) : null;
  }

  async function fetchIndex() {
    var r = await (early('pottery-data.json') || fetch('pottery-data.json', { cache: 'no-cache' }));
    if (!r.ok) throw new Error('pottery-data.json: HTTP ' + r.status);
    return r.json();
  }

  // The module compiles while its bytes arrive.
  function compileModule(url) {
    var asked = early(url);
    if (WebAssembly.compileStreaming) {
      return WebAssembly.compileStreaming(asked || fetch(url)).catch(function () {
        // a server that does not say application/wasm
        return fetch(url).then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
      });
    }
    return (asked || fetch(url)).then(function (r) { return r.arrayBuffer(); }).then(WebAssembly.compile);
  }

  function showOffline(on) {
    document.getElementById('offline').hidden = !on;
  }

  // Every so often: fetch ahead for the scenes likely next.
  function lookAhead() {
    if (!mod || !started || !packs || packs.allLoaded()) return;
    var next = mod.UTF8ToString(mod._pottery_web_next_scenes());
    if (next) packs.ahead(next.split('\n'));
  }

  var firstFrame, firstFrameShown = new Promise(function (r) { firstFrame = r; });

  var api = {
    output: output,
    // ?simd=0 takes the scalar module even where SIMD exists.
    simd: hasSimd() && params.get('simd') !== '0',
    firstFrameMs: null,
    firstFrame: firstFrameShown,
    // Runs a play-through script in place of the game; resolves with the
    // runner's exit code and the lines printed meanwhile. With a profile
    // size [w, h] every frame is timed at that size (the table is printed),
    // yielding the rest of each frame to the page as a display would.
    runScript: async function (text, name, strictAssets, profile) {
      if (!mod) await api.ready;
      // A script runs on the virtual clock in one go: every file first.
      await Promise.all(packs.index.packs.map(function (p) { return packs.want(p.name, true); }));
      var from = kept;
      var t = cString(text), n = cString(name || 'page.script');
      var code;
      try {
        code = await mod.ccall('pottery_web_run_script', 'number', ['number', 'number', 'number', 'number', 'number'],
          [t, n, strictAssets === false ? 0 : 1, profile ? profile[0] : 0, profile ? profile[1] : 0], { async: true });
      } finally {
        mod._free(t);
        mod._free(n);
      }
      started = false;
      return { code: code, output: output.slice(Math.max(0, output.length - (kept - from))) };
    },
    // Milliseconds per frame over `frames` draws of the running scene.
    benchFrames: function (frames) {
      var total = 0;
      for (var i = 0; i < frames; i++) total += mod._pottery_web_bench_frame();
      return total / frames;
    },
    persist: function () { if (mod) mod.persistFiles(); },
    // Images decoded on the main thread as first drawn, and the image
    // worker's requests and answers (lib/decode.js).
    decodes: function () {
      var d = mod && mod.potteryDecoder;
      return { firstUse: mod ? mod._pottery_web_first_use_decodes() : 0, worker: d ? d.counts : null, failed: !!(d && d.failed) };
    },
    // The game's own decode of a file on the main thread: { width, height, pixels } or null.
    decodeHere: function (path) {
      var p = cString(path), size = mod._malloc(8);
      var px = mod._pottery_web_decode_here(p, size);
      var out = px ? { width: mod.HEAP32[size >> 2], height: mod.HEAP32[(size >> 2) + 1] } : null;
      if (out) out.pixels = mod.HEAPU8.slice(px, px + out.width * out.height * 4);
      mod._free(p);
      mod._free(size);
      return out;
    },
    // The sound: 'locked' until the first touch or key, then the WebAudio
    // context's state, with the music that is playing.
    audio: function () {
      var a = mod && mod.potteryAudio;
      if (!a || !a.ctx) return { state: 'locked', music: null };
      var m = a.music;
      return { state: a.ctx.state, music: m && m.source ? m.path : null, effects: Object.keys(a.effects).length };
    },
    // A host method of the game's host class, called as the game calls it
    // (`flag` for "(Z)V", `text` for "(Ljava/lang/String;)V").
    hostCall: function (method, signature, flag, text) {
      var m = cString(method), s = cString(signature), t = cString(text || '');
      var found = mod._pottery_web_host_call(m, s, flag ? 1 : 0, t);
      mod._free(m);
      mod._free(s);
      mod._free(t);
      return !!found;
    },
    writeFile: function (path, bytes) { mod.FS.writeFile(path, bytes); },
    // A file of the game's in-memory folders (a script's shots), or null.
    readFile: function (path) {
      try { return mod.FS.readFile(path); } catch (e) { return null; }
    },
    // The running scene's class, and a named node's box in page pixels.
    scene: function () { return mod ? mod.UTF8ToString(mod._pottery_web_scene()) : ''; },
    sceneTakingInput: function () { return mod ? mod.UTF8ToString(mod._pottery_web_scene_taking_input()) : ''; },
    nodeBox: function (name) {
      if (!mod) return null;
      var p = cString(name);
      var box = mod.UTF8ToString(mod._pottery_web_node_box(p));
      mod._free(p);
      if (!box) return null;
      var v = box.split(' ').map(Number), r = canvas.getBoundingClientRect();
      var kx = r.width / canvas.width, ky = r.height / canvas.height;
      return { x: r.left + v[0] * kx, y: r.top + v[1] * ky, w: v[2] * kx, h: v[3] * ky };
    },
    // Each asset pack's state ('queued', 'fetching', 'retrying', 'loaded').
    packs: function () { return packs ? packs.status() : {}; },
    packsLoaded: function () { return !!packs && packs.allLoaded(); },
    siteVersion: function () { return packs ? packs.index.version : null; },
    // Every pack in this page and the whole site in the offline cache.
    offlineReady: async function () {
      if (!packs || !packs.allLoaded() || !window.caches) return false;
      var reg = navigator.serviceWorker && await navigator.serviceWorker.getRegistration();
      if (!reg || !reg.active) return false;
      var c = await caches.open(packs.cacheName);
      var want = packs.index.packs.map(function (p) { return p.url; }).concat(['./', 'pottery.wasm', kernelFile()]);
      var hits = await Promise.all(want.map(function (u) { return c.match(u, { ignoreSearch: true }); }));
      return hits.every(Boolean);
    },
    // The files the last visit left in the writable folder, as read back.
    restored: function () { return mod ? mod.restoredFiles : null; },
    stored: 0,
  };
  window.pottery = api;

  api.ready = (async function () {
    // Side by side: the modules compiling as they stream, the game's
    // script, the pack list and the first pack (all but the script asked
    // for by the page's own first script already, where it ran).
    var compiled = compileModule('pottery.wasm');
    var kernels = compileModule(kernelFile());
    var script = loadScript('pottery.js');
    var index = await fetchIndex();
    packs = new window.PotteryPacks(index, {
      offline: showOffline,
      log: function (line) { keep(line, true); },
      // The site changed under this page (its packs are gone): the new one,
      // once; what the child has done is in the saved files. An old worker
      // would serve this version again, so the new one takes over first.
      stale: function () {
        var key = 'pottery-reloaded-' + index.version;
        try {
          if (sessionStorage.getItem(key)) return;
          sessionStorage.setItem(key, '1');
        } catch (e) { return; }
        var sw = navigator.serviceWorker;
        if (!sw || !sw.controller) { location.reload(); return; }
        sw.addEventListener('controllerchange', function () { location.reload(); });
        sw.getRegistration().then(function (reg) {
          if (!reg) { location.reload(); return; }
          var takeOver = function () {
            var w = reg.waiting || reg.installing;
            if (w) w.postMessage({ type: 'take-over' });
          };
          reg.addEventListener('updatefound', takeOver);
          takeOver();
          return reg.update();
        }).catch(function () { location.reload(); });
      },
      arrived: function (name) {
        if (mod && started) {
          var p = cString(name);
          mod._pottery_web_pack_arrived(p);
          mod._free(p);
        }
        var a = mod && mod.potteryAudio;
        if (a && a.filesArrived) a.filesArrived();
      },
    });
    var first = packs.want(packs.first, true);
    await script;
    await first;
    progress.style.width = '90%';
    compiled.catch(function () {});
    kernels.catch(function () {});
    mod = await window.createPottery({
      canvas: canvas,
      potteryPacks: packs,
      potteryModules: Promise.all([compiled, kernels]),
      potterySimd: api.simd,
      potteryLinkFailed: function (e) {
        console.error('pottery: ' + e);
        trouble('The game could not start here. ' + (e && e.message ? e.message : ''));
      },
      print: function (line) { keep(line, false); },
      printErr: function (line) { keep(line, true); },
      preRun: [function (m) { packs.attach(m.FS); }],
      onFirstFrame: function () {
        api.firstFrameMs = performance.now();
        progress.style.width = '100%';
        loading.hidden = true;
        layout();
        firstFrame(api.firstFrameMs);
        // the rest comes while the child plays; the no-network picture is
        // held in memory now, for when the network has gone
        packs.startBackground();
        fetch('offline.png').then(function (r) { return r.ok ? r.blob() : null; }).then(function (b) {
          if (b) document.getElementById('offline-picture').src = URL.createObjectURL(b);
        }).catch(function () {});
        setInterval(lookAhead, 250);
        if ('serviceWorker' in navigator && location.protocol !== 'file:') {
          // Once it serves this page, it caches every pack left (the page's
          // own fetches of the same packs join its downloads).
          var sw = navigator.serviceWorker;
          var askToCache = function () {
            if (sw.controller) sw.controller.postMessage({ type: 'cache-packs', version: index.version, urls: packs.urls() });
          };
          sw.addEventListener('controllerchange', askToCache);
          // A new site version is looked for at every visit (the browser's
          // own check may come late, and one asked for at once is folded
          // into the registration, which checks nothing when it knows the
          // worker), and takes over once no page of this version is open.
          sw.register('sw.js').then(function (reg) {
            askToCache();
            if (reg) setTimeout(function () {
              reg.update().catch(function (e) { keep('service worker: ' + e, true); });
            }, UPDATE_CHECK_MS);
          }).catch(function (e) { keep('service worker: ' + e, true); });
        }
      },
      onStored: function () { api.stored++; },
      onAppEnded: function () {
        mod.potteryEnded = true;
        document.getElementById('ended').hidden = false;
      },
    });
    var scriptName = params.get('script');
    if (scriptName) {
      var text = await (await fetch(scriptName)).text();
      var r = await api.runScript(text, scriptName.split('/').pop(), params.get('strict') !== '0');
      document.title = 'script ' + (r.code === 0 ? 'passed' : 'failed (' + r.code + ')');
      api.scriptResult = r;
      loading.hidden = true;
      return mod;
    }
    var b = layout();
    mod._pottery_web_start(b[0], b[1]);
    started = true;
    layout();
    return mod;
  })();
  api.ready.catch(function (e) {
    console.error('pottery: ' + e);
    trouble('The game could not start here. ' + (e && e.message ? e.message : ''));
  });

  window.addEventListener('resize', layout);
  document.addEventListener('visibilitychange', layout);
  document.getElementById('again').addEventListener('click', function () { location.reload(); });
})();
