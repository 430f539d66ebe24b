// stage/action: timed actions and their composition.
//
// Timing is exact: an action started during a frame first advances with the
// next frame's step; a finished action hands its leftover time to the next
// one in a sequence or repetition, so nothing drifts. Instant actions in a
// sequence run in order within one frame. Repeat counts are unsigned 32-bit
// (4294967295 repetitions are counted without overflow).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"

namespace stage {

class Node;

// Base of all actions. The order is startWithTarget(), advance() until isDone(), then stop();
// starting again after that replays the same object.
class Action : public RefCounted {
public:
    // Time below this counts as "reached" (frames are 1/60 s, durations floats).
    static constexpr double kEpsilon = 1e-6;

    // Overrides call the base version first, since it sets target_ and clears done_, and then read
    // the node's current state.
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds; returns the part of dt left over once finished.
    virtual double advance(double dt) = 0;
    virtual bool isDone() const { return done_; }
    // Leaves the node as it is and does not set done_, so stopping early is not the same as
    // finishing.
    virtual void stop() { target_ = nullptr; }
    // A fresh copy that can run on another node (used by Repeat and by tests).
    virtual Ref<Action> clone() const = 0;
    // Instants keep this 0, so they add nothing to a sequence's length, and a repeat built on a 0
    // runs one repetition per frame.
    virtual double getDuration() const { return 0; }

    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }

protected:
    // A plain pointer that holds no reference. Null means not running, which is how a composite
    // notices that a callback has stopped it.
    Node* target_ = nullptr;
    bool done_ = false;
    // The clone() methods here do not copy it, so a clone starts at -1 again.
    int tag_ = -1;
};

// An action over a duration, driven by update(t) with t in [0, 1].
class ActionInterval : public Action {
public:
    // A negative duration becomes 0, which ends on the first advance().
    explicit ActionInterval(double duration) : duration_(duration < 0 ? 0 : duration) {}
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    // t = elapsed / duration; easing may pass values outside [0, 1].
    virtual void update(float t) = 0;

protected:
    // Held as double so that long sums stay precise. The simple actions are built from a float, so
    // casting back in clone() loses nothing.
    double duration_;
    double elapsed_ = 0;
};

// Runs once, at once.
class ActionInstant : public Action {
public:
    double advance(double dt) override;
    virtual void execute() = 0;
};

// --- movement --------------------------------------------------------------

// Moves add up: if something else moves the node meanwhile, that offset is kept.
class MoveBy : public ActionInterval {
public:
    static Ref<MoveBy> create(float duration, const Vec2& delta);
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), delta_); }

protected:
    // delta_ is the full offset at t = 1, start_ the origin of the path, which shifts with outside
    // movement, and previous_ the position written last.
    Vec2 delta_, start_, previous_;
};

// A MoveBy whose delta_ stays zero until the start, when it is set to the way from the node to
// to_.
class MoveTo : public MoveBy {
public:
    static Ref<MoveTo> create(float duration, const Vec2& to);
    MoveTo(float duration, const Vec2& to) : MoveBy(duration, {}), to_(to) {}
    void startWithTarget(Node* target) override;
    // Clones from to_ and not delta_, so that the copy heads for the same point from wherever its
    // own node stands.
    Ref<Action> clone() const override { return create(float(duration_), to_); }

private:
    Vec2 to_;
};

class JumpBy : public ActionInterval {
public:
    static Ref<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
    // At least one jump, because with 0 the hop fraction would stay 0 and the node would never
    // leave the line.
    JumpBy(float duration, const Vec2& delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), delta_, height_, jumps_); }

protected:
    // Same roles as in MoveBy, except that previous_ also contains the hop height.
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

// Relates to JumpBy as MoveTo does to MoveBy: the offset is worked out at the start.
class JumpTo : public JumpBy {
public:
    static Ref<JumpTo> create(float duration, const Vec2& to, float height, int jumps);
    JumpTo(float duration, const Vec2& to, float height, int jumps) : JumpBy(duration, {}, height, jumps), to_(to) {}
    void startWithTarget(Node* target) override;
    Ref<Action> clone() const override { return create(float(duration_), to_, height_, jumps_); }

private:
    Vec2 to_;
};

// Goes from the scale found at the start to fixed end values, and overwrites scale changes made by
// others meanwhile.
class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float s);
    static Ref<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), endX_, endY_); }

private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Rotates from the current angle straight to the given one (720 turns twice).
class RotateTo : public ActionInterval {
public:
    static Ref<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), end_); }

private:
    float start_ = 0, end_;
};

// Turns by an amount relative to the angle found at each start, so repeating it keeps turning the
// node on.
class RotateBy : public ActionInterval {
public:
    static Ref<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), delta_); }

private:
    float start_ = 0, delta_;
};

// Starts from whatever opacity the node has, and holds t within 0 to 1, so an overshooting ease
// cannot push it past either end.
class FadeTo : public ActionInterval {
public:
    static Ref<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), end_); }

private:
    uint8_t start_ = 255, end_;
};

// Just a factory for FadeTo. It does not set the opacity to 0 first, so a node already at 255
// shows no change.
struct FadeIn {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static Ref<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static Ref<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    // Nothing to write; the waiting itself is the clock in ActionInterval::advance().
    void update(float) override {}
    Ref<Action> clone() const override { return create(float(duration_)); }
};

// --- instants --------------------------------------------------------------

class Place : public ActionInstant {
public:
    static Ref<Place> create(const Vec2& p);
    explicit Place(const Vec2& p) : p_(p) {}
    void execute() override;
    Ref<Action> clone() const override { return create(p_); }

private:
    Vec2 p_;
};

class Show : public ActionInstant {
public:
    static Ref<Show> create();
    void execute() override;
    Ref<Action> clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Ref<Hide> create();
    void execute() override;
    Ref<Action> clone() const override { return create(); }
};

class CallFunc : public ActionInstant {
public:
    static Ref<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    // The clone gets a copy of the function, so anything captured by pointer or reference is
    // shared by both.
    Ref<Action> clone() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

// --- composition -----------------------------------------------------------

class Sequence : public ActionInterval {
public:
    static Ref<Sequence> create(std::vector<Ref<Action>> actions);
    template <class... A>
    static Ref<Sequence> create(const Ref<A>&... actions) {
        // Converts the mixed types to one list; the argument order is the running order.
        return create(std::vector<Ref<Action>>{Ref<Action>(actions)...});
    }
    explicit Sequence(std::vector<Ref<Action>> actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;

private:
    // Holds no nulls once the constructor has filtered it. current_ indexes the running child and
    // equals the size when all have finished.
    std::vector<Ref<Action>> actions_;
    size_t current_ = 0;
};

// Runs its actions side by side; done when the longest is.
class Spawn : public ActionInterval {
public:
    static Ref<Spawn> create(std::vector<Ref<Action>> actions);
    template <class... A>
    static Ref<Spawn> create(const Ref<A>&... actions) {
        return create(std::vector<Ref<Action>>{Ref<Action>(actions)...});
    }
    explicit Spawn(std::vector<Ref<Action>> actions);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;

private:
    // All are started together and advanced in list order, so of two children writing the same
    // property the later one wins within a frame.
    std::vector<Ref<Action>> actions_;
};

// Restarts one inner object over and over instead of cloning it.
class Repeat : public ActionInterval {
public:
    static Ref<Repeat> create(const Ref<Action>& action, uint32_t times);
    Repeat(const Ref<Action>& action, uint32_t times);
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override { return create(inner_->clone(), times_); }
    // Counts since the last start; startWithTarget() sets it back to 0, while stop() leaves it
    // alone.
    uint64_t completedRepetitions() const { return completed_; }

private:
    Ref<Action> inner_;
    uint32_t times_;
    // Wider than times_, so it can reach 4294967295 and be compared without wrapping.
    uint64_t completed_ = 0;
    // True for an inner action that is null or has no duration; it limits advance() to one
    // repetition per call.
    bool instantInner_ = false;
};

// Not an ActionInterval, as it has no end to measure a fraction against, so the eases cannot wrap
// it.
class RepeatForever : public Action {
public:
    static Ref<RepeatForever> create(const Ref<Action>& action);
    explicit RepeatForever(const Ref<Action>& action)
        : inner_(action), instantInner_(!action || action->getDuration() <= 0) {}
    void startWithTarget(Node* target) override;
    double advance(double dt) override;
    // Inside a Sequence nothing after it gets to run, and a Spawn that contains it does not
    // finish.
    bool isDone() const override { return false; }
    void stop() override;
    Ref<Action> clone() const override { return create(inner_->clone()); }
    double getDuration() const override { return 0; }

private:
    Ref<Action> inner_;
    bool instantInner_;
};

// --- easing ----------------------------------------------------------------

class EaseAction : public ActionInterval {
public:
    explicit EaseAction(const Ref<ActionInterval>& inner);
    void startWithTarget(Node* target) override;
    // The ease's own advance() keeps the time. The value may lie outside 0 to 1: moves and scales
    // then overshoot, while Sequence, Spawn and Repeat clamp it.
    void update(float t) override { inner_->update(ease(t)); }
    void stop() override;
    // Must return 1 for t = 1, or the inner action would stop short of its end state.
    virtual float ease(float t) const = 0;

protected:
    Ref<ActionInterval> inner_;
};

class EaseBackIn : public EaseAction {
public:
    static Ref<EaseBackIn> create(const Ref<ActionInterval>& inner);
    using EaseAction::EaseAction;
    float ease(float t) const override;
    Ref<Action> clone() const override;
};

class EaseBackOut : public EaseAction {
public:
    static Ref<EaseBackOut> create(const Ref<ActionInterval>& inner);
    using EaseAction::EaseAction;
    float ease(float t) const override;
    Ref<Action> clone() const override;
};

// --- frame animation -------------------------------------------------------

struct Animation {
    std::vector<std::string> frames;  // image names
    float delayPerUnit = 0.1f;        // seconds per frame
    // With 0 the duration is 0 and no frame is shown.
    uint32_t loops = 1;
};

// Shows the frames of an animation on a sprite, each for delayPerUnit seconds,
// `loops` times; the last frame stays.
class Animate : public ActionInterval {
public:
    static Ref<Animate> create(const Animation& animation);
    explicit Animate(const Animation& animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(anim_); }

private:
    Animation anim_;
    // Position counted across all loops, not an index into frames; -1 means none shown yet. It
    // spares setting the same texture again on every step.
    int64_t shown_ = -1;
};

}  // namespace stage
