// Position 2 (clay preparation): a stand-in that shows its number and completes on
// a tap, so that the whole flow can be walked.
#pragma once

#include "LevelScene.h"

class Level3 : public LevelScene {
public:
    Level3();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level3>(); }
    const char* className() const override { return "Level3"; }

    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
