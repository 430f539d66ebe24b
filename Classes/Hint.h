// A pulsing ring over a spot to tap and a hand that slides along a path to
// drag. Both sprites are hidden by parking them far off screen. A plain
// drawing layer (z-order 90 in the level); creating it switches input on.
#pragma once

#include <functional>

#include "layout/Place.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class Hint : public stage::Layer {
public:
    static stage::Ref<Hint> create();
    bool init() override;
    const char* className() const override { return "Hint"; }

    // Where a hidden hint sprite waits.
    static constexpr stage::Vec2 kParked = layout::vec(layout::kNowhere);
    // "Without end" for the hints: lasts for days.
    static constexpr uint32_t kHintRepeats = 1000000u;

    // After `delay`, the ring sits at p and pulses.
    void ShowRoundHint(float delay, stage::Vec2 p);
    void HideRoundHint();
    // After `delay`, the hand slides from `from` to `to`, over and over.
    void OneWayHint(float delay, stage::Vec2 from, stage::Vec2 to);
    // The same for an item the child may take first: `wanted` says whether
    // it is still to be taken, and is asked now and when the delay ends. A
    // hint never shows for an item already in the child's hand or used.
    using Wanted = std::function<bool()>;
    void OneWayHint(float delay, stage::Vec2 from, stage::Vec2 to, Wanted wanted);
    void HideHandHint();

    float scaleX = 0, scaleY = 0;
    stage::Sprite* roundHintSprite = nullptr;
    stage::Sprite* handHintSprite = nullptr;
};

// Help when the child is stuck. The level says which step waits for the
// child now (the thing to take, where it goes, the step's own hint and its
// spoken line); after kIdle seconds without a touch or a change of step, the
// help's hand slides from the thing to where it goes (a tap: the ring pulses
// on it) until the first touch; the step's own hint grows and pulses a few
// times and the line is spoken again (guide voice on), at most once every
// kEvery seconds while the child stays stuck. Nothing counts while no step waits: a popup, a scene change, a fade,
// input switched off for an animation, or a level that says nothing waits.
// A step whose thing was taken is no step: the help never runs for it.
class StuckHelp : public stage::Node {
public:
    struct Step {
        stage::Node* take = nullptr;     // null: nothing waits for the child
        stage::Node* to = nullptr;       // null: a tap on `take`
        stage::Node* ownHint = nullptr;  // the step's hint, if it has one
        const char* line = nullptr;      // spoken again
        // The step's own hint already slides from the thing to where it
        // goes (a hand): it grows and pulses, and the help adds no second hand.
        bool ownHintShowsTheWay = false;
        // With no `to`: a stroke this far from the thing (a cut), instead of a tap.
        stage::Vec2 stroke{};
        bool operator==(const Step&) const = default;
    };
    using Steps = std::function<Step()>;
    static constexpr float kIdle = 8, kEvery = 15;
    // Pulses of the step's own hint each time: a few, not without end.
    static constexpr uint32_t kGrowPulses = 4;

    // Added to `level`, above its content; `blocked` says when a popup is open.
    static StuckHelp* attach(stage::Node* level, Steps steps, std::function<bool()> blocked);
    const char* className() const override { return "StuckHelp"; }

    bool showing() const { return showing_; }
    Hint* hint = nullptr;  // "stuckHint": the help's own hand and ring

private:
    void tick(float dt);
    void show(const Step& s);
    // The own hint's growth and the line: at the start and every kEvery seconds.
    void remind(const Step& s);
    void stop();

    Steps steps_;
    std::function<bool()> blocked_;
    Step last_;
    float idle_ = 0, sinceShown_ = kEvery;
    bool showing_ = false;
    stage::Node* grown_ = nullptr;
    float grownScaleX_ = 1, grownScaleY_ = 1;
};
