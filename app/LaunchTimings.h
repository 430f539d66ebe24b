// --timings: when the first frame was presented and when each new scene
// first took input, as lines on standard error for the start-up benchmark:
//
//   timing first-frame NS
//   timing interactive CLASS NS
//
// NS is the monotonic clock in nanoseconds (the same clock in every process
// of the machine, so a launcher can subtract its own reading at spawn). A
// scene takes input once no fade runs and input is switched on.
#pragma once

#include <string>

namespace pottery {

class LaunchTimings {
public:
    explicit LaunchTimings(bool on) : on_(on) {}
    // After a frame has been shown (on the desktop: presented in the window).
    void framePresented();
    // After each engine step.
    void afterStep();

private:
    bool on_;
    bool presented_ = false;
    const void* lastScene_ = nullptr;
    std::string lastClass_;
};

}  // namespace pottery
