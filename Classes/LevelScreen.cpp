/*
 * Shows a wide picture that can be dragged sideways and turns a tap on one of its nine stations
 * into a level start. init creates the strip, the buttons and the closed video offer before it
 * registers the touch handlers, which use those nodes without null checks. A touch runs through
 * onTouchBegan, onTouchMoved and onTouchEnded; a short one over a station goes on to chooseStation
 * and, after a delay, to redirectToLevels. LyrX carries the strip position from one visit to the
 * next, and isFromMainScreen, set by the title screen, decides whether the strip slides in.
 */
#include "LevelScreen.h"

#include "SceneKit.h"

#include <cmath>
#include <iterator>
#include <string>

#include "GameApplication.h"
#include "GameState.h"
#include "GuideVoice.h"
#include "HostActivity.h"
#include "MainScreen.h"
#include "SceneChange.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "input/Input.h"
#include "layout/Place.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"

using namespace stage;
using namespace scenekit;
namespace place = layout::levelselect;

namespace {
constexpr int kStations = 9;

// Station pictures and their numbers on the strip, in play order.
static_assert(std::size(place::spots) == kStations && std::size(place::badges) == kStations);

Ref<Action> wobble(float degrees) {
    return RepeatForever::create(
        Sequence::create(RotateTo::create(0.3f, degrees), RotateTo::create(0.5f, 0.0f), DelayTime::create(1.0f)));
}
}  // namespace

Ref<Scene> LevelScreen::createScene() { return scenekit::wrapInScene<LevelScreen>(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    storeRectAds(false);

    scenekit::listenToKeys(this, [this](KeyCode k) {
        // The station or home press that came first wins.
        if (k != KeyCode::Back || SceneChange::underWay()) return;
        // Callbacks are dropped before the change is asked for, so a "moreapp" call still waiting
        // out its kChoiceDelay does not fire on the way out.
        Audio::get().stopAllEffects();
        unscheduleUpdate();
        unscheduleAllCallbacks();
        SceneChange::replace([] { return MainScreen::createScene(); }, 0.5f);
    });

    const Size win = Runtime::get().getWinSize();
    // Layout numbers are for a 1024 x 768 picture, scaled per axis: a 2048 x 1152 window gives
    // scaleX 2 and scaleY 1.5.
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;

    GameApplication::StartBannerSqueeze(this);

    Audio::get().stopAllEffects();
    touchEndCount = 1;

    buildStrip();
    buildButtons();
    buildVideoPopup();

    scenekit::listenToFirstTouch(
        this, [this](Touch* t) { onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
        [this](Touch* t) { onTouchEnded(t); });
    // redirectToLevels switches the shared event dispatcher off, so a screen that wants touches
    // has to switch it on again.
    TouchOn();
    SceneChange::landed();
    return true;
}

void LevelScreen::buildStrip() {
    Ref<Layer> strip = Layer::create();
    levelStrip = strip.get();
    levelStrip->setName("levelStrip");
    levelStrip->setScale(scaleX, scaleY);
    // Used once and cleared, so a later return from a level puts the strip straight at LyrX.
    if (isFromMainScreen) {
        // Coming from the title: the strip rolls in from the far end of the picture.
        isFromMainScreen = false;
        levelStrip->setPosition(kEntryStartX, 0);
        levelStrip->runAction(MoveTo::create(kEntrySlideSeconds, {LyrX, 0}));
    } else {
        levelStrip->setPosition(LyrX, 0);
    }
    addChild(levelStrip, 0);

    for (int i = 1; i <= 2; ++i) {
        auto* bg = addSprite(levelStrip, "LevelScreen_Bg" + std::to_string(i) + ".png", indexedName("levelBackgrounds", i),
                             {float(place::bgSize.w) * (i == 1 ? 0.5f : 1.5f), float(layout::kCentre.y) * scaleY});
        bg->setScale(scaleX, scaleY);
        levelBackgrounds[i] = bg;
    }
    for (int i = 1; i <= kStations; ++i) {
        const Vec2 s = layout::vec(place::spots[i - 1]), b = layout::vec(place::badges[i - 1]);
        // The sprite arrays count from 1 and the layout tables from 0: station 1 reads spots[0],
        // station 9 reads spots[8].
        levelSpots[i] = addSprite(levelStrip, "LS_Click.png", indexedName("levelSpots", i), {s.x * scaleX, s.y * scaleY});
        levelBadges[i] = addSprite(levelStrip, "LevelScreen_Number.png", indexedName("levelBadges", i),
                                   {b.x * scaleX, b.y * scaleY});
        for (Sprite* hit : {levelSpots[i], levelBadges[i]}) {
            hit->setScale(scaleX, scaleY);
            // Only hit areas: the stations are painted on the backgrounds.
            hit->setVisible(false);
        }
    }
    buildRoadSoFar();
}

void LevelScreen::buildRoadSoFar() {
    for (int i = 1; i <= kStations; ++i) {
        const Vec2 b = layout::vec(place::badges[i - 1]) + layout::vec(place::starOffset);
        levelStars[i] = addSprite(levelStrip, "levelStar.png", indexedName("levelStars", i),
                                  {b.x * scaleX, b.y * scaleY}, 5);
        levelStars[i]->setScale(0.8f * scaleX, 0.8f * scaleY);
        levelStars[i]->setVisible(guide::levelDone(i));
    }
    // With 0 there is no station to point at and nextStationRing stays null, so code that uses the
    // ring has to check for that.
    const int next = guide::nextToPlay();
    if (next == 0) return;
    const Vec2 b = layout::vec(place::badges[next - 1]);
    nextStationRing = addSprite(levelStrip, "RoundHint.png", "nextStationRing", {b.x * scaleX, b.y * scaleY}, 4);
    nextStationRing->setScale(0.45f);
    nextStationRing->setOpacity(200);
    nextStationRing->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.9f, 0.55f), ScaleTo::create(0.9f, 0.45f))));
}

void LevelScreen::buildButtons() {
    homeButton = addSprite(this, "Setting_2.png", "homeButton", layout::vec(place::home), 10);
    homeButton->setScale(scaleX, scaleY);
    homeButton->runAction(wobble(40.0f));
    moreAppsButton = addSprite(this, "Setting_5.png", "moreAppsButton", layout::vec(place::moreApps), 10);
    moreAppsButton->setScale(scaleX, scaleY);
    moreAppsButton->runAction(wobble(-40.0f));
}

void LevelScreen::buildVideoPopup() {
    Ref<Layer> popup = Layer::create();
    videoPopupLayer = popup.get();
    videoPopupLayer->setName("videoPopupLayer");
    // Scale 0 is the closed state and exactly 1 the open one, as videoPopupOpen tests it. A popup
    // still growing would not count as open.
    videoPopupLayer->setScale(0);
    addChild(videoPopupLayer, 99);
    videoPopupBackground = addSprite(videoPopupLayer, "VidPop_Land_Bg.png", "videoPopupBackground", layout::vec(layout::panel::videoBoard));
    videoWatchButton = addSprite(videoPopupLayer, "VidPop_Btn_2.png", "videoWatchButton", layout::vec(place::videoWatch));
    videoWatchButton->setScale(layout::panel::videoButtonScale);
    videoCloseButton = addSprite(videoPopupLayer, "VidPop_Btn_1.png", "videoCloseButton", layout::vec(layout::panel::videoClose));
    videoCloseButton->setScale(layout::panel::videoButtonScale);
}

// Reacts to whatever action runs on the strip, not just the entry slide. A further action on
// levelStrip, even a decorative one, would block dragging and taps while it runs.
bool LevelScreen::stripSliding() const { return levelStrip->getNumberOfRunningActions() > 0; }
bool LevelScreen::videoPopupOpen() const { return videoPopupLayer->getScaleX() == 1.0f; }

void LevelScreen::onTouchBegan(const Touch* t) {
    const Vec2 p = convertTouchToNodeSpace(t);
    touchStart = p;
    dragAnchorX = p.x;
    stripStartX = levelStrip->getPositionX();
    // A touch that lands during the entry slide records a strip still on its way, so its anchor is
    // renewed at the first move after the slide.
    dragAnchorStale = stripSliding();
    // Once a station or home has been chosen, the screen is leaving.
    if (isExitShow || stripSliding() || SceneChange::underWay()) return;

    if (videoPopupOpen()) {
        // The offer covers the screen: only its own buttons answer.
        const Vec2 q = videoPopupLayer->convertToNodeSpace(t->getLocation());
        if (videoWatchButton->getBoundingBox().containsPoint(q)) {
            videoPopupLayer->setScale(0);
            showVideoAd();
        } else if (videoCloseButton->getBoundingBox().containsPoint(q)) {
            videoPopupLayer->setScale(0);
        }
        return;
    }

    if (homeButton->getBoundingBox().containsPoint(p)) {
        Audio::playEffect("blub.mp3");
        homeButton->runAction(pressPulse());
        SceneChange::schedule(this, kChoiceDelay, [this] { redirectToHome(); });
    } else if (moreAppsButton->getBoundingBox().containsPoint(p)) {
        Audio::playEffect("blub.mp3");
        moreAppsButton->runAction(pressPulse());
        scheduleOnce([this](float) { moreapp(); }, kChoiceDelay, "moreapp");
    }
}

void LevelScreen::onTouchMoved(const Touch* t) {
    // While the strip rolls in it neither follows the finger nor forgets
    // where it is heading; once the screen is leaving it stays put.
    if (stripSliding() || SceneChange::underWay()) return;
    const Vec2 p = convertTouchToNodeSpace(t);
    const Vec2 previous = convertToNodeSpace(t->getPreviousLocation());
    // The new anchor lies one step back. With the finger going from 400 to 410 and the strip at
    // -300, x below becomes 410 - (400 + 300) = -290: the strip moves by those 10 instead of
    // jumping by what the finger travelled during the slide.
    if (dragAnchorStale) {
        dragAnchorX = previous.x;
        stripStartX = levelStrip->getPositionX();
        dragAnchorStale = false;
    }
    // Where the strip would stand if it followed the finger from the anchor.
    const float x = p.x - (dragAnchorX - stripStartX);
    // Takes the wanted position even when it is out of range; onTouchEnded replaces it with the
    // one the strip really has.
    LyrX = x;
    // With the finger anchored at 600 and the strip at -200, a finger at 550 asks for 550 - 800 =
    // -250. A wanted position beyond either limit leaves the strip where it is for this move.
    if (x >= kStripLeftLimit * scaleX && x <= 0)
        levelStrip->setPosition(levelStrip->getPositionX() + (p.x - previous.x), 0);
}

void LevelScreen::onTouchEnded(const Touch* t) {
    const Vec2 p = convertTouchToNodeSpace(t);
    const Vec2 onStrip = levelStrip->convertToNodeSpace(t->getLocation());
    logDebug("Pos_LevelsNo[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", touchEndCount, double(onStrip.x), double(onStrip.y));
    ++touchEndCount;

    dragDistance = p.distance(touchStart);
    const bool sliding = stripSliding();
    // During the slide LyrX still names the destination. Storing the halfway position would bring
    // the strip back there on the next visit.
    if (!sliding) LyrX = levelStrip->getPositionX();

    // Travel of 35 or more is a drag, 34 is still a tap. It is the straight distance from start to
    // end, so a finger that wanders off and comes back also taps.
    if (dragDistance >= kTapTravel || sliding || videoPopupOpen() || SceneChange::underWay()) return;
    // The return ends the search at the first hit, so where areas overlap the lower station wins
    // and one tap cannot start two.
    for (int i = 1; i <= kStations; ++i) {
        if (levelSpots[i]->getBoundingBox().containsPoint(onStrip) ||
            levelBadges[i]->getBoundingBox().containsPoint(onStrip)) {
            chooseStation(i, p);
            return;
        }
    }
}

// whichLevel is set now and read by redirectToLevels after kChoiceDelay. The texture prefetch is
// asked for at once, so it can use that half second.
void LevelScreen::chooseStation(int i, Vec2 at) {
    whichLevel = i;
    TextureCache::instance().prefetchScene(sceneClassForPosition(i));
    if (auto fireworks = ParticleSystem::create("fireworksParticles.plist")) {
        fireworks->setDuration(0.5f);
        fireworks->setPosition(at);
        addChild(fireworks.get(), 20);
    }
    Audio::playEffect("blub.mp3");
    SceneChange::schedule(this, kChoiceDelay, [this] { redirectToLevels(); });
}

void LevelScreen::redirectToLevels() {
    // Anything but a station leaves the screen as it is, input included.
    if (whichLevel < 1 || whichLevel > kStations) return;
    TouchOff();
    ++CntAds;
    // If CntAds begins at 0, the first start shows nothing, the second an interstitial, the third
    // nothing again.
    if (CntAds % 2 == 0) showFullAds();
    // The lambda holds its own copy of the station number and not `this`, so neither the end of
    // this screen nor a later change of whichLevel affects it.
    SceneChange::replace([position = whichLevel] { return createSceneForPosition(position); },
                         whichLevel >= 8 ? 0.5f : 0.1f);
}

void LevelScreen::redirectToHome() {
    SceneChange::replace([] { return MainScreen::createScene(); }, 0.5f);
}
void LevelScreen::moreapp() { HostActivity::showMore(); }
void LevelScreen::showFullAds() { HostActivity::showInterstitial(); }
void LevelScreen::showVideoAd() { HostActivity::applovinInterstitial(); }
void LevelScreen::TouchOn() { Runtime::get().getEventDispatcher().setEnabled(true); }
void LevelScreen::TouchOff() { Runtime::get().getEventDispatcher().setEnabled(false); }
void LevelScreen::EntrySound() {}
