// stage/runtime: per-frame steps and timed callbacks.
//
// Each frame runs, in this order: the actions, the per-frame steps of the
// nodes that have one, then the timers that are due. A timer keeps the time
// left over when it fires, so a 0.2 s timer fires every 12th frame without
// drift. Callbacks of targets that are not running wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr uint32_t kRepeatForever = 0xffffffffu;

    // Fires every `interval` s (0: every frame) after an initial `delay`,
    // `repeat` + 1 times in all. Scheduling an existing key replaces the
    // interval of that timer and keeps the rest.
    void schedule(Callback fn, Node* target, const std::string& key, float interval, uint32_t repeat, float delay,
                  bool paused);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    void scheduleUpdate(Node* target, bool paused);
    void unscheduleUpdate(const Node* target);
    bool isUpdateScheduled(const Node* target) const;
    void unscheduleAllForTarget(const Node* target);
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void update(double dt);
    void clear();
    size_t timerCount() const;

private:
    struct Timer {
        Node* target = nullptr;
        std::string key;
        Callback fn;
        double interval = 0, delay = 0, elapsed = 0;
        uint32_t repeat = 0;
        uint64_t fired = 0;
        bool useDelay = false;
        bool paused = false;
        bool dead = false;
    };
    struct Updater {
        Node* target = nullptr;
        bool paused = false;
        bool dead = false;
    };
    std::vector<Timer*> timers_;
    std::vector<Updater> updaters_;
    bool updating_ = false;
};

}  // namespace stage
