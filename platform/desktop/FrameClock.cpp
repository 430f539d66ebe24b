#include "FrameClock.h"

namespace stage::desktop {

int FrameClock::stepsDue(Clock::time_point now) {
    const auto frame = std::chrono::duration_cast<Clock::duration>(frame_);
    int steps = 0;
    while (now >= next_ && steps < maxCatchUp_) {
        next_ += frame;
        ++steps;
    }
    // Still behind after catching up: the lost time is dropped.
    if (now >= next_) next_ = now + frame;
    return steps;
}

}  // namespace stage::desktop
