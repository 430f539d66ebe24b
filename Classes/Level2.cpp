#include "Level2.h"

#include <iterator>

#include "GuideVoice.h"
#include "SceneKit.h"

#include "GameState.h"
#include "Particle.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "layout/Level2Layout.h"
#include "setting_penal.h"

using namespace stage;
namespace place = layout::level2;

namespace {
LevelFrame frameOfLevel2() {
    LevelFrame f;
    f.position = 3;
    f.guideLine = "Level2Audio.mp3";
    f.particleOnCreation = true;
    return f;
}

constexpr uint32_t kWithoutEnd = 4294967295u;
// Tag of the action that times the wait for the forming (the timer itself
// cannot say how long it has left).
constexpr int kPotWaitTag = 3;

static_assert(std::size(place::shapes) == Level2::kShapes && std::size(place::clayHome) == Level2::kClayBalls &&
              std::size(place::drops) == Level2::kWaterDrops);
}  // namespace

Level2::Level2() : LevelScene(frameOfLevel2()) {}

// Takes pos as it is, so callers pass it through scaled() first. The sprite's own size is scaled
// here.
Sprite* Level2::add(const std::string& image, const std::string& name, Vec2 pos, Node* parent) {
    Sprite* sprite = scenekit::addSprite(parent, image, name, pos);
    sprite->setScale(scaleX, scaleY);
    return sprite;
}

bool Level2::buildContent() {
    backgroundSprite = add("Level2_Bg.png", "backgroundSprite", scaled(layout::kCentre), this);

    // The board of shapes covers everything, the settings panel included.
    auto board = Layer::create();
    board->setName("shapeBoard");
    board->setPosition(0, 0);
    board->setScale(scaleX, scaleY);
    addChild(board.get(), 100);
    shapeBoard = board.get();
    shapeTableSprite = add("L2_Table.png", "shapeTableSprite", scaled(layout::kCentre), shapeBoard);
    for (int n = 1; n <= kShapes; ++n) {
        shapePositions[n] = scaled(place::shapes[n - 1]);
        shapeSprites[n] = add(scenekit::formatted("L2_Shapes_%d.png", n), scenekit::indexedName("shapeSprites", n),
                              shapePositions[n], shapeBoard);
        shapeSprites[n]->setScale(1, scaleY);
    }

    wheelSprite = add("L2_Wheel_1.png", "wheelSprite", scaled(place::wheel), this);
    waterJugSprite = add("L2_WaterJug.png", "waterJugSprite", scaled(place::jug), this);
    for (int i = 1; i <= kClayBalls; ++i) {
        clayHomePositions[i] = scaled(place::clayHome[i - 1]);
        clayBalls[i] = add("L2_Clay_1.png", scenekit::indexedName("clayBalls", i), clayHomePositions[i], this);
    }
    // Stands on the wheel head by its foot; shows nothing until a ball lands.
    wheelClaySprite = add("L2_Clay_3.png", "wheelClaySprite", scaled(place::wheelClayFoot), this);
    wheelClaySprite->setAnchorPoint({0.5f, 0});
    wheelClaySprite->setTexture("");

    hintHand = add("L2_Hand_1.png", "hintHand", scaled(place::hintStart), this);
    waterHandSprite = add("L2_Hand_2.png", "waterHandSprite", scaled(place::wetHandStart), this);
    for (int i = 1; i <= kWaterDrops; ++i) {
        waterDrops[i] = add("L2_water_1.png", scenekit::indexedName("waterDrops", i), scaled(place::drops[i - 1]),
                            this);
        waterDrops[i]->setScale(0);
    }
    for (int i = 1; i <= 2; ++i) {
        shapingHands[i] = add(scenekit::formatted("L2_hand_3_%d.png", i), scenekit::indexedName("shapingHands", i),
                              scaled(place::shapingHands[i - 1][0]), this);
        shapingHands[i]->setScale(0);
    }

    bobHint(scaled(place::hintOverClay[0]), scaled(place::hintOverClay[1]));
    return true;
}

void Level2::bobHint(Vec2 top, Vec2 bottom) {
    // Without this stop the old bobbing would go on and pull the hand between two places. The
    // first move of the new one starts wherever the hand is, so it glides to its new spot in 0.5
    // s.
    hintHand->stopAllActions();
    hintHand->runAction(
        Repeat::create(Sequence::create(MoveTo::create(0.5f, top), MoveTo::create(0.5f, bottom)), kWithoutEnd));
}

void Level2::onTouchBegan(Vec2 p) {
    // Touches wait until both of the panel's pop-ups are fully closed, not
    // only while one is fully open.
    if (settingsPanel && (settingsPanel->watchVideoLayer->getScaleX() != 0.0f ||
                          settingsPanel->videoPopupLayer->getScaleX() != 0.0f))
        return;

    if (boardUp()) {
        chooseShape(p);
        return;
    }

    if (waterHandSprite->getBoundingBox().containsPoint(p) && waterHandSprite->getOpacity() == kReady) {
        // Whatever slide it was on would carry on under the finger.
        waterHandSprite->stopAllActions();
        waterHandDragging = true;
        Audio::playEffect("tool_pick_up.mp3");
        bobHint(scaled(place::hintOverWheel[0]), scaled(place::hintOverWheel[1]));
    }
    for (int i = 1; i <= kClayBalls; ++i) {
        Sprite* ball = clayBalls[i];
        if (!ball->getBoundingBox().containsPoint(p) || ball->getOpacity() != kReady) continue;
        // A ball caught on its way home must not keep flying home under the finger.
        ball->stopAllActions();
        clayDragging = 1;
        Audio::playEffect("tool_pick_up.mp3");
        bobHint(scaled(place::hintOverWheel[0]), scaled(place::hintOverWheel[1]));
        draggedClay = i;
        break;
    }
}

void Level2::chooseShape(Vec2 p) {
    const Vec2 q = shapeBoard->convertToNodeSpace(convertToWorldSpace(p));
    for (int n = 1; n <= kShapes; ++n) {
        if (!shapeSprites[n]->getBoundingBox().containsPoint(q)) continue;
        whichpot = n;
        guide::say("Level2Audio_2.mp3");
        shapeSprites[n]->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f)));
        shapeBoard->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5f, layout::vec(place::boardAway)),
                                               ScaleTo::create(0.2f, 0)));
        return;
    }
}

bool Level2::coversPanelAt(Vec2 p) const {
    // The board slides off to the right, uncovering the panel from the left.
    return shapeBoard->getScaleX() != 0.0f && p.x >= shapeBoard->getPositionX();
}

void Level2::onTouchMoved(Vec2 p) {
    if (clayDragging == 1)
        clayBalls[draggedClay]->setPosition(p);
    else if (waterHandDragging)
        waterHandSprite->setPosition(p);
}

void Level2::onTouchEnded(Vec2) {
    if (clayDragging == 1)
        dropClay();
    else if (waterHandDragging)
        dropWaterHand();
}

void Level2::dropClay() {
    Sprite* ball = clayBalls[draggedClay];
    const Rect wheel(float(place::wheelDrop.x) * scaleX, float(place::wheelDrop.y) * scaleY, float(place::wheelDrop.w),
                     float(place::wheelDrop.h));
    Audio::playEffect("put.mp3");
    if (ball->getBoundingBox().intersectsRect(wheel) && clayOnWheel <= 2) {
        ++clayOnWheel;
        hintHand->setScale(0);
        clayDragging = 0;
        ball->setOpacity(kUsed);
        ball->runAction(Sequence::create(
            MoveTo::create(0.2f, scaled(place::clayStep)), JumpTo::create(0.5f, scaled(place::clayLanding), 100, 1),
            CallFunc::create([this] {
                wheelClaySprite->setTexture(scenekit::formatted("L2_Clay_%d.png", clayOnWheel));
                // Only while what it points at is still to do: the wet hand
                // may already be in use when the last ball lands.
                if (waterHandSprite->getOpacity() == kReady) hintHand->setScale(scaleX, scaleY);
            }),
            FadeOut::create(0), ScaleTo::create(0, 0)));
        bobHint(scaled(place::hintOverClay[0]), scaled(place::hintOverClay[1]));
    } else {
        bobHint(scaled(place::hintOverClay[0]), scaled(place::hintOverClay[1]));
        clayDragging = 0;
        ball->setOpacity(kReady);
        ball->runAction(MoveTo::create(0.5f, clayHomePositions[draggedClay]));
    }

    if (clayOnWheel != 3) return;
    // All the clay is on the wheel: the wet hand comes in beside the jug. The
    // pointing hand shows again when the last ball's hop gives it its scale.
    clayDragging = 0;
    hintHand->setScale(0);
    bobHint(scaled(place::hintOverJug[0]), scaled(place::hintOverJug[1]));
    ball->setOpacity(kUsed);
    waterHandSprite->runAction(MoveTo::create(0.5f, scaled(place::wetHandRest)));
    guide::say("Level2Audio_3.mp3");
}

StuckHelp::Step Level2::stuckStep() {
    if (clayDragging || waterHandDragging) return {};
    // Only what stands still where it waits; the board only once it is fully up.
    auto still = [](Sprite* s) { return s->getOpacity() == kReady && s->getNumberOfRunningActions() == 0; };
    if (boardUp()) {
        if (shapeBoard->getNumberOfRunningActions() || shapeBoard->getPositionX() != 0) return {};
        return {shapeSprites[1], nullptr, nullptr, "Level2Audio.mp3"};
    }
    if (shapeBoard->getNumberOfRunningActions()) return {};
    if (clayOnWheel < kClayBalls) {
        for (int i = 1; i <= kClayBalls; ++i)
            if (still(clayBalls[i])) return {clayBalls[i], wheelSprite, hintHand, "Level2Audio_2.mp3"};
        return {};
    }
    if (still(waterHandSprite) && waterHandSprite->getPositionX() < 1024 * scaleX)
        return {waterHandSprite, wheelClaySprite, hintHand, "Level2Audio_3.mp3"};
    return {};
}

void Level2::dropWaterHand() {
    // Over the mound as the wheel shows it (the hand's box reaches it from
    // a finger anywhere on the clay, foot to top), not above its top edge.
    const Rect clay(float(place::clayDrop.x) * scaleX, float(place::clayDrop.y) * scaleY, float(place::clayDrop.w),
                    float(place::clayDrop.h));
    Audio::playEffect("put.mp3");
    waterHandDragging = false;
    if (!waterHandSprite->getBoundingBox().intersectsRect(clay)) {
        waterHandSprite->setOpacity(kReady);
        bobHint(scaled(place::hintOverJug[0]), scaled(place::hintOverJug[1]));
        waterHandSprite->runAction(MoveTo::create(0.3f, scaled(place::wetHandBack)));
        return;
    }

    waterHandSprite->setOpacity(kUsed);
    hintHand->setScale(0);
    hintHand->stopAllActions();
    auto pats = [this] {
        return Repeat::create(
            Sequence::create(MoveTo::create(0.3f, scaled(place::wetHandPats[0])), MoveTo::create(0.3f, scaled(place::wetHandPats[1]))), 2);
    };
    waterHandSprite->runAction(Sequence::create(pats(), DelayTime::create(1), pats(), ScaleTo::create(0, 0)));
    for (int i = 1; i <= kWaterDrops; ++i) {
        Sprite* drop = waterDrops[i];
        const Vec2 at = drop->getPosition();
        auto fall = Sequence::create(ScaleTo::create(0, 1),
                                     Spawn::create(MoveTo::create(2, {at.x, at.y - float(place::dropFall)}), FadeOut::create(1)),
                                     Place::create(at), FadeIn::create(0));
        drop->runAction(Sequence::create(DelayTime::create(1.2f), Repeat::create(fall, 2), FadeOut::create(0)));
    }
    startPotWait(kPotMakingDelay);
    // The timer's own clock cannot be read, so a delay of the same length
    // keeps the time left for the Back key.
    auto clock = DelayTime::create(kPotMakingDelay);
    clock->setTag(kPotWaitTag);
    runAction(clock);
}

void Level2::startPotWait(float delay) {
    // The timer has a name so that onKeyReleased can ask whether the forming is still to come.
    scheduleOnce([this](float) { PotMaking(); }, delay, kPotMakingTimer);
}

float Level2::potWaitLeft() const {
    // With no clock running the cast gives null and the answer is 0, which makes a restarted timer
    // due at once.
    auto* clock = dynamic_cast<ActionInterval*>(getActionByTag(kPotWaitTag));
    if (!clock) return 0;
    const double left = clock->getDuration() - clock->getElapsed();
    return left > 0 ? float(left) : 0.0f;
}

void Level2::onKeyReleased(KeyCode key) {
    // Both values are read before the base handler runs, because it cancels the timer and
    // isScheduled would then say false. startPotWait does not restart the tagged clock, so a
    // second Back key still measures from the original start.
    const bool waiting = key == KeyCode::Back && isScheduled(kPotMakingTimer);
    const float left = potWaitLeft();
    LevelScene::onKeyReleased(key);
    // The Back key cancels every timer of the layer; without the forming the
    // level could never end. The engine is paused behind the exit popup, so
    // the rest of the wait runs once the child stays.
    if (waiting) startPotWait(left);
}

void Level2::PotMaking() {
    shapingHands[1]->setScale(scaleX, scaleY);
    shapingHands[2]->setScale(scaleX, scaleY);
    shapingHands[1]->runAction(Repeat::create(
        Sequence::create(MoveTo::create(0.3f, scaled(place::shapingHands[0][0])), MoveTo::create(0.3f, scaled(place::shapingHands[0][1]))), 7));
    shapingHands[2]->runAction(Repeat::create(
        Sequence::create(MoveTo::create(0.3f, scaled(place::shapingHands[1][0])), MoveTo::create(0.3f, scaled(place::shapingHands[1][1]))), 7));

    // Centring, coning up and down twice, opening, then the pot rises.
    Animation forming;
    forming.delayPerUnit = 0.3f;
    for (int frame : {1, 2, 3, 4, 5, 6, 5, 6, 7}) forming.frames.push_back(scenekit::formatted("L2_ClayAnim_%d.png", frame));
    const std::string pot = "L2_Pot" + std::to_string(whichpot) + "_";
    for (int k = 1; k <= 5; ++k) forming.frames.push_back(pot + std::to_string(k) + ".png");

    wheelSprite->runAction(Animate::create(Animation{{"L2_Wheel_1.png", "L2_Wheel_2.png"}, 0.3f, 7}));
    wheelClaySprite->runAction(Sequence::create(Animate::create(forming), CallFunc::create([this] {
                                                    playCompletionParticle();
                                                    shapingHands[1]->setScale(0);
                                                    shapingHands[2]->setScale(0);
                                                    RedirectLevel();
                                                })));
}

// Changes no scene itself: it brings in the next button, as Level1 does at its end.
void Level2::RedirectLevel() { growNextButton(0); }
