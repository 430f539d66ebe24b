#include "Desktop.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "DesktopInput.h"
#include "render/CpuRenderer.h"
#include "runtime/Runtime.h"
#include "scene/Node.h"

namespace stage::desktop {
namespace {

constexpr int kMinWidth = 320, kMinHeight = 240;

void say(const char* fmt, const std::string& a) {
    std::printf(fmt, a.c_str());
    std::fflush(stdout);
}

}  // namespace

Size framebufferSize(Size output, double maxPixels) {
    const double pixels = double(output.width) * double(output.height);
    if (maxPixels <= 0 || pixels <= maxPixels) return output;
    const double k = std::sqrt(maxPixels / pixels);
    const double w = std::max(1.0, std::floor(output.width * k));
    const double h = std::max(1.0, std::min(std::floor(output.height * k), std::floor(maxPixels / w)));
    return {float(w), float(h)};
}

Platform::Platform() : Platform(Options{}) {}
Platform::Platform(Options o) : opts_(std::move(o)) {}

Platform::~Platform() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoOpen_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Platform::openDisplay(std::string& error) {
    // Without any display named, SDL would try the console's graphics
    // device; a game started from a terminal without a desktop should just say so.
    const bool named = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
    if (!named) {
        error = "no display (DISPLAY is not set)";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    videoOpen_ = true;
    return true;
}

std::string Platform::runningSceneClass() {
    Scene* s = Runtime::get().getRunningScene();
    if (!s || s->getChildren().empty()) return "";
    return s->getChildren().front()->className();
}

bool Platform::createWindow(std::string& error) {
    window_ = SDL_CreateWindow(opts_.fallbackTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               int(opts_.window.width), int(opts_.window.height),
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    return true;
}

bool Platform::createRenderer(std::string& error) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    return true;
}

void Platform::followWindowSize() {
    View* v = Runtime::get().getView();
    if (!v || !sdlRenderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    if (w <= 0 || h <= 0) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) ww = w, wh = h;
    // The picture keeps its proportions: the largest of its shape that fits,
    // centred (a window of another shape gets margins, not a stretch).
    const double aspect = opts_.window.height > 0 ? double(opts_.window.width) / double(opts_.window.height) : 0;
    int pw = w, ph = h;
    if (aspect > 0) {
        ph = std::max(1, int(std::lround(w / aspect)));
        if (ph > h) {
            ph = h;
            pw = std::max(1, int(std::lround(h * aspect)));
        }
    }
    pictureX_ = (w - pw) / 2;
    pictureY_ = (h - ph) / 2;
    pictureW_ = pw;
    pictureH_ = ph;
    const float kx = float(ww) / float(w), ky = float(wh) / float(h);
    pictureInWindow_ = Rect(pictureX_ * kx, pictureY_ * ky, pw * kx, ph * ky);
    // One core draws a 1920 x 1080 frame in time, not a 3840 x 2160 one; the
    // art is made for 1024 x 768, so a bigger framebuffer would only
    // stretch it further. Input follows the framebuffer's pixels.
    const Size s = framebufferSize({float(pw), float(ph)}, opts_.maxFramePixels);
    if (s.width == lastFrame_.width && s.height == lastFrame_.height) return;
    v->setFrameSize(s);
    lastFrame_ = s;
    if (opts_.logScenes) say("window: %s\n", std::to_string(w) + "x" + std::to_string(h));
}

void Platform::present() {
    const Image& fb = renderer_->framebuffer();
    SDL_SetRenderDrawColor(sdlRenderer_, opts_.margin[0], opts_.margin[1], opts_.margin[2], 255);
    SDL_RenderClear(sdlRenderer_);
    bool shown = false;
    if (fb.width > 0 && fb.height > 0 && fb.rgba.size() >= size_t(fb.width) * size_t(fb.height) * 4) {
        if (!texture_ || textureW_ != fb.width || textureH_ != fb.height) {
            if (texture_) SDL_DestroyTexture(texture_);
            // Byte order R, G, B, A on every machine, as the framebuffer keeps it.
            texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, fb.width,
                                         fb.height);
            textureW_ = fb.width;
            textureH_ = fb.height;
            // Premultiplied over black is just the colour channels: no blending.
            if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            // A capped framebuffer is stretched onto the window smoothly.
            if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        }
        if (texture_) {
            SDL_UpdateTexture(texture_, nullptr, fb.rgba.data(), fb.width * 4);
            const SDL_Rect to{pictureX_, pictureY_, pictureW_, pictureH_};
            SDL_RenderCopy(sdlRenderer_, texture_, nullptr, pictureW_ > 0 ? &to : nullptr);
            shown = true;
        }
    }
    SDL_RenderPresent(sdlRenderer_);
    // Only a frame the game drew counts (not the black of a first expose).
    if (shown && opts_.afterPresent) opts_.afterPresent();
}

std::string Platform::nodeBox(const Node* n) const {
    View* v = Runtime::get().getView();
    if (!n || !v || !window_) return "";
    const Size s = n->getContentSize();
    const Rect r = n->getNodeToWorldTransform().applyRect(Rect(0, 0, s.width, s.height));
    // Design points to window pixels (y down), then to window coordinates.
    const Vec2 a = v->designToWindow({r.minX(), r.maxY()});
    const Vec2 b = v->designToWindow({r.maxX(), r.minY()});
    const Size f = v->getFrameSize();
    const Rect& pic = pictureInWindow_;
    const float kx = f.width > 0 ? pic.size.width / f.width : 1, ky = f.height > 0 ? pic.size.height / f.height : 1;
    char line[128];
    std::snprintf(line, sizeof line, "%ld %ld %ld %ld", std::lround(pic.origin.x + a.x * kx),
                  std::lround(pic.origin.y + a.y * ky), std::lround((b.x - a.x) * kx), std::lround((b.y - a.y) * ky));
    return line;
}

void Platform::logNodeBoxes() {
    if (opts_.logNodes.empty()) return;
    lastBoxes_.resize(opts_.logNodes.size());
    Scene* s = Runtime::get().getRunningScene();
    for (size_t i = 0; i < opts_.logNodes.size(); ++i) {
        Node* n = s ? s->findNodeByName(opts_.logNodes[i]) : nullptr;
        const std::string box = n ? nodeBox(n) : "";
        if (box == lastBoxes_[i]) continue;
        lastBoxes_[i] = box;
        if (!box.empty()) say("%s\n", "node " + opts_.logNodes[i] + " " + box);
    }
}

void Platform::afterStep() {
    if (opts_.afterStep) opts_.afterStep();
    if (opts_.logScenes) {
        const std::string cls = runningSceneClass();
        if (cls != lastScene_) {
            lastScene_ = cls;
            if (!cls.empty()) say("scene: %s\n", cls);
        }
    }
    logNodeBoxes();
}

int Platform::run(Application& app, std::string& error) {
    if (!videoOpen_ && !openDisplay(error)) return 3;
    if (!createWindow(error)) return 3;

    Runtime& rt = Runtime::get();
    renderer_ = std::make_shared<CpuRenderer>();
    rt.setRenderer(renderer_);

    // The app makes its view from the window's size in pixels, as on a device.
    {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        rt.setFrameSizeHint(w > 0 && h > 0 ? Size{float(w), float(h)} : opts_.window);
    }
    app.surfaceAttributes();
    app.applicationDidFinishLaunching();
    // Making the drawing surface takes a while (a GL context): the first
    // scene's images are decoded meanwhile, where they are decoded ahead.
    if (!createRenderer(error)) return 3;
    if (!rt.getView()) rt.setView(View::create(opts_.fallbackTitle, opts_.window));
    SDL_SetWindowTitle(window_, opts_.title.empty() ? rt.getView()->getName().c_str() : opts_.title.c_str());
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    followWindowSize();
    afterStep();

    InputTranslator input;
    WindowLife life;
    clock_.restart(FrameClock::Clock::now());
    bool quit = false;

    auto handle = [&](const SDL_Event& e) {
        if (e.type == SDL_QUIT) {
            quit = true;
            return;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: quit = true; return;
            case SDL_WINDOWEVENT_SIZE_CHANGED: followWindowSize(); return;
            case SDL_WINDOWEVENT_EXPOSED: present(); return;
            default: break;
            }
            switch (life.onWindowEvent(e.window.event)) {
            case WindowLife::Change::Background:
                input.cancelAll();
                if (opts_.logScenes) say("%s\n", "app: background");
                app.applicationDidEnterBackground();
                break;
            case WindowLife::Change::Foreground:
                if (opts_.logScenes) say("%s\n", "app: foreground");
                app.applicationWillEnterForeground();
                // No burst of catch-up frames for the time spent away.
                clock_.restart(FrameClock::Clock::now());
                break;
            case WindowLife::Change::None: break;
            }
            return;
        }
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        input.setPicture(pictureInWindow_, lastFrame_, {float(ww), float(wh)});
        input.handle(e);
    };

    SDL_Event e;
    while (!quit && !rt.hasEnded()) {
        while (SDL_PollEvent(&e)) handle(e);
        if (quit || rt.hasEnded()) break;

        if (!rt.isAnimating()) {
            // In the background: nothing to draw, wait for the window to come back.
            if (SDL_WaitEventTimeout(&e, 250)) handle(e);
            clock_.restart(FrameClock::Clock::now());
            continue;
        }
        const int steps = clock_.stepsDue(FrameClock::Clock::now());
        for (int i = 0; i < steps && !rt.hasEnded(); ++i) {
            rt.step();
            afterStep();
        }
        if (rt.hasEnded()) break;
        if (steps > 0) present();

        const auto wait = clock_.nextDue() - FrameClock::Clock::now();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
        if (ms > 0 && SDL_WaitEventTimeout(&e, int(ms))) handle(e);
    }

    // Let the scenes leave properly (their exit handlers, timers and sounds).
    if (!rt.hasEnded()) {
        rt.end();
        rt.step();
    }
    SDL_HideWindow(window_);
    return 0;
}

}  // namespace stage::desktop
