// Position 9, the last level: the child models a clay statue. A board
// offers six designs two at a time; the wet hand waters the lump three
// times; then six modelling tools are used strictly in order, each working
// over the lump while the chosen statue fades in and the lump fades out.
// Fireworks end the game; three seconds later the next button leads to the
// finale.
#pragma once

#include <array>

#include "LevelScene.h"
#include "scene/Sprite.h"

class Hint;

class Level8 : public LevelScene {
public:
    Level8();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level8>(); }
    const char* className() const override { return "Level8"; }

    // Opacity carries state: only 255 can be picked up or pressed.
    static constexpr uint8_t kReady = 255;
    // On its way home after a missed drop, or the wet hand after its use.
    static constexpr uint8_t kReturning = 254;
    // A tool not yet offered or already used; a greyed board arrow.
    static constexpr uint8_t kWaiting = 150;
    // Seconds from the fireworks to the next button that leads to the finale.
    static constexpr float kFinaleAfter = 3.0f;

    void CreateObjects();
    void CreateChooseStatuePopup();
    void CloseStatuePopup();

    // Point tables, numbered from 1 as the level counts them (0 unused).
    stage::Vec2 statuePosition, waterBowlPosition, panelPosition;
    std::array<stage::Vec2, 7> toolPositions{};
    std::array<stage::Vec2, 4> waterHandPoints{};
    std::array<stage::Vec2, 31> waterDropPositions{};

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* statueSprite = nullptr;
    stage::Sprite* claySprite = nullptr;
    stage::Sprite* dropTarget = nullptr;
    stage::Sprite* waterBowlSprite = nullptr;
    stage::Sprite* waterHandSprite = nullptr;
    std::array<stage::Sprite*, 31> waterDrops{};
    stage::Sprite* toolPanelSprite = nullptr;
    std::array<stage::Sprite*, 7> toolSprites{};

    stage::Layer* statuePopup = nullptr;
    stage::Sprite* popupBackground = nullptr;
    stage::Sprite* popupTitle = nullptr;
    stage::Sprite* popupNextButton = nullptr;
    stage::Sprite* popupPrevButton = nullptr;
    std::array<stage::Sprite*, 7> statueChoices{};

    Hint* hint = nullptr;

    int popupPage = 0;
    int chosenStatue = 0;
    bool waterHandDragging = false;
    bool toolDragging = false;
    int draggedTool = 0;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    bool boardOpen() const;
    void touchBoard(stage::Vec2 p);
    void touchScene(stage::Vec2 p);
    void showPage(int page);
    void slideChoice(int design, float x);
    void chooseStatue(int design);
    void press(stage::Node* node);
    void dropWaterHand();
    void dropTool();
    void dropsFall();
    void toolPanelComesIn();
    void useTool(int n);
    void offerTool(int n);
    void theEnding();

    // The board closes once, whichever design's press ends first.
    bool popupClosing = false;
};
