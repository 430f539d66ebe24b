#include "Level5.h"

#include "GameState.h"
#include "action/Action.h"
#include "setting_penal.h"

namespace {
LevelFrame frameOfLevel5() {
    LevelFrame f;
    f.position = 5;
    f.cacheInterstitial = LevelFrame::CacheAds::None;
    f.bannerCheck = 10.0f;
    return f;
}
}  // namespace

Level5::Level5() : LevelScene(frameOfLevel5()) {}

bool Level5::buildContent() {
    isCameraPress = false;
    addStandInCard("5");
    return true;
}

void Level5::RedirectLevel() {
    isCameraPress = true;
    playCompletionParticle();
    growNextButton(2.0f);
}

void Level5::onTouchBegan(stage::Vec2) {
    if (!isCameraPress) {
        RedirectLevel();
        return;
    }
    if (leaving_ || !settingsPanel) return;
    leaving_ = true;
    whichLevel = 6;
    scheduleOnce([this](float) { settingsPanel->redirectToLevels(); }, 0.5f, "redirectToLevels");
}
