/*
 * Fires a pot in four stages: coals go into the kiln, stones light them, the pot goes in, the pump
 * feeds the flame. Touch-down sets a dragging flag, moves follow the finger, and release runs the
 * matching drop method, which sends the item back or moves the play on. Progress is kept in sprite
 * opacity: kReady can be taken, kInUse is in place or busy, kDone is finished; allCoals reads it
 * to find out when a coal stage is complete. The pot ends well fired through takeThePotOut or
 * over-fired through dropPump, and both lead to RedirectLevel.
 */
#include "Level4.h"

#include <string>
#include <vector>

#include "GameState.h"
#include "GuideVoice.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Level4Layout.h"

using namespace stage;
namespace place = layout::level4;

namespace {
LevelFrame frameOfLevel4() {
    LevelFrame f;
    f.position = 4;
    f.guideLine = "Level4Audio.mp3";
    f.guard = LevelFrame::PanelGuard::WatchVideo;
    return f;
}

constexpr uint32_t kWithoutEnd = 4294967295u;

// Grid points (times the scale factors) of each coal's heap, its slot in the
// kiln, its fire, and where the stones strike it: X, Y for stone 1, Y' for
// stone 2.
struct CoalPlace {
    float heapX, heapY, slotX, slotY, fireX, fireY;
    float strikeX, strikeY, strikeY2;
};
constexpr CoalPlace coalPlace(int i) {
    return {float(place::coalHeaps[i].x), float(place::coalHeaps[i].y), float(place::coalSlots[i].x),
            float(place::coalSlots[i].y), float(place::fires[i].x),     float(place::fires[i].y),
            float(place::strikes[i].x),   float(place::strikes[i].y),   float(place::strikes[i].y2)};
}
// Element 0 is blank so that index i matches coalSprites[i] and fireSprites[i]. The values are
// unscaled, so whoever uses them applies the scale factors.
constexpr CoalPlace kCoal[4] = {{}, coalPlace(0), coalPlace(1), coalPlace(2)};
constexpr Vec2 kStoneHome[3] = {{}, layout::vec(place::stones[0]), layout::vec(place::stones[1])};
// Where the stones go once every piece burns, off screen to the right.
constexpr Vec2 kStoneAway[3] = {{}, layout::vec(place::stonesAway[0]), layout::vec(place::stonesAway[1])};
// Stone 1 hangs this far left of the finger, stone 2 as far right.
constexpr float kStoneOffset = place::stonePairOffset;
constexpr float kBob = place::arrowBob, kLift = place::strikeLift;

// One round is 0.5 s for the hop, 0.8 s for four turns, plus the closing wait: 2.3 s with 1, 1.8 s
// with 0.5. RotateTo is absolute and the last one ends at 0, so a stone loses the tilt it was
// built with in its first round.
Ref<Action> jumpAndWobble(float closingWait) {
    return Sequence::create(JumpBy::create(0.5f, {0, 0}, 50, 1), RotateTo::create(0.2f, -5), RotateTo::create(0.2f, 5),
                            RotateTo::create(0.2f, -5), RotateTo::create(0.2f, 0), DelayTime::create(closingWait));
}

// The first half-second runs from wherever the sprite stands to a, so it need not start on the
// line. It practically never finishes, so in a sequence it must come last.
Ref<Action> bob(Vec2 a, Vec2 b) {
    return Repeat::create(Sequence::create(MoveTo::create(0.5f, a), MoveTo::create(0.5f, b)), kWithoutEnd);
}
}  // namespace

Level4::Level4() : LevelScene(frameOfLevel4()) {}

bool Level4::buildContent() {
    auto add = [this](const std::string& image, const std::string& name, Vec2 pos) {
        Sprite* s = scenekit::addSprite(this, image, name, pos);
        s->setScale(scaleX, scaleY);
        return s;
    };

    backgroundSprite = add("Level4_Bg.png", "backgroundSprite", scaled(layout::kCentre));

    const char* flicker[4][2] = {
        {}, {"L4_Fire_5.png", "L4_Fire_1.png"}, {"L4_Fire_2.png", "L4_Fire_5.png"}, {"L4_Fire_4.png", "L4_Fire_3.png"}};
    for (int i = 1; i <= 3; ++i) {
        const CoalPlace& c = kCoal[i];
        const Vec2 heap = scaled(c.heapX, c.heapY);
        Sprite* coal = add(scenekit::formatted("L4_Coal_%d.png", i), scenekit::indexedName("coalSprites", i), heap);
        coal->setScale(place::coalHeapScale);
        // The pieces take turns to jump, half a second apart.
        std::vector<Ref<Action>> jump;
        // The wait is part of the repeated sequence, so the rounds last 1.5, 2 and 2.5 s and the
        // spacing changes after the first turn.
        if (i > 1) jump.push_back(DelayTime::create(i == 2 ? 0.5f : 1.0f));
        jump.push_back(JumpTo::create(0.5f, heap, 50, 1));
        jump.push_back(DelayTime::create(1));
        coal->runAction(Repeat::create(Sequence::create(jump), kWithoutEnd));
        coalSprites[i] = coal;

        Sprite* fire = add(scenekit::formatted("L4_Fire_%d.png", i), scenekit::indexedName("fireSprites", i),
                           scaled(c.fireX, c.fireY));
        // The flicker runs from the start at zero opacity, so strike only has to fade the fire in.
        fire->setOpacity(0);
        fire->runAction(
            Repeat::create(Animate::create(Animation{{flicker[i][0], flicker[i][1]}, 0.2f, 1}), kWithoutEnd));
        fireSprites[i] = fire;
    }

    for (int i = 1; i <= 2; ++i) {
        Sprite* stone = add(scenekit::formatted("L4_Stone_%d.png", i), scenekit::indexedName("stoneSprites", i),
                            scaled(kStoneHome[i].x, kStoneHome[i].y));
        stone->setRotation(place::stoneTilt[i - 1]);
        stoneSprites[i] = stone;
    }

    pumpSprite = add("L4_Pump_1.png", "pumpSprite", {float(place::pumpAway.x), float(place::pumpAway.y)});
    pumpSprite->setScale(place::pumpScale);

    guideArrow = add("L4_Arrow.png", "guideArrow", scaled(place::guideStart));
    guideArrow->setScale(place::arrowScale);
    const Vec2 start = scaled(place::guideStart);
    guideArrow->runAction(bob({start.x, start.y + kBob}, {start.x, start.y - kBob}));

    potSprite = add(scenekit::formatted("L2_Pot%d_5.png", whichpot), "potSprite", scaled(place::potAway));

    fireStormSprite = add("L4_FireStrom_1.png", "fireStormSprite", scaled(place::flame));
    // Hidden by opacity, not by scale, so that its bounding box keeps its size for the drop test
    // in dropPump.
    fireStormSprite->setOpacity(0);

    dropArrow = add("L6_Arrow.png", "dropArrow", scaled(place::dropArrowParked));
    dropArrow->setVisible(false);
    dropArrow->runAction(bob(scaled(place::dropArrow), scaled(place::dropArrowLow)));
    return true;
}

// A mix of states gives false. With two pieces lit and one not, allCoals(kInUse) and
// allCoals(kDone) both fail, so neither the stones' announcement nor the pot's entrance is
// triggered.
bool Level4::allCoals(uint8_t opacity) const {
    for (int i = 1; i <= 3; ++i)
        if (coalSprites[i]->getOpacity() != opacity) return false;
    return true;
}

// Leaves visibility to the caller, so the arrow can start bobbing unseen and be shown when the
// item it belongs to arrives. Stopping first keeps to one bob at a time.
void Level4::bobGuideArrow(Vec2 at, Vec2 high, Vec2 low) {
    guideArrow->stopAllActions();
    guideArrow->setPosition(at);
    guideArrow->runAction(bob(high, low));
}

// The pot or pump, then the coals, then the stones are tested in turn, without an else between the
// three parts. The pot answers in two ways: at kReady it is dragged, at kInUse, standing in the
// kiln, a tap takes it out.
void Level4::onTouchBegan(Vec2 p) {
    // Caught on its way in or back, the pot or the pump stops there: its
    // move would fight the finger, and its arrival show the guide arrow.
    if (pumpSprite->getBoundingBox().containsPoint(p) && pumpSprite->getOpacity() == kReady) {
        pumpSprite->stopAllActions();
        guideArrow->setVisible(false);
        dropArrow->setVisible(true);
        pumpDragging = true;
        Audio::playEffect("tool_pick_up.mp3");
    } else if (potSprite->getBoundingBox().containsPoint(p) && potSprite->getOpacity() == kReady) {
        potSprite->stopAllActions();
        guideArrow->setVisible(false);
        dropArrow->setVisible(true);
        potDragging = true;
    } else if (potSprite->getBoundingBox().containsPoint(p) && potSprite->getOpacity() == kInUse) {
        takeThePotOut();
    }

    for (int i = 1; i <= 3; ++i) {
        Sprite* coal = coalSprites[i];
        if (!coal->getBoundingBox().containsPoint(p) || coal->getOpacity() != kReady) continue;
        Audio::playEffect("tool_pick_up.mp3");
        // Ends the endless hop, or the glide home after a miss; either would keep pulling the
        // piece away from the finger.
        coal->stopAllActions();
        guideArrow->setVisible(false);
        coalDragging = true;
        draggedCoal = i;
        break;
    }

    for (int i = 1; i <= 2; ++i) {
        Sprite* stone = stoneSprites[i];
        if (!stone->getBoundingBox().containsPoint(p) || stone->getOpacity() != kReady) continue;
        dropArrow->setVisible(true);
        Audio::playEffect("tool_pick_up.mp3");
        guideArrow->setVisible(false);
        // Touching one stone lifts the pair, so both must stop wobbling before they follow the
        // finger.
        stoneSprites[1]->stopAllActions();
        stoneSprites[2]->stopAllActions();
        stonesDragging = true;
        break;
    }
}

void Level4::onTouchMoved(Vec2 p) {
    if (coalDragging) {
        coalSprites[draggedCoal]->setPosition(p);
    } else if (stonesDragging) {
        stoneSprites[1]->setPosition(p.x - kStoneOffset, p.y);
        stoneSprites[2]->setPosition(p.x + kStoneOffset, p.y);
    } else if (potDragging) {
        potSprite->setPosition(p);
    } else if (pumpDragging) {
        pumpSprite->setPosition(p);
    }
}

// Release goes by the flags; the point is only logged. Each drop method clears its own flag, since
// one left set would make the item cling to the next touch.
void Level4::onTouchEnded(Vec2 p) {
    logDebug("Img_HandHint->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(p.x), double(p.y));
    if (pumpDragging)
        dropPump();
    else if (potDragging)
        dropPot();
    else if (coalDragging)
        dropCoal();
    else if (stonesDragging)
        dropStones();
    dropArrow->setVisible(false);
}

// A miss leaves the piece at kReady, so it can be caught again while it glides home. A hit marks
// it kInUse before its moves start, which locks it and lets the check at the end count it: the
// third piece in makes that check true.
void Level4::dropCoal() {
    Sprite* coal = coalSprites[draggedCoal];
    const CoalPlace& c = kCoal[draggedCoal];
    Audio::playEffect("put.mp3");
    coalDragging = false;
    const Rect kiln(float(place::coalRect.x) * scaleX, float(place::coalRect.y) * scaleY, float(place::coalRect.w),
                    float(place::coalRect.h));
    if (!coal->getBoundingBox().intersectsRect(kiln)) {
        guideArrow->setVisible(true);
        coal->setOpacity(kReady);
        coal->runAction(Sequence::create(MoveTo::create(0.5f, scaled(c.heapX, c.heapY)), ScaleTo::create(0.3f, 1.2f)));
    } else {
        coal->setOpacity(kInUse);
        // In through the kiln's mouth, then a hop onto the piece's own slot.
        coal->runAction(Sequence::create(
            MoveTo::create(0.3f, scaled(place::kilnMouth)),
            Spawn::create(ScaleTo::create(0.5f, place::coalKilnScale), JumpTo::create(0.5f, scaled(c.slotX, c.slotY), 100, 1)),
            CallFunc::create([this] { guideArrow->setVisible(true); })));
    }
    if (allCoals(kInUse)) announceStones();
}

// Waits of 1 s and 1.2 s stagger the first hops, and rounds of 2.3 s and 1.8 s keep the stones out
// of step after that.
void Level4::announceStones() {
    guide::say("Level4Audio_2.mp3");
    bobGuideArrow(stoneSprites[1]->getPosition(), scaled(place::guideStonesBob[0]), scaled(place::guideStonesBob[1]));
    stoneSprites[1]->runAction(
        Sequence::create(DelayTime::create(1), Repeat::create(jumpAndWobble(1), kWithoutEnd)));
    stoneSprites[2]->runAction(Sequence::create(DelayTime::create(1.2f),
                                                CallFunc::create([this] { guideArrow->setVisible(true); }),
                                                Repeat::create(jumpAndWobble(0.5f), kWithoutEnd)));
}

void Level4::dropStones() {
    // One piece per drop: the first unlit one in the kiln under stone 1.
    for (int i = 1; i <= 3; ++i) {
        Sprite* coal = coalSprites[i];
        if (coal->getOpacity() == kInUse &&
            coal->getBoundingBox().intersectsRect(stoneSprites[1]->getBoundingBox())) {
            strike(i);
            break;
        }
    }

    // Checked after the loop, because the strike just begun may have marked the last piece kDone.
    // The pot's entrance then runs alongside that strike.
    if (allCoals(kDone)) bringThePotIn();

    // strike clears this flag, so it is still set only when no piece was hit.
    if (!stonesDragging) return;
    // Nothing to light: the stones go home without a sound.
    guideArrow->setVisible(true);
    stonesDragging = false;
    for (int i = 1; i <= 2; ++i) {
        Sprite* stone = stoneSprites[i];
        // Locks the stones on their way home; the closing FadeIn brings them back to full opacity.
        stone->setOpacity(kInUse);
        stone->setTexture(scenekit::formatted("L4_Stone_%d.png", i));
        stone->runAction(Sequence::create(MoveTo::create(0.5f, scaled(kStoneHome[i].x, kStoneHome[i].y)),
                                          FadeIn::create(0.1f)));
    }
}

// The piece becomes kDone at once, before its fire is seen, so a second drop cannot light it
// again. Three blows of 0.6 s take 1.8 s, and the fire reaches full opacity at 0.2 + 1.6 = 1.8 s,
// as the last blow lands. The stones are home at 2.3 s and at full opacity at 2.4 s.
void Level4::strike(int i) {
    const CoalPlace& c = kCoal[i];
    Sprite* one = stoneSprites[1];
    Sprite* two = stoneSprites[2];
    Audio::playEffect("put.mp3");
    coalSprites[i]->setOpacity(kDone);
    stonesDragging = false;
    one->setTexture("L4_Stone_3.png");
    two->setTexture("L4_Stone_4.png");
    one->setOpacity(kInUse);
    two->setOpacity(kInUse);
    Audio::playEffect("fire.mp3", true);

    fireSprites[i]->runAction(Sequence::create(DelayTime::create(0.2f), FadeTo::create(1.6f, 255)));

    // Stone 1 is lifted to kLift above its point and strikes down to kLift below it; stone 2 does
    // the reverse. Each stroke covers twice kLift in 0.1 s, so the stones pass each other in
    // opposite directions.
    const float x = c.strikeX * scaleX, y1 = c.strikeY * scaleY, y2 = c.strikeY2 * scaleY;
    one->runAction(Sequence::create(
        Repeat::create(Sequence::create(MoveTo::create(0.5f, {x - kStoneOffset, y1 + kLift}), CallFunc::create([] {
                                            Audio::get().stopAllEffects();
                                            Audio::playEffect("fallingstone.mp3");
                                        }),
                                        MoveTo::create(0.1f, {x - kStoneOffset, y1 - kLift}), DelayTime::create(0)),
                       3),
        CallFunc::create([one] { one->setTexture("L4_Stone_1.png"); }),
        MoveTo::create(0.5f, scaled(kStoneHome[1].x, kStoneHome[1].y)), FadeIn::create(0.1f),
        CallFunc::create([this] { guideArrow->setVisible(true); })));
    two->runAction(Sequence::create(
        Repeat::create(Sequence::create(MoveTo::create(0.5f, {x + kStoneOffset, y2 - kLift}),
                                        MoveTo::create(0.1f, {x + kStoneOffset, y2 + kLift}), DelayTime::create(0)),
                       3),
        CallFunc::create([two] { two->setTexture("L4_Stone_2.png"); }),
        MoveTo::create(0.5f, scaled(kStoneHome[2].x, kStoneHome[2].y)), FadeIn::create(0.1f)));
}

// Starts together with the last strike, so its waits count from that drop: the stones set off at 2
// s and are away at 2.5 s, the pot sets out at 2.1 s and arrives at 2.6 s. The arrow is shown and
// the line spoken on that arrival.
void Level4::bringThePotIn() {
    Audio::playEffect("put.mp3");
    guideArrow->setVisible(false);
    bobGuideArrow(scaled(place::guidePotBob[0]), scaled(place::guidePotBob[0]), scaled(place::guidePotBob[1]));
    // The stones leave to the right while their last strike is still going on.
    for (int i = 1; i <= 2; ++i) {
        Sprite* stone = stoneSprites[i];
        stone->runAction(Sequence::create(
            DelayTime::create(2), CallFunc::create([stone, i] {
                stone->setTexture(scenekit::formatted("L4_Stone_%d.png", i));
            }),
            MoveTo::create(0.5f, scaled(kStoneAway[i].x, kStoneAway[i].y)), FadeIn::create(0.1f)));
    }
    potSprite->runAction(Sequence::create(DelayTime::create(2.1f),
                                          EaseBackOut::create(MoveTo::create(0.5f, scaled(place::potWaiting))),
                                          CallFunc::create([this] {
                                              guideArrow->setVisible(true);
                                              guide::say("Level4Audio_3.mp3");
                                          })));
}

// A hit sets kInUse, which changes what a touch on the pot means, from dragging it to taking it
// out. The pump then arrives within 0.5 s, and the arrow, already bobbing unseen, is shown at that
// moment.
void Level4::dropPot() {
    potDragging = false;
    Audio::playEffect("put.mp3");
    const Rect kiln(float(place::potRect.x) * scaleX, float(place::potRect.y) * scaleY, float(place::potRect.w),
                    float(place::potRect.h));
    if (!potSprite->getBoundingBox().intersectsRect(kiln)) {
        guideArrow->setVisible(true);
        potSprite->setOpacity(kReady);
        potSprite->runAction(MoveTo::create(0.5f, {float(place::potWaiting.x), float(place::potWaiting.y) * scaleY}));
        return;
    }
    potSprite->setOpacity(kInUse);
    potSprite->runAction(Spawn::create(MoveTo::create(0.5f, scaled(place::potInKiln)), ScaleTo::create(0.5f, place::potKilnScale)));
    guideArrow->setVisible(false);
    bobGuideArrow(stoneSprites[1]->getPosition(), layout::vec(place::guidePumpBob[0]), layout::vec(place::guidePumpBob[1]));
    pumpSprite->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, layout::vec(place::pumpWaiting))),
                                           CallFunc::create([this] {
                                               guideArrow->setVisible(true);
                                               guide::say("Level4Audio_4.mp3");
                                           })));
}

// A hit starts sequences on the arrow, pot, pump and flame that share one start: blowing lasts
// from 0.5 s to 6.5 s, the flame is out at 7 s, the pot is out and over-fired at 7.5 s, and
// RedirectLevel runs at 8 s. A tap on the pot before 7.5 s breaks this off through takeThePotOut.
void Level4::dropPump() {
    Audio::playEffect("put.mp3");
    // The flame is still invisible here, but its box is the target.
    if (!pumpSprite->getBoundingBox().intersectsRect(fireStormSprite->getBoundingBox())) {
        guideArrow->setVisible(true);
        pumpDragging = false;
        pumpSprite->setOpacity(kReady);
        pumpSprite->runAction(MoveTo::create(0.5f, scaled(place::pumpReturn)));
        return;
    }

    pumpSprite->setLocalZOrder(10);
    pumpSprite->setOpacity(kInUse);
    pumpDragging = false;
    guideArrow->setLocalZOrder(20);
    guideArrow->setPosition(scaled(place::guideOut));
    // The old bob must end before the new sequence is queued. Show is needed in it because picking
    // up the pump hid the arrow.
    guideArrow->stopAllActions();
    // After 4 s of blowing the arrow points at the pot: it can come out now.
    guideArrow->runAction(Sequence::create(
        DelayTime::create(4), Show::create(), CallFunc::create([] { guide::say("Level4Audio_5.mp3"); }),
        bob({float(place::guideOut.x) * scaleX, float(place::guideOut.y) * scaleY + kBob},
            {float(place::guideOut.x) * scaleX, float(place::guideOut.y) * scaleY - kBob})));

    // Four frames of 0.3 s, five times over, make 6 s. The flame uses the same numbers and also
    // starts after 0.5 s, so the two end together.
    const Animation blowing{{"L4_Pump_1.png", "L4_Pump_2.png", "L4_Pump_3.png", "L4_Pump_4.png"}, 0.3f, 5};
    const Animation roaring{
        {"L4_FireStrom_1.png", "L4_FireStrom_2.png", "L4_FireStrom_3.png", "L4_FireStrom_4.png"}, 0.3f, 5};

    // Left in the kiln, the pot comes out over-fired by itself.
    potSprite->runAction(Sequence::create(
        DelayTime::create(6), ScaleTo::create(0, 1.0f), DelayTime::create(1),
        MoveTo::create(0.5f, scaled(place::potOut)), CallFunc::create([this] {
            potSprite->setTexture(scenekit::formatted("L4_OverHitPot_%d.png", whichpot));
            // Out of the kiln: a tap can no longer take it out well fired.
            potSprite->setOpacity(kDone);
            guideArrow->stopAllActions();
            guideArrow->setVisible(false);
        }),
        DelayTime::create(0.5f), CallFunc::create([this] {
            Audio::get().stopAllEffects();
            RedirectLevel();
        })));
    pumpSprite->runAction(Sequence::create(MoveTo::create(0.5f, scaled(place::pumpBlowing)),
                                           CallFunc::create([] { Audio::playEffect("airflow.mp3"); }),
                                           Animate::create(blowing), DelayTime::create(0.5f),
                                           MoveTo::create(0.5f, scaled(place::pumpLeave))));
    fireStormSprite->runAction(Sequence::create(FadeTo::create(0.5f, 255), Animate::create(roaring),
                                                FadeOut::create(0.5f), ScaleTo::create(0, 0)));
}

// Follows the order of play and returns an empty step during a drag or when nothing waits. The
// stones are offered only while a piece in the kiln is still unlit.
StuckHelp::Step Level4::stuckStep() {
    if (coalDragging || stonesDragging || potDragging || pumpDragging) return {};
    auto ready = [this](const Sprite* s) {
        const float x = s->getPositionX();
        return s->getOpacity() == kReady && x > 0 && x < 1024 * scaleX;
    };
    for (int i = 1; i <= 3; ++i)
        if (ready(coalSprites[i])) return {coalSprites[i], fireSprites[3], guideArrow, "Level4Audio.mp3"};
    if (ready(stoneSprites[1]))
        for (int i = 1; i <= 3; ++i)
            if (coalSprites[i]->getOpacity() == kInUse)
                return {stoneSprites[1], coalSprites[i], guideArrow, "Level4Audio_2.mp3"};
    // The pot and the pump must also be at rest, so no hint starts while they glide. Coals and
    // stones are not tested this way, because their endless hops would count as running actions.
    if (ready(potSprite) && potSprite->getNumberOfRunningActions() == 0)
        return {potSprite, fireSprites[3], guideArrow, "Level4Audio_3.mp3"};
    if (ready(pumpSprite) && pumpSprite->getNumberOfRunningActions() == 0)
        return {pumpSprite, fireStormSprite, guideArrow, "Level4Audio_4.mp3"};
    return {};
}

// Cancels the ending queued in dropPump; if the pot's sequence went on, it would swap in the
// over-fired picture and call RedirectLevel a second time. The arrow is stopped too, as it may
// still be waiting to show itself and speak. RedirectLevel follows 2 s after the tap: 1 s wait,
// 0.5 s move, 0.5 s pause.
void Level4::takeThePotOut() {
    guideArrow->stopAllActions();
    guideArrow->setPosition(scaled(place::guideAway));
    guideArrow->setVisible(false);
    potSprite->stopAllActions();
    pumpSprite->stopAllActions();
    fireStormSprite->stopAllActions();
    // The pot is out once: further taps, or a pump still held by another
    // finger, must not take it out (or over-fire it) again.
    potSprite->setOpacity(kDone);
    pumpSprite->setOpacity(kInUse);
    pumpDragging = false;

    potSprite->runAction(Sequence::create(
        CallFunc::create([this] { potSprite->setTexture(scenekit::formatted("L4_Ready_%d.png", whichpot)); }),
        ScaleTo::create(0, 1.0f), DelayTime::create(1), MoveTo::create(0.5f, scaled(place::potOut)),
        DelayTime::create(0.5f), CallFunc::create([this] { RedirectLevel(); })));
    pumpSprite->runAction(MoveTo::create(0.5f, scaled(place::pumpLeave)));
    fireStormSprite->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(0, 0)));
}

// Both endings come here, and they exclude each other: a tap stops the over-fired sequence, and
// that sequence sets kDone against a later tap.
void Level4::RedirectLevel() {
    playCompletionParticle();
    growNextButton(2.0f);
}
