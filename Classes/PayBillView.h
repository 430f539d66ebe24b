// Position 7, last scene (cash payment): a stand-in that shows its number;
// a tap pays, celebrates and grows the next button.
#pragma once

#include "LevelScene.h"

class Hint;

class PayBillView : public LevelScene {
public:
    PayBillView();
    static stage::Ref<stage::Scene> createScene() { return makeScene<PayBillView>(); }
    const char* className() const override { return "PayBillView"; }

    Hint* moneyHint = nullptr;
    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
