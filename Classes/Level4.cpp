#include "Level4.h"

#include "action/Action.h"
#include "scene/Label.h"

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
    auto label = stage::Label::createWithSystemFont("4", "Arial Bold", 200);
    label->setName("positionLabel");
    label->setPosition(scaled(512, 384));
    addChild(label.get(), 1);
    return true;
}

void Level4::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    playCompletionParticle();
    growNextButton(2.0f);
}
