// The script runner: boots the game as the desktop does, but on the headless
// platform's virtual clock, with a recording host and recording audio.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>

#include "AssetLog.h"
#include "DrawLog.h"
#include "FrameProfile.h"
#include "GameWiring.h"
#include "HeadlessGame.h"
#include "Modes.h"
#include "ScriptParser.h"
#include "storage/FileSystem.h"

namespace pottery {
using script::FrameProfile;

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "pottery-game: %s\n", message.c_str());
    return 2;
}

}  // namespace

int runScript(const CommandLine& cl) {
    // The script is only read; nothing in it names a file to run or include.
    std::string source, name;
    if (cl.script == "-") {
        name = "stdin";
        source.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        if (std::cin.bad()) return fail("cannot read the script from standard input");
    } else {
        name = cl.script;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(cl.script, ec)) return fail("cannot read the script " + cl.script);
        auto text = stage::FileSystem::readText(cl.script);
        if (!text) return fail("cannot read the script " + cl.script);
        source = std::move(*text);
    }

    script::ParseOptions po;
    po.globals = globalNames();
    auto parsed = script::parse(source, name, po);
    if (auto* e = std::get_if<script::ParseError>(&parsed)) {
        std::fprintf(stderr, "%s\n", e->text().c_str());
        return 2;
    }
    const script::Script& program = std::get<script::Script>(parsed);

    const std::string assets = cl.assets.empty() ? builtAssetDir() : cl.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        if (cl.strictAssets) return fail("no asset folder at " + assets);
        std::fprintf(stderr, "pottery-game: no asset folder at %s; images and sounds will be missing\n", assets.c_str());
    }
    if (!cl.dataDir.empty() && !stage::FileSystem::makeDirectories(cl.dataDir))
        return fail("cannot create the data folder " + cl.dataDir);

    // One run of the script on a freshly launched game; with a profile,
    // every frame drawn at `pixels` and timed into it.
    auto runOnce = [&](stage::Size pixels, FrameProfile* profile) {
        HeadlessGame::Options o;
        o.assets = assets;
        o.dataDir = cl.dataDir;
        o.seed = cl.seed.value_or(1);
        // The game's log lines go to stdout as printed; a profile keeps
        // stdout for its tables (and printing would be timed with the frames).
        o.echoLog = profile == nullptr;
        o.strictAssets = cl.strictAssets;
        o.pixels = pixels;
        o.profile = profile;
        o.timings = cl.timings;
        // A profile decodes ahead as the desktop does on one core.
        o.decodeAhead = cl.decodeAhead.value_or(profile ? 1 : 0);
        o.drawLog = !cl.drawLog.empty();
        HeadlessGame game(o);
        int code = game.run(program, std::cerr);
        if (!cl.finalShot.empty() && !game.writeShot(cl.finalShot)) {
            std::fprintf(stderr, "pottery-game: cannot write the shot %s\n", cl.finalShot.c_str());
            if (code == 0) code = 2;
        }
        return code;
    };

    if (!cl.assetLog.empty() || !cl.drawLog.empty()) {
        if (!cl.assetLog.empty()) startAssetLog();
        if (!cl.drawLog.empty()) startDrawLog();
        const int code = runOnce({}, nullptr);
        if (!cl.assetLog.empty() && !writeAssetLog(cl.assetLog, assets))
            return fail("cannot write the asset log " + cl.assetLog);
        if (!cl.drawLog.empty() && !writeDrawLog(cl.drawLog, assets)) return fail("cannot write the draw log " + cl.drawLog);
        return code;
    }
    if (cl.profileSizes.empty()) return runOnce({}, nullptr);
    for (const auto& [w, h] : cl.profileSizes) {
        FrameProfile profile;
        const auto t0 = std::chrono::steady_clock::now();
        const int code = runOnce({float(w), float(h)}, &profile);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (code != 0) return code;
        char title[160];
        std::snprintf(title, sizeof title, "frame times of %s at %d x %d, ms (input + step + draw, one thread; run %.1f s)",
                      name.c_str(), w, h, wall);
        std::printf("%s\n", profile.table(title).c_str());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace pottery
