// Position 1: the child digs clay. The digging tool is dragged onto the
// marked spot five times and the hole deepens with each stroke; then the
// scoop carries clay from the hole into the tray twice, the full tray is
// carried away and the next button grows into view.
#pragma once

#include "LevelScene.h"
#include "scene/Sprite.h"

class Level1 : public LevelScene {
public:
    Level1();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level1>(); }
    const char* className() const override { return "Level1"; }

    // A tool can be picked up only at exactly this opacity.
    static constexpr uint8_t kReady = 255;
    // A tool that is animating or finished.
    static constexpr uint8_t kBusy = 254;

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* birdSprite = nullptr;
    stage::Sprite* targetCircle = nullptr;
    stage::Sprite* guideArrow = nullptr;
    stage::Sprite* titleSprite = nullptr;
    stage::Sprite* holeSprite = nullptr;
    stage::Sprite* digTool = nullptr;
    stage::Sprite* scoopTool = nullptr;
    stage::Sprite* traySprite = nullptr;
    bool digToolDragging = false;
    bool scoopToolDragging = false;
    // Strokes of the current phase: 1 to 5 digging, then 1 to 3 scooping.
    int digCount = 0;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    void dropDigTool();
    void dropScoopTool();
    void showMarker(bool shown);
    stage::Vec2 home() const { return scaled(layout::level1::toolHome); }
};
