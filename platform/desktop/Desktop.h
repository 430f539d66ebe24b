// The desktop platform: an SDL2 window that shows the CPU renderer's frames.
//
// The app launches first (it names and configures the view), then the
// window takes the view's name as its title and the view's frame follows the
// window's size, so stretch-to-fill maps the design area onto the whole
// window. One runtime step per 1/60 s of real time; between frames the loop
// sleeps in the event wait. Losing focus or being minimised sends the app to
// the background, which stops the steps until it returns. Closing the window
// ends the app; an app that ends closes the window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FrameClock.h"
#include "core/Math.h"
#include "runtime/Application.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace stage {
class CpuRenderer;
class Node;
}

namespace stage::desktop {

// The framebuffer for a window of `output` pixels: the same, or of the same
// shape with at most `maxPixels` pixels (0: no limit).
Size framebufferSize(Size output, double maxPixels);

class Platform {
public:
    struct Options {
        Size window{1024, 758};          // initial window size
        std::string fallbackTitle = "stage";
        // The window's title; empty: the view's name.
        std::string title;
        // The picture keeps the proportions of `window`; a window of
        // another shape shows it centred, with this colour around it.
        uint8_t margin[3] = {0, 0, 0};
        // Debug lines on stdout: "scene: <class of the scene's layer>" on each
        // change, "window: WxH", "app: background" / "app: foreground".
        bool logScenes = false;
        // "node NAME x y w h": the node's box in window coordinates (origin
        // top-left), printed whenever it changes.
        std::vector<std::string> logNodes;
        // Largest framebuffer drawn, in pixels (0: the window's, however
        // big). A larger window gets a framebuffer of its shape with this
        // many pixels, scaled up smoothly when shown.
        double maxFramePixels = 1920.0 * 1080.0;
        // Called after every engine step, and after every frame of the
        // game's presented in the window.
        std::function<void()> afterStep, afterPresent;
    };

    Platform();
    explicit Platform(Options options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Connects to the display. False, with `error` set, when there is none.
    bool openDisplay(std::string& error);
    // Launches `app` and runs until it ends or the window is closed.
    // Returns the process exit code.
    int run(Application& app, std::string& error);

    // The class name of the running scene's first child (the scene's layer).
    static std::string runningSceneClass();

private:
    bool createWindow(std::string& error);
    bool createRenderer(std::string& error);
    void present();
    void afterStep();
    void followWindowSize();
    void logNodeBoxes();
    std::string nodeBox(const Node* n) const;

    Options opts_;
    bool videoOpen_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    std::shared_ptr<CpuRenderer> renderer_;
    FrameClock clock_;
    std::string lastScene_;
    std::vector<std::string> lastBoxes_;
    Size lastFrame_;
    // Where the picture lies: in the renderer's output pixels, and in
    // window coordinates (what the mouse and the node boxes use).
    int pictureX_ = 0, pictureY_ = 0, pictureW_ = 0, pictureH_ = 0;
    Rect pictureInWindow_;
};

}  // namespace stage::desktop
