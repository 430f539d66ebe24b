/*
 * Calls per-frame updates and keyed timers for nodes. Unscheduling only marks an entry dead;
 * update() skips such entries and removes them after both of its loops, so callbacks may schedule
 * and unschedule freely while it runs. Updates go first, then timers, each in the order they were
 * added. The scheduler owns its Timer objects, and a node is kept alive only for the duration of
 * its own call.
 */
#include "runtime/Scheduler.h"

#include <algorithm>

#include "action/Action.h"
#include "core/Ref.h"
#include "scene/Node.h"

namespace stage {

void Scheduler::schedule(Callback fn, Node* target, const std::string& key, float interval, uint32_t repeat,
                         float delay, bool paused) {
    // A live timer with the same target and key only gets the new interval. Its callback, repeat
    // count, delay and paused state stay, and the `fn` passed in is dropped.
    for (Timer* t : timers_)
        if (!t->dead && t->target == target && t->key == key) {
            t->interval = interval;
            return;
        }
    Timer* t = new Timer;
    t->target = target;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0 ? 0 : interval;
    t->delay = delay < 0 ? 0 : delay;
    // Without a delay the first call comes after one interval, not at once.
    t->useDelay = delay > 0;
    t->repeat = repeat;
    t->paused = paused;
    timers_.push_back(t);
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer* t : timers_)
        if (t->target == target && t->key == key) t->dead = true;
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    for (Timer* t : timers_)
        if (!t->dead && t->target == target && t->key == key) return true;
    return false;
}

// A dead entry does not count, so a node may unschedule and schedule again within one frame.
void Scheduler::scheduleUpdate(Node* target, bool paused) {
    for (Updater& u : updaters_)
        if (u.target == target && !u.dead) return;
    updaters_.push_back({target, paused, false});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Updater& u : updaters_)
        if (u.target == target) u.dead = true;
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    for (const Updater& u : updaters_)
        if (u.target == target && !u.dead) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    unscheduleUpdate(target);
    for (Timer* t : timers_)
        if (t->target == target) t->dead = true;
}

void Scheduler::pauseTarget(const Node* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->paused = true;
    for (Updater& u : updaters_)
        if (u.target == target) u.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (Timer* t : timers_)
        if (t->target == target) t->paused = false;
    for (Updater& u : updaters_)
        if (u.target == target) u.paused = false;
}

void Scheduler::update(double dt) {
    updating_ = true;
    // The count is fixed beforehand, so entries added by a callback start next frame. Access is by
    // index because adding may move the vector's storage.
    const size_t nu = updaters_.size();
    for (size_t i = 0; i < nu; ++i) {
        if (updaters_[i].dead || updaters_[i].paused) continue;
        // Keeps the node alive should its own update release the last other reference.
        Ref<Node> keep(updaters_[i].target);
        keep->update(float(dt));
    }
    const size_t nt = timers_.size();
    for (size_t i = 0; i < nt; ++i) {
        Timer* t = timers_[i];
        if (t->dead || t->paused) continue;
        Ref<Node> keep(t->target);
        t->elapsed += dt;
        // Fire as often as is due; a timer that fires every frame fires once.
        while (!t->dead && !t->paused) {
            // The delay replaces the interval for the first call only. With an interval of 0.01 s,
            // a frame of 1/60 s fires once and carries about 0.0067 s over, so the next frame
            // fires twice.
            const double due = t->useDelay ? t->delay : t->interval;
            if (t->elapsed + Action::kEpsilon < due) break;
            t->elapsed -= due;
            // The tolerance can let a timer fire a hair early, which would leave a negative
            // remainder.
            if (t->elapsed < 0) t->elapsed = 0;
            t->useDelay = false;
            ++t->fired;
            // `repeat` counts the calls after the first: with 2, the third call is the last. The
            // timer is marked dead before that call, so the callback can schedule the same key
            // anew.
            const bool last = t->repeat != kRepeatForever && t->fired > uint64_t(t->repeat);
            if (last) t->dead = true;
            Callback fn = t->fn;  // the call may unschedule (and replace) this timer
            fn(float(due));
            // An interval of zero is always due, so without this exit the loop would not end.
            if (t->interval <= 0) break;
        }
    }
    updating_ = false;
    std::erase_if(updaters_, [](const Updater& u) { return u.dead; });
    // The list holds owning raw pointers, so each dead timer is deleted as its entry is removed.
    std::erase_if(timers_, [](Timer* t) {
        if (!t->dead) return false;
        delete t;
        return true;
    });
}

void Scheduler::clear() {
    for (Timer* t : timers_) delete t;
    timers_.clear();
    updaters_.clear();
}

// Dead timers stay in the list until update() removes them, so they are left out of the count.
size_t Scheduler::timerCount() const {
    return size_t(std::count_if(timers_.begin(), timers_.end(), [](Timer* t) { return !t->dead; }));
}

}  // namespace stage
