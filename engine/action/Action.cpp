/*
 * Changes a node's position, scale, rotation, opacity or texture over time, and combines such
 * steps into sequences, parallel groups and repeats. An action is started on a node, advanced
 * until isDone(), then stopped, and composites put their children through the same cycle. A plain
 * interval turns elapsed time into a fraction for update(), which writes to the node; the time it
 * did not need is returned, so a parent can spend it on the next child. Composites run their
 * children from advance(), and their update() turns a fraction back into a time step for use under
 * easing. A callback may stop the whole tree midway, so composites hold a reference to themselves
 * and test target_ after advancing a child.
 */
#include "action/Action.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/Sprite.h"

namespace stage {

// Clearing done_ is what lets a repeat run the same object again instead of a copy.
void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = false;
}

// --- interval / instant ----------------------------------------------------

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// Returns the unused part of dt. With a duration of 0.5, an elapsed time of 0.49 and a dt of 0.02,
// the sum is 0.51, so the action ends and hands back 0.01. Once finished it returns the whole dt
// untouched.
double ActionInterval::advance(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // The slack ends an action whose added-up steps fall a hair short of the duration, which would
    // otherwise cost one more frame. A zero duration also ends here on its first call, so the
    // division below never sees it.
    if (elapsed_ + kEpsilon >= duration_) {
        const double leftover = std::max(0.0, elapsed_ - duration_);
        elapsed_ = duration_;
        // Must be set before update(1), because ScaleTo and RotateTo read it there to decide
        // whether to write their exact end value.
        done_ = true;
        update(1.0f);
        return leftover;
    }
    update(float(elapsed_ / duration_));
    return 0;
}

// Uses no time: the whole dt goes back, so the next action of a sequence runs in the same frame.
// done_ is set first because the action may be destroyed during execute(), and after that call no
// member is touched.
double ActionInstant::advance(double dt) {
    if (done_) return dt;
    done_ = true;
    execute();
    return dt;
}

// --- movement --------------------------------------------------------------

Ref<MoveBy> MoveBy::create(float d, const Vec2& delta) { return make<MoveBy>(d, delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Keep whatever moved the node since our last step.
    const Vec2 current = target_->getPosition();
    // Any difference from the position written last time came from outside, so the whole path
    // shifts by it. With a delta of 40, t = 0.5 writes 20; if the node is then pushed to 25,
    // start_ becomes 5 and t = 0.75 writes 35.
    start_ += current - previous_;
    const Vec2 p = start_ + delta_ * t;
    target_->setPosition(p);
    previous_ = p;
}

Ref<MoveTo> MoveTo::create(float d, const Vec2& to) { return make<MoveTo>(d, to); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance can only be known here, since it depends on where the node stands at the start.
    // It is not worked out again, so an outside push during the move also shifts the end point.
    delta_ = to_ - target->getPosition();
}

Ref<JumpBy> JumpBy::create(float d, const Vec2& delta, float h, int j) { return make<JumpBy>(d, delta, h, j); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Splits the run into jumps_ equal hops, each a parabola that is 0 at both ends and height_ in
    // the middle. With 2 jumps, t = 0.25 gives frac 0.5 and y = height_.
    const float frac = std::fmod(t * float(jumps_), 1.0f);
    float y = height_ * 4.0f * frac * (1.0f - frac);
    // An easing curve can pass 1, where fmod would begin another hop; the node stays on the
    // straight line instead.
    if (t >= 1.0f) y = 0;
    const Vec2 current = target_->getPosition();
    // previous_ includes the hop height, so this difference holds only outside movement and not
    // the jump itself.
    start_ += current - previous_;
    const Vec2 p = start_ + delta_ * t + Vec2(0, y);
    target_->setPosition(p);
    previous_ = p;
}

Ref<JumpTo> JumpTo::create(float d, const Vec2& to, float h, int j) { return make<JumpTo>(d, to, h, j); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = to_ - target->getPosition();
}

Ref<ScaleTo> ScaleTo::create(float d, float s) { return make<ScaleTo>(d, s, s); }
Ref<ScaleTo> ScaleTo::create(float d, float sx, float sy) { return make<ScaleTo>(d, sx, sy); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Finished by its own clock, it writes the stored end values, free of rounding. Under easing
    // done_ stays false, so a t above 1 falls through to the interpolation and overshoots.
    if (t >= 1.0f && done_) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ref<RotateTo> RotateTo::create(float d, float deg) { return make<RotateTo>(d, deg); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    if (!target_) return;
    // Angles are not wrapped: going from 350 to 10 turns back through 340 degrees. The exact end
    // value needs done_ as well, so that an eased t above 1 can swing past it.
    target_->setRotation(done_ && t >= 1.0f ? end_ : start_ + (end_ - start_) * t);
}

Ref<RotateBy> RotateBy::create(float d, float deg) { return make<RotateBy>(d, deg); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Writes an absolute angle from the one read at the start, so a rotation set by others
    // meanwhile is overwritten, unlike an offset during MoveBy.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

Ref<FadeTo> FadeTo::create(float d, uint8_t o) { return make<FadeTo>(d, o); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const float v = float(start_) + (float(end_) - float(start_)) * std::clamp(t, 0.0f, 1.0f);
    // Clamped and rounded before narrowing, since an out-of-range value would not fit uint8_t.
    // Halfway from 255 to 0 is 127.5, which becomes 128.
    target_->setOpacity(uint8_t(std::lround(std::clamp(v, 0.0f, 255.0f))));
}

Ref<DelayTime> DelayTime::create(float d) { return make<DelayTime>(d); }

// --- instants --------------------------------------------------------------

Ref<Place> Place::create(const Vec2& p) { return make<Place>(p); }
void Place::execute() { if (target_) target_->setPosition(p_); }

Ref<Show> Show::create() { return make<Show>(); }
void Show::execute() { if (target_) target_->setVisible(true); }

Ref<Hide> Hide::create() { return make<Hide>(); }
void Hide::execute() { if (target_) target_->setVisible(false); }

Ref<CallFunc> CallFunc::create(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
void CallFunc::execute() {
    // The call may stop this very action (and drop the last reference to it).
    Ref<Action> keep(this);
    if (fn_) fn_();
}

// --- sequence ----------------------------------------------------------------

namespace {
double sumDurations(const std::vector<Ref<Action>>& v) {
    double d = 0;
    for (const auto& a : v) d += a->getDuration();
    return d;
}
double maxDuration(const std::vector<Ref<Action>>& v) {
    double d = 0;
    for (const auto& a : v) d = std::max(d, a->getDuration());
    return d;
}
// Lets callers pass null entries for optional steps; the loops over the children then need no null
// checks.
std::vector<Ref<Action>> nonNull(std::vector<Ref<Action>> v) {
    std::erase_if(v, [](const Ref<Action>& a) { return !a; });
    return v;
}
}  // namespace

Ref<Sequence> Sequence::create(std::vector<Ref<Action>> actions) { return make<Sequence>(std::move(actions)); }

Sequence::Sequence(std::vector<Ref<Action>> actions)
    : ActionInterval(0), actions_(nonNull(std::move(actions))) {
    // Summed in the body, because the nulls must be gone from actions_ before its durations are
    // read.
    duration_ = sumDurations(actions_);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    if (!actions_.empty()) actions_[0]->startWithTarget(target);
}

// Passes dt from child to child within one frame. With two children of 0.25 s and a dt of 0.3, the
// first returns 0.05 and the second starts and uses it at once. An empty sequence finishes on its
// first call and returns all of dt.
double Sequence::advance(double dt) {
    if (done_) return dt;
    Ref<Action> keep(this);
    Node* target = target_;
    while (current_ < actions_.size()) {
        Action* a = actions_[current_].get();
        dt = a->advance(dt);
        if (target_ == nullptr) return 0;  // stopped from inside a call
        if (!a->isDone()) {
            elapsed_ = std::min(duration_, elapsed_);
            return 0;
        }
        a->stop();
        ++current_;
        // Started only after the previous child has ended, so it reads the position, scale or
        // angle that child left behind.
        if (current_ < actions_.size()) actions_[current_]->startWithTarget(target);
    }
    done_ = true;
    elapsed_ = duration_;
    return dt;
}

void Sequence::update(float t) {
    // Seeking a sequence (under easing) moves it forward only.
    const double want = double(std::clamp(t, 0.0f, 1.0f)) * duration_;
    double have = 0;
    for (size_t i = 0; i < current_ && i < actions_.size(); ++i) have += actions_[i]->getDuration();
    if (current_ < actions_.size()) {
        if (auto* iv = dynamic_cast<ActionInterval*>(actions_[current_].get())) have += iv->getElapsed();
    }
    // For two moves of 0.5 s, t = 0.75 asks for 0.75 s; if the second move has run 0.1 s, 0.6 s
    // are played and 0.15 s are advanced. A curve that falls back gives a smaller want and changes
    // nothing.
    if (want > have) advance(want - have);
}

void Sequence::stop() {
    // Earlier children were stopped as they finished and later ones have not started, so just the
    // current one needs it.
    if (current_ < actions_.size() && target_) actions_[current_]->stop();
    ActionInterval::stop();
}

Ref<Action> Sequence::clone() const {
    std::vector<Ref<Action>> c;
    for (const auto& a : actions_) c.push_back(a->clone());
    return create(std::move(c));
}

// --- spawn -------------------------------------------------------------------

Ref<Spawn> Spawn::create(std::vector<Ref<Action>> actions) { return make<Spawn>(std::move(actions)); }

Spawn::Spawn(std::vector<Ref<Action>> actions) : ActionInterval(0), actions_(nonNull(std::move(actions))) {
    duration_ = maxDuration(actions_);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (auto& a : actions_) a->startWithTarget(target);
}

double Spawn::advance(double dt) {
    if (done_) return dt;
    Ref<Action> keep(this);
    double leftover = dt;
    bool all = true;
    for (auto& a : actions_) {
        // A finished child was already stopped and must not be advanced again while the longer
        // ones go on.
        if (a->isDone()) continue;
        const double left = a->advance(dt);
        if (target_ == nullptr) return 0;
        if (a->isDone()) {
            a->stop();
            leftover = std::min(leftover, left);
        } else {
            all = false;
        }
    }
    elapsed_ += dt;
    if (!all) return 0;
    done_ = true;
    // The longest child decides what is left over.
    const double over = elapsed_ - duration_;
    elapsed_ = duration_;
    // With children of 0.2 and 0.5 s, a total of 0.52 leaves 0.02. The epsilon can end the longest
    // child slightly early, which would make this negative without the max.
    return std::max(0.0, over);
}

void Spawn::update(float t) {
    const double want = double(std::clamp(t, 0.0f, 1.0f)) * duration_;
    if (want > elapsed_) advance(want - elapsed_);
}

void Spawn::stop() {
    // Finished children were stopped in advance(), so they are passed over here.
    if (target_)
        for (auto& a : actions_)
            if (!a->isDone()) a->stop();
    ActionInterval::stop();
}

Ref<Action> Spawn::clone() const {
    std::vector<Ref<Action>> c;
    for (const auto& a : actions_) c.push_back(a->clone());
    return create(std::move(c));
}

// --- repeat ------------------------------------------------------------------

Ref<Repeat> Repeat::create(const Ref<Action>& action, uint32_t times) { return make<Repeat>(action, times); }

Repeat::Repeat(const Ref<Action>& action, uint32_t times)
    : ActionInterval(action ? action->getDuration() * double(times) : 0),
      inner_(action),
      times_(times),
      instantInner_(!action || action->getDuration() <= 0) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    // Finishing at once keeps advance() from reaching inner_, which may be null; the whole dt is
    // then handed back.
    if (times_ == 0 || !inner_) {
        done_ = true;
        return;
    }
    inner_->startWithTarget(target);
}

// With an inner action of 0.25 s and a dt of 0.3, the first repetition ends and the second starts
// with the 0.05 left. Restarting makes inner_ read the node's state anew, so repeated MoveBy
// actions add up.
double Repeat::advance(double dt) {
    if (done_) return dt;
    Ref<Action> keep(this);
    Node* target = target_;
    // A repetition that takes no time runs once per frame, never in a tight loop.
    const bool instantInner = instantInner_;
    while (true) {
        dt = inner_->advance(dt);
        if (target_ == nullptr) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        ++completed_;
        if (completed_ >= uint64_t(times_)) {
            done_ = true;
            elapsed_ = duration_;
            return dt;
        }
        inner_->startWithTarget(target);
        // The rest of dt is dropped here on purpose: an inner action without duration would use
        // none of it, and all repetitions would run in one frame.
        if (instantInner) return 0;
    }
}

void Repeat::update(float t) {
    const double want = double(std::clamp(t, 0.0f, 1.0f)) * duration_;
    double have = double(completed_) * inner_->getDuration();
    if (auto* iv = dynamic_cast<ActionInterval*>(inner_.get())) have += iv->getElapsed();
    // Moves forward only. For a 0.5 s move run twice, t = 0.7 asks for 0.7 s; with one repetition
    // done and 0.1 s of the next played, 0.1 s is advanced.
    if (want > have) advance(want - have);
}

void Repeat::stop() {
    if (target_ && inner_ && !inner_->isDone()) inner_->stop();
    ActionInterval::stop();
}

Ref<RepeatForever> RepeatForever::create(const Ref<Action>& action) { return make<RepeatForever>(action); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

double RepeatForever::advance(double dt) {
    if (!inner_) return 0;
    Ref<Action> keep(this);
    Node* target = target_;
    const bool instantInner = instantInner_;
    while (true) {
        dt = inner_->advance(dt);
        if (target_ == nullptr) return 0;
        if (!inner_->isDone()) return 0;
        inner_->stop();
        inner_->startWithTarget(target);
        // An inner action without duration hands dt back undiminished, so without the first test
        // this loop would not end.
        if (instantInner || dt <= 0) return 0;
    }
}

void RepeatForever::stop() {
    if (target_ && inner_) inner_->stop();
    Action::stop();
}

// --- easing ------------------------------------------------------------------

EaseAction::EaseAction(const Ref<ActionInterval>& inner)
    : ActionInterval(inner ? inner->getDuration() : 0), inner_(inner) {}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is started too, so that it records the node's starting state; after that it
    // receives eased fractions through update() rather than time.
    inner_->startWithTarget(target);
}

void EaseAction::stop() {
    if (target_) inner_->stop();
    ActionInterval::stop();
}

namespace {
constexpr float kBackOvershoot = 1.70158f;
}

Ref<EaseBackIn> EaseBackIn::create(const Ref<ActionInterval>& inner) { return make<EaseBackIn>(inner); }
// Pulls back before going forward: t = 0.5 gives about -0.088, so a move of 100 stands near -8.8.
// The result turns positive at about t = 0.63.
float EaseBackIn::ease(float t) const {
    if (t >= 1.0f) return 1.0f;
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}
Ref<Action> EaseBackIn::clone() const {
    // The cast relies on an interval's clone() being an interval again. c holds the copy until the
    // new Ref has taken its own reference.
    Ref<Action> c = inner_->clone();
    return create(Ref<ActionInterval>(static_cast<ActionInterval*>(c.get())));
}

Ref<EaseBackOut> EaseBackOut::create(const Ref<ActionInterval>& inner) { return make<EaseBackOut>(inner); }
// Mirror image of EaseBackIn: t = 0.5 gives about 1.088, past the end, before settling back.
// Returning 1 outright keeps rounding out of the final position.
float EaseBackOut::ease(float t) const {
    if (t >= 1.0f) return 1.0f;
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}
Ref<Action> EaseBackOut::clone() const {
    Ref<Action> c = inner_->clone();
    return create(Ref<ActionInterval>(static_cast<ActionInterval*>(c.get())));
}

// --- animate -----------------------------------------------------------------

Ref<Animate> Animate::create(const Animation& a) { return make<Animate>(a); }

Animate::Animate(const Animation& a)
    : ActionInterval(double(a.delayPerUnit) * double(a.frames.size()) * double(a.loops)), anim_(a) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Forgetting the last index forces the first texture to be set again on a restart, and
    // update(0) shows it now instead of at the next step.
    shown_ = -1;
    update(0);
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // On a node that is not a Sprite the time still runs but nothing is shown. Without frames or
    // loops, the upper bound of the clamp below would be -1.
    if (!sprite || anim_.frames.empty() || anim_.loops == 0) return;
    const double total = double(anim_.frames.size()) * double(anim_.loops);
    // Frame k is shown from k * delay on; the small bias keeps exact frame
    // boundaries (0.3 s at 60 fps) from landing one frame late.
    int64_t k = int64_t(std::floor(double(t) * total + 1e-4));
    // With 3 frames and 2 loops, total is 6: t = 0.5 gives k = 3, the first frame again, and t = 1
    // gives 6, held at 5 so that the last frame stays.
    k = std::clamp<int64_t>(k, 0, int64_t(total) - 1);
    if (k == shown_) return;
    shown_ = k;
    sprite->setTexture(anim_.frames[size_t(k % int64_t(anim_.frames.size()))]);
}

}  // namespace stage
