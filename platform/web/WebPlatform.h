// The browser platform: the game on the page's canvas, one runtime step per
// 1/60 s of real time, driven by the browser's animation frames.
//
// The page lays the canvas out (the picture's proportions, the device's
// pixels up to a cap) and tells the platform the backing size; the view's
// frame follows it, so stretch-to-fill maps the design area onto the whole
// canvas. A hidden page, or a phone held upright, is the background: no
// steps run until it comes back. The page's JavaScript lives in lib/ beside
// this file; they call in through the functions of WebExports.cpp.
#pragma once

#include <memory>
#include <string>

#include "core/Math.h"
#include "runtime/Application.h"

namespace stage {
class CpuRenderer;
}

namespace stage::web {

class Platform {
public:
    struct Options {
        Size canvas{1024, 758};  // backing pixels until the page says otherwise
        std::string fallbackTitle = "stage";
        std::string title;  // the page's title; empty: the view's name
        int maxCatchUp = 4;       // steps at most per animation frame after a stall
    };
    explicit Platform(Options options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    static Platform* current();

    // Launches `app` and hands the frames to the browser; returns at once.
    void run(Application& app);
    // Stops the frames for good and lets the scenes leave.
    void shutDown();

    // From the page.
    void resize(int width, int height);
    void setBackground(bool background);
    // Draws one frame now, however long since the last (the renderer benchmark).
    double benchmarkFrame();

private:
    static void frameThunk();
    void frame();
    void present();
    // Draws the running scene as it stands, without a step; the time it took (ms), or -1.
    double drawStill();

    Options opts_;
    Application* app_ = nullptr;
    std::shared_ptr<CpuRenderer> renderer_;
    double nextDue_ = 0;  // ms, the browser's clock
    bool background_ = false, running_ = false, firstFrameShown_ = false;
    bool holdAfterFirstStep_ = false;  // scene changes wait for the image worker
    Size frame_;
};

}  // namespace stage::web
