// stage/render: the priority of the engine's background threads (decoding
// ahead, writing photos).
//
// The frame comes first. Where the process has one core, a background
// thread runs only when the frame leaves the core idle (SCHED_IDLE: even a
// lowered nice value would still take a tenth of the core from a frame that
// is busy). A frame that waits for such a thread sleeps meanwhile, so the
// thread then runs at full speed. With more cores they run beside the frame
// as they are, so that other programs do not starve them.
#pragma once

#ifdef __linux__
#include <pthread.h>
#include <sched.h>
#endif

namespace stage {

inline void yieldToFrames() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) != 1) return;
    sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &none);
#endif
}

}  // namespace stage
