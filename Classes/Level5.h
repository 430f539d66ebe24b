// Position 5: the child decorates the fired pot. A paged panel on the left
// offers colours (a colour wheel turned under the finger), textures,
// patterns, designs and band lines with a size slider; every decoration
// shows only inside the pot's outline, because a masker draws the
// background over them again with a pot-shaped hole. The done button takes
// a photo for the album, cuts the decorated pot out of it for the packing
// level, and completes the level; pressed again, it leads on to position 6.
#pragma once

#include <memory>
#include <string>

#include "LevelScene.h"
#include "PhotoCapture.h"
#include "action/Action.h"
#include "scene/Slider.h"
#include "scene/Sprite.h"

class SpriteMask;

class Level5 : public LevelScene {
public:
    Level5();
    ~Level5() override;
    static stage::Ref<stage::Scene> createScene() { return makeScene<Level5>(); }
    const char* className() const override { return "Level5"; }

    // A panel arrow leads somewhere only at exactly this opacity.
    static constexpr uint8_t kArrowActive = 255;
    static constexpr uint8_t kArrowInactive = 150;
    static constexpr int kCategories = 5, kItems = 10, kDots = 11;

    // Arrays are numbered as the child sees them, from 1; [0] is unused.
    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* panelSprite = nullptr;
    stage::Sprite* lowerArrow = nullptr;  // shows the following page
    stage::Sprite* upperArrow = nullptr;  // shows the previous page
    stage::Sprite* categoryButtons[kCategories + 1] = {};
    stage::Sprite* itemButtons[kItems + 1] = {};
    stage::Sprite* potMaskSprite = nullptr;
    stage::Sprite* potSprite = nullptr;
    stage::Sprite* textureSprite = nullptr;
    stage::Sprite* patternSprite = nullptr;
    stage::Sprite* designSprite = nullptr;
    stage::Sprite* lineSprites[3] = {};
    stage::Sprite* colourWheels[3] = {};
    stage::Sprite* wheelDots[3][kDots + 1] = {};
    stage::Sprite* dotHighlights[3][kDots + 1] = {};
    stage::Sprite* backButton = nullptr;
    SpriteMask* backgroundMask = nullptr;
    stage::Slider* sizeSlider = nullptr;
    stage::Sprite* doneButton = nullptr;
    stage::Vec2 slotPositions[13];
    static const stage::Color3B dotColours[kDots + 1];

    int selectedCategory = 0;  // the category whose items were last opened, 2 to 5
    bool itemsShown = false;
    bool colourWheelShown = false;
    int pageIndex = 0;  // 0 to 2
    bool wheelOneDragging = false, wheelTwoDragging = false;
    int wheelOneAngle = 0, wheelTwoAngle = 0;  // whole degrees
    bool lineOneDragging = false, lineTwoDragging = false;
    float lineScale = 0;
    // The banner step now running: every 10 s, or the one full-height step of a photo.
    stage::Ref<stage::Action> bannerAction;
    // The photo last written, once there is one.
    std::string photoPath;

    void sliderEvent(stage::Slider* sender, stage::Slider::Event type);
    void capturePhotoToSave();
    // Cuts the pot out of the latest photo, writes it and completes the level.
    void ClipMe();
    void SaveImageAndroidJNI(bool flag);
    void RedirectLevel();

    // The direction from `p` (layer space) to the wheel's centre, clockwise
    // from straight up, truncated to whole degrees.
    int touchAngle(const stage::Sprite* wheel, stage::Vec2 p) const;
    // The latest photo (tests look at its picture and file state).
    const PhotoCapture::Shot* lastPhoto() const { return lastShot_.get(); }

protected:
    bool buildContent() override;
    void onTouchBegan(stage::Vec2 p) override;
    void onTouchMoved(stage::Vec2 p) override;
    void onTouchEnded(stage::Vec2 p) override;
    StuckHelp::Step stuckStep() override;

private:
    void buildWheel(int w, stage::Vec2 pos);
    void tapColourDots(stage::Vec2 p);
    void pressDone();
    void takePhoto();
    void photoWritten(PhotoCapture::Shot& shot);
    void pressLowerArrow();
    void pressUpperArrow();
    void pressBack();
    void pressItems(stage::Vec2 p);
    void pressCategory(int c);
    // Scale changes of the panel's buttons replace each other, so quick
    // taps never leave two pages showing.
    void scaleButton(stage::Node* button, const stage::Ref<stage::ActionInterval>& change);
    void shrink(stage::Node* button);
    void popIn(stage::Node* button);
    void pulse(stage::Node* button);
    bool holds(const stage::Node* node, stage::Vec2 p) const;
    // The tile or category button belongs to the page on screen.
    bool onPage(int item) const;
    bool categoryOnPage(int c) const;

    std::unique_ptr<PhotoCapture> photo_;
    std::shared_ptr<PhotoCapture::Shot> lastShot_;
    int clipsWaiting_ = 0;  // cut-outs waiting for the latest photo's file
    int photosTaken_ = 0;
};
