// Position 4 (kiln firing): a stand-in that shows its number and completes on
// a tap, so that the whole flow can be walked.
#pragma once

#include "LevelScene.h"

class Level4 : public LevelScene {
public:
    Level4();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level4>(); }
    const char* className() const override { return "Level4"; }

    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
