// What the page's JavaScript calls: the canvas size, the page's life, input,
// the outcome of a photo offer, and one timed frame for the benchmark.
#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "WebDecoder.h"
#include "WebHost.h"
#include "WebInput.h"
#include "WebPlatform.h"
#include "core/Log.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/Node.h"
#include "storage/FileSystem.h"

using namespace stage;

extern "C" {

EMSCRIPTEN_KEEPALIVE void pottery_web_resize(int width, int height) {
    if (auto* p = web::Platform::current()) p->resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void pottery_web_background(int background) {
    if (auto* p = web::Platform::current()) p->setBackground(background != 0);
}

EMSCRIPTEN_KEEPALIVE void pottery_web_pointer(int phase, int pointerId, float x, float y) {
    if (!web::Platform::current() || phase < 0 || phase > 3) return;
    web::input::pointer(web::input::Phase(phase), pointerId, {x, y});
}

EMSCRIPTEN_KEEPALIVE void pottery_web_back(int down) {
    if (!web::Platform::current()) return;
    if (down) web::input::backPressed();
    else web::input::backReleased();
}

EMSCRIPTEN_KEEPALIVE double pottery_web_bench_frame() {
    auto* p = web::Platform::current();
    return p ? p->benchmarkFrame() : -1;
}

// The class of the running scene's layer ("MainScreen", "Level1", ...).
EMSCRIPTEN_KEEPALIVE const char* pottery_web_scene() {
    static std::string name;
    Scene* s = Runtime::get().getRunningScene();
    name = s && !s->getChildren().empty() ? s->getChildren().front()->className() : "";
    return name.c_str();
}

// The running scene's class once it takes touches (no fade under way and
// input on), else empty: what a visitor can play with now.
EMSCRIPTEN_KEEPALIVE const char* pottery_web_scene_taking_input() {
    Runtime& rt = Runtime::get();
    if (rt.isInTransition() || !rt.getEventDispatcher().isEnabled()) return "";
    return pottery_web_scene();
}

// The named node's box on the canvas, in backing pixels from the top left,
// as "x y w h"; empty when the running scene has no such node.
EMSCRIPTEN_KEEPALIVE const char* pottery_web_node_box(const char* nodeName) {
    static std::string box;
    box.clear();
    Scene* s = Runtime::get().getRunningScene();
    View* v = Runtime::get().getView();
    Node* n = s && v && nodeName ? s->findNodeByName(nodeName) : nullptr;
    if (!n) return box.c_str();
    const Size size = n->getContentSize();
    const Rect r = n->getNodeToWorldTransform().applyRect(Rect(0, 0, size.width, size.height));
    const Vec2 a = v->designToWindow({r.minX(), r.maxY()}), b = v->designToWindow({r.maxX(), r.minY()});
    char line[128];
    std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f", a.x, a.y, b.x - a.x, b.y - a.y);
    box = line;
    return box.c_str();
}

// The image worker's answers (lib/decode.js): room for a decode's pixels
// or a photo's file, then whether it came.
EMSCRIPTEN_KEEPALIVE uint8_t* pottery_web_decoded_room(int ticket, int width, int height) {
    return web::decodedRoom(ticket, width, height);
}
EMSCRIPTEN_KEEPALIVE void pottery_web_decoded(int ticket, int ok) { web::decoded(ticket, ok != 0); }
EMSCRIPTEN_KEEPALIVE uint8_t* pottery_web_encoded_room(int id, int length) { return web::encodedRoom(id, length); }
EMSCRIPTEN_KEEPALIVE uint8_t* pottery_web_encoded_pixels_room(int id, int length) {
    return web::encodedPixelsRoom(id, length);
}
EMSCRIPTEN_KEEPALIVE void pottery_web_encoded(int id, int ok) { web::encoded(id, ok != 0); }
EMSCRIPTEN_KEEPALIVE void pottery_web_decoder_failed(const char* why) { web::imageWorkerFailed(why); }

// The game's own decode of a file, for the worker's tests: premultiplied
// RGBA8, its size in `size[0..1]`; null when it does not decode. Valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const uint8_t* pottery_web_decode_here(const char* path, int* size) {
    static std::optional<Image> image;
    auto bytes = path ? FileSystem::readFile(path) : std::nullopt;
    image = bytes ? decodePng(bytes->data(), bytes->size()) : std::nullopt;
    if (!image) return nullptr;
    size[0] = image->width;
    size[1] = image->height;
    return image->rgba.data();
}

// Images decoded on the main thread as they were first drawn, so far.
EMSCRIPTEN_KEEPALIVE int pottery_web_first_use_decodes() { return int(TextureCache::decodedOnFirstUse()); }

EMSCRIPTEN_KEEPALIVE void pottery_host_photo_result(int ok, const char* how) {
    web::photoOffered(ok != 0, how ? how : "");
}

}
