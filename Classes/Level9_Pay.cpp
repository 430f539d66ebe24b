#include "Level9_Pay.h"

#include "Hint.h"
#include "PayBillView.h"
#include "runtime/Runtime.h"

namespace {
LevelFrame frameOfLevel9_Pay() {
    LevelFrame f;
    f.position = 7;
    f.stopsEffects = false;
    f.cacheInterstitial = LevelFrame::CacheAds::None;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}
}  // namespace

Level9_Pay::Level9_Pay() : LevelScene(frameOfLevel9_Pay()) {}

bool Level9_Pay::buildContent() {
    roundHint = addHint("roundHint");
    addStandInCard("7");
    return true;
}

void Level9_Pay::onTouchBegan(stage::Vec2) {
    if (leaving_) return;
    leaving_ = true;
    stage::Runtime::get().replaceSceneWithFade(PayBillView::createScene(), 0.5f);
}
