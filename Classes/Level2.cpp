#include "Level2.h"

#include "action/Action.h"
#include "scene/Label.h"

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
    auto label = stage::Label::createWithSystemFont("3", "Arial Bold", 200);
    label->setName("positionLabel");
    label->setPosition(scaled(512, 384));
    addChild(label.get(), 1);
    return true;
}

void Level2::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    playCompletionParticle();
    growNextButton(0);
}
