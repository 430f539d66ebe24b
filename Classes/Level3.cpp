#include "Level3.h"

#include "action/Action.h"

namespace {
LevelFrame frameOfLevel3() {
    LevelFrame f;
    f.position = 2;
    f.particleOnCreation = true;
    return f;
}
}  // namespace

Level3::Level3() : LevelScene(frameOfLevel3()) {}

bool Level3::buildContent() {
    addStandInCard("2");
    return true;
}

void Level3::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    // The burst first, the next button a little later.
    playCompletionParticle();
    runAction(stage::Sequence::create(stage::DelayTime::create(1.5f),
                                      stage::CallFunc::create([this] { growNextButton(2.0f); })));
}
