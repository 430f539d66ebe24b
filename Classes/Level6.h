// Position 6 (packing and auction): a stand-in that shows its number and completes on
// a tap, so that the whole flow can be walked.
#pragma once

#include "LevelScene.h"

class Level6 : public LevelScene {
public:
    Level6();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level6>(); }
    const char* className() const override { return "Level6"; }

    bool levelComplete = false;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
};
