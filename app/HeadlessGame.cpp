#include "HeadlessGame.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "GameState.h"
#include "DrawLog.h"
#include "GameWiring.h"
#include "GrownUpsCorner.h"
#include "HostActivity.h"
#include "render/CpuRenderer.h"
#include "render/ImageWriter.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/AlertBox.h"
#include "storage/KeyValueStore.h"

namespace pottery {

HeadlessGame::HeadlessGame(const Options& o) {
    stage::headless::Platform::Options po;
    po.assetRoot = o.assets;
    po.writableDir = o.dataDir;
    po.seed = o.seed;
    po.echoLog = o.echoLog;
    platform_ = std::make_unique<stage::headless::Platform>(po);
    stage::TextureCache::instance().decodeAhead(o.decodeAhead);
    // A profile writes photos as the desktop does, on a thread.
    stage::ImageWriter::useThread(o.profile != nullptr);
    // A launch starts from the globals' first values, as a new run of the app.
    resetGameState();
    renderer_ = std::make_shared<script::OnDemandRenderer>(std::make_shared<stage::CpuRenderer>());
    renderer_->setPixelSize(o.pixels);
    stage::Runtime::get().setRenderer(renderer_);
    // No banner here, as on the desktop: the band above the scene is sky.
    stage::Runtime::get().setBackdrop(bannerBandBackdrop());
    platform_->host().install(HostActivity::kClassPath, hostMethods());
    // As a host with a working album would: the photo copy succeeds.
    platform_->host().answerCalls("SaveImageAndroidJNI", true);

    app_.reset(createGameApplication());
    platform_->launch(*app_);
    if (o.profile) waitForFirstImages();

    script::Runner::Options ro;
    ro.strictAssets = o.strictAssets;
    ro.profile = o.profile;
    ro.hostKind = [this](const std::string& kind) {
        // A desktop's or browser's host answers the catalogue call with the corner.
        if (kind == "desktop") platform_->host().onCall("showMore", [] { GrownUpsCorner::open(); });
        else platform_->host().onCall("showMore", {});
    };
    ro.gateAnswerKeys = [] { return GrownUpsCorner::gateAnswerKeys(); };
    ro.relaunch = [this] { relaunch(); };
    ro.lifecycle = [this](bool background) {
        if (background) platform_->enterBackground(*app_);
        else platform_->enterForeground(*app_);
    };
    if (o.timings) {
        timings_ = std::make_unique<LaunchTimings>(true);
        ro.afterFrame = [t = timings_.get()](bool drawn) {
            t->afterStep();
            if (drawn) t->framePresented();
        };
    } else if (o.drawLog) {
        ro.afterFrame = [](bool) { measureDrawnSizes(); };
    }
    runner_ = std::make_unique<script::Runner>(*platform_, renderer_, gameGlobal, ro);
}

HeadlessGame::~HeadlessGame() {
    runner_.reset();
    // The scenes go before the application object they belong to.
    stage::Runtime::get().reset();
    app_.reset();
    stage::TextureCache::instance().decodeAhead(0);
    stage::ImageWriter::useThread(false);
    platform_.reset();
}

void HeadlessGame::relaunch() {
    // The scenes go before the application object they belong to.
    stage::Runtime::get().reset();
    app_.reset();
    stage::AlertBox::dismiss();
    // Only what reached the file survives a quit.
    stage::KeyValueStore::get().load();
    resetGameState();
    stage::Runtime::get().setRenderer(renderer_);
    stage::Runtime::get().setBackdrop(bannerBandBackdrop());
    app_.reset(createGameApplication());
    platform_->launch(*app_);
}

int HeadlessGame::run(const script::Script& script, std::ostream& err) { return runner_->run(script, err); }

void HeadlessGame::waitForFirstImages() {
    // A window holds the first scene, drawing nothing and with the game
    // standing still, until its images are decoded ahead (runtime/Runtime.h).
    // A profile keeps its clock from the decoding threads, so it waits here,
    // outside its frames: its first frame is the first one a child sees.
    for (int i = 0; i < stage::Runtime::kMaxHoldFrames &&
                    !stage::Runtime::imagesReady(stage::Runtime::get().getRunningScene());
         ++i) {
#ifdef __EMSCRIPTEN__
        emscripten_sleep(17);  // the page's worker answers between its tasks
#else
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
#endif
    }
}

void releaseFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

uint64_t residentBytes() {
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    unsigned long long size = 0, resident = 0;
    const int got = std::fscanf(f, "%llu %llu", &size, &resident);
    std::fclose(f);
    if (got != 2) return 0;
    return uint64_t(resident) * uint64_t(::sysconf(_SC_PAGESIZE));
}

}  // namespace pottery
