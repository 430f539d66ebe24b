// A pulsing ring over a spot to tap and a hand that slides along a path to
// drag. Both sprites are hidden by parking them far off screen. A plain
// drawing layer (z-order 90 in the level); creating it switches input on.
#pragma once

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
    void HideHandHint();

    float scaleX = 0, scaleY = 0;
    stage::Sprite* roundHintSprite = nullptr;
    stage::Sprite* handHintSprite = nullptr;
};
