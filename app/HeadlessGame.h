// The real game launched on the headless platform, ready for scripts: the
// generated assets, a writable folder, the recording host with every host
// method, recording audio, the sky backdrop, and a renderer that draws only
// what a shot (or a frame profile) needs.
//
// Scripts run one after another on the same game: a later script carries on
// from where the earlier one left the scenes, the globals and the texture
// cache (the whole game played again and again in one process).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "FrameProfile.h"
#include "GameApplication.h"
#include "Headless.h"
#include "LaunchTimings.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"

namespace pottery {

class HeadlessGame {
public:
    struct Options {
        std::string assets;         // the asset folder
        std::string dataDir;        // empty: a fresh temporary folder, removed at the end
        uint64_t seed = 1;
        bool echoLog = true;        // the game's log lines on stdout
        bool strictAssets = false;
        stage::Size pixels;         // framebuffer size; empty: the window's
        script::FrameProfile* profile = nullptr;
        bool timings = false;       // launch timings on stderr (LaunchTimings.h)
        unsigned decodeAhead = 0;   // threads decoding images ahead (render/Texture.h)
        bool drawLog = false;       // measure the drawn size of every picture (DrawLog.h)
    };
    // Launches the game: the start screen runs.
    explicit HeadlessGame(const Options& options);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs a script's commands; the exit code of the script runner.
    int run(const script::Script& script, std::ostream& err);
    bool writeShot(const std::string& file) { return runner_->writeShot(file); }
    stage::headless::Platform& platform() { return *platform_; }
    // Quits the game and launches it again on the same writable folder: the
    // store is read back from its file, the globals start afresh.
    void relaunch();

private:
    void waitForFirstImages();

    std::unique_ptr<stage::headless::Platform> platform_;
    std::shared_ptr<script::OnDemandRenderer> renderer_;
    std::unique_ptr<GameApplication> app_;
    std::unique_ptr<script::Runner> runner_;
    std::unique_ptr<LaunchTimings> timings_;
};

// The resident memory of this process in bytes (0 where it cannot be read).
uint64_t residentBytes();
// Hands memory that is free but still kept by the C library back to the system.
void releaseFreeMemory();

}  // namespace pottery
