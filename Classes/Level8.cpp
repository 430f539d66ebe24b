#include "Level8.h"

#include "Hint.h"
#include "scene/ParticleSystem.h"

namespace {
LevelFrame frameOfLevel8() {
    LevelFrame f;
    f.position = 9;
    f.stopsEffects = false;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}
}  // namespace

Level8::Level8() : LevelScene(frameOfLevel8()) {}

bool Level8::buildContent() {
    hint = addHint("hint");
    addStandInCard("9");
    return true;
}

void Level8::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    if (auto fireworks = stage::ParticleSystem::create("fireworksParticles.plist")) {
        fireworks->setPosition(512, 384);
        fireworks->setDuration(0.5f);
        addChild(fireworks.get(), 20);
    }
}
