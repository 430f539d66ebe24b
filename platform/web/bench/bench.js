// Times the renderer benchmark's scene with the SIMD and the scalar module.
'use strict';
(async function () {
  function load(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement('script');
      s.src = src;
      s.onload = resolve;
      s.onerror = reject;
      document.head.appendChild(s);
    });
  }
  var results = {};
  for (var name of ['render-bench', 'render-bench-nosimd']) {
    await load(name + '.js');
    var factory = window.createRenderBench;
    var mod = await factory({ print: function () {}, printErr: function () {} });
    results[name] = mod._bench_scene_ms(60, 5);
    window.createRenderBench = undefined;
  }
  window.benchResults = results;
  document.getElementById('out').textContent = JSON.stringify(results, null, 1);
})();
