/*
 * Prints monotonic time stamps for the first presented frame and for each change of the scene that
 * can take input. Both methods do nothing when timings are off, and each line is flushed at once.
 */
#include "LaunchTimings.h"

#include <time.h>

#include <cstdio>

#include "runtime/Runtime.h"

namespace pottery {
namespace {

long long monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

}  // namespace

void LaunchTimings::framePresented() {
    if (!on_ || presented_) return;
    presented_ = true;
    std::fprintf(stderr, "timing first-frame %lld\n", monotonicNs());
    std::fflush(stderr);
}

void LaunchTimings::afterStep() {
    if (!on_) return;
    stage::Runtime& rt = stage::Runtime::get();
    stage::Scene* scene = rt.getRunningScene();
    if (!scene || rt.isInTransition() || !rt.getEventDispatcher().isEnabled()) return;
    const std::string cls = scene->getChildren().empty() ? "" : scene->getChildren().front()->className();
    // The class is compared too, since a new scene may be allocated at the address of a freed one.
    if (scene == lastScene_ && cls == lastClass_) return;
    lastScene_ = scene;
    lastClass_ = cls;
    std::fprintf(stderr, "timing interactive %s %lld\n", cls.c_str(), monotonicNs());
    std::fflush(stderr);
}

}  // namespace pottery
