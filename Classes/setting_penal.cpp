/*
 * Routes a touch on a level's overlay to one taker, then moves the game on by position. Touches
 * are dropped while the exit popup shows or a scene change is under way; otherwise an open pop-up
 * takes them before the row of buttons does. Going on passes through advanceAfter, which raises
 * whichLevel at once and leaves redirectToLevels to read it when the delay ends; the step from
 * position 9 to the finale goes its own way. These paths share advancing_, which keeps one panel
 * from advancing twice and is not cleared here, since the scene is about to be replaced.
 */
#include "setting_penal.h"

#include "SceneKit.h"

#include "ExitPopoupView.h"
#include "GameState.h"
#include "HostActivity.h"
#include "LevelScene.h"
#include "FinaleScreen.h"
#include "GuideVoice.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "layout/Place.h"
#include "runtime/Runtime.h"
#include "storage/KeyValueStore.h"

using namespace stage;
namespace place = layout::panel;

Ref<setting_penal> setting_penal::create() { return createNode<setting_penal>(); }

bool setting_penal::init() {
    if (!Layer::init()) return false;
    const Size win = Runtime::get().getWinSize();
    // Both factors are 1 in a 1024 x 768 window and 2 in a 2048 x 1536 one; a window of another
    // shape stretches the pictures unevenly.
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;

    // The raw pointer handed back outlives the local reference only because the parent holds its
    // child, so the members set from it are good as long as the sprite stays in the tree.
    auto add = [](Node* parent, const char* image, const char* name, Vec2 pos, float sx, float sy, int z) {
        auto sprite = Sprite::create(image);
        sprite->setName(name);
        sprite->setPosition(pos);
        sprite->setScale(sx, sy);
        parent->addChild(sprite.get(), z);
        return sprite.get();
    };
    panelBackButton = add(this, "BackBtn.png", "panelBackButton", {float(place::back.x), HightY}, scaleX, scaleY, 10);
    moreAppsButton = add(this, "Setting_4.png", "moreAppsButton", layout::vec(place::moreApps), scaleX, scaleY, 10);
    // Grows only through the completion pulse; the decoration level has its
    // own done button and the last level has no next one.
    const bool noNext = whichLevel == 5 || whichLevel == 9;
    panelNextButton = add(this, "btnskip.png", "panelNextButton",
                          noNext ? Vec2(kOffScreen, kOffScreen) : layout::vec(place::next), 0, 0, 0);

    auto watch = Layer::create();
    watch->setName("watchVideoLayer");
    watch->setPosition(0, 0);
    // Scale 0 is the closed state. isWatchVideoOpen compares with exactly 1, so a layer shown at
    // any other scale would not be given its touches.
    watch->setScale(0);
    addChild(watch.get(), 500);
    watchVideoLayer = watch.get();
    watchVideoBoard = add(watchVideoLayer, "watchvidpop.png", "watchVideoBoard", layout::vec(place::watchBoard), scaleX, scaleY, 0);
    watchVideoButtons[0] = add(watchVideoLayer, "watchvidBtn_1.png", "watchVideoButtons[1]",
                               {float(place::watchButtons[0].x) * scaleX, float(place::watchButtons[0].y) * scaleY},
                               place::watchButtonScale, place::watchButtonScale, 0);
    // The height is measured from the first button: its scaled y plus a gap that is not scaled.
    watchVideoButtons[1] = add(watchVideoLayer, "watchvidBtn_2.png", "watchVideoButtons[2]",
                               {float(place::watchButtons[1].x) * scaleX,
                                float(place::watchButtons[0].y) * scaleY + float(place::watchButtonGap)},
                               place::watchButtonScale, place::watchButtonScale, 0);

    CreateWatchVidPop();

    scenekit::listenToFirstTouch(this, [this](Touch* t) { touchBegan(t); });
    return true;
}

void setting_penal::CreateWatchVidPop() {
    auto pop = Layer::create();
    pop->setName("videoPopupLayer");
    pop->setPosition(0, 0);
    pop->setScale(0);
    // Drawn below the watch layer (99 against 500), the same order in which touchBegan asks the
    // two.
    addChild(pop.get(), 99);
    // Has to be set before the first add below, which hangs its sprites on this member.
    videoPopupLayer = pop.get();

    auto add = [this](const char* image, const char* name, Vec2 pos, float scale) {
        auto sprite = Sprite::create(image);
        sprite->setName(name);
        sprite->setPosition(pos);
        sprite->setScale(scale);
        videoPopupLayer->addChild(sprite.get());
        return sprite.get();
    };
    videoPopupBackground = add("VidPop_Land_Bg2.png", "videoPopupBackground", layout::vec(place::videoBoard), 1);
    videoWatchButton = add("VidPop_Btn_2.png", "videoWatchButton", layout::vec(place::videoWatch), place::videoButtonScale);
    videoCloseButton = add("VidPop_Btn_1.png", "videoCloseButton", layout::vec(place::videoClose), place::videoButtonScale);
}

void setting_penal::touchBegan(const Touch* touch) {
    // While the scene is leaving, no button may open a popup over it or
    // start a second change.
    if (isExitShow || ExitPopoupView::closedBy(touch) || SceneChange::underWay()) return;
    // An open pop-up takes the touch instead of the row under it.
    if (isWatchVideoOpen()) {
        watchVideoTouched(touch);
        return;
    }
    if (isVideoPopupOpen()) {
        videoPopupTouched(touch);
        return;
    }

    const Vec2 p = convertTouchToNodeSpace(touch);
    // A button the level has covered (the wheel's shape board) is not there.
    auto* running = LevelScene::running();
    // The level judges the point in its own space, not the panel's, hence the second conversion.
    // Back and more apps obey the answer; the next button does not ask.
    const bool covered = running && running->coversPanelAt(running->convertTouchToNodeSpace(touch));
    if (panelBackButton->getBoundingBox().containsPoint(p)) {
        if (covered) return;
        Audio::playEffect("blub.mp3");
        pressPulse(panelBackButton);
        // With no level running there is nothing to open the popup, so the press ends with its
        // sound and pulse.
        if (isExitShow || !running) return;
        if (LevelScene::positionPauses(whichLevel)) running->PauseLevel();
        running->openExitPopup();
    } else if (moreAppsButton->getBoundingBox().containsPoint(p)) {
        if (covered) return;
        Audio::playEffect("blub.mp3");
        pressPulse(moreAppsButton);
        scheduleOnce([this](float) { more_app(); }, 0.5f, "more_app");
    } else if (panelNextButton->getBoundingBox().containsPoint(p)) {
        // One press advances once; a quick second tap would skip a level.
        if (advancing_) return;
        // After the statue it leads to the finale: no level start to count.
        if (whichLevel == 9) {
            // Takes the scheduler's answer instead of a plain true: if the change is refused, the
            // button still works on the next tap.
            advancing_ = SceneChange::schedule(
                this, 0.1f, [] { SceneChange::replace([] { return FinaleScreen::createScene(); }, 0.5f); });
            return;
        }
        // The house asks nothing to be finished: going on from it is doing it.
        if (whichLevel == 8) guide::markLevelDone(8);
        ++CntAds;
        // Every second count brings the interstitial: starting from 0, the first press makes 1 and
        // shows none, the second makes 2 and shows one.
        if (CntAds % 2 == 0) showFullAds();
        advanceAfter(0.1f);
    }
}

// The result says whether a button was hit. touchBegan returns either way, so a tap beside the
// buttons is swallowed and does not reach the row underneath.
bool setting_penal::watchVideoTouched(const Touch* touch) {
    const Vec2 p = watchVideoLayer->convertTouchToNodeSpace(touch);
    if (watchVideoButtons[0]->getBoundingBox().containsPoint(p)) {
        // Goes on like the next button, without counting a start.
        if (advancing_) return true;
        storeRectAds(false);
        advanceAfter(0.5f);
        return true;
    }
    if (watchVideoButtons[1]->getBoundingBox().containsPoint(p)) {
        watchVideoLayer->setScale(0);
        return true;
    }
    return false;
}

bool setting_penal::videoPopupTouched(const Touch* touch) {
    const Vec2 p = videoPopupLayer->convertTouchToNodeSpace(touch);
    if (videoWatchButton->getBoundingBox().containsPoint(p)) {
        // Closed before the video starts, so the row takes touches again while update waits for
        // the flag. A press on next in that time sets advancing_, which update respects.
        ShowPop(false);
        showVideoAd();
        return true;
    }
    if (videoCloseButton->getBoundingBox().containsPoint(p)) {
        ShowPop(false);
        return true;
    }
    return false;
}

void setting_penal::pressPulse(Sprite* button) {
    button->runAction(
        scenekit::pressPulse());
}

// Callers test advancing_ themselves; this checks the range and any running change. whichLevel
// goes up now, not after the delay: from 3 it reads 4 at once, so whatever needs the level being
// left must read it before this call. Position 9 is refused, as 10 has no scene.
bool setting_penal::advanceAfter(float delay) {
    if (whichLevel < 1 || whichLevel > 8 || SceneChange::underWay()) return false;
    advancing_ = true;
    whichLevel += 1;
    SceneChange::schedule(this, delay, [this] { redirectToLevels(); });
    return true;
}

void setting_penal::redirectToLevels() {
    static const char* const kLines[] = {
        nullptr,
        "Level1 loaded Redirect to level1",
        "Level2 loaded Redirect to level2",
        "Level3 loaded Redirect to level3",
        "Level4 loaded Redirect to level4",
        "Level5 loaded Redirect to level5",
        "Level6 loaded Redirect to level6",
        "Level7 loaded Redirect to level9",
        "Level8 loaded Redirect to level7",
        "Level9 loaded Redirect to level8",
    };
    // Guards the table below: entry 0 is null and 9 is the last. The texts show that positions are
    // not level numbers from 7 on; position 7 logs level9, 8 logs level7.
    if (whichLevel < 1 || whichLevel > 9) return;
    logDebug("%s", kLines[whichLevel]);
    // The position is copied into the callback, so a later change of whichLevel cannot alter which
    // scene is built.
    SceneChange::replace([position = whichLevel] { return createSceneForPosition(position); }, 0.1f);
}

void setting_penal::showFullAds() { HostActivity::showInterstitial(); }
void setting_penal::more_app() { HostActivity::showMore(); }

void setting_penal::ShowPop(bool show) { videoPopupLayer->setScale(show ? 1.0f : 0.0f); }

void setting_penal::showVideoAd() {
    HostActivity::applovinInterstitial();
    // The host sets "AllowApplovin" once the video has been watched.
    scheduleUpdate();
}

// Polls once a frame from showVideoAd until the host's flag turns up; with no flag it simply keeps
// looking.
void setting_penal::update(float) {
    auto& store = KeyValueStore::get();
    if (!store.getBoolForKey(kAllowApplovinKey, false)) return;
    // The flag is cleared and flushed before anything is granted, so one video counts once and a
    // restart does not find it still set.
    store.setBoolForKey(kAllowApplovinKey, false);
    store.flush();
    unscheduleUpdate();
    // Marks the level being left, so it must come before advanceAfter raises whichLevel.
    if (whichLevel >= 0 && whichLevel < 100) isAdSeen[whichLevel] = true;
    if (!advancing_) advanceAfter(1.0f);
}
