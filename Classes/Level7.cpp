/*
 * Runs a free-play room in which a pot can be placed, resized and photographed in front of paged
 * backgrounds. buildContent lays everything out and starts the pot sliding in; after that a touch
 * goes to the first match among camera, next, previous and pot, and only the pot starts a drag.
 * Opacity doubles as state: the touch code compares it with exact values, so changing it for looks
 * would change what can be tapped. The slider works through its own listener, and a photo ends
 * later in a callback.
 */
#include "Level7.h"

#include "GameState.h"
#include "GuideVoice.h"
#include "SceneKit.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Random.h"
#include "layout/Level7Layout.h"
#include "setting_penal.h"

using namespace stage;
namespace place = layout::level7;

namespace {
LevelFrame frameOfLevel7() {
    LevelFrame f;
    // The same number is marked as done in appreciationSnd, so a change here needs one there.
    f.position = 8;
    f.guard = LevelFrame::PanelGuard::WatchVideo;
    return f;
}

// The drop bounds, in layer points.
constexpr float kLeft = place::boundLeft, kRight = place::boundRight, kBottom = place::boundBottom, kTop = place::boundTop;

const char* const kPraise[4] = {"excellent.mp3", "great.mp3", "fantastic.mp3", "awesome.mp3"};
}  // namespace

Level7::Level7() : LevelScene(frameOfLevel7()) {}

bool Level7::buildContent() {
    if (whichpot == 0) whichpot = 1;
    // No goal to reach: the panel's next button is the level's from the start.
    if (settingsPanel) {
        settingsPanel->panelNextButton->setScale(scaleX, scaleY);
        settingsPanel->panelNextButton->setTexture("btnnext.png");
    }
    // Counted from 1 because showHouse puts the number straight into the picture's name.
    houseIndex = 1;
    Audio::get().stopAllEffects();

    backgroundSprite = scenekit::addSprite(this, "L7_House_1.png", "backgroundSprite", scaled(place::house));
    backgroundSprite->setScale(scaleX, scaleY);

    nextButton = scenekit::addSprite(this, "NextBtn.png", "nextButton", layout::vec(place::next));
    nextButton->setScale(place::pageButtonScale);
    prevButton = scenekit::addSprite(this, "PrevBtn.png", "prevButton", layout::vec(place::prev));
    prevButton->setScale(place::pageButtonScale);
    prevButton->setOpacity(kDisabled);

    // whichSellingPot picks the picture; whichpot, given its default above, plays no part in it.
    potSprite = scenekit::addSprite(this, scenekit::formatted("PotterySelling_Pot_%d.png", whichSellingPot), "potSprite",
                                    scaled(place::potStart));
    potScale = 1;
    movePot(scaled(place::potFirst), 0.5f);

    auto slider = Slider::create("sliderProgress.png", "dot2.png", "sliderProgress2.png");
    if (slider) {
        slider->setName("sizeSlider");
        slider->setPosition(scaled(place::slider));
        slider->setScale(place::sliderScale);
        slider->setColor({255, 255, 255});
        slider->setPercent(50);
        slider->addEventListener([this](Slider* s, Slider::Event e) { sliderEvent(s, e); });
        addChild(slider.get(), 80);
        sizeSlider = slider.get();
    }

    // In the panel's row but left of its next button: further right it
    // would lie inside the more-apps button and one tap would do both.
    cameraButton = scenekit::addSprite(this, "camera.png", "cameraButton", scaled(place::camera), 80);
    cameraButton->setScale(scaleX, scaleY);
    photo_ = std::make_unique<PhotoCapture>(this);
    return true;
}

// Opacity 254 looks like 255 but fails the pot's touch test, which locks the pot for the flight.
// The callback at the end unlocks it; without that step it could not be taken again.
void Level7::movePot(Vec2 to, float seconds) {
    potSprite->setOpacity(kMoving);
    potSprite->runAction(
        Sequence::create(MoveTo::create(seconds, to), CallFunc::create([this] { potSprite->setOpacity(kReady); })));
}

// Does no range check: the touch code keeps the index within 1 to kHouses.
void Level7::showHouse(int index) {
    houseIndex = index;
    backgroundSprite->setTexture(scenekit::formatted("L7_House_%d.png", houseIndex));
}

void Level7::pulse(Sprite* button) {
    button->runAction(Sequence::create(ScaleTo::create(0.2f, 0.6f), ScaleTo::create(0.2f, place::pageButtonScale)));
}

void Level7::onTouchBegan(Vec2 p) {
    if (cameraButton->getBoundingBox().containsPoint(p)) {
        Audio::playEffect("blub.mp3");
        // appreciationSnd stops all effects, so run at once it would cut off the tap sound.
        scheduleOnce([this](float) { appreciationSnd(); }, 1.0f, "appreciationSnd");
        capturePhotoToSave();
    } else if (nextButton->getBoundingBox().containsPoint(p) && nextButton->getOpacity() == kEnabled && houseIndex <= 4) {
        Audio::playEffect("blub.mp3");
        // A step forward leaves a page behind, so the way back opens. From house 4 the step
        // reaches 5, which equals kHouses, and next goes faint.
        prevButton->setOpacity(kEnabled);
        pulse(nextButton);
        showHouse(houseIndex + 1);
        if (houseIndex == kHouses) nextButton->setOpacity(kDisabled);
    } else if (prevButton->getBoundingBox().containsPoint(p) && prevButton->getOpacity() == kEnabled &&
               houseIndex >= 2) {
        Audio::playEffect("blub.mp3");
        nextButton->setOpacity(kEnabled);
        pulse(prevButton);
        showHouse(houseIndex - 1);
        if (houseIndex == 1) prevButton->setOpacity(kDisabled);
    } else if (potSprite->getBoundingBox().containsPoint(p) && potSprite->getOpacity() == kReady) {
        potDragging = true;
    }
}

void Level7::onTouchMoved(Vec2 p) {
    if (potDragging) potSprite->setPosition(p);
}

void Level7::onTouchEnded(Vec2) {
    if (!potDragging) return;
    // Judged by the pot's own position, not the finger's last point. A pot exactly on a bound
    // counts as inside and stays.
    const Vec2 at = potSprite->getPosition();
    const bool outside = at.x < kLeft || at.x > kRight || at.y < kBottom || at.y > kTop;
    if (outside || onAButton(at)) movePot(scaled(place::potReturn), 0.5f);
    potDragging = false;
}

bool Level7::onAButton(Vec2 at) const {
    // A touch there presses the button first, so a small pot left there
    // could never be taken again.
    for (const Sprite* b : {cameraButton, nextButton, prevButton})
        if (b->getBoundingBox().containsPoint(at)) return true;
    if (!settingsPanel) return false;
    // The panel's buttons have their boxes in the panel's own coordinates, so the point is
    // converted through world space first.
    const Vec2 inPanel = settingsPanel->convertToNodeSpace(convertToWorldSpace(at));
    for (const Sprite* b :
         {settingsPanel->panelBackButton, settingsPanel->moreAppsButton, settingsPanel->panelNextButton})
        if (b->getBoundingBox().containsPoint(inPanel)) return true;
    return false;
}

void Level7::sliderEvent(Slider* sender, Slider::Event type) {
    if (type != Slider::Event::PercentChanged || !sender) return;
    const int percent = sender->getPercent();
    // The smallest sizes would lose the pot under a finger.
    if (percent <= 8) return;
    // 9 percent gives 0.108, 50 gives 0.6 and 100 gives 1.2; at 8 or less the last size stays.
    potScale = float(percent) * 0.012f;
    potSprite->setScale(potScale);
}

void Level7::capturePhotoToSave() {
    // The room and the pot as they are; the controls stay out of the picture.
    const std::vector<Node*> hidden = {nextButton, prevButton, sizeSlider, cameraButton, settingsPanel};
    // The list keeps the shot alive until its file is settled; the callback then finds it by
    // address and drops it. That has to stay the callback's last step, because the shot may be
    // gone afterwards.
    photosWriting_.push_back(photo_->take(hidden, [this](PhotoCapture::Shot& shot) {
        if (shot.file == PhotoCapture::Shot::File::Written)
            SaveImageAndroidJNI(true);
        else
            // Nothing new to put into the album: asking the host would copy an older photo.
            PhotoCapture::showNotSaved();
        std::erase_if(photosWriting_, [&shot](const auto& s) { return s.get() == &shot; });
    }));
}

void Level7::SaveImageAndroidJNI(bool flag) { PhotoCapture::saveToAlbum(flag); }

void Level7::appreciationSnd() {
    // Marked a second after the camera press, whether or not the photo's file could be written.
    guide::markLevelDone(8);
    Audio::get().stopAllEffects();
    Audio::playEffect(kPraise[randomInt(1, 4) - 1]);
}
