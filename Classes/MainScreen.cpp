#include "MainScreen.h"

#include "SceneKit.h"

#include <string>

#include "GameApplication.h"
#include "GameState.h"
#include "HostActivity.h"
#include "LevelScreen.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Random.h"
#include "input/Input.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"

using namespace stage;
using namespace scenekit;

namespace {
constexpr uint32_t kEndless = 4294967295u;

}  // namespace

Ref<Scene> MainScreen::createScene() { return scenekit::wrapInScene<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);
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

    buildLayout();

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
    auto scaled = [this](float x, float y) { return Vec2(x * scaleX, y * scaleY); };

    titleTargets[0] = scaled(332, 538);
    titleTargets[1] = scaled(391, 433);
    titleTargets[2] = scaled(332, 369);
    titleTargets[3] = scaled(226, 436);
    potTargets[1] = scaled(370, 150);
    potTargets[2] = scaled(169, 149);
    potTargets[3] = scaled(268, 146);
    potTargets[4] = scaled(57, 169);
    // The fifth pot joins the row on the right, a pot's width after the first,
    // between the row and the potter's stand.
    potTargets[5] = scaled(470, 150);
    playTargets[0] = scaled(240, 23);
    playTargets[1] = scaled(235, 88);

    backgroundSprite = addSprite(this, "MainScreen_Bg.png", "backgroundSprite", scaled(512, 384));
    backgroundSprite->setScale(scaleX, scaleY);

    for (int i = 1; i <= 4; ++i) {
        const Vec2 target = titleTargets[i - 1];
        auto* piece = addSprite(this, "MS_Title_" + std::to_string(i) + ".png", indexedName("titlePieces", i),
                                target - Vec2(1000, 0));
        piece->setScale(scaleX, scaleY);
        piece->runAction(Sequence::create(DelayTime::create(float(i) * 0.1f),
                                          EaseBackOut::create(MoveTo::create(0.5f, target))));
        titlePieces[i] = piece;
    }

    for (int i = 1; i <= 5; ++i) {
        const Vec2 target = potTargets[i];
        auto* pot = addSprite(this, "MS_Pot_" + std::to_string(i) + ".png", indexedName("titlePots", i),
                              target - Vec2(1000, 0));
        pot->setAnchorPoint({0.5f, 0.0f});
        pot->setScale(scaleX, scaleY);
        pot->runAction(Sequence::create(DelayTime::create(float(i) * 0.05f), JumpTo::create(5.0f, target, 50, 10)));
        titlePots[i] = pot;
    }

    for (int i = 1; i <= 2; ++i) {
        auto* piece = addSprite(this, "MS_Play_" + std::to_string(i) + ".png", indexedName("playPieces", i),
                                playTargets[i - 1] - Vec2(500, 0));
        piece->setScale(scaleX, scaleY);
        playPieces[i] = piece;
    }
    // Piece 2 is the wheel that rolls in; piece 1 slides beside it.
    playPieces[2]->runAction(Sequence::create(
        DelayTime::create(0),
        Spawn::create(MoveTo::create(2.0f, playTargets[1]), RotateTo::create(2.0f, 720.0f))));
    playPieces[1]->runAction(Sequence::create(DelayTime::create(0), MoveTo::create(2.0f, playTargets[0])));

    playPieces[2]->runAction(Sequence::create(
        DelayTime::create(kLoopStartSeconds),
        Repeat::create(Sequence::create(Spawn::create(MoveTo::create(1.0f, scaled(379, 88)),
                                                      RotateBy::create(1.0f, 360.0f)),
                                        DelayTime::create(0.3f), JumpTo::create(0.3f, playTargets[1], 50, 1),
                                        DelayTime::create(1.0f)),
                       kEndless)));
    playPieces[1]->runAction(Sequence::create(
        DelayTime::create(kLoopStartSeconds),
        Repeat::create(Sequence::create(MoveTo::create(1.0f, scaled(379, 23)), DelayTime::create(0.3f),
                                        ScaleTo::create(0, 0.0f), Place::create(playTargets[0]),
                                        ScaleTo::create(0.2f, 1.0f), DelayTime::create(1.1f)),
                       kEndless)));

    standSprite = addSprite(this, "MS_Stand_1.png", "standSprite", scaled(710, 48));
    standSprite->setScale(scaleX, scaleY);
    standSprite->runAction(RepeatForever::create(Animate::create(Animation{{"MS_Stand_1.png", "MS_Stand_2.png"}, 0.3f, 1})));

    characterSprite = addSprite(this, "MS_Char_1.png", "characterSprite", scaled(707, 371));
    characterSprite->setScale(scaleX, scaleY);
    characterSprite->runAction(RepeatForever::create(Animate::create(Animation{
        {"MS_CharAnim_1.png", "MS_CharAnim_1.png", "MS_CharAnim_2.png", "MS_CharAnim_3.png", "MS_CharAnim_3.png",
         "MS_CharAnim_4.png", "MS_CharAnim_5.png", "MS_CharAnim_5.png", "MS_CharAnim_6.png", "MS_CharAnim_1.png"},
        0.3f, 1})));

    mainPotSprite = addSprite(this, "MS_MainPot_1.png", "mainPotSprite", scaled(695, 194));
    mainPotSprite->setScale(scaleX, scaleY);
    mainPotSprite->runAction(RepeatForever::create(Animate::create(Animation{
        {"MS_MainPot_1.png", "MS_MainPot_2.png", "MS_MainPot_3.png", "MS_MainPot_4.png", "MS_MainPot_5.png"}, 0.3f,
        1})));

    moreAppsButton = addSprite(this, "Setting_5.png", "moreAppsButton", scaled(1946, 603), 10);
    moreAppsButton->setScale(scaleX, scaleY);
    moreAppsButton->runAction(Sequence::create(
        EaseBackOut::create(MoveTo::create(0.5f, scaled(946, 603))),
        Repeat::create(Sequence::create(RotateTo::create(0.3f, -40.0f), RotateTo::create(0.5f, 0.0f),
                                        DelayTime::create(1.0f)),
                       kEndless)));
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
    if (playPieces[2]->getBoundingBox().containsPoint(p)) {
        TextureCache::instance().prefetchScene("LevelScreen");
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
    }
}

void MainScreen::fireworksAt(Vec2 p) {
    auto fireworks = ParticleSystem::create("fireworksParticles.plist");
    if (!fireworks) return;
    fireworks->setDuration(0.5f);
    fireworks->setPosition(p);
    addChild(fireworks.get());
}

void MainScreen::redirectToLevel() {
    Runtime::get().replaceSceneWithFade(LevelScreen::createScene(), 0.5f);
}

void MainScreen::moreapp() { HostActivity::showMore(); }
void MainScreen::TouchOn() { Runtime::get().getEventDispatcher().setEnabled(true); }
void MainScreen::TouchOff() { Runtime::get().getEventDispatcher().setEnabled(false); }
void MainScreen::EntrySound() {}
