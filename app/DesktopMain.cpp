// The desktop game: the XDG folders, SDL2_mixer sound (silence without a
// device), the desktop host, and the window.
#ifdef __linux__
#include <sched.h>
#endif

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

#include "Desktop.h"
#include "DesktopHost.h"
#include "GameApplication.h"
#include "GrownUpsCorner.h"
#include "GameWiring.h"
#include "HostActivity.h"
#include "LaunchTimings.h"
#include "MixerAudio.h"
#include "Modes.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "core/Random.h"
#include "render/ImageWriter.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

namespace pottery {
namespace {

// The cores this process may run on (a machine's, or fewer where it is pinned).
unsigned usableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return unsigned(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

int runDesktop(const CommandLine& cl) {
    const auto env = stage::desktop::processEnvironment();
    stage::FileSystem& fs = stage::FileSystem::get();

    const std::string assets = cl.assets.empty() ? builtAssetDir() : cl.assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec))
        std::fprintf(stderr, "pottery-game: no asset folder at %s; images and sounds will be missing\n", assets.c_str());
    fs.setAssetRoot(assets);
    const std::string data = cl.dataDir.empty() ? stage::desktop::dataHome(env) + "/" + kDataFolder : cl.dataDir;
    if (!stage::FileSystem::makeDirectories(data)) {
        std::fprintf(stderr, "pottery-game: cannot create the data folder %s\n", data.c_str());
        return 2;
    }
    fs.setWritablePath(data);
    stage::KeyValueStore::get().load();
    stage::seedRandom(cl.seed ? *cl.seed : std::random_device{}());

    // The game's debug lines are for its developers: in the window only
    // with --verbose (scripts read them all the same, through their own log).
    if (!cl.verbose) {
        stage::LogSink shown = stage::setLogSink({});
        stage::setLogSink([shown](stage::LogLevel level, const std::string& tag, const std::string& line) {
            if (level != stage::LogLevel::Debug) shown(level, tag, line);
        });
    }

    stage::desktop::Platform::Options po;
    po.window = {float(cl.windowWidth), float(cl.windowHeight)};
    po.fallbackTitle = kWindowFallbackTitle;
    po.title = kGameTitle;
    // The palest sky of the band above the scenes, around a window of another shape.
    po.margin[0] = 216;
    po.margin[1] = 241;
    po.margin[2] = 251;
    po.logScenes = cl.logScenes;
    po.logNodes = cl.logNodes;
    LaunchTimings timings(cl.timings);
    po.afterStep = [&timings] { timings.afterStep(); };
    po.afterPresent = [&timings] { timings.framePresented(); };
    stage::desktop::Platform platform(po);
    std::string error;
    if (!platform.openDisplay(error)) {
        std::fprintf(stderr, "pottery-game: %s; to play a script without a window: ./pottery script FILE\n",
                     error.c_str());
        return 3;
    }

    std::string whyNot;
    std::shared_ptr<stage::desktop::MixerAudio> mixer = stage::desktop::MixerAudio::open(&whyNot);
    if (mixer) {
        stage::Audio::setBackend(mixer);
    } else {
        std::fprintf(stderr, "pottery-game: %s; playing without sound\n", whyNot.c_str());
        stage::Audio::setBackend(std::make_shared<stage::NullAudio>());
    }

    stage::desktop::HostConfig host;
    host.classPath = HostActivity::kClassPath;
    host.photoFile = kPhotoFile;
    host.albumDir = stage::desktop::picturesDirectory(env) + "/" + kAlbumFolder;
    host.albumPrefix = kAlbumPrefix;
    host.showMore = [] { GrownUpsCorner::open(); };
    stage::desktop::installDesktopHost(host);

    // The desktop shows no banner: the band above the squeezed scene is sky.
    stage::Runtime::get().setBackdrop(bannerBandBackdrop());

    // A scene's images are decoded on other threads as soon as it (or the
    // scene before it) asks for them; on one core that thread takes the time
    // frames leave unused. A scene waits for them behind its fade.
    const unsigned cores = usableCores();
    stage::TextureCache::instance().decodeAhead(
        cl.decodeAhead.value_or(cores > 1 ? std::min(4u, cores - 1) : 1u));
    stage::Runtime::get().setImageWait(stage::Runtime::ImageWait::Hold);
    stage::ImageWriter::useThread(true);  // photos are encoded off the frame

    std::unique_ptr<GameApplication> app(createGameApplication());
    const int code = platform.run(*app, error);
    if (code != 0) std::fprintf(stderr, "pottery-game: %s\n", error.c_str());

    // The scenes and the sound device go before the objects they use.
    stage::Runtime::get().reset();
    stage::Audio::setBackend(nullptr);
    mixer.reset();
    stage::HostBridge::get().unregisterAll();
    stage::TextureCache::instance().decodeAhead(0);
    stage::ImageWriter::useThread(false);
    return code;
}

}  // namespace pottery
