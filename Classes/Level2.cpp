#include "Level2.h"

#include "GuideVoice.h"
#include "SceneKit.h"

#include "GameState.h"
#include "Particle.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "setting_penal.h"

using namespace stage;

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

struct Point {
    float x, y;
};
// Grid positions (1024 x 768), scaled on creation.
constexpr Point kShapeAt[Level2::kShapes + 1] = {{0, 0},     {171, 435}, {310, 435}, {450, 435}, {608, 435},
                                                 {765, 435}, {920, 435}, {151, 134}, {259, 144}, {706, 154},
                                                 {873, 154}, {391, 114}, {547, 124}};
constexpr Point kClayHome[Level2::kClayBalls + 1] = {{0, 0}, {207, 99}, {72, 126}, {141, 185}};
constexpr Point kDropAt[Level2::kWaterDrops + 1] = {{0, 0},     {445, 372}, {468, 327}, {440, 310}, {494, 346},
                                                    {533, 360}, {561, 392}, {537, 307}, {507, 300}, {469, 242},
                                                    {520, 238}, {433, 249}, {448, 217}, {492, 215}, {548, 271},
                                                    {520, 197}};
}  // namespace

Level2::Level2() : LevelScene(frameOfLevel2()) {}

Sprite* Level2::add(const std::string& image, const std::string& name, Vec2 pos, Node* parent) {
    Sprite* sprite = scenekit::addSprite(parent, image, name, pos);
    sprite->setScale(scaleX, scaleY);
    return sprite;
}

bool Level2::buildContent() {
    backgroundSprite = add("Level2_Bg.png", "backgroundSprite", scaled(512, 384), this);

    // The board of shapes covers everything, the settings panel included.
    auto board = Layer::create();
    board->setName("shapeBoard");
    board->setPosition(0, 0);
    board->setScale(scaleX, scaleY);
    addChild(board.get(), 100);
    shapeBoard = board.get();
    shapeTableSprite = add("L2_Table.png", "shapeTableSprite", scaled(512, 384), shapeBoard);
    for (int n = 1; n <= kShapes; ++n) {
        shapePositions[n] = scaled(kShapeAt[n].x, kShapeAt[n].y);
        shapeSprites[n] = add(scenekit::formatted("L2_Shapes_%d.png", n), scenekit::indexedName("shapeSprites", n),
                              shapePositions[n], shapeBoard);
        shapeSprites[n]->setScale(1, scaleY);
    }

    wheelSprite = add("L2_Wheel_1.png", "wheelSprite", scaled(500, 150), this);
    waterJugSprite = add("L2_WaterJug.png", "waterJugSprite", scaled(848, 122), this);
    for (int i = 1; i <= kClayBalls; ++i) {
        clayHomePositions[i] = scaled(kClayHome[i].x, kClayHome[i].y);
        clayBalls[i] = add("L2_Clay_1.png", scenekit::indexedName("clayBalls", i), clayHomePositions[i], this);
    }
    // Stands on the wheel head by its foot; shows nothing until a ball lands.
    wheelClaySprite = add("L2_Clay_3.png", "wheelClaySprite", scaled(501, 180), this);
    wheelClaySprite->setAnchorPoint({0.5f, 0});
    wheelClaySprite->setTexture("");

    hintHand = add("L2_Hand_1.png", "hintHand", scaled(130, 469), this);
    waterHandSprite = add("L2_Hand_2.png", "waterHandSprite", scaled(1874, 225), this);
    for (int i = 1; i <= kWaterDrops; ++i) {
        waterDrops[i] = add("L2_water_1.png", scenekit::indexedName("waterDrops", i), scaled(kDropAt[i].x, kDropAt[i].y),
                            this);
        waterDrops[i]->setScale(0);
    }
    const Point handAt[3] = {{0, 0}, {413, 344}, {581, 246}};
    for (int i = 1; i <= 2; ++i) {
        shapingHands[i] = add(scenekit::formatted("L2_hand_3_%d.png", i), scenekit::indexedName("shapingHands", i),
                              scaled(handAt[i].x, handAt[i].y), this);
        shapingHands[i]->setScale(0);
    }

    bobHint(scaled(130, 479), scaled(130, 449));
    return true;
}

void Level2::bobHint(Vec2 top, Vec2 bottom) {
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
        bobHint(scaled(508, 584), scaled(508, 554));
    }
    for (int i = 1; i <= kClayBalls; ++i) {
        Sprite* ball = clayBalls[i];
        if (!ball->getBoundingBox().containsPoint(p) || ball->getOpacity() != kReady) continue;
        // A ball caught on its way home must not keep flying home under the finger.
        ball->stopAllActions();
        clayDragging = 1;
        Audio::playEffect("tool_pick_up.mp3");
        bobHint(scaled(508, 584), scaled(508, 554));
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
        shapeBoard->runAction(Sequence::create(DelayTime::create(1), MoveTo::create(0.5f, {1500, 0}),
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
    const Rect wheel(291 * scaleX, 145 * scaleY, 300, 300);
    Audio::playEffect("put.mp3");
    if (ball->getBoundingBox().intersectsRect(wheel) && clayOnWheel <= 2) {
        ++clayOnWheel;
        hintHand->setScale(0);
        clayDragging = 0;
        ball->setOpacity(kUsed);
        ball->runAction(Sequence::create(
            MoveTo::create(0.2f, scaled(288, 300)), JumpTo::create(0.5f, scaled(493, 251), 100, 1),
            CallFunc::create([this] {
                wheelClaySprite->setTexture(scenekit::formatted("L2_Clay_%d.png", clayOnWheel));
                // Only while what it points at is still to do: the wet hand
                // may already be in use when the last ball lands.
                if (waterHandSprite->getOpacity() == kReady) hintHand->setScale(scaleX, scaleY);
            }),
            FadeOut::create(0), ScaleTo::create(0, 0)));
        bobHint(scaled(130, 479), scaled(130, 449));
    } else {
        bobHint(scaled(130, 479), scaled(130, 449));
        clayDragging = 0;
        ball->setOpacity(kReady);
        ball->runAction(MoveTo::create(0.5f, clayHomePositions[draggedClay]));
    }

    if (clayOnWheel != 3) return;
    // All the clay is on the wheel: the wet hand comes in beside the jug. The
    // pointing hand shows again when the last ball's hop gives it its scale.
    clayDragging = 0;
    hintHand->setScale(0);
    bobHint(scaled(915, 400), scaled(915, 380));
    ball->setOpacity(kUsed);
    waterHandSprite->runAction(MoveTo::create(0.5f, scaled(899, 194)));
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
    const Rect clay(444 * scaleX, 300 * scaleY, 100, 70);
    Audio::playEffect("put.mp3");
    waterHandDragging = false;
    if (!waterHandSprite->getBoundingBox().intersectsRect(clay)) {
        waterHandSprite->setOpacity(kReady);
        bobHint(scaled(915, 400), scaled(915, 380));
        waterHandSprite->runAction(MoveTo::create(0.3f, scaled(889, 208)));
        return;
    }

    waterHandSprite->setOpacity(kUsed);
    hintHand->setScale(0);
    hintHand->stopAllActions();
    auto pats = [this] {
        return Repeat::create(
            Sequence::create(MoveTo::create(0.3f, scaled(473, 444)), MoveTo::create(0.3f, scaled(486, 483))), 2);
    };
    waterHandSprite->runAction(Sequence::create(pats(), DelayTime::create(1), pats(), ScaleTo::create(0, 0)));
    for (int i = 1; i <= kWaterDrops; ++i) {
        Sprite* drop = waterDrops[i];
        const Vec2 at = drop->getPosition();
        auto fall = Sequence::create(ScaleTo::create(0, 1),
                                     Spawn::create(MoveTo::create(2, {at.x, at.y - 100}), FadeOut::create(1)),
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
    scheduleOnce([this](float) { PotMaking(); }, delay, kPotMakingTimer);
}

float Level2::potWaitLeft() const {
    auto* clock = dynamic_cast<ActionInterval*>(getActionByTag(kPotWaitTag));
    if (!clock) return 0;
    const double left = clock->getDuration() - clock->getElapsed();
    return left > 0 ? float(left) : 0.0f;
}

void Level2::onKeyReleased(KeyCode key) {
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
        Sequence::create(MoveTo::create(0.3f, scaled(413, 344)), MoveTo::create(0.3f, scaled(433, 344))), 7));
    shapingHands[2]->runAction(Repeat::create(
        Sequence::create(MoveTo::create(0.3f, scaled(581, 246)), MoveTo::create(0.3f, scaled(561, 246))), 7));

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

void Level2::RedirectLevel() { growNextButton(0); }
