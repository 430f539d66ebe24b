#include "PayBillView.h"

#include "Hint.h"
#include "HostActivity.h"
#include "scene/ParticleSystem.h"

namespace {
LevelFrame frameOfPayBillView() {
    LevelFrame f;
    f.position = 7;
    f.cacheInterstitial = LevelFrame::CacheAds::AtOnce;
    f.back = LevelFrame::BackForm::B;
    f.guard = LevelFrame::PanelGuard::None;
    return f;
}
}  // namespace

PayBillView::PayBillView() : LevelScene(frameOfPayBillView()) {}

bool PayBillView::buildContent() {
    moneyHint = addHint("moneyHint");
    addStandInCard("7");
    return true;
}

void PayBillView::onTouchBegan(stage::Vec2) {
    if (levelComplete) return;
    levelComplete = true;
    // The payment's own celebration, then the next button.
    growNextButton(2.1f);
    if (auto burst = stage::ParticleSystem::create("success (7).plist")) {
        burst->setPosition(512, 384);
        burst->setDuration(0.5f);
        addChild(burst.get());
    }
    scheduleOnce([](float) { HostActivity::showInterstitial(); }, 0.6f, "showFullAds");
}
