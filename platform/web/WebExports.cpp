// What the page's JavaScript calls: the canvas size, the page's life, input,
// the outcome of a photo offer, and one timed frame for the benchmark.
#include <emscripten.h>

#include "WebInput.h"
#include "WebPlatform.h"
#include "core/Log.h"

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

EMSCRIPTEN_KEEPALIVE void pottery_host_photo_result(int ok, const char* how) {
    if (ok) logTagged("host", "photo offered to the album: %s", how ? how : "");
    else logWarning("photo not saved to the album: %s", how ? how : "");
}

}
