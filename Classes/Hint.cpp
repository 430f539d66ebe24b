/*
 * Draws pointing hints as repeating actions on two parked sprites, and uses them in a watcher that
 * helps a child who has stopped. The watcher polls the level's callback on a timer. Once the same
 * step has waited long enough, show aims the hand or ring and remind pulses the level's own hint
 * and speaks. A touch or a changed step leads to stop, which parks the sprites and restores the
 * pulsed hint's scale.
 */
#include "Hint.h"

#include "GuideVoice.h"
#include "action/Action.h"
#include "input/Input.h"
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
    // One pulse takes 0.6 s, so a million of them run for almost seven days.
    auto pulse = Sequence::create(ScaleTo::create(0.3f, 0.5f), ScaleTo::create(0.3f, layout::hints::roundScale));
    roundHintSprite->runAction(
        Sequence::create(DelayTime::create(delay), Place::create(p), Repeat::create(pulse, kHintRepeats)));
}

void Hint::HideRoundHint() {
    // Actions are stopped before parking, since a delayed Place still pending would bring the ring
    // back.
    roundHintSprite->stopAllActions();
    roundHintSprite->setPosition(kParked);
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to) {
    // The zero-length move snaps the hand back, so it is seen sliding one way only.
    auto slide = Sequence::create(MoveTo::create(2.0f, to), MoveTo::create(0, from));
    handHintSprite->runAction(
        Sequence::create(DelayTime::create(delay), Place::create(from), Repeat::create(slide, kHintRepeats)));
}

void Hint::OneWayHint(float delay, Vec2 from, Vec2 to, Wanted wanted) {
    if (wanted && !wanted()) return;
    Sprite* hand = handHintSprite;
    // The slide starts as a second action on the same sprite, so HideHandHint ends it both during
    // the delay and afterwards.
    handHintSprite->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([hand, from, to, wanted] {
        if (wanted && !wanted()) return;
        auto slide = Sequence::create(MoveTo::create(2.0f, to), MoveTo::create(0, from));
        hand->runAction(Sequence::create(Place::create(from), Repeat::create(slide, kHintRepeats)));
    })));
}

void Hint::HideHandHint() {
    handHintSprite->stopAllActions();
    handHintSprite->setPosition(kParked);
}

namespace {
constexpr int kGrowTag = 0x57C4;

// `n`'s position in `space`'s coordinates.
Vec2 placeIn(Node* space, Node* n) {
    Node* parent = n->getParent();
    if (!parent || parent == space) return n->getPosition();
    // A node's position is in its parent's coordinates, so the parent does the conversion to world
    // space.
    return space->convertToNodeSpace(parent->convertToWorldSpace(n->getPosition()));
}
}  // namespace

StuckHelp* StuckHelp::attach(Node* level, Steps steps, std::function<bool()> blocked) {
    if (!level) return nullptr;
    auto help = createNode<StuckHelp>();
    help->setName("stuckHelp");
    help->steps_ = std::move(steps);
    help->blocked_ = std::move(blocked);
    // Over the level's boards and pop-ups, which it points into.
    level->addChild(help.get(), 200);
    auto hint = Hint::create();
    hint->setName("stuckHint");
    hint->handHintSprite->setName("stuckHandSprite");
    hint->roundHintSprite->setName("stuckRingSprite");
    help->addChild(hint.get());
    help->hint = hint.get();
    StuckHelp* h = help.get();
    // Any touch is the child doing something: the help goes and the wait starts over.
    auto touches = TouchListener::create();
    touches->onTouchesBegan = [h](const Touches&) {
        h->idle_ = 0;
        h->stop();
    };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, h);
    // A timer of 0 is told 0 seconds; a tenth of a second is plenty.
    h->schedule([h](float dt) { h->tick(dt); }, "stuckHelp", 0.1f);
    return h;
}

void StuckHelp::tick(float dt) {
    Runtime& rt = Runtime::get();
    const bool waits = !rt.isInTransition() && rt.getEventDispatcher().isEnabled() && !(blocked_ && blocked_());
    // While waiting is ruled out, steps_ is not asked and an empty step stands in. A popup opening
    // over a waiting step therefore counts as a change and hides the help.
    const Step now = waits ? steps_() : Step{};
    // The comparison takes line by address, not by text, so a level must return the same pointer
    // at each poll or the wait keeps restarting.
    if (!(now == last_)) {
        // A new step (or none): progress, so the wait starts over.
        last_ = now;
        idle_ = 0;
        stop();
    }
    sinceShown_ += dt;
    if (!now.take) return;
    idle_ += dt;
    // Both clocks must be ready. With help shown at 0 s and a touch at 2 s, idle_ reaches 8 at
    // about 10 s, but sinceShown_ holds the next help back until about 15 s. It starts at kEvery,
    // so the first help waits for idle_ alone.
    if (idle_ < kIdle || sinceShown_ < kEvery) return;
    if (showing_) remind(now);
    else show(now);
}

void StuckHelp::show(const Step& s) {
    showing_ = true;
    Node* space = hint;
    const Vec2 from = placeIn(space, s.take);
    if (!s.ownHintShowsTheWay) {
        if (s.to) hint->OneWayHint(0, from, placeIn(space, s.to));
        else if (s.stroke.x != 0 || s.stroke.y != 0) hint->OneWayHint(0, from, from + s.stroke);
        else hint->ShowRoundHint(0, from);
    }
    if (s.ownHint) {
        // Held as a plain pointer, so the node must stay alive until stop clears it.
        grown_ = s.ownHint;
        grownScaleX_ = grown_->getScaleX();
        grownScaleY_ = grown_->getScaleY();
    }
    remind(s);
}

void StuckHelp::remind(const Step& s) {
    sinceShown_ = 0;
    if (grown_) {
        // Only the tagged growth is stopped, leaving the level's own actions on the hint running.
        // Resetting the scale keeps a growth cut short from becoming the new base.
        grown_->stopActionByTag(kGrowTag);
        grown_->setScale(grownScaleX_, grownScaleY_);
        auto grow = Repeat::create(Sequence::create(ScaleTo::create(0.35f, grownScaleX_ * 1.5f, grownScaleY_ * 1.5f),
                                                    ScaleTo::create(0.35f, grownScaleX_, grownScaleY_)),
                                   kGrowPulses);
        grow->setTag(kGrowTag);
        grown_->runAction(grow);
    }
    guide::say(s.line);
}

void StuckHelp::stop() {
    if (!showing_) return;
    showing_ = false;
    hint->HideHandHint();
    hint->HideRoundHint();
    if (grown_) {
        grown_->stopActionByTag(kGrowTag);
        grown_->setScale(grownScaleX_, grownScaleY_);
        // Cleared so that a later step without its own hint does not pulse this one.
        grown_ = nullptr;
    }
}
