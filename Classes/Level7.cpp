#include "Level7.h"

#include "GameState.h"
#include "setting_penal.h"

namespace {
LevelFrame frameOfLevel7() {
    LevelFrame f;
    f.position = 8;
    f.guard = LevelFrame::PanelGuard::WatchVideo;
    return f;
}
}  // namespace

Level7::Level7() : LevelScene(frameOfLevel7()) {}

bool Level7::buildContent() {
    if (whichpot == 0) whichpot = 1;
    if (settingsPanel) {
        settingsPanel->panelNextButton->setScale(scaleX, scaleY);
        settingsPanel->panelNextButton->setTexture("btnnext.png");
    }
    addStandInCard("8");
    return true;
}
