// Position 7, first scene: the pot shop. Twelve priced pots stand on the
// shelves; the child taps one, a popup shows it beside an open box, the
// child drags it into the box, the box closes and the billing keypad takes
// over. The chosen pot and its price travel on in whichSellingPot and
// SellingPotPrice. No panel and no sound in this scene.
#pragma once

#include "LevelScene.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

class Level9 : public LevelScene {
public:
    Level9();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level9>(); }
    const char* className() const override { return "Level9"; }

    static constexpr int kPots = 12;
    // sellPot can be picked up only at exactly this opacity.
    static constexpr uint8_t kReady = 255;
    // On its way back to its place or into the box.
    static constexpr uint8_t kMoving = 254;

    // Prices of pots 1 to 12, in whole dollars.
    static constexpr int potPrices[kPots] = {13, 11, 21, 26, 12, 15, 16, 18, 23, 18, 17, 25};

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* titleSprite = nullptr;
    // Element i - 1 holds pot i ("potSprites[i]").
    stage::Sprite* potSprites[kPots] = {};
    stage::Sprite* potTags[kPots] = {};
    stage::Label* potPriceLabels[kPots] = {};
    stage::Vec2 potPositions[kPots];
    // In each pot's own space.
    stage::Vec2 tagPositions[kPots];
    stage::Layer* sellPopup = nullptr;
    stage::Sprite* sellPopupBg = nullptr;
    stage::Sprite* sellPot = nullptr;
    stage::Sprite* boxBackSprite = nullptr;
    stage::Sprite* boxFrontSprite = nullptr;
    bool potDragging = false;

    // The popup opens to a horizontal scale of exactly scaleX (1).
    bool popupOpen() const { return sellPopup->getScaleX() == 1.0f; }

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    void choosePot(int i);
    void packPot();
    // A point of the layer in the popup's space.
    stage::Vec2 inPopup(stage::Vec2 p) const;
};
