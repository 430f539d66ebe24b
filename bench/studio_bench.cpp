// The studio's frame: the whole scene (background, wheel, buttons, the pot
// drawn by its own renderer) stepped and drawn at 1024 x 758 and 1920 x 1080,
// while a finger throws (the pot changes every frame) and while it paints
// (the wheel turns under a held brush). Besides the mean, each run reports
// the median and the 99th percentile of a frame in milliseconds.
//
// Run it on one core, as the goals are set: taskset -c 2 build/bench/studio_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "GameApplication.h"
#include "GameState.h"
#include "Headless.h"
#include "StudioScreen.h"
#include "render/CpuRenderer.h"
#include "runtime/Runtime.h"

using namespace stage;

namespace {

enum class Mode { Throwing, Painting };

void studioFrame(benchmark::State& state, Mode mode) {
    const Size pixels{float(state.range(0)), float(state.range(1))};
    headless::Platform::Options o;
    o.assetRoot = POTTERY_ASSET_DIR;
    headless::Platform platform(o);
    resetGameState();
    GameApplication app;
    platform.launch(app);
    Runtime::get().replaceScene(StudioScreen::createScene());
    platform.frames(2);
    auto* studio = static_cast<StudioScreen*>(Runtime::get().getRunningScene()->getChildren().front().get());

    // A tall, wide pot: the most pixels a pot covers.
    auto& pot = studio->potView->profile;
    for (int i = 0; i < 20; ++i) pot.pullUp(20);
    pot.shapeAt(pot.height() * 0.35f, 60);
    pot.shapeAt(pot.height() * 0.8f, -20);
    const Vec2 o0 = studio->potView->getPosition();
    const float sx = studio->scaleX, sy = studio->scaleY;
    auto window = [&](float x, float y) { return Vec2(o0.x + x * sx, o0.y + y * sy); };
    if (mode == Mode::Painting) {
        studio->startPainting();
        platform.touchDown(window(0, pot.height() * 0.4f));
    } else {
        platform.touchDown(window(pot.radiusAt(pot.height() * 0.5f), pot.height() * 0.5f));
    }

    CpuRenderer renderer;
    auto view = View::create("bench", pixels);
    view->setDesignResolutionSize(1024, 758);
    // First frames decode the images and size the pot's texture.
    for (int i = 0; i < 3; ++i) {
        platform.frames(1);
        renderer.renderFrame(Runtime::get().currentFrame(), *view);
    }
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The finger goes in and out at mid height, or wanders over the pot.
        const float phase = float(frame % 60) / 60.0f;
        const float wobble = (phase < 0.5f ? phase : 1 - phase) * 40 - 10;
        if (mode == Mode::Throwing)
            platform.touchMove(window(pot.radiusAt(pot.height() * 0.5f) + wobble, pot.height() * 0.5f));
        else
            platform.touchMove(window(wobble, pot.height() * (0.3f + phase * 0.3f)));
        platform.frames(1);
        renderer.renderFrame(Runtime::get().currentFrame(), *view);
        benchmark::DoNotOptimize(renderer.framebuffer().rgba.data());
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frame;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        state.counters["p50_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
    platform.touchUp({0, 0});
}

void BM_StudioThrowing(benchmark::State& s) { studioFrame(s, Mode::Throwing); }
void BM_StudioPainting(benchmark::State& s) { studioFrame(s, Mode::Painting); }

}  // namespace

BENCHMARK(BM_StudioThrowing)->Args({1024, 758})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_StudioPainting)->Args({1024, 758})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
