// Position 2: the child prepares the clay in three drags. The pestle crushes
// the soil on the sieve, which is rubbed until fine soil has fallen into the
// bowl; the jug pours water and two hands knead the wet soil into clay; the
// cutter cuts the block six times, setting down one piece per cut. Then the
// star burst, and the next button grows and pulses.
#pragma once

#include "LevelScene.h"
#include "scene/Sprite.h"

class Level3 : public LevelScene {
public:
    Level3();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level3>(); }
    const char* className() const override { return "Level3"; }

    // An item can be picked up only at exactly this opacity.
    static constexpr uint8_t kReady = 255;
    // Used up, or on its way back after a missed drop.
    static constexpr uint8_t kBusy = 254;

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* tableSprite = nullptr;
    // Arrays count from 1, as the node names do ("traySprites[1]").
    stage::Sprite* traySprites[4] = {};
    stage::Sprite* bowlSprites[3] = {};
    stage::Sprite* handSprites[3] = {};
    stage::Sprite* clayToolSprite = nullptr;
    stage::Sprite* guideArrow = nullptr;
    stage::Sprite* soilSprite = nullptr;
    stage::Sprite* soilPlateSprite = nullptr;
    stage::Sprite* jugSprite = nullptr;
    stage::Sprite* waterDrops[16] = {};
    // [2] and [3] are children of [1].
    stage::Sprite* clayPlates[4] = {};
    stage::Sprite* clayBlockSprite = nullptr;
    stage::Sprite* clayPieces[7] = {};
    stage::Sprite* cutterSprite = nullptr;

    bool toolDragging = false;
    bool jugDragging = false;
    bool cutterDragging = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    stage::Sprite* add(const std::string& image, const std::string& name, stage::Vec2 pos, int z, bool shown);
    // The arrow bobbing between two points, without end.
    void bobArrow(stage::Vec2 from, stage::Vec2 to);
    // Picked up: the arrow moves over the sieve (the tool and the jug only).
    void pointArrowAtSieve();
    // A missed drop: back home, and ready again once there.
    void sendHome(stage::Sprite* item, stage::Vec2 home);

    void sieveTheSoil();
    void waterAndKnead();
    void cutTheBlock();
    void cut(int n);
};
