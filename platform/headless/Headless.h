// The headless platform: a virtual clock and no window.
//
// Tests and the script runner boot the engine on it: a writable folder of
// their own (a fresh temporary folder by default), the recording audio
// backend, a recording host, and a window of 1024 x 758 points. Time moves
// only when asked, in exact frames of 1/60 s.
#pragma once

#include <memory>
#include <string>

#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Math.h"
#include "host/HostBridge.h"
#include "runtime/Application.h"
#include "runtime/Runtime.h"
#include "scene/Node.h"

namespace stage::headless {

class Platform {
public:
    struct Options {
        std::string assetRoot;      // empty: keep the current asset root
        std::string writableDir;    // empty: a fresh temporary folder, removed afterwards
        uint64_t seed = 1;
        Size window{1024, 758};     // window size in pixels (= points)
        bool echoLog = false;       // also print log lines as they come
    };
    Platform();
    explicit Platform(const Options& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Hands the app its launch the way a real platform does.
    void launch(Application& app);
    void enterBackground(Application& app);
    void enterForeground(Application& app);

    // Advances whole frames: round(seconds * 60) of them.
    void advance(double seconds);
    void frames(int n);

    // Touches at window points (origin bottom-left).
    void touchDown(Vec2 p, int id = 0);
    void touchMove(Vec2 p, int id = 0);
    void touchUp(Vec2 p, int id = 0);
    void touchCancel(Vec2 p, int id = 0);
    void tap(Vec2 p);
    // Down, moves spread over `seconds` (one per frame), up.
    void drag(Vec2 from, Vec2 to, double seconds = 0.5);
    void pressBack();

    Vec2 windowToDesign(Vec2 p) const;
    Vec2 designToWindow(Vec2 p) const;
    // The node's on-screen box in window points.
    Rect screenBox(const Node* n) const;
    // The first node so named in the running scene (depth-first, drawing order).
    Node* find(const std::string& name) const;
    Scene* scene() const { return Runtime::get().getRunningScene(); }

    const std::string& writableDir() const { return writable_; }
    RecordingAudio& audio() { return *audio_; }
    RecordingHost& host() { return host_; }
    LogCapture& log() { return *log_; }

private:
    Options opts_;
    std::string writable_;
    bool ownsWritable_ = false;
    std::shared_ptr<RecordingAudio> audio_;
    RecordingHost host_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace stage::headless
