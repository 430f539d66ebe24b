/*
 * Sets up the animated title picture and leads from it to the level strip, the studio or the
 * host's showMore. buildLayout first works out where the title, pot and play pieces come to rest,
 * then creates them away from those points and lets actions bring them in. After they have
 * settled, a timer calls IdealEffect, which sends pots back to the same stored targets. init also
 * sets isFromMainScreen, which the level screen reads and clears to decide on its entry slide.
 */
#include "MainScreen.h"

#include "SceneKit.h"

#include <string>

#include "GameApplication.h"
#include "GameState.h"
#include "HostActivity.h"
#include "LevelScreen.h"
#include "SceneChange.h"
#include "StudioScreen.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Random.h"
#include "input/Input.h"
#include "layout/Place.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"

using namespace stage;
using namespace scenekit;
namespace place = layout::mainscreen;

namespace {
// Repeat count for loops that follow a lead-in step inside one Sequence. At 1.8 seconds a round,
// the shortest such loop here, it lasts over 240 years.
constexpr uint32_t kEndless = 4294967295u;

}  // namespace

Ref<Scene> MainScreen::createScene() { return scenekit::wrapInScene<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);
    // Asked for this early because LevelScreen may show an interstitial when a level starts.
    HostActivity::cacheInterstitial();

    scenekit::listenToKeys(this, [this](KeyCode k) {
        if (k != KeyCode::Back) return;
        // Back on the title screen closes the app.
        Audio::get().stopAllEffects();
        unscheduleAllCallbacks();
        unscheduleUpdate();
        Runtime::get().end();
    });

    const Size win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;

    GameApplication::StartBannerSqueeze(this);

    Audio::get().stopAllEffects();
    Audio::playEffect("MainTitleAudio.mp3");

    touchEndCount = 1;
    isFromMainScreen = true;

    // Has to come before the timer and the touch listener, as both use the sprite arrays without
    // null checks.
    buildLayout();

    // The last pot waits 5 * 0.05 = 0.25 seconds and jumps for 5, so it lands at 5.25. The first
    // nudge at 5.5 finds the pots at rest; an earlier one would compete with the entry jump for a
    // pot's position.
    schedule([this](float) { IdealEffect(); }, "IdealEffect", kIdleEverySeconds, Node::kRepeatForever,
             kIdleFirstSeconds);

    scenekit::listenToFirstTouch(
        this, [this](Touch* t) { onTouchBegan(convertTouchToNodeSpace(t)); }, {},
        [this](Touch*) { ++touchEndCount; });
    scheduleUpdate();
    TouchOn();
    SceneChange::landed();
    return true;
}

void MainScreen::buildLayout() {
    auto scaled = [this](layout::P p) { return Vec2(float(p.x) * scaleX, float(p.y) * scaleY); };

    // titleTargets and playTargets are filled from 0 and read with i - 1, while potTargets leaves
    // slot 0 unused and goes by the pot number.
    for (int i = 0; i < 4; ++i) titleTargets[i] = scaled(place::title[i]);
    for (int i = 1; i <= 4; ++i) potTargets[i] = scaled(place::pots[i - 1]);
    // The fifth pot joins the row on the right, a pot's width after the first,
    // between the row and the potter's stand.
    potTargets[5] = scaled(place::pots[4]);
    playTargets[0] = scaled(place::play[0]);
    playTargets[1] = scaled(place::play[1]);

    backgroundSprite = addSprite(this, "MainScreen_Bg.png", "backgroundSprite", scaled(layout::kCentre));
    backgroundSprite->setScale(scaleX, scaleY);

    for (int i = 1; i <= 4; ++i) {
        const Vec2 target = titleTargets[i - 1];
        auto* piece = addSprite(this, "MS_Title_" + std::to_string(i) + ".png", indexedName("titlePieces", i),
                                target - Vec2(float(place::titleSlide), 0));
        piece->setScale(scaleX, scaleY);
        // The delay grows by 0.1 per piece, so they arrive in turn: piece 1 lands at 0.6 seconds,
        // piece 4 at 0.9.
        piece->runAction(Sequence::create(DelayTime::create(float(i) * 0.1f),
                                          EaseBackOut::create(MoveTo::create(0.5f, target))));
        titlePieces[i] = piece;
    }

    for (int i = 1; i <= 5; ++i) {
        const Vec2 target = potTargets[i];
        auto* pot = addSprite(this, "MS_Pot_" + std::to_string(i) + ".png", indexedName("titlePots", i),
                              target - Vec2(float(place::titleSlide), 0));
        pot->setAnchorPoint({0.5f, 0.0f});
        pot->setScale(scaleX, scaleY);
        // Ten hops in 5 seconds make half a second each, the same height and pace as the single
        // hop in IdealEffect.
        pot->runAction(Sequence::create(DelayTime::create(float(i) * 0.05f), JumpTo::create(5.0f, target, 50, 10)));
        titlePots[i] = pot;
    }

    for (int i = 1; i <= 2; ++i) {
        auto* piece = addSprite(this, "MS_Play_" + std::to_string(i) + ".png", indexedName("playPieces", i),
                                playTargets[i - 1] - Vec2(float(place::playSlide), 0));
        piece->setScale(scaleX, scaleY);
        playPieces[i] = piece;
    }
    // Piece 2 is the wheel that rolls in; piece 1 slides beside it.
    playPieces[2]->runAction(Sequence::create(
        DelayTime::create(0),
        Spawn::create(MoveTo::create(2.0f, playTargets[1]), RotateTo::create(2.0f, 720.0f))));
    playPieces[1]->runAction(Sequence::create(DelayTime::create(0), MoveTo::create(2.0f, playTargets[0])));

    // Runs beside the roll-in above, which ends at 2 seconds, one second before this loop starts.
    // A round takes 1.0 + 0.3 + 0.3 + 1.0 = 2.6 seconds and has to equal the round of piece 1
    // below, or the two parts of the button drift out of step.
    playPieces[2]->runAction(Sequence::create(
        DelayTime::create(kLoopStartSeconds),
        Repeat::create(Sequence::create(Spawn::create(MoveTo::create(1.0f, scaled(place::playRoll[1])),
                                                      RotateBy::create(1.0f, 360.0f)),
                                        DelayTime::create(0.3f), JumpTo::create(0.3f, playTargets[1], 50, 1),
                                        DelayTime::create(1.0f)),
                       kEndless)));
    // Also 2.6 seconds: 1.0 + 0.3 + 0.2 + 1.1, with the zero-length steps adding nothing. While
    // the wheel hops back, this piece vanishes at the far end, is put at its resting point and
    // grows there.
    playPieces[1]->runAction(Sequence::create(
        DelayTime::create(kLoopStartSeconds),
        Repeat::create(Sequence::create(MoveTo::create(1.0f, scaled(place::playRoll[0])), DelayTime::create(0.3f),
                                        ScaleTo::create(0, 0.0f), Place::create(playTargets[0]),
                                        ScaleTo::create(0.2f, 1.0f), DelayTime::create(1.1f)),
                       kEndless)));

    standSprite = addSprite(this, "MS_Stand_1.png", "standSprite", scaled(place::stand));
    standSprite->setScale(scaleX, scaleY);
    standSprite->runAction(RepeatForever::create(Animate::create(Animation{{"MS_Stand_1.png", "MS_Stand_2.png"}, 0.3f, 1})));

    characterSprite = addSprite(this, "MS_Char_1.png", "characterSprite", scaled(place::character));
    characterSprite->setScale(scaleX, scaleY);
    characterSprite->runAction(RepeatForever::create(Animate::create(Animation{
        {"MS_CharAnim_1.png", "MS_CharAnim_1.png", "MS_CharAnim_2.png", "MS_CharAnim_3.png", "MS_CharAnim_3.png",
         "MS_CharAnim_4.png", "MS_CharAnim_5.png", "MS_CharAnim_5.png", "MS_CharAnim_6.png", "MS_CharAnim_1.png"},
        0.3f, 1})));

    mainPotSprite = addSprite(this, "MS_MainPot_1.png", "mainPotSprite", scaled(place::mainPot));
    mainPotSprite->setScale(scaleX, scaleY);
    mainPotSprite->runAction(RepeatForever::create(Animate::create(Animation{
        {"MS_MainPot_1.png", "MS_MainPot_2.png", "MS_MainPot_3.png", "MS_MainPot_4.png", "MS_MainPot_5.png"}, 0.3f,
        1})));

    moreAppsButton = addSprite(this, "Setting_5.png", "moreAppsButton", scaled(place::moreAppsAway), 10);
    moreAppsButton->setScale(scaleX, scaleY);
    // The wobble shares a Sequence with the flight, so it starts only once the button has arrived.
    moreAppsButton->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, scaled(place::moreApps))),
        Repeat::create(Sequence::create(RotateTo::create(0.3f, -40.0f), RotateTo::create(0.5f, 0.0f),
                                        DelayTime::create(1.0f)),
                       kEndless)));

    studioButton = addSprite(this, "MS_Studio.png", "studioButton", scaled(place::studio), 10);
    studioButton->setScale(0);
    studioButton->runAction(Sequence::create(DelayTime::create(1.0f),
                                             EaseBackOut::create(ScaleTo::create(0.4f, scaleX, scaleY))));
}

void MainScreen::update(float) {}

void MainScreen::IdealEffect() {
    const int i = randomInt(1, 4);
    titlePieces[i]->runAction(
        Sequence::create(ScaleTo::create(0.3f, 1.1f), EaseBackOut::create(ScaleTo::create(0.2f, 1.0f))));
    const int a = randomInt(1, 5);
    titlePots[a]->runAction(JumpTo::create(0.5f, potTargets[a], 50, 1));
}

void MainScreen::onTouchBegan(Vec2 p) {
    if (isExitShow) return;
    // The box is read from the wheel as it stands now, so the press area rolls along with it. A
    // press on piece 1 alone does not start anything.
    if (playPieces[2]->getBoundingBox().containsPoint(p)) {
        TextureCache::instance().prefetchScene("LevelScreen");
        // The change comes after 0.2 + 0.3 + 0.5 = 1 second, time that the prefetch above can use.
        // The burst and the sound start at once.
        playPieces[2]->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f),
                                                  DelayTime::create(0.5f), CallFunc::create([] {
                                                      SceneChange::replace(
                                                          [] { return LevelScreen::createScene(); }, 0);
                                                  })));
        playPieces[1]->runAction(Sequence::create(ScaleTo::create(0.2f, 0.8f), ScaleTo::create(0.3f, 1.0f)));
        fireworksAt(playPieces[2]->getPosition());
        Audio::playEffect("blub.mp3");
        return;
    }
    if (moreAppsButton->getBoundingBox().containsPoint(p)) {
        Audio::playEffect("blub.mp3");
        moreAppsButton->runAction(pressPulse());
        fireworksAt(moreAppsButton->getPosition());
        scheduleOnce([this](float) { moreapp(); }, 0.5f, "moreapp");
        return;
    }
    if (studioButton->getBoundingBox().containsPoint(p) && !SceneChange::underWay()) {
        Audio::playEffect("blub.mp3");
        studioButton->runAction(pressPulse());
        fireworksAt(studioButton->getPosition());
        // Works in two stages: the outer function runs after half a second, leaving time for the
        // pulse and burst, and the inner one is handed to SceneChange to create the studio.
        SceneChange::schedule(this, 0.5f,
                              [] { SceneChange::replace([] { return StudioScreen::createScene(); }, 0.5f); });
    }
}

void MainScreen::fireworksAt(Vec2 p) {
    auto fireworks = ParticleSystem::create("fireworksParticles.plist");
    if (!fireworks) return;
    fireworks->setDuration(0.5f);
    fireworks->setPosition(p);
    addChild(fireworks.get());
}

// Creates the level screen before the fade begins, whereas the play button hands SceneChange a
// function that creates it.
void MainScreen::redirectToLevel() {
    Runtime::get().replaceSceneWithFade(LevelScreen::createScene(), 0.5f);
}

void MainScreen::moreapp() { HostActivity::showMore(); }
void MainScreen::TouchOn() { Runtime::get().getEventDispatcher().setEnabled(true); }
void MainScreen::TouchOff() { Runtime::get().getEventDispatcher().setEnabled(false); }
void MainScreen::EntrySound() {}
