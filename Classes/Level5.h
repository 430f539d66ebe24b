// Position 5 (pot decoration): a stand-in that shows its number. Its done
// button is the whole screen: the first tap completes the level, the next
// one leads on to position 6, as the real level's done button does.
#pragma once

#include "LevelScene.h"

class Level5 : public LevelScene {
public:
    Level5();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level5>(); }
    const char* className() const override { return "Level5"; }

    void RedirectLevel();

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;

private:
    bool leaving_ = false;
};
