// The canvas presenter: the CPU renderer's frames onto the page's canvas.
// The framebuffer is opaque, so the 2D context needs no alpha.
mergeInto(LibraryManager.library, {
  pottery_canvas_present: function (ptr, width, height) {
    var canvas = Module['canvas'];
    if (!canvas) return;
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    var ctx = Module.potteryContext || (Module.potteryContext = canvas.getContext('2d', { alpha: false }));
    var image = Module.potteryImage;
    if (!image || image.width !== width || image.height !== height) {
      image = Module.potteryImage = ctx.createImageData(width, height);
    }
    image.data.set(HEAPU8.subarray(ptr, ptr + width * height * 4));
    ctx.putImageData(image, 0, 0);
  },
  pottery_canvas_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
  pottery_canvas_title: function (title) {
    document.title = UTF8ToString(title);
  },
  pottery_app_ended: function () {
    if (Module['onAppEnded']) Module['onAppEnded']();
  },
});
