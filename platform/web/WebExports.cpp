// What the page's JavaScript calls: the canvas size, the page's life, input,
// the outcome of a photo offer, and one timed frame for the benchmark.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "WebHost.h"
#include "WebInput.h"
#include "WebPlatform.h"
#include "core/Log.h"
#include "runtime/Runtime.h"
#include "scene/Node.h"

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

EMSCRIPTEN_KEEPALIVE void pottery_host_photo_result(int ok, const char* how) {
    web::photoOffered(ok != 0, how ? how : "");
}

}
