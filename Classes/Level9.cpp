#include "Level9.h"

#include "Level9_Pay.h"
#include "runtime/Runtime.h"

namespace {
LevelFrame frameOfLevel9() {
    LevelFrame f;
    f.position = 7;
    f.stopsEffects = false;
    f.hasPanel = false;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}
}  // namespace

Level9::Level9() : LevelScene(frameOfLevel9()) {}

bool Level9::buildContent() {
    addStandInCard("7");
    return true;
}

void Level9::onTouchBegan(stage::Vec2) {
    if (leaving_) return;
    leaving_ = true;
    stage::Runtime::get().replaceSceneWithFade(Level9_Pay::createScene(), 0.5f);
}
