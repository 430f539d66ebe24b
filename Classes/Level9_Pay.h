// Position 7, second scene (billing keypad): a stand-in that shows its
// number; a tap takes the payment on to the cash scene.
#pragma once

#include "LevelScene.h"

class Hint;

class Level9_Pay : public LevelScene {
public:
    Level9_Pay();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level9_Pay>(); }
    const char* className() const override { return "Level9_Pay"; }

    Hint* roundHint = nullptr;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;

private:
    bool leaving_ = false;
};
