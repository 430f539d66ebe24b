// Position 4: the child fires the pot from the wheel. Three pieces of coal
// are dragged into the kiln, the pair of striking stones is dragged onto each
// piece to light it, the pot is dragged in and the pump onto the fire to blow
// it up into a great flame. A tap takes the pot out well fired; left in for
// 7.5 s it comes out over-fired by itself. Either way the level completes.
//
// Progress lives in the sprites' opacity, which every hit test reads back.
#pragma once

#include "LevelScene.h"
#include "scene/Sprite.h"

class Level4 : public LevelScene {
public:
    Level4();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level4>(); }
    const char* className() const override { return "Level4"; }

    // Anything that can be picked up waits at exactly this opacity.
    static constexpr uint8_t kReady = 255;
    // Coal lying in the kiln unlit; stones striking; pot in the kiln; pump blowing.
    static constexpr uint8_t kInUse = 254;
    // Coal burning; a pot that has come out of the kiln.
    static constexpr uint8_t kDone = 253;

    // The completion: star burst, then the next button pulsing after 2 s.
    void RedirectLevel();

    stage::Sprite* backgroundSprite = nullptr;
    // Numbered from 1, as their node names are; element 0 stays null.
    stage::Sprite* coalSprites[4] = {};
    stage::Sprite* fireSprites[4] = {};
    stage::Sprite* stoneSprites[3] = {};
    stage::Sprite* pumpSprite = nullptr;
    stage::Sprite* guideArrow = nullptr;
    stage::Sprite* potSprite = nullptr;
    stage::Sprite* fireStormSprite = nullptr;
    stage::Sprite* dropArrow = nullptr;

    bool coalDragging = false;
    int draggedCoal = 0;
    bool stonesDragging = false;
    bool potDragging = false;
    bool pumpDragging = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    void dropCoal();
    void dropStones();
    void dropPot();
    void dropPump();
    void strike(int coal);
    void announceStones();
    void bringThePotIn();
    void takeThePotOut();
    bool allCoals(uint8_t opacity) const;
    // The guide arrow, stopped, put at `at` and bobbing between `high` and `low`.
    void bobGuideArrow(stage::Vec2 at, stage::Vec2 high, stage::Vec2 low);
};
