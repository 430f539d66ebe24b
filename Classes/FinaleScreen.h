// The finale after the statue's fireworks: the journey of this play shown
// back in four pictures along a road (the decorated pot, the pot sold at the
// auction with its price, the shop pot in the house, the statue), a spoken
// well done, fireworks, and a big play-again button to the main screen.
// Not a level: no start is counted and no interstitial shows. Back goes to
// the main screen too.
#pragma once

#include "core/Ref.h"
#include "scene/Label.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class FinaleScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    bool init() override;
    const char* className() const override { return "FinaleScreen"; }

    static constexpr const char* kWellDone = "FinaleScreenAudio.mp3";
    static constexpr int kMoments = 4;

    float scaleX = 0, scaleY = 0;
    stage::Node* content = nullptr;  // the 1024 x 768 picture, scaled to the window
    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* journeyFrames[kMoments + 1] = {};    // 1 to 4
    stage::Sprite* journeyPictures[kMoments + 1] = {};  // 1 to 4; the house has a room behind its pot
    stage::Sprite* houseRoomSprite = nullptr;
    stage::Label* auctionPriceLabel = nullptr;
    stage::Sprite* playAgainButton = nullptr;

private:
    void buildJourney();
    void celebrate();
    void goHome();
};
