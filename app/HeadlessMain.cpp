// The script runner: boots the game as the desktop does, but on the headless
// platform's virtual clock, with a recording host and recording audio.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>

#include "GameApplication.h"
#include "GameWiring.h"
#include "Headless.h"
#include "HostActivity.h"
#include "Modes.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "storage/FileSystem.h"

namespace pottery {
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

    stage::headless::Platform::Options o;
    o.assetRoot = assets;
    o.writableDir = cl.dataDir;  // empty: a fresh temporary folder, removed at the end
    o.seed = cl.seed.value_or(1);
    o.echoLog = true;            // the game's log lines go to stdout as printed
    int code = 0;
    {
        stage::headless::Platform platform(o);
        auto renderer = std::make_shared<script::OnDemandRenderer>(std::make_shared<stage::CpuRenderer>());
        stage::Runtime::get().setRenderer(renderer);
        // No banner here, as on the desktop: the band above the scene is sky.
        stage::Runtime::get().setBackdrop(bannerBandBackdrop());
        platform.host().install(HostActivity::kClassPath, hostMethods());
        // As a host with a working album would: the photo copy succeeds.
        platform.host().answerCalls("SaveImageAndroidJNI", true);

        std::unique_ptr<GameApplication> app(createGameApplication());
        platform.launch(*app);

        script::Runner::Options ro;
        ro.strictAssets = cl.strictAssets;
        ro.lifecycle = [&](bool background) {
            if (background) platform.enterBackground(*app);
            else platform.enterForeground(*app);
        };
        script::Runner runner(platform, renderer, gameGlobal, ro);
        code = runner.run(program, std::cerr);
        if (!cl.finalShot.empty() && !runner.writeShot(cl.finalShot)) {
            std::fprintf(stderr, "pottery-game: cannot write the shot %s\n", cl.finalShot.c_str());
            if (code == 0) code = 2;
        }
        // The scenes go before the application object they belong to.
        stage::Runtime::get().reset();
    }
    return code;
}

}  // namespace pottery
