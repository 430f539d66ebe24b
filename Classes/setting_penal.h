// The row of buttons every level (but the shop) lays over itself: back
// (opens the exit popup), more apps, and the next button, hidden at scale 0
// until the level is complete. It also builds the two watch-a-video pop-up
// layers, which stay closed.
#pragma once

#include "input/Input.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class setting_penal : public stage::Layer {
public:
    static stage::Ref<setting_penal> create();
    bool init() override;
    const char* className() const override { return "setting_penal"; }

    // Replaces the scene with the level of whichLevel (already advanced).
    void redirectToLevels();
    void showFullAds();
    void more_app();
    // The closed video path: a rewarded video, then the check for its reward.
    void showVideoAd();
    // Opens or closes the video pop-up.
    void ShowPop(bool show);
    void CreateWatchVidPop();
    // Looks for the host's "video watched" flag while a video is showing.
    void update(float dt) override;

    // A pop-up layer is open at a horizontal scale of exactly 1.
    bool isWatchVideoOpen() const { return watchVideoLayer && watchVideoLayer->getScaleX() == 1.0f; }
    bool isVideoPopupOpen() const { return videoPopupLayer && videoPopupLayer->getScaleX() == 1.0f; }

    // Where the next button waits in the levels that have none.
    static constexpr float kOffScreen = 12345678848.0f;

    float scaleX = 0, scaleY = 0;
    stage::Sprite* panelBackButton = nullptr;
    stage::Sprite* moreAppsButton = nullptr;
    stage::Sprite* panelNextButton = nullptr;
    stage::Layer* watchVideoLayer = nullptr;
    stage::Sprite* watchVideoBoard = nullptr;
    // Named "watchVideoButtons[1]" and "watchVideoButtons[2]".
    stage::Sprite* watchVideoButtons[2] = {nullptr, nullptr};
    stage::Layer* videoPopupLayer = nullptr;
    stage::Sprite* videoPopupBackground = nullptr;
    stage::Sprite* videoWatchButton = nullptr;
    stage::Sprite* videoCloseButton = nullptr;

private:
    void touchBegan(const stage::Touch* touch);
    bool watchVideoTouched(const stage::Touch* touch);
    bool videoPopupTouched(const stage::Touch* touch);
    void pressPulse(stage::Sprite* button);
    // whichLevel + 1 and the routing after `delay`; false at the last level.
    bool advanceAfter(float delay);

    bool advancing_ = false;
};
