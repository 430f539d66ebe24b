// Runs a parsed play-through script against a game booted on the headless
// platform.
//
// Failed expectations (and a tapnode whose node is missing) end the run with
// exit code 1 and "NAME:LINE: expected ..., got ..."; a file that cannot be
// written ends it with 2. With strict assets, any image, sound, font or
// particle file the game asked for and did not find fails the run after the
// command that asked for it, naming the file; a warning that an expect-warning
// of the script names is expected, not a missing file.
//
// Memory stays flat however long a script runs: after each command the
// runner folds the new log lines, warnings, sounds and host calls into what the next
// expectation of each kind will ask (it knows the script), and forgets them.
//
// Frames are drawn only where a shot can see them: the last frame of each
// command (the renderer is told to skip the others). A shot before the first
// step draws the scene as it stands. With a frame profile, every frame is
// drawn and timed: the input a frame handles, its step and its draw (the
// runner's own checks and shots are left out).
#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "FrameProfile.h"
#include "Headless.h"
#include "ScriptParser.h"
#include "render/CpuRenderer.h"

namespace script {

// A game global as a number: booleans are 0 and 1.
struct GlobalValue {
    double value = 0;
    bool integral = true;
};
using GlobalLookup = std::function<std::optional<GlobalValue>(const std::string& name)>;

struct Failure {
    int exitCode = 1;
    std::string message;  // without the "NAME:LINE: " prefix
};

// Draws a frame only when asked to; skipped frames cost nothing.
class OnDemandRenderer : public stage::FrameRenderer {
public:
    explicit OnDemandRenderer(std::shared_ptr<stage::CpuRenderer> cpu) : cpu_(std::move(cpu)) {}
    void renderFrame(const stage::FrameContent& frame, const stage::View& view) override;
    void setDrawing(bool on) { drawing_ = on; }
    // Draws into a framebuffer of this many pixels instead of the view's
    // frame, as a window of that size would (input keeps the view's points).
    // An empty size: the view's own.
    void setPixelSize(stage::Size pixels) { pixels_ = pixels; }
    stage::CpuRenderer& cpu() { return *cpu_; }
    unsigned framesDrawn() const { return drawn_; }
    // Milliseconds the last drawn frame took.
    double lastDrawMs() const { return lastDrawMs_; }

private:
    std::shared_ptr<stage::CpuRenderer> cpu_;
    bool drawing_ = true;
    stage::Size pixels_;
    stage::Ref<stage::View> sized_;
    unsigned drawn_ = 0;
    double lastDrawMs_ = 0;
};

class Runner {
public:
    struct Options {
        bool strictAssets = false;
        // Sends the app to the background (true) or back (false); scripts
        // that never do so need none.
        std::function<void(bool background)> lifecycle;
        // Quits the app and starts it again on the same data folder (relaunch).
        std::function<void()> relaunch;
        // Draw every frame and time it into this profile (null: no profile).
        FrameProfile* profile = nullptr;
        // Called after every frame (with whether it was drawn).
        std::function<void(bool drawn)> afterFrame;
        // host-kind: makes the host a phone's ("android") or a desktop's.
        std::function<void(const std::string& kind)> hostKind;
        // answer-gate: the names of the nodes to tap, in order.
        std::function<std::vector<std::string>()> gateAnswerKeys;
    };
    // The renderer must be the runtime's renderer (or null: shots fail).
    Runner(stage::headless::Platform& platform, std::shared_ptr<OnDemandRenderer> renderer, GlobalLookup globals,
           Options options);
    Runner(stage::headless::Platform& platform, std::shared_ptr<OnDemandRenderer> renderer, GlobalLookup globals)
        : Runner(platform, std::move(renderer), std::move(globals), Options{}) {}

    // Runs every command in order; prints the first failure to `err` and
    // returns the exit code (0, 1 or 2).
    int run(const Script& script, std::ostream& err);
    // One command; nullopt when it went as expected.
    std::optional<Failure> execute(const Command& c);
    // Assets the game asked for and did not find since the last check.
    std::optional<Failure> checkAssets();
    // Writes the last frame drawn.
    bool writeShot(const std::string& file);

private:
    // What came since the last expectation of one kind, as far as the next
    // one can ask: how many, the last few, and how often its own name came.
    struct Since {
        std::string needle;   // the next expectation's text, method or sound
        bool exact = false;   // the needle is the whole record (a sound, a method), not a part of it
        size_t count = 0, hits = 0;
        std::vector<std::string> recent;  // the last kRecent shown, oldest first
        // Records from when no expectation of the kind lay ahead (a runner
        // runs on after a script that had none): the newest kUnclaimed, for
        // the next script's first one.
        std::deque<std::pair<std::string, std::string>> unclaimed;  // (matched, shown)
        size_t unclaimedLost = 0;
        void add(const std::string& matched, const std::string& shown);
        void claim();
        void reset() { count = hits = 0; recent.clear(); }
    };
    static constexpr size_t kUnclaimed = 4096;
    static constexpr size_t kRecent = 8;
    void absorb();
    void aimAt(size_t next);
    void frames(int n);
    // Runs a touch or key event, timed into the next frame when profiling.
    template <class Fn>
    void input(Fn&& fn);
    Failure missingNode(const std::string& name, const char* purpose) const;
    std::optional<stage::Vec2> nodePoint(const std::string& name) const;
    std::optional<Failure> checkProp(const Command& c) const;
    std::optional<Failure> checkFile(const std::string& name, double minBytes) const;
    std::string sceneClass() const;

    stage::headless::Platform& platform_;
    std::shared_ptr<OnDemandRenderer> renderer_;
    GlobalLookup globals_;
    Options options_;
    const Script* script_ = nullptr;  // the script being run, for what comes next
    Since log_, warns_, sounds_, hosts_;
    std::vector<std::string> warnings_;  // not yet checked (strict assets)
    size_t imagesSeen_ = 0, soundsSeen_ = 0;
    // Warnings the script expects by name: with strict assets they are no missing asset.
    std::vector<std::string> expectedWarnings_;
    double pendingInputMs_ = 0;
};

}  // namespace script
