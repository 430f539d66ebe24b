// Position 8 (house display): a stand-in that shows its number. The level
// has no goal, so the next button is there from the start.
#pragma once

#include "LevelScene.h"

class Level7 : public LevelScene {
public:
    Level7();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level7>(); }
    const char* className() const override { return "Level7"; }

protected:
    bool buildContent() override;
};
