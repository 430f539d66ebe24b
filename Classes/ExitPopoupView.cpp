#include "ExitPopoupView.h"

#include "SceneKit.h"

#include "GameState.h"
#include "HostActivity.h"
#include "LevelScene.h"
#include "LevelScreen.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "layout/Place.h"
#include "runtime/Runtime.h"

using namespace stage;
namespace place = layout::exitpopup;

namespace {
bool closedOnce = false;
uint64_t closingFrame = 0;
constexpr float kSX = place::buttonScaleX, kSY = place::buttonScaleY;
}  // namespace

Ref<ExitPopoupView> ExitPopoupView::create() { return createNode<ExitPopoupView>(); }

bool ExitPopoupView::init() {
    if (!Layer::init()) return false;
    // Scripts count popups by this name: one may be open, never two.
    setName("exitPopup");

    scenekit::listenToKeys(this, [this](KeyCode key) {
        if (key != KeyCode::Back) return;
        Audio::get().stopAllEffects();
        unscheduleUpdate();
    });

    const Size win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;

    scenekit::listenToFirstTouch(this, [this](Touch* t) { touchBegan(t); });

    auto container = Layer::create();
    container->setName("popupContainer");
    container->setPosition(0, 0);
    addChild(container.get(), 10);
    popupContainer = container.get();

    storeRectAds(true);

    const Vec2 centre(win.width / 2, win.height / 2);
    auto add = [this](const char* image, const char* name, Vec2 pos, float sx, float sy) {
        auto sprite = Sprite::create(image);
        sprite->setName(name);
        sprite->setPosition(pos);
        sprite->setScale(sx, sy);
        popupContainer->addChild(sprite.get());
        return sprite.get();
    };
    dimBackground = add("loading_LandScape_background.png", "dimBackground", centre, scaleX, scaleY);
    // Kept at scale 0: the board is built but never shown.
    popupBoard = add("exit_LandsacpeBg.png", "popupBoard", centre, 0, 0);
    exitTitle = add("exit_title_3_2.png", "exitTitle", {float(place::title.x) * scaleX, float(place::title.y) * scaleY}, 1, 1);
    stayButton = add("exit_no.png", "stayButton", {float(place::stay.x) * scaleX, float(place::stay.y) * scaleY}, kSX, kSY);
    moreAppsButton = add("exit_more.png", "moreAppsButton",
                         {float(place::more.x) * scaleX, float(place::stay.y) * scaleY - float(place::buttonGap)}, kSX, kSY);
    leaveButton = add("exit_yes.png", "leaveButton",
                      {float(place::leave.x) * scaleX, float(place::stay.y) * scaleY + float(place::buttonGap)}, kSX, kSY);

    scheduleUpdate();
    TouchOn();
    return true;
}

void ExitPopoupView::touchBegan(const Touch* touch) {
    const Vec2 p = popupContainer->convertTouchToNodeSpace(touch);
    if (moreAppsButton->getBoundingBox().containsPoint(p)) {
        moreAppsButton->runAction(
            Sequence::create(ScaleTo::create(0.2f, 0.6f), EaseBackOut::create(ScaleTo::create(0.4f, 0.7f))));
        more_app();
        // The level goes on behind the popup, which stays open.
        resumeRunningLevel();
    } else if (leaveButton->getBoundingBox().containsPoint(p)) {
        if (!isExitShow) return;
        isExitShow = false;
        markClosingTouch(touch);
        resumeRunningLevel();
        HostActivity::cacheInterstitial();
        // Wins over a change that was waiting behind the popup.
        SceneChange::replace([] { return LevelScreen::createScene(); }, 0);
        storeRectAds(false);
    } else if (stayButton->getBoundingBox().containsPoint(p)) {
        if (!isExitShow) return;
        resumeRunningLevel();
        isExitShow = false;
        storeRectAds(false);
        markClosingTouch(touch);
        Ref<ExitPopoupView> keep(this);
        removeFromParent();
        if (auto* level = LevelScene::running()) level->exitPopupClosed();
        // A change that came due while the popup was open goes on now.
        SceneChange::popupClosed();
    }
}

void ExitPopoupView::more_app() { HostActivity::showMore(); }
void ExitPopoupView::TouchOn() { Runtime::get().getEventDispatcher().setEnabled(true); }
void ExitPopoupView::TouchOff() { Runtime::get().getEventDispatcher().setEnabled(false); }

void ExitPopoupView::resumeRunningLevel() {
    // Pairs with the pause of the opener: only these positions paused.
    if (!LevelScene::positionPauses(whichLevel)) return;
    if (auto* level = LevelScene::running()) level->ResumeLevel();
}

void ExitPopoupView::markClosingTouch(const Touch*) {
    closedOnce = true;
    closingFrame = Runtime::get().getFrameCount();
}

void ExitPopoupView::forgetClosing() { closedOnce = false; }

bool ExitPopoupView::closedBy(const Touch*) {
    // Whatever finger it comes from: a second finger landing in the same
    // frame on the panel's back button under leave would open a popup over
    // the level select screen.
    return closedOnce && closingFrame == Runtime::get().getFrameCount();
}
