// The second module, run in the page's Web Worker (lib/decode-worker.js):
// the engine's own PNG decoder and encoder, so that the pixels it hands
// back are exactly those the game would make itself.
#include <emscripten.h>

#include <optional>
#include <vector>

#include "render/Texture.h"

namespace {
std::optional<stage::Image> g_image;
std::vector<uint8_t> g_png;
}  // namespace

extern "C" {

// Premultiplied RGBA8 of the PNG bytes, or null; the size in `size[0..1]`.
// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const uint8_t* pottery_decode_png(const uint8_t* data, int bytes, int* size) {
    g_image = bytes > 0 ? stage::decodePng(data, size_t(bytes)) : std::nullopt;
    if (!g_image) return nullptr;
    size[0] = g_image->width;
    size[1] = g_image->height;
    return g_image->rgba.data();
}

// The PNG of `width` x `height` RGBA8 pixels as the game writes it, or null;
// its length in `*length`. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const uint8_t* pottery_encode_png(const uint8_t* rgba, int width, int height, int premultiplied,
                                                       int dropAlpha, int* length) {
    if (width <= 0 || height <= 0) return nullptr;
    stage::Image image;
    image.width = width;
    image.height = height;
    image.premultiplied = premultiplied != 0;
    image.rgba.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
    g_png = stage::encodePng(image, dropAlpha ? stage::PngAlpha::Drop : stage::PngAlpha::Keep);
    if (g_png.empty()) return nullptr;
    *length = int(g_png.size());
    return g_png.data();
}

}

int main() { return 0; }
