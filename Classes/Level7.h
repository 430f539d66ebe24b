// Position 8: the pot sold in the shop is shown in a house. The child pages
// through five rooms with the next and previous buttons, drags the pot to
// any place in the room (outside the bounds, or onto a button, it flies
// back), sizes it with the slider and takes photos of it with the camera,
// praised a second later. There is no goal: the settings panel's next
// button is there from the start.
//
// The paging buttons are enabled at exactly opacity 255 and faint (150) at
// either end; the pot can be picked up only at 255 (254 while it slides).
#pragma once

#include <memory>
#include <vector>

#include "LevelScene.h"
#include "PhotoCapture.h"
#include "scene/Slider.h"
#include "scene/Sprite.h"

class Level7 : public LevelScene {
public:
    Level7();
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level7>(); }
    const char* className() const override { return "Level7"; }

    static constexpr int kHouses = 5;
    static constexpr uint8_t kEnabled = 255, kDisabled = 150;
    static constexpr uint8_t kReady = 255, kMoving = 254;

    void sliderEvent(stage::Slider* sender, stage::Slider::Event type);
    // The camera: a photo of the room with the pot, without the controls,
    // for the album; no cut-out.
    void capturePhotoToSave();
    // The host's album copy of the photo file, then an alert that says
    // whether the photo reached the album.
    void SaveImageAndroidJNI(bool flag);
    // One of the four praises, picked at random.
    void appreciationSnd();

    stage::Sprite* backgroundSprite = nullptr;
    int houseIndex = 0;
    stage::Sprite* nextButton = nullptr;
    stage::Sprite* prevButton = nullptr;
    stage::Sprite* potSprite = nullptr;
    bool potDragging = false;
    float potScale = 0;
    stage::Slider* sizeSlider = nullptr;
    stage::Sprite* cameraButton = nullptr;

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;

private:
    void showHouse(int index);
    void pulse(stage::Sprite* button);
    // Moves the pot to `to` over `seconds`; it cannot be taken on the way.
    void movePot(stage::Vec2 to, float seconds);
    // The pot's centre would lie on a button of the level or the panel.
    bool onAButton(stage::Vec2 at) const;

    std::unique_ptr<PhotoCapture> photo_;
    // Photos whose file has not been told yet (a shot let go of hears nothing).
    std::vector<std::shared_ptr<PhotoCapture::Shot>> photosWriting_;
};
