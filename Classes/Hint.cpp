#include "Hint.h"

#include "action/Action.h"
#include "layout/Layout.h"
#include "runtime/Runtime.h"

using namespace stage;

Ref<Hint> Hint::create() { return createNode<Hint>(); }

bool Hint::init() {
    if (!Layer::init()) return false;
    const auto win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;
    // Hint sizes and positions are meant unscaled.
    scaleX = 1;
    scaleY = 1;

    auto ring = Sprite::create("RoundHint.png");
    ring->setName("roundHintSprite");
    ring->setScale(layout::hints::roundScale);
    ring->setPosition(kParked);
    addChild(ring.get());
    roundHintSprite = ring.get();

    auto hand = Sprite::create("HandHint.png");
    hand->setName("handHintSprite");
    hand->setScale(1);
    hand->setPosition(kParked);
    addChild(hand.get());
    handHintSprite = hand.get();

    Runtime::get().getEventDispatcher().setEnabled(true);
    return true;
}

void Hint::ShowRoundHint(float delay, Vec2 p) {
    auto pulse = Sequence::create(ScaleTo::create(0.3f, 0.5f), ScaleTo::create(0.3f, layout::hints::roundScale));
    roundHintSprite->runAction(
        Sequence::create(DelayTime::create(delay), Place::create(p), Repeat::create(pulse, kHintRepeats)));
}

void Hint::HideRoundHint() {
    roundHintSprite->stopAllActions();
    roundHintSprite->setPosition(kParked);
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    auto slide = Sequence::create(MoveTo::create(2.0f, to), MoveTo::create(0, from));
    handHintSprite->runAction(
        Sequence::create(DelayTime::create(delay), Place::create(from), Repeat::create(slide, kHintRepeats)));
}

void Hint::HideHandHint() {
    handHintSprite->stopAllActions();
    handHintSprite->setPosition(kParked);
}
