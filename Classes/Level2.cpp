#include "Level2.h"

#include "action/Action.h"

namespace {
LevelFrame frameOfLevel2() {
    LevelFrame f;
    f.position = 3;
    f.particleOnCreation = true;
    return f;
}
}  // namespace

Level2::Level2() : LevelScene(frameOfLevel2()) {}

bool Level2::buildContent() {
    addStandInCard("3");
    return true;
}

void Level2::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    playCompletionParticle();
    growNextButton(0);
}
