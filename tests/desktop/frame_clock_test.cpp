// The desktop's frame pacing, on made-up times: one step per 1/60 s, a few
// at most to catch up after a stall.
#include <gtest/gtest.h>

#include "FrameClock.h"

using stage::desktop::FrameClock;

namespace {

FrameClock::Clock::time_point at(double seconds) {
    return FrameClock::Clock::time_point(
        std::chrono::duration_cast<FrameClock::Clock::duration>(std::chrono::duration<double>(seconds)));
}

TEST(FrameClock, OneStepPerFrameOfRealTime) {
    FrameClock clock;
    clock.restart(at(10));
    int steps = 0;
    // A loop that wakes up every 4 ms for one second runs 60 steps, not more.
    for (int ms = 0; ms <= 1000; ms += 4) steps += clock.stepsDue(at(10 + ms / 1000.0));
    EXPECT_EQ(steps, 61);  // the frames at 0, 1/60, ..., 60/60 s
}

TEST(FrameClock, CatchesUpAFewFramesAndDropsTheRest) {
    struct Case {
        double stall;  // seconds since the last step
        int steps;
    };
    const Case cases[] = {{0.0, 1}, {1 / 60.0 + 0.001, 2}, {3 / 60.0 + 0.001, 4}, {0.5, 4}, {30.0, 4}};
    for (const Case& c : cases) {
        FrameClock clock;
        clock.restart(at(100));
        EXPECT_EQ(clock.stepsDue(at(100 + c.stall)), c.steps) << c.stall;
        // After a long stall the clock does not owe any more frames.
        EXPECT_GT(clock.nextDue(), at(100 + c.stall)) << c.stall;
    }
}

TEST(FrameClock, NothingDueBeforeTheNextFrame) {
    FrameClock clock;
    clock.restart(at(1));
    EXPECT_EQ(clock.stepsDue(at(1)), 1);
    EXPECT_EQ(clock.stepsDue(at(1 + 0.5 / 60)), 0);
    EXPECT_EQ(clock.stepsDue(at(1 + 1.0 / 60)), 1);
}

}  // namespace
