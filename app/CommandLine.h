// The game executable's command line.
//
//   pottery-game [--data-dir DIR] [--assets DIR] [--seed N] [--window WxH]
//                [--log-scenes] [--log-node NAME]... [--timings] [--verbose]
//   pottery-game --headless --script FILE|- [--data-dir DIR] [--seed N]
//                [--strict-assets] [--assets DIR] [--final-shot FILE] [--asset-log FILE] [--draw-log FILE]
//                [--profile WxH[,WxH...]] [--decode-ahead N] [--timings]
//   pottery-game --headless --monkey [--seed N] [--events N] [--assets DIR]
//                [--replay-out FILE] [--start-at POSITION] [--gate]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pottery {

struct CommandLine {
    bool help = false;
    bool headless = false;
    std::string script;            // "-": standard input
    std::string dataDir;           // empty: the default writable folder
    std::string assets;            // empty: the build's asset folder
    std::optional<uint64_t> seed;  // empty: fixed for scripts, fresh for play
    bool strictAssets = false;
    std::string finalShot;
    std::string assetLog;          // the asset files each scene asked for (AssetLog.h)
    std::string drawLog;           // the largest size each picture was drawn at (DrawLog.h)
    // Frame-time profile: the script is run once per size, drawing every
    // frame at that many pixels; empty: no profile.
    std::vector<std::pair<int, int>> profileSizes;
    bool logScenes = false;
    bool timings = false;  // launch timings on standard error (LaunchTimings.h)
    bool verbose = false;  // the window also prints the game's debug lines
    // Threads decoding images ahead (render/Texture.h); scripts: none unless asked.
    std::optional<unsigned> decodeAhead;
    std::vector<std::string> logNodes;
    int windowWidth = 1024, windowHeight = 758;
    bool monkey = false;           // the seeded random player instead of a script
    uint64_t events = 1000;
    std::string replayOut;         // the monkey's replay script; empty: its default
    bool gate = false;             // the monkey on a desktop's host, at the grown-ups' gate
    int startAt = 0;               // the monkey's station (1-9) at every launch; 0: the start screen
};

// The parsed line, or a one-line reason why it cannot be used.
std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args);
std::string usageText(const std::string& program);

}  // namespace pottery
