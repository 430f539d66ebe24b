/*
 * Runs the part of a level's life that is common to all levels: creation, touch and Back key
 * handling, the exit popup and the completion effects. init works through the LevelFrame settings,
 * lets the level build its content, and only then attaches the touch listeners that pass points on
 * to the level's handlers. isExitShow and SceneChange::underWay() hold input back, while
 * touchDown_, endHeld_ and lastSeen_ carry an interrupted drag across the exit popup. On
 * completion, playCompletionParticle shows the stars and growNextButton leads the child on to the
 * next scene.
 */
#include "LevelScene.h"

#include "ExitPopoupView.h"
#include "GameApplication.h"
#include "GameState.h"
#include "GuideVoice.h"
#include "Hint.h"
#include "HostActivity.h"
#include "Particle.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/AlertBox.h"
#include "scene/Sprite.h"
#include "setting_penal.h"

using namespace stage;

// Looks only at the direct children of the running scene and returns null when none of them is a
// level.
LevelScene* LevelScene::running() {
    Scene* scene = Runtime::get().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* level = dynamic_cast<LevelScene*>(child.get())) return level;
    return nullptr;
}

// The order matters: the scales and the panel must exist before buildContent, and the touch
// listeners come after it so that no handler meets half-built content.
bool LevelScene::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);

    scenekit::listenToKeys(this, [this](KeyCode key) {
        // A scene on its way out opens no popup and stops nothing.
        if (key == KeyCode::Back && SceneChange::underWay()) return;
        onKeyReleased(key);
    });

    const Size win = Runtime::get().getWinSize();
    // Layouts are drawn for 1024 by 768, so a 1280 by 768 window gives scaleX 1.25 and scaleY 1.
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;

    // Comes before the entry sound, which would otherwise be cut off at once.
    if (frame_.stopsEffects) Audio::get().stopAllEffects();
    if (frame_.entrySound) Audio::playEffect(frame_.entrySound);
    guide::say(frame_.guideLine);

    whichLevel = frame_.position;

    if (frame_.hasPanel) {
        // settingsPanel stays null when the frame wants no panel or creation fails, so its users
        // test it first.
        auto panel = setting_penal::create();
        if (panel) {
            addChild(panel.get(), 100);
            settingsPanel = panel.get();
        }
    }

    touchEndCount = 1;

    // Leave the top band to the host's banner, and put the squeeze back
    // whenever something undid it.
    GameApplication::GetBannerHeight(this);
    bannerRepetition_ = runAction(RepeatForever::create(Sequence::create(DelayTime::create(frame_.bannerCheck),
                                                     CallFunc::create([this] { GameApplication::GetBannerHeight(this); }))));
    setTag(100);

    switch (frame_.cacheInterstitial) {
        case LevelFrame::CacheAds::AfterDelay:
            runAction(Sequence::create(DelayTime::create(0.2f), CallFunc::create([] { HostActivity::cacheInterstitial(); })));
            break;
        case LevelFrame::CacheAds::AtOnce: HostActivity::cacheInterstitial(); break;
        case LevelFrame::CacheAds::None: break;
    }

    if (frame_.particleOnCreation) createParticle();

    // A failed build ends here, before any touch listener is attached and before the scene change
    // is reported as landed.
    if (!buildContent()) return false;

    // Nothing of the level answers while the exit popup is open: a carry
    // that was under way waits there, and a finger lifted meanwhile lets go
    // after stay (a drop behind the popup could switch input off while the
    // engine is paused, and nothing would switch it on again).
    scenekit::listenToFirstTouch(
        this,
        [this](Touch* t) {
            if (touchGuardBlocks(t)) return;
            touchDown_ = true;
            // A new touch that the level accepts drops any release still held from before.
            endHeld_ = false;
            lastSeen_ = convertTouchToNodeSpace(t);
            onTouchBegan(lastSeen_);
        },
        [this](Touch* t) {
            // Moves and releases do not ask the guard, so they can arrive for a touch whose start
            // was blocked. A level needs its own flag for a drag in progress, as Level9 has in
            // potDragging.
            if (isExitShow) return;
            lastSeen_ = convertTouchToNodeSpace(t);
            onTouchMoved(lastSeen_);
        },
        [this](Touch* t) {
            if (isExitShow) {
                // Only a touch the level had accepted is held for later. The "or" keeps it held
                // when further fingers are lifted behind the popup.
                endHeld_ = endHeld_ || touchDown_;
                touchDown_ = false;
                ++touchEndCount;
                return;
            }
            touchDown_ = false;
            onTouchEnded(convertTouchToNodeSpace(t));
            // Counted after the handler, so the first release sees touchEndCount at 1.
            ++touchEndCount;
        });

    stuckHelp = StuckHelp::attach(this, [this] { return stuckStep(); }, [this] {
        // Tests both panel pop-ups whatever frame_.guard says, unlike touchGuardBlocks.
        if (isExitShow || SceneChange::underWay()) return true;
        return settingsPanel && (settingsPanel->isWatchVideoOpen() || settingsPanel->isVideoPopupOpen());
    });

    if (frame_.schedulesUpdate) scheduleUpdate();
    // The dispatcher belongs to the engine, not the scene, so input switched off by the previous
    // level would stay off without this.
    TouchOn();
    SceneChange::landed();
    return true;
}

void LevelScene::TouchOn() { Runtime::get().getEventDispatcher().setEnabled(true); }
void LevelScene::TouchOff() { Runtime::get().getEventDispatcher().setEnabled(false); }
void LevelScene::PauseLevel() { Runtime::get().pause(); }
void LevelScene::ResumeLevel() { Runtime::get().resume(); }

// The exit popup and scene changes block touches in every level, and the frame's guard matters
// only when there is a panel. WatchVideo lets touches through while the video pop-up is open.
bool LevelScene::touchGuardBlocks(const Touch* touch) const {
    if (isExitShow || ExitPopoupView::closedBy(touch) || SceneChange::underWay()) return true;
    if (!settingsPanel) return false;
    switch (frame_.guard) {
        case LevelFrame::PanelGuard::Both: return settingsPanel->isWatchVideoOpen() || settingsPanel->isVideoPopupOpen();
        case LevelFrame::PanelGuard::WatchVideo: return settingsPanel->isWatchVideoOpen();
        case LevelFrame::PanelGuard::None: return false;
    }
    return false;
}

void LevelScene::onKeyReleased(KeyCode key) {
    if (key != KeyCode::Back) return;
    if (frame_.back == LevelFrame::BackForm::A) {
        // Form A stops effects and timers even when the popup is already open, and the check after
        // it prevents a second pause and a second popup.
        Audio::get().stopAllEffects();
        unscheduleUpdate();
        unscheduleAllCallbacks();
        if (isExitShow) return;
        PauseLevel();
    } else if (isExitShow) {
        return;
    }
    openExitPopup();
}

void LevelScene::openExitPopup() {
    auto popup = ExitPopoupView::create();
    if (popup) addChild(popup.get(), kExitPopupZ);
    isExitShow = true;
}

// Delivers a held release straight to the level's handler, at the last point seen before the popup
// opened, not where the finger was lifted. A pot dragged in Level9 is then packed or sent home as
// usual.
void LevelScene::exitPopupClosed() {
    if (!endHeld_) return;
    // Cleared first, so the release is delivered once. It was already counted when the finger was
    // lifted.
    endHeld_ = false;
    onTouchEnded(lastSeen_);
}

// Does nothing when the particle exists, so both init and the completion may call it.
void LevelScene::createParticle() {
    if (celebrationParticle) return;
    auto particle = Particle::create();
    if (!particle) return;
    particle->setName("celebrationParticle");
    addChild(particle.get(), 1000);
    celebrationParticle = particle.get();
}

// Returns null when the hint cannot be created. The layer owns the hint, and the caller only keeps
// a pointer.
Hint* LevelScene::addHint(const char* name) {
    auto hint = Hint::create();
    if (!hint) return nullptr;
    hint->setName(name);
    addChild(hint.get(), 90);
    return hint.get();
}

void LevelScene::playCompletionParticle() {
    // The alert box covers the middle of the screen, where the stars burst:
    // they wait until the child has closed it.
    if (AlertBox::isShowing()) {
        // Looks again every 0.05 seconds, so marking the level done and the praise wait for the
        // alert box as well.
        runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([this] { playCompletionParticle(); })));
        return;
    }
    createParticle();
    if (celebrationParticle) celebrationParticle->levelCompleteParticle();
    guide::markLevelDone(frame_.position);
    guide::praise();
}

// Without a panel nothing happens, not even marking the level done. Position 9 is the last one and
// prefetches the finale, while position 3 prefetches the scene of position 4.
void LevelScene::growNextButton(float delay) {
    if (!settingsPanel) return;
    settingsPanel->watchVideoBoard->setTexture("watchvidpopnext.png");
    Sprite* next = settingsPanel->panelNextButton;
    next->setTexture("btnnext.png");
    // A pulse without end that still fits inside a sequence.
    Ref<Action> pulse = Repeat::create(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.0f)),
                                       4294967295u);
    if (delay > 0) pulse = Sequence::create(DelayTime::create(delay), pulse);
    next->runAction(pulse);
    guide::markLevelDone(frame_.position);
    // Counted from now, so a delay of 2 puts the nudge at 7 seconds, 5 after the pulse begins.
    nudgeNextButton(delay + kNudgeAfter);
    // The next button's scene, decoded while this one is still on show.
    TextureCache::instance().prefetchScene(frame_.position == 9 ? "FinaleScreen"
                                                                 : sceneClassForPosition(frame_.position + 1));
}

// Uses the given button, else the panel's, and does nothing when there is neither. The callback
// keeps a bare pointer, so the button must still exist when the delay ends.
void LevelScene::nudgeNextButton(float after, Sprite* button) {
    Sprite* next = button ? button : settingsPanel ? settingsPanel->panelNextButton : nullptr;
    if (!next) return;
    // Not pressed for a while: a larger pulse, and the guide says where to tap.
    auto nudge = Sequence::create(DelayTime::create(after), CallFunc::create([next] {
        // The old pulse also drives the scale and would work against the larger one.
        next->stopAllActions();
        next->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.4f, 1.3f), ScaleTo::create(0.4f, 0.9f)),
                                       4294967295u));
        guide::say(guide::kTapTheArrow);
    }));
    nudge->setTag(kNudgeTag);
    // The earlier nudge is stopped before the new one runs, since both carry the same tag. This
    // leaves one nudge waiting, timed from the latest call.
    stopActionByTag(kNudgeTag);
    runAction(nudge);
}
