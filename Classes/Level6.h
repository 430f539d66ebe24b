// Position 6: the child packs the pot decorated in position 5 and sells it.
// The pot is dragged into a cardboard box whose lid closes, the closed box is
// carried onto a trolley, the room becomes a shop, a tap opens the box and
// the pot jumps out, six price tags appear, the child picks one, the hammer
// strikes three times, a random sale price and the sold stamp appear, and
// the applause leads into the next button.
//
// The pot is the decoration level's cut-out ("ClipPot%d.png" in the writable
// folder); without a readable one it is the fired pot from the wheel.
// Progress lives in the opacity of the box and the pot, which the hit tests
// read back.
#pragma once

#include "LevelScene.h"
#include "render/Texture.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

class Level6 : public LevelScene {
public:
    Level6();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level6>(); }
    const char* className() const override { return "Level6"; }

    // boxSprite: waiting for the pot, and later standing on the trolley.
    static constexpr uint8_t kBoxWaiting = 254;
    // boxSprite: packed and closed, ready to be carried.
    static constexpr uint8_t kBoxPacked = 255;
    // boxSprite: opened in the shop.
    static constexpr uint8_t kBoxOpened = 253;
    // potSprite: can be picked up; in the box; unpacked in the shop.
    static constexpr uint8_t kPotReady = 255;
    static constexpr uint8_t kPotInBox = 254;
    static constexpr uint8_t kPotInShop = 200;

    static constexpr int kTags = 6;
    static constexpr int kLowestSale = 700, kHighestSale = 1500;

    // The completion: star burst, then the next button pulsing after 2 s.
    void RedirectLevel();

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* titleSprite = nullptr;
    stage::Sprite* boxSprite = nullptr;
    stage::Sprite* boxInnerSprite = nullptr;
    stage::Sprite* boxLidSprite = nullptr;
    stage::Sprite* boxFrontSprite = nullptr;
    stage::Sprite* traySprites[2] = {};
    stage::Sprite* potSprite = nullptr;
    stage::Sprite* potHandleSprite = nullptr;
    stage::Sprite* arrowSprite = nullptr;
    stage::Sprite* pricePopup = nullptr;
    stage::Sprite* priceTags[kTags] = {};
    stage::Label* priceTagLabels[kTags] = {};
    int tagPrices[kTags] = {10, 20, 50, 100, 200, 500};
    stage::Label* askedPriceLabel = nullptr;
    stage::Label* soldPriceLabel = nullptr;
    stage::Sprite* hammerBaseSprite = nullptr;
    stage::Sprite* hammerSprite = nullptr;
    stage::Sprite* shopPotSprite = nullptr;
    stage::Sprite* soldOutSprite = nullptr;

    bool potDragging = false;
    bool boxDragging = false;
    bool shopReady = false;
    // A tag has been chosen: one sale per visit.
    bool priceChosen = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    void showTheDecoratedPot();
    void dropPot();
    void packThePot();
    void pickUpBox(stage::Vec2 p);
    void carryBoxTo(stage::Vec2 p);
    void dropBox();
    void openTheBox();
    void sellAt(int tag);
    bool tagReady(int tag) const;
    // The arrow, stopped, bobbing between a and b from where it is.
    void bobArrow(stage::Vec2 a, stage::Vec2 b);
};
