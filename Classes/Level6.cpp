#include "Level6.h"

#include "action/Action.h"

namespace {
LevelFrame frameOfLevel6() {
    LevelFrame f;
    f.position = 6;
    f.entrySound = "Level6Audio.mp3";
    return f;
}
}  // namespace

Level6::Level6() : LevelScene(frameOfLevel6()) {}

bool Level6::buildContent() {
    addStandInCard("6");
    return true;
}

void Level6::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    playCompletionParticle();
    growNextButton(2.0f);
}
