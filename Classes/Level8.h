// Position 9 (clay statue), the last level: a stand-in that shows its
// number; a tap ends the game with fireworks. There is no next button.
#pragma once

#include "LevelScene.h"

class Hint;

class Level8 : public LevelScene {
public:
    Level8();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level8>(); }
    const char* className() const override { return "Level8"; }

    Hint* hint = nullptr;
    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
