// Links a module to its pixel kernels (a pre-js of the game's and the image
// worker's modules; kernels/KernelExports.cpp). Whoever starts the module
// gives Module.potteryModules, a promise of the two compiled modules [the
// module, its kernel module], so both compile while they stream in. The
// kernel module is made first, in this module's memory; each of this
// module's kernel imports (lib/kernels.js marks them) is then bound to the
// kernel module's own function, so calls go module to module with no script
// between. The kernels' stack is this module's to give: main waits for it.
// A failure goes to Module.potteryLinkFailed, or to the console.
Module['instantiateWasm'] = function (imports, receive) {
  if (!Module['potteryModules']) throw new Error('no modules to link were given (Module.potteryModules)');
  Module['potteryModules'].then(function (modules) {
    var memory = null;  // under whatever name the build gave it
    for (var m in imports) {
      for (var n in imports[m]) if (imports[m][n] instanceof WebAssembly.Memory) memory = imports[m][n];
    }
    if (!memory) throw new Error('the module imports no memory');
    var sp = new WebAssembly.Global({ value: 'i32', mutable: true }, 0);
    return WebAssembly.instantiate(modules[1], { env: { memory: memory, __stack_pointer: sp } }).then(function (k) {
      var bound = 0;
      for (var m in imports) {
        for (var name in imports[m]) {
          var f = imports[m][name];
          if (typeof f === 'function' && f.potteryKernel) {
            if (!k.exports[f.potteryKernel]) throw new Error('the kernel module has no ' + f.potteryKernel);
            imports[m][name] = k.exports[f.potteryKernel];
            bound++;
          }
        }
      }
      if (!bound) throw new Error('the module asks for no pixel kernels');
      return WebAssembly.instantiate(modules[0], imports).then(function (instance) {
        addRunDependency('pottery-kernels');
        receive(instance, modules[0]);
        sp.value = Module['_pottery_kernel_stack_top']();
        removeRunDependency('pottery-kernels');
      });
    });
  }).catch(function (e) {
    if (Module['potteryLinkFailed']) Module['potteryLinkFailed'](e);
    else console.error('pottery: ' + e);
  });
  return {};
};
