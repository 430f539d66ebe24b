// Position 3, the wheel: the child picks one of twelve pot shapes from a
// board (whichpot), drags three balls of clay onto the wheel, wets the clay
// with the wet hand, and four seconds later the wheel spins while two hands
// shape the clay frame by frame into the chosen pot.
#pragma once

#include "LevelScene.h"
#include "scene/Sprite.h"

class Level2 : public LevelScene {
public:
    Level2();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level2>(); }
    const char* className() const override { return "Level2"; }

    static constexpr int kShapes = 12;
    static constexpr int kClayBalls = 3;
    static constexpr int kWaterDrops = 15;
    // An item can be picked up only at exactly this opacity.
    static constexpr uint8_t kReady = 255;
    // A ball that has landed, the wet hand once used.
    static constexpr uint8_t kUsed = 254;
    // Seconds from the wet hand's drop to the forming.
    static constexpr float kPotMakingDelay = 4.0f;
    // Key of the one-shot timer that starts the forming.
    static constexpr const char* kPotMakingTimer = "PotMaking";

    // The forming: the wheel spins, the hands shape, the clay becomes pot whichpot.
    void PotMaking();
    // The completion: the next button's images and its pulse.
    void RedirectLevel();

    // Arrays count from 1 as the shapes and balls do; element 0 is unused.
    stage::Sprite* backgroundSprite = nullptr;
    stage::Layer* shapeBoard = nullptr;
    stage::Sprite* shapeTableSprite = nullptr;
    stage::Sprite* shapeSprites[kShapes + 1] = {};
    stage::Sprite* wheelSprite = nullptr;
    stage::Sprite* waterJugSprite = nullptr;
    stage::Sprite* clayBalls[kClayBalls + 1] = {};
    stage::Sprite* wheelClaySprite = nullptr;
    stage::Sprite* hintHand = nullptr;
    stage::Sprite* waterHandSprite = nullptr;
    stage::Sprite* waterDrops[kWaterDrops + 1] = {};
    stage::Sprite* shapingHands[3] = {};

    // In the board's own space, by shape number.
    stage::Vec2 shapePositions[kShapes + 1] = {};
    // Where each ball rests on the table, and goes back to after a miss.
    stage::Vec2 clayHomePositions[kClayBalls + 1] = {};

    int clayDragging = 0;  // 1 while a ball is being dragged
    int draggedClay = 0;   // which ball, 1 to 3
    int clayOnWheel = 0;   // balls landed, 0 to 3
    bool waterHandDragging = false;

    // The shape board lies over the panel until it has slid past.
    bool coversPanelAt(stage::Vec2 p) const override;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    void onKeyReleased(stage::KeyCode key) override;
    StuckHelp::Step stuckStep() override;

private:
    stage::Sprite* add(const std::string& image, const std::string& name, stage::Vec2 pos, stage::Node* parent);
    bool boardUp() const { return shapeBoard->getScaleX() == 1.0f; }
    void chooseShape(stage::Vec2 p);
    void dropClay();
    void dropWaterHand();
    // The pointing hand bobs 0.5 s each way between two points, without end.
    void bobHint(stage::Vec2 top, stage::Vec2 bottom);
    void startPotWait(float delay);
    float potWaitLeft() const;
};
