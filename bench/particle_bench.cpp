// The last level's fireworks (the game's own particle file and spark) over a
// plain scene at 1024 x 758 and 1920 x 1080: milliseconds per frame at the
// busiest moments of the burst, the scene's clear and background included,
// and once under a fade's veil (the scene being left).
#include <benchmark/benchmark.h>

#include "Headless.h"
#include "render/CpuRenderer.h"
#include "runtime/Runtime.h"
#include "scene/Layer.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

void BM_Fireworks(benchmark::State& state) {
    headless::Platform platform;
    FileSystem::get().setAssetRoot(POTTERY_ASSET_DIR);
    const int w = int(state.range(0)), h = int(state.range(1));
    const float at = float(state.range(2)) / 10.0f;
    auto& rt = Runtime::get();
    rt.setView(View::create("bench", {float(w), float(h)}));
    rt.getView()->setDesignResolutionSize(1024, 768);
    auto renderer = std::make_shared<CpuRenderer>();
    Ref<Scene> scene = Scene::create();
    auto ground = LayerColor::create({90, 140, 200, 255});
    scene->addChild(ground.get());
    auto fireworks = ParticleSystem::create("fireworksParticles.plist");
    if (!fireworks) {
        state.SkipWithError("no fireworksParticles.plist in the asset folder");
        return;
    }
    fireworks->setPosition(512, 384);
    fireworks->setDuration(0.5f);
    scene->addChild(fireworks.get());
    rt.runWithScene(scene);
    // Particle steps do not depend on the frame drawn; advance to the moment.
    for (float t = 0; t < at; t += float(Runtime::kFrame)) fireworks->update(float(Runtime::kFrame));
    // A fourth argument: the fade's veil in hundredths (the scene being left, half dark).
    FrameContent frame = rt.currentFrame();
    if (state.range(3) > 0) frame.veil = float(state.range(3)) / 100.0f;
    for (auto _ : state) renderer->renderFrame(frame, *rt.getView());
    state.counters["particles"] = double(fireworks->getParticleCount());
    rt.reset();
}

}  // namespace

// Width, height, tenths of a second into the burst, veil.
BENCHMARK(BM_Fireworks)
    ->Args({1024, 758, 3, 0})->Args({1024, 758, 6, 0})
    ->Args({1920, 1080, 3, 0})->Args({1920, 1080, 6, 0})->Args({1920, 1080, 10, 0})->Args({1920, 1080, 6, 50})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
