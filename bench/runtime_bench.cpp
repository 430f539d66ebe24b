// The runtime's own cost per frame: 10,000 nodes each running a composed
// action (a forever repeat of a sequence of a move, an eased move and a
// repeated scale pulse), stepped frame by frame with nothing drawn.
#include <benchmark/benchmark.h>

#include "Headless.h"
#include "action/Action.h"
#include "scene/Layer.h"

using namespace stage;

static void BM_RuntimeFrame(benchmark::State& state) {
    headless::Platform platform;
    const int nodes = int(state.range(0));
    Ref<Scene> scene = Scene::create();
    Runtime::get().runWithScene(scene);
    for (int i = 0; i < nodes; ++i) {
        Ref<Node> n = Node::create();
        n->setPosition(float(i % 1024), float(i % 758));
        scene->addChild(n.get());
        n->runAction(RepeatForever::create(Sequence::create(
            MoveBy::create(0.5f, {40, 0}),
            EaseBackOut::create(MoveBy::create(0.5f, {-40, 0})),
            Repeat::create(Sequence::create(ScaleTo::create(0.25f, 0.8f), ScaleTo::create(0.25f, 1.0f)), 2))));
    }
    platform.frames(1);
    for (auto _ : state) Runtime::get().step();
    // Seconds per node-frame, shown in ns.
    state.counters["ns_per_node_per_frame"] = benchmark::Counter(
        double(nodes) * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RuntimeFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
