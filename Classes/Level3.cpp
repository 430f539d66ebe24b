/*
 * Runs a clay-making scene as three drags: pestle onto sieve, jug onto soil, cutter onto block.
 * Touch handlers set a dragging flag, move the item with the finger and, on release, compare
 * bounding boxes; a hit starts a method that queues parallel action sequences, a miss sends the
 * item home. Opacity doubles as state: an item at kReady can be taken, one at kBusy cannot. No
 * central clock exists, so the delays in those sequences alone keep things in order. The first two
 * stages end by making the next item ready, the last by growing the next button.
 */
#include "Level3.h"

#include <iterator>
#include <string>

#include "GuideVoice.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Level3Layout.h"

using namespace stage;
namespace place = layout::level3;

namespace {
LevelFrame frameOfLevel3() {
    LevelFrame f;
    f.position = 2;
    f.guideLine = "Level3Audio.mp3";
    f.particleOnCreation = true;
    return f;
}

// The largest uint32_t. Repeat still counts, but at one second per bob it would take about 136
// years to run out.
constexpr uint32_t kWithoutEnd = 4294967295u;

// The loops below read these tables up to fixed limits, so a table that loses an entry must stop
// the build rather than be read past its end.
static_assert(std::size(place::trays) == 3 && std::size(place::waterDrops) == 15 && std::size(place::pieces) == 6 &&
              std::size(place::cutTop) == 5 && std::size(place::cutBottom) == 5);

Ref<Action> delay(float s) { return DelayTime::create(s); }
Ref<Action> call(std::function<void()> fn) { return CallFunc::create(std::move(fn)); }
Ref<Action> moveTo(float s, Vec2 p) { return MoveTo::create(s, p); }
Ref<Action> scaleNow(float s) { return ScaleTo::create(0, s); }
}  // namespace

Level3::Level3() : LevelScene(frameOfLevel3()) {}

// An item that is not shown gets scale 0 but keeps its opacity and position, so a later step
// reveals it in place by scale alone.
Sprite* Level3::add(const std::string& image, const std::string& name, Vec2 pos, int z, bool shown) {
    Sprite* s = scenekit::addSprite(this, image, name, pos, z);
    if (shown)
        s->setScale(scaleX, scaleY);
    else
        s->setScale(0);
    return s;
}

bool Level3::buildContent() {
    backgroundSprite = add("Level3_Bg.png", "backgroundSprite", scaled(layout::kCentre), 0, true);
    tableSprite = add("L3_Table.png", "tableSprite", scaled(place::table), 0, true);
    for (int i = 1; i <= 3; ++i)
        traySprites[i] = add(scenekit::formatted("L3_Tray_%d.png", i), scenekit::indexedName("traySprites", i),
                             scaled(place::trays[i - 1]), 0, true);

    // Bowl and hand alternate; the front of the bowl is raised over the soil.
    bowlSprites[1] = add(scenekit::formatted("l3_Bowl_%d.png", 1), "bowlSprites[1]", scaled(place::bowlBack), 0, true);
    handSprites[1] = add(scenekit::formatted("hand%d_1.png", 1), "handSprites[1]", scaled(place::handsAway[0]), 10, true);
    bowlSprites[2] = add(scenekit::formatted("l3_Bowl_%d.png", 2), "bowlSprites[2]", scaled(place::bowlFront), 0, true);
    bowlSprites[2]->setLocalZOrder(2);
    handSprites[2] = add(scenekit::formatted("hand%d_1.png", 2), "handSprites[2]", scaled(place::handsAway[1]), 10, true);

    clayToolSprite = add("l3_Clay_Tool_2.png", "clayToolSprite", scaled(place::tool), 0, true);
    guideArrow = add("L4_Arrow.png", "guideArrow", scaled(place::arrowToolBob[0]), 90, true);
    soilSprite = add("l3_MatiAnim_1.png", "soilSprite", scaled(place::soil), 0, true);
    soilPlateSprite = add("l3_MatiPlate.png", "soilPlateSprite", scaled(place::sieve), 0, true);
    jugSprite = add("l3_jug_1.png", "jugSprite", scaled(place::jugAway), 0, true);
    for (int i = 1; i <= 15; ++i)
        waterDrops[i] = add("L2_water_1.png", scenekit::indexedName("waterDrops", i),
                            scaled(place::waterDrops[i - 1]), 0, false);

    // A child's scale is multiplied by its parent's, so plates 2 and 3 show only while plate 1 is
    // scaled up too.
    clayPlates[1] = add(scenekit::formatted("l3_ClayPlate_%d.png", 1), "clayPlates[1]", scaled(place::clayPlate), 0, false);
    // The other two plates live in the first plate's own space.
    clayPlates[2] = scenekit::addSprite(clayPlates[1], scenekit::formatted("l3_ClayPlate_%d.png", 2), "clayPlates[2]",
                                        scaled(place::clayPlateChildren[0]), 0);
    clayPlates[2]->setScale(0);
    clayPlates[3] = scenekit::addSprite(clayPlates[1], scenekit::formatted("l3_ClayPlate_%d.png", 3), "clayPlates[3]",
                                        scaled(place::clayPlateChildren[1]), 0);
    clayPlates[3]->setScale(0);

    clayBlockSprite = add("l3_ClayAnim_1.png", "clayBlockSprite", scaled(place::block), 0, false);
    for (int i = 1; i <= 6; ++i)
        clayPieces[i] = add("l3_Clay_3.png", scenekit::indexedName("clayPieces", i),
                            scaled(place::pieces[i - 1]), 0, false);
    cutterSprite = add("l3_Cutter.png", "cutterSprite", scaled(place::cutterAway), 0, true);

    bobArrow(scaled(place::arrowToolBob[0]), scaled(place::arrowToolBob[1]));
    return true;
}

// Does not stop a bob already running. Whoever replaces one calls stopAllActions first, or two
// endless repeats would pull the arrow to different points.
void Level3::bobArrow(Vec2 from, Vec2 to) {
    guideArrow->runAction(Repeat::create(Sequence::create(moveTo(0.5f, from), moveTo(0.5f, to)), kWithoutEnd));
}

void Level3::pointArrowAtSieve() {
    guideArrow->stopAllActions();
    guideArrow->setPosition(scaled(place::arrowParked));
    bobArrow(scaled(place::arrowSieveBob[0]), scaled(place::arrowSieveBob[1]));
}

// The chain stops at the first match, so where boxes overlap the pestle wins over the jug and the
// jug over the cutter.
void Level3::onTouchBegan(Vec2 p) {
    auto reachable = [p](Sprite* item) {
        return item->getBoundingBox().containsPoint(p) && item->getOpacity() == kReady;
    };
    if (reachable(clayToolSprite)) {
        pointArrowAtSieve();
        toolDragging = true;
        clayToolSprite->setLocalZOrder(100);
        Audio::playEffect("tool_pick_up.mp3");
    } else if (reachable(jugSprite)) {
        pointArrowAtSieve();
        jugDragging = true;
        jugSprite->setLocalZOrder(100);
        Audio::playEffect("tool_pick_up.mp3");
    } else if (reachable(cutterSprite)) {
        cutterDragging = true;
        cutterSprite->setLocalZOrder(100);
        Audio::playEffect("tool_pick_up.mp3");
    }
}

void Level3::onTouchMoved(Vec2 p) {
    if (toolDragging)
        clayToolSprite->setPosition(p);
    else if (jugDragging)
        jugSprite->setPosition(p);
    else if (cutterDragging)
        cutterSprite->setPosition(p);
}

// The touch point goes only into the log; what counts is whether the item's box overlaps the
// target's. The flag is cleared here after a miss and in the started method after a hit.
void Level3::onTouchEnded(Vec2 p) {
    logDebug("Img_HandHint->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(p.x), double(p.y));
    if (cutterDragging) {
        if (cutterSprite->getBoundingBox().intersectsRect(clayBlockSprite->getBoundingBox())) {
            cutTheBlock();
        } else {
            // Left elsewhere it goes back onto the block instead of clinging
            // to the next touch.
            cutterDragging = false;
            sendHome(cutterSprite, scaled(place::cutterAtBlock));
        }
    } else if (jugDragging) {
        if (jugSprite->getBoundingBox().intersectsRect(soilSprite->getBoundingBox())) {
            waterAndKnead();
        } else {
            guideArrow->setVisible(true);
            jugDragging = false;
            sendHome(jugSprite, scaled(place::jugReturn));
        }
    } else if (toolDragging) {
        if (clayToolSprite->getBoundingBox().intersectsRect(soilPlateSprite->getBoundingBox())) {
            sieveTheSoil();
        } else {
            toolDragging = false;
            sendHome(clayToolSprite, scaled(place::toolReturn));
            guideArrow->setVisible(true);
        }
    }
}

// Locks the item for the 0.3 s way back. The zero-length FadeIn then sets the opacity to 255,
// which equals kReady; without it the item could not be picked up again.
void Level3::sendHome(Sprite* item, Vec2 home) {
    item->setOpacity(kBusy);
    item->runAction(Sequence::create(moveTo(0.3f, home), FadeIn::create(0)));
}

// Timeline from the drop: the pestle presses until 0.3 s, is back up at 0.6 s and gone at 1.1 s;
// the sieve shakes from 0.8 s to 3.2 s and has left at 4.2 s; the jug arrives at 4.5 s. The
// sequences run side by side, so a changed duration means checking the delays of the others.
void Level3::sieveTheSoil() {
    Audio::playEffect("put.mp3");
    guideArrow->setVisible(false);
    toolDragging = false;
    // Nothing sets this back to kReady, so the pestle is used up and stuckStep moves on to the
    // jug.
    clayToolSprite->setOpacity(kBusy);

    const Animation plate{{"l3_PlateAnim_2.png", "l3_PlateAnim_3.png", "l3_PlateAnim_4.png", "l3_PlateAnim_5.png",
                           "l3_PlateAnim_6.png", "l3_PlateAnim_7.png", "l3_PlateAnim_8.png"},
                          0.3f,
                          1};
    const Animation soil{{"l3_MatiAnim_1.png", "l3_MatiAnim_2.png", "l3_MatiAnim_2.png", "l3_MatiAnim_3.png",
                          "l3_MatiAnim_4.png", "l3_MatiAnim_4.png", "l3_MatiAnim_5.png"},
                         0.3f,
                         1};

    // The jug comes in once the sieve has gone, and the arrow moves onto it.
    // Like every item, it cannot be taken until it has arrived.
    jugSprite->setOpacity(kBusy);
    jugSprite->runAction(Sequence::create(delay(4), EaseBackOut::create(MoveTo::create(0.5f, scaled(place::jug))),
                                          call([this] {
                                              jugSprite->setOpacity(kReady);
                                              guide::say("Level3Audio_2.mp3");
                                              guideArrow->setVisible(true);
                                              guideArrow->stopAllActions();
                                              guideArrow->setPosition(scaled(place::arrowToolBob[0]));
                                              bobArrow(scaled(place::arrowToolBob[0]), scaled(place::arrowToolBob[1]));
                                          })));

    // Frames and movement run as two actions on the same sprite, because in a single sequence the
    // shaking would wait until the pictures had finished.
    soilPlateSprite->runAction(Sequence::create(delay(0.8f), Animate::create(plate)));
    const float shake = place::sieveShake;
    const Vec2 left(float(place::sieve.x) * scaleX - shake, float(place::sieve.y) * scaleY),
        right(float(place::sieve.x) * scaleX + shake, float(place::sieve.y) * scaleY);
    // Four rubs of 0.6 s give 2.4 s of shaking. The first stopAllEffects cuts off the drop sound,
    // the second ends the rubbing.
    soilPlateSprite->runAction(Sequence::create(
        delay(0.3f), call([this] { soilPlateSprite->setTexture("l3_PlateAnim_1.png"); }), delay(0.5f), call([] {
            Audio::get().stopAllEffects();
            Audio::playEffect("sand-paper.mp3");
        }),
        Repeat::create(Sequence::create(moveTo(0.3f, left), moveTo(0.3f, right)), 4),
        call([] { Audio::get().stopAllEffects(); }), delay(0.5f),
        EaseBackIn::create(MoveTo::create(0.5f, scaled(place::sieveAway)))));

    soilSprite->runAction(Sequence::create(delay(0.8f), Animate::create(soil)));

    clayToolSprite->runAction(Sequence::create(moveTo(0.3f, scaled(place::toolPress)),
                                               call([this] { clayToolSprite->setTexture("l3_Clay_Tool_1.png"); }),
                                               moveTo(0.3f, scaled(place::tool)), moveTo(0.5f, scaled(place::toolAway))));

    for (int i = 1; i <= 3; ++i)
        traySprites[i]->runAction(Sequence::create(
            delay(1), moveTo(0.5f, Vec2(float(place::trays[i - 1].x) * scaleX + float(place::trayShift), float(place::trays[i - 1].y) * scaleY))));
}

// Timeline from the drop: pouring lasts from 1 s to 3.7 s, kneading from 4 s to 7.2 s, the plates
// show at 7.5 s, the block at 8.2 s, and the cutter arrives at 8.7 s. Everything is queued here at
// once, so lengthening an animation also means moving the delays of what follows it.
void Level3::waterAndKnead() {
    guideArrow->stopAllActions();
    guideArrow->setVisible(false);
    Audio::playEffect("put.mp3");
    jugDragging = false;
    jugSprite->setOpacity(kBusy);

    const Animation water{{"l3_WaterAnim_1.png", "l3_WaterAnim_2.png", "l3_WaterAnim_3.png", "l3_WaterAnim_4.png",
                           "l3_WaterAnim_5.png", "l3_WaterAnim_6.png", "l3_WaterAnim_5.png", "l3_WaterAnim_6.png",
                           "l3_WaterAnim_1.png"},
                          0.3f,
                          1};
    const Animation knead{{"l3_HandAnim_1.png", "l3_HandAnim_1.png", "l3_HandAnim_2.png", "l3_HandAnim_2.png",
                           "l3_HandAnim_2.png", "l3_HandAnim_3.png", "l3_HandAnim_3.png", "l3_HandAnim_4.png"},
                          0.4f,
                          1};

    jugSprite->runAction(Sequence::create(moveTo(0.5f, scaled(place::jugPour)), delay(0.5f), call([] {
                                              Audio::get().stopAllEffects();
                                              Audio::playEffect("water.mp3");
                                          }),
                                          Animate::create(water), call([] { Audio::get().stopAllEffects(); }),
                                          delay(0.5f), moveTo(0.3f, scaled(place::jugAway)),
                                          call([this] { jugSprite->setTexture("l3_jug_1.png"); })));

    // The drops splash and wobble on either side, then are gone.
    for (int i = 1; i <= 15; ++i) {
        const Vec2 at = waterDrops[i]->getPosition();
        // Odd drops swing to the right first, from 2 s, even ones to the left, from 2.2 s, so
        // neighbours move against each other. Two swings of 1 s end at 4 s and 4.2 s.
        const bool even = i % 2 == 0;
        const Vec2 a(at.x - 10, at.y - 10), b(at.x + 10, at.y - 10);
        waterDrops[i]->runAction(Sequence::create(
            delay(even ? 2.2f : 2.0f), scaleNow(1),
            Repeat::create(Sequence::create(moveTo(0.5f, even ? a : b), moveTo(0.5f, even ? b : a)), 2),
            FadeOut::create(0)));
    }

    soilSprite->runAction(Sequence::create(delay(3.4f), call([this] { soilSprite->setTexture("l3_Clay_1.png"); })));
    soilSprite->runAction(Sequence::create(delay(4), Animate::create(knead), scaleNow(0)));

    handSprites[1]->runAction(Sequence::create(
        delay(4), moveTo(0.5f, scaled(place::handsUp[0])),
        Repeat::create(Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, scaled(place::handsDown[0]))),
                                        moveTo(0.3f, scaled(place::handsLift[0]))),
                       4),
        moveTo(0.5f, scaled(place::handsAway[0]))));
    // This hand lifts first and then presses, opposite to the other one. Its rounds take 0.7 s
    // against 0.8 s, so it starts to leave at 7.3 s and the other at 7.7 s.
    handSprites[2]->runAction(Sequence::create(
        delay(4), moveTo(0.5f, scaled(place::handsUp[1])),
        Repeat::create(Sequence::create(EaseBackOut::create(MoveTo::create(0.2f, scaled(place::handsLift[1]))),
                                        moveTo(0.5f, scaled(place::handsDown[1]))),
                       4),
        moveTo(0.5f, scaled(place::handsAway[1]))));

    for (int i = 1; i <= 2; ++i) bowlSprites[i]->runAction(Sequence::create(delay(7.5f), scaleNow(0)));
    for (int i : {1, 3})
        clayPlates[i]->runAction(Sequence::create(delay(7.5f), scaleNow(1), delay(0.5f), scaleNow(0)));
    // Not scaled down itself: it vanishes with its parent, plate 1, at 8 s.
    clayPlates[2]->runAction(Sequence::create(delay(7.5f), scaleNow(1)));

    clayBlockSprite->runAction(Sequence::create(delay(8.2f), scaleNow(1)));
    cutterSprite->setOpacity(kBusy);
    // The block takes its full size at 8.2 s and the cutter becomes ready at 8.7 s, so the target
    // has a real box before the cutter can be dropped on it.
    cutterSprite->runAction(Sequence::create(delay(8.2f), moveTo(0.5f, scaled(place::cutterAtBlock)),
                                             call([this] {
                                                 cutterSprite->setOpacity(kReady);
                                                 guide::say("Level3Audio_3.mp3");
                                             })));
}

// Returns an empty step when there is nothing to hint at: during a drag, or while the animations
// hold the items at kBusy. The checks follow the order of play, and the first waiting item is the
// one helped.
StuckHelp::Step Level3::stuckStep() {
    if (toolDragging || jugDragging || cutterDragging) return {};
    // Waiting items stand ready where the child can reach them.
    auto waiting = [this](Sprite* item) {
        // Opacity alone does not tell whether an item has come in, so its position must also lie
        // strictly between 0 and 1024 * scaleX.
        const float x = item->getPositionX();
        return item->getOpacity() == kReady && x > 0 && x < 1024 * scaleX;
    };
    if (waiting(clayToolSprite)) return {clayToolSprite, soilPlateSprite, guideArrow, "Level3Audio.mp3"};
    if (waiting(jugSprite)) return {jugSprite, soilSprite, guideArrow, "Level3Audio_2.mp3"};
    if (waiting(cutterSprite) && clayBlockSprite->getScaleX() > 0)
        // No arrow here: the help's hand shows a cut down through the block.
        return {cutterSprite, nullptr, nullptr, "Level3Audio_3.mp3", false, {0, -110 * scaleY}};
    return {};
}

// Each stroke takes 1 s, half to reach the top and half to come down, so the cuts fall at 1, 2, 3,
// 4 and 5 s. The cutter has left at 5.5 s and the button grows at 6.5 s.
void Level3::cutTheBlock() {
    Audio::playEffect("put.mp3");
    cutterDragging = false;
    cutterSprite->setOpacity(kBusy);

    std::vector<Ref<Action>> steps;
    for (int k = 0; k < 5; ++k) {
        steps.push_back(moveTo(0.5f, scaled(place::cutTop[k])));
        steps.push_back(moveTo(0.5f, scaled(place::cutBottom[k])));
        const int n = k + 1;
        steps.push_back(call([this, n] { cut(n); }));
    }
    // The fifth stroke cuts the last two pieces at once.
    steps.push_back(call([this] { cut(6); }));
    steps.push_back(moveTo(0.5f, scaled(place::cutterLeave)));
    steps.push_back(delay(1));
    steps.push_back(call([this] { growNextButton(2.0f); }));
    cutterSprite->runAction(Sequence::create(std::move(steps)));
}

// n runs from 1 to 6. The block's picture is one ahead of the piece: cut 1 shows l3_ClayAnim_2 and
// piece 1, cut 6 shows l3_ClayAnim_7 and piece 6. Zero would reach the unused array element, a
// null pointer.
void Level3::cut(int n) {
    clayBlockSprite->setTexture(scenekit::formatted("l3_ClayAnim_%d.png", n + 1));
    clayPieces[n]->setScale(scaleX, scaleY);
    Audio::playEffect("claycut.mp3");
    if (n == 6) playCompletionParticle();
}
