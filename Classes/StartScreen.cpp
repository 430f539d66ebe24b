/*
 * Shows the launch picture with a looping timer, blinking dots and a filling bar, then passes to
 * the main screen. init() works out the screen scale, buildLayout() places the sprites and starts
 * their actions, and one scheduled call to levelRedirect() ends the screen. The bar does not
 * measure any loading: both it and the hand-over go by time alone.
 */
#include "StartScreen.h"

#include "SceneKit.h"

#include <string>

#include "GameApplication.h"
#include "GameState.h"
#include "MainScreen.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "input/Input.h"
#include "layout/Place.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"

using namespace stage;
namespace place = layout::start;
using namespace scenekit;

Ref<Scene> StartScreen::createScene() { return scenekit::wrapInScene<StartScreen>(); }

bool StartScreen::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);

    // Back does nothing while the app is loading.
    scenekit::listenToKeys(this, [](KeyCode) {});

    // Positions are given on a 1024 x 768 grid, so a 2048 x 1536 window makes both factors 2. They
    // must be set before buildLayout(), which reads them.
    const Size win = Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;
    touchEndCount = 1;

    GameApplication::StartBannerSqueeze(this);

    buildLayout();
    // The main screen's images are decoded during the long intro, after
    // this screen's own: the first frame waits for those.
    TextureCache::instance().prefetchScene("MainScreen");

    // At 5.1 s the bar has been full for 0.1 s, so it is seen to finish before the fade begins.
    scheduleOnce([this](float) { levelRedirect(); }, kHandOverSeconds, "levelRedirect");

    // Touches are only read here; the splash reacts to nothing.
    scenekit::listenToFirstTouch(this, {}, {}, [this](Touch*) { ++touchEndCount; });
    scheduleUpdate();
    return true;
}

void StartScreen::buildLayout() {
    const Size win = Runtime::get().getWinSize();
    auto scaled = [this](layout::P p) { return Vec2(float(p.x) * scaleX, float(p.y) * scaleY); };

    backgroundSprite = addSprite(this, "StartScreen_BG.png", "backgroundSprite", {win.width / 2, win.height / 2});
    backgroundSprite->setScale(scaleX, scaleY);

    timerSprite = addSprite(this, "StartScreen_Timer6.png", "timerSprite", scaled(place::timer));
    timerSprite->setScale(scaleX, scaleY);
    Animation tick;
    // Six frames at 0.3 s each make one round of 1.8 s.
    for (int i = 1; i <= 6; ++i) tick.frames.push_back("StartScreen_Timer" + std::to_string(i) + ".png");
    tick.delayPerUnit = 0.3f;
    timerSprite->runAction(RepeatForever::create(Sequence::create(Animate::create(tick), DelayTime::create(0))));

    loadingCaption = addSprite(this, "Loading_loading.png", "loadingCaption", scaled(place::caption));
    loadingCaption->setScale(scaleX, scaleY);

    // The layout's dots count from 0 and the arrays here from 1; slot 0 stays unused.
    for (int i = 1; i <= 3; ++i) dotPositions[i] = scaled(place::dots[i - 1]);
    for (int i = 1; i <= 3; ++i) {
        loadingDots[i] = addSprite(this, "Loading_dot_animation.png", "loadingDots[" + std::to_string(i) + "]",
                                   dotPositions[i]);
        loadingDots[i]->setScale(0);
        // Dot i grows in after i seconds; every dot's cycle ends at 4.1 s together.
        loadingDots[i]->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(float(i)), ScaleTo::create(0.1f, 1.0f), DelayTime::create(4.0f - float(i)),
                             CallFunc::create([this] { dotAction(); }))));
    }

    iconSprite = addSprite(this, "StartScreen_Icon.png", "iconSprite", scaled(place::icon));
    iconSprite->setScale(scaleX, scaleY);

    progressBack = addSprite(this, "StartScreen_ProgressBack.png", "progressBack", scaled(place::progress));
    progressBack->setScale(scaleX, scaleY);

    Ref<ProgressBar> bar = ProgressBar::create(Sprite::create("StartScreen_ProgressFront.png"));
    progressBar = bar.get();
    progressBar->setName("progressBar");
    progressBar->setType(ProgressBar::Type::Bar);
    // The bar grows along x only; its height is full from the start.
    progressBar->setBarChangeRate({1, 0});
    progressBar->setMidpoint({0, 1});
    progressBar->setAnchorPoint({1, 0});
    progressBar->setPosition(float(place::progressFrontCorner.x) * scaleX, float(place::progressFrontCorner.y) * scaleY);
    progressBar->setPercentage(0);
    progressBack->addChild(progressBar, 3);
    progressBar->runAction(Sequence::create(DelayTime::create(0), ProgressTo::create(kBarFillSeconds, 100)));
}

void StartScreen::update(float) {}

// Runs at the end of a dot's cycle and shrinks all three. Dot 2, for example, waits 2 s, grows for
// 0.1 s and waits 2 s more, arriving here at 4.1 s like the others.
void StartScreen::dotAction() {
    for (int i = 1; i <= 3; ++i)
        if (loadingDots[i]) loadingDots[i]->runAction(ScaleTo::create(0.1f, 0.0f));
}

// Passes a function that builds the main screen, not a finished scene, so SceneChange decides when
// it is built.
void StartScreen::levelRedirect() {
    SceneChange::replace([] { return MainScreen::createScene(); }, kHandOverFade);
}
