// The desktop's frame pacing: one game step per 1/60 s of real time.
//
// After a stall (a slow frame, the window being dragged) the clock catches up
// by a few steps at most and then lets the rest of the lost time go, so the
// game never races through seconds of play at once.
#pragma once

#include <chrono>

namespace stage::desktop {

class FrameClock {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::duration<double>;

    explicit FrameClock(Duration frame = Duration(1.0 / 60.0), int maxCatchUp = 4)
        : frame_(frame), maxCatchUp_(maxCatchUp) {}

    // Starts counting from `now` (at launch and after a pause).
    void restart(Clock::time_point now) { next_ = now; }
    // How many steps are due at `now`; the clock then expects the next ones.
    int stepsDue(Clock::time_point now);
    // When the next step is due.
    Clock::time_point nextDue() const { return next_; }

private:
    Duration frame_;
    int maxCatchUp_;
    Clock::time_point next_{};
};

}  // namespace stage::desktop
