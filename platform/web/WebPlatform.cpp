#include "WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "WebDecoder.h"
#include "WebInput.h"
#include "render/CpuRenderer.h"
#include "runtime/Runtime.h"

extern "C" {
// lib/canvas.js
void pottery_canvas_present(const uint8_t* rgba, int width, int height);
void pottery_canvas_first_frame();
void pottery_canvas_title(const char* title);
void pottery_app_ended();
// lib/input.js
void pottery_input_install();
}

namespace stage::web {
namespace {
Platform* g_current = nullptr;
constexpr double kFrameMs = 1000.0 / 60.0;
}  // namespace

Platform::Platform(Options o) : opts_(std::move(o)), frame_(opts_.canvas) { g_current = this; }

Platform::~Platform() {
    // A newer platform may have taken the pointer over; then it stays.
    if (g_current == this) g_current = nullptr;
}

Platform* Platform::current() { return g_current; }

void Platform::run(Application& app) {
    app_ = &app;
    Runtime& rt = Runtime::get();
    renderer_ = std::make_shared<CpuRenderer>();
    rt.setRenderer(renderer_);
    // Images are decoded in the worker; a scene whose pictures are not back
    // yet waits behind its fade, as on the desktop. Not the first scene: the
    // worker is still loading as the game starts, and waiting for it would
    // only put the first frame off (the loading page shows until then).
    holdAfterFirstStep_ = useImageWorker();
    // The app makes its view from the canvas size, as on a device.
    rt.setFrameSizeHint(frame_);
    app.surfaceAttributes();
    app.applicationDidFinishLaunching();
    if (!rt.getView()) rt.setView(View::create(opts_.fallbackTitle, frame_));
    rt.getView()->setFrameSize(frame_);
    pottery_canvas_title(opts_.title.empty() ? rt.getView()->getName().c_str() : opts_.title.c_str());
    pottery_input_install();
    nextDue_ = emscripten_get_now();
    running_ = true;
    // Zero frames per second: the browser's animation frame paces the loop.
    emscripten_set_main_loop(frameThunk, 0, false);
}

void Platform::shutDown() {
    if (!running_) return;
    running_ = false;
    emscripten_cancel_main_loop();
    input::cancelAll();
    stopUsingImageWorker();
    Runtime& rt = Runtime::get();
    if (!rt.hasEnded()) {
        rt.end();
        rt.step();
    }
}

void Platform::frameThunk() {
    if (g_current) g_current->frame();
}

void Platform::resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    frame_ = {float(width), float(height)};
    if (View* v = Runtime::get().getView()) v->setFrameSize(frame_);
}

void Platform::setBackground(bool background) {
    // Repeated notices do nothing, and those before launch or after the end are dropped without
    // being remembered.
    if (background == background_ || !app_ || !running_) return;
    background_ = background;
    if (background) {
        input::cancelAll();
        app_->applicationDidEnterBackground();
    } else {
        app_->applicationWillEnterForeground();
        // No burst of catch-up steps for the time spent away.
        nextDue_ = emscripten_get_now();
    }
}

void Platform::frame() {
    Runtime& rt = Runtime::get();
    if (!running_) return;
    if (rt.hasEnded()) {
        running_ = false;
        emscripten_cancel_main_loop();
        pottery_app_ended();
        return;
    }
    const double now = emscripten_get_now();
    if (!rt.isAnimating()) {
        nextDue_ = now;
        // A page opened in the background still shows what it holds, so
        // its loading picture can go.
        if (!firstFrameShown_ && drawStill() >= 0) present();
        return;
    }
    int steps = 0;
    while (now >= nextDue_ && steps < opts_.maxCatchUp) {
        nextDue_ += kFrameMs;
        ++steps;
    }
    // Still behind after catching up: the lost time is dropped.
    if (now >= nextDue_) nextDue_ = now + kFrameMs;
    for (int i = 0; i < steps && !rt.hasEnded(); ++i) rt.step();
    if (steps > 0 && holdAfterFirstStep_) {
        holdAfterFirstStep_ = false;
        rt.setImageWait(Runtime::ImageWait::Hold);
    }
    if (steps > 0 && !rt.hasEnded()) present();
}

void Platform::present() {
    const Image& fb = renderer_->framebuffer();
    // The page receives only a pointer and a size, so a buffer shorter than four bytes per pixel
    // must not be handed over.
    if (fb.width <= 0 || fb.height <= 0 || fb.rgba.size() < size_t(fb.width) * size_t(fb.height) * 4) return;
    pottery_canvas_present(fb.rgba.data(), fb.width, fb.height);
    if (!firstFrameShown_) {
        firstFrameShown_ = true;
        pottery_canvas_first_frame();
    }
}

double Platform::benchmarkFrame() { return drawStill(); }

double Platform::drawStill() {
    Runtime& rt = Runtime::get();
    View* v = rt.getView();
    // Negative means nothing was drawn; a draw too quick for the clock gives 0 and still counts as
    // drawn.
    if (!renderer_ || !v || !rt.getRunningScene()) return -1;
    FrameContent f;
    f.scenes.push_back(rt.getRunningScene());
    const double t0 = emscripten_get_now();
    renderer_->renderFrame(f, *v);
    return emscripten_get_now() - t0;
}

}  // namespace stage::web
