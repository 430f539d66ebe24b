// Position 3 (wheel throwing): a stand-in that shows its number and completes on
// a tap, so that the whole flow can be walked.
#pragma once

#include "LevelScene.h"

class Level2 : public LevelScene {
public:
    Level2();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level2>(); }
    const char* className() const override { return "Level2"; }

    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
