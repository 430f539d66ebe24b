// The game in the browser: the assets the page unpacked into /assets, the
// writable folder /data (kept in IndexedDB by the page), WebAudio, the web
// host and the canvas. The page starts the game, or runs a play-through
// script on the virtual clock instead, through the functions below.
#include <emscripten.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Album.h"
#include "GameApplication.h"
#include "GrownUpsCorner.h"
#include "GameState.h"
#include "GameWiring.h"
#include "HostActivity.h"
#include "SceneChange.h"
#include "Modes.h"
#include "WebAudio.h"
#include "WebDecoder.h"
#include "WebHost.h"
#include "WebPlatform.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Random.h"
#include "host/HostBridge.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

extern "C" {
// lib/packs.js
int pottery_files_ready(const char* sceneClass, const char* missed);
}

namespace {

constexpr const char* kAssetFolder = "/assets";
constexpr const char* kWritableFolder = "/data";

struct LiveGame {
    std::unique_ptr<stage::web::Platform> platform;
    std::unique_ptr<GameApplication> app;
};
LiveGame g_game;

void stopLiveGame() {
    if (!g_game.platform) return;
    g_game.platform->shutDown();
    stage::Runtime::get().reset();
    g_game.app.reset();
    g_game.platform.reset();
    stage::Audio::setBackend(nullptr);
    stage::HostBridge::get().unregisterAll();
    SceneChange::setFilesReady(nullptr);
}

std::string className(stage::Scene* s) {
    return s && !s->getChildren().empty() ? s->getChildren().front()->className() : "";
}

}  // namespace

const char* pottery::builtAssetDir() { return kAssetFolder; }

extern "C" {

// Starts the game on a canvas of `width` x `height` backing pixels.
EMSCRIPTEN_KEEPALIVE int pottery_web_start(int width, int height) {
    if (g_game.platform) return 0;
    stage::FileSystem& fs = stage::FileSystem::get();
    fs.setAssetRoot(kAssetFolder);
    fs.setWritablePath(kWritableFolder);
    stage::KeyValueStore::get().load();
    stage::seedRandom(std::random_device{}());
    stage::Audio::setBackend(std::make_shared<stage::web::WebAudio>());
    // The page fetches the assets pack by pack: a scene whose files are not
    // all there yet waits for them on the waiting screen.
    SceneChange::setFilesReady([](const std::string& sceneClass, const std::vector<std::string>& missed) {
        std::string list;
        for (const auto& m : missed) list += (list.empty() ? "" : "\n") + m;
        return pottery_files_ready(sceneClass.c_str(), list.c_str()) != 0;
    });

    stage::web::HostConfig host;
    host.classPath = HostActivity::kClassPath;
    host.photoFile = pottery::kPhotoFile;
    host.albumPrefix = pottery::kAlbumPrefix;
    host.showMore = [] { GrownUpsCorner::open(); };
    stage::web::installWebHost(host);
    // Photos kept or deleted reach the browser's store at once.
    Album::setChangedHook([] { stage::web::persistFiles(); });
    // The page shows no banner: the band above the squeezed scene is sky.
    stage::Runtime::get().setBackdrop(pottery::bannerBandBackdrop());

    stage::web::Platform::Options po;
    po.canvas = {float(width > 0 ? width : 1024), float(height > 0 ? height : 758)};
    po.fallbackTitle = pottery::kWindowFallbackTitle;
    po.title = pottery::kGameTitle;
    g_game.platform = std::make_unique<stage::web::Platform>(po);
    g_game.app.reset(createGameApplication());
    g_game.platform->run(*g_game.app);
    return 1;
}

// Runs a play-through script as the headless runner does, in place of the
// game (which is stopped for good); the runner's messages and the game's log
// lines go to the page's output. Returns the runner's exit code. With a
// profile size, every frame is drawn at that size and timed (the table goes
// to the output), images are decoded and photos encoded in the page's
// worker, and each frame yields the rest of its 1/60 s to the browser.
EMSCRIPTEN_KEEPALIVE int pottery_web_run_script(const char* text, const char* name, int strictAssets, int profileWidth,
                                                int profileHeight) {
    stopLiveGame();
    resetGameState();
    std::string file = name && *name ? name : "page.script";
    for (char& c : file)
        if (c == '/') c = '_';
    const std::string path = "/tmp/" + file;
    if (!stage::FileSystem::writeFileAtomic(path, text ? text : "", text ? std::strlen(text) : 0)) return 2;
    pottery::CommandLine cl;
    cl.headless = true;
    cl.script = path;
    cl.strictAssets = strictAssets != 0;
    const bool profile = profileWidth > 0 && profileHeight > 0;
    if (profile) {
        cl.profileSizes = {{profileWidth, profileHeight}};
        stage::web::useImageWorker();
    }
    const int code = pottery::runScript(cl);
    if (profile) stage::web::stopUsingImageWorker();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    resetGameState();
    return code;
}

// The scenes that may well come next, most likely first, a class a line:
// what the page fetches ahead (the station tapped, the next button's level,
// and last the studio and the grown-ups' corner where their buttons show).
EMSCRIPTEN_KEEPALIVE const char* pottery_web_next_scenes() {
    static std::string out;
    const std::string now = className(stage::Runtime::get().getRunningScene());
    std::vector<std::string> next;
    auto add = [&next](const char* c) {
        if (c && *c) next.push_back(c);
    };
    const char* here = sceneClassForPosition(whichLevel);
    const bool inLevel = here && (now == here || now == "Level9_Pay" || now == "PayBillView");
    if (now == "StartScreen") {
        add("MainScreen");
    } else if (now == "MainScreen") {
        add("LevelScreen");
        add(sceneClassForPosition(whichLevel > 0 ? whichLevel : 1));
        add("StudioScreen");
    } else if (now == "LevelScreen") {
        add(here);  // the station tapped sets the position before the change
        add("MainScreen");
    } else if (now == "Level9") {
        add("Level9_Pay");
    } else if (now == "Level9_Pay") {
        add("PayBillView");
    } else if (inLevel) {
        // the next button's level, or the finale after the last
        add(whichLevel == 9 ? "FinaleScreen" : sceneClassForPosition(whichLevel + 1));
        add("LevelScreen");
    } else if (now == "FinaleScreen" || now == "StudioScreen") {
        add("MainScreen");
    }
    // the more-apps button of the main screen, the level select and the levels
    if (now == "MainScreen" || now == "LevelScreen" || inLevel || now == "Level9") add("GrownUpsCorner");
    out.clear();
    for (const auto& n : next) out += (out.empty() ? "" : "\n") + n;
    return out.c_str();
}

// A pack has come (the page's packs are named by scene): when its scene is
// likely next, its pictures, not all here when the scene before it looked
// ahead, are decoded ahead now.
EMSCRIPTEN_KEEPALIVE void pottery_web_pack_arrived(const char* pack) {
    if (!pack || !*pack || !g_game.platform) return;
    const std::string next = std::string("\n") + pottery_web_next_scenes() + "\n";
    if (next.find("\n" + std::string(pack) + "\n") != std::string::npos)
        stage::TextureCache::instance().prefetchScene(pack);
}

// Calls a method of the game's host class as the game would ("(Z)V" takes
// `flag`, "(Ljava/lang/String;)V" `text`); false when the host has no such
// method. For the web host's tests.
EMSCRIPTEN_KEEPALIVE int pottery_web_host_call(const char* method, const char* signature, int flag, const char* text) {
    if (!method || !signature) return 0;
    std::vector<stage::HostArg> args;
    if (std::string(signature) == "(Z)V") args.push_back(flag != 0);
    if (std::string(signature) == "(Ljava/lang/String;)V") args.push_back(text ? std::string(text) : std::string());
    // The answer, when one comes, is logged as "host answer: METHOD VALUE".
    const std::string name = method;
    auto logAnswer = [name](const std::optional<stage::HostArg>& a) {
        const std::string v = !a ? "none"
                              : std::holds_alternative<bool>(*a) ? (std::get<bool>(*a) ? "true" : "false")
                              : std::holds_alternative<std::string>(*a) ? std::get<std::string>(*a)
                                                                        : "other";
        stage::logTagged("host", "host answer: %s %s", name.c_str(), v.c_str());
    };
    return stage::HostBridge::get().callStaticVoidMethod(HostActivity::kClassPath, method, signature, args, logAnswer)
               ? 1
               : 0;
}

}

int main() { return 0; }
