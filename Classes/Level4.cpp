#include "Level4.h"

#include "action/Action.h"

namespace {
LevelFrame frameOfLevel4() {
    LevelFrame f;
    f.position = 4;
    f.guard = LevelFrame::PanelGuard::WatchVideo;
    return f;
}
}  // namespace

Level4::Level4() : LevelScene(frameOfLevel4()) {}

bool Level4::buildContent() {
    addStandInCard("4");
    return true;
}

void Level4::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    playCompletionParticle();
    growNextButton(2.0f);
}
