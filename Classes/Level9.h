// Position 7, first scene (pot shop): a stand-in that shows its number; a
// tap packs the pot and moves on to the billing keypad.
#pragma once

#include "LevelScene.h"

class Level9 : public LevelScene {
public:
    Level9();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level9>(); }
    const char* className() const override { return "Level9"; }

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;

private:
    bool leaving_ = false;
};
