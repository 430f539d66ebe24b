// stage/runtime: the application object the platform drives.
//
// The platform creates one application, asks it for its drawing-surface
// attributes, calls didFinishLaunching once, and reports going to the
// background and returning to the foreground.
#pragma once

namespace stage {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual SurfaceAttributes surfaceAttributes() { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

}  // namespace stage
