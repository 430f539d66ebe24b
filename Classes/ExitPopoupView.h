// Asks whether the child wants to leave the level: leave (to the level
// select screen), stay (close and go on) and more apps. While it is open,
// isExitShow and the stored "rectads" flag are true.
#pragma once

#include <cstdint>

#include "input/Input.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class ExitPopoupView : public stage::Layer {
public:
    static stage::Ref<ExitPopoupView> create();
    bool init() override;
    const char* className() const override { return "ExitPopoupView"; }

    void more_app();
    void TouchOn();
    void TouchOff();
    void EntrySound() {}
    void update(float) override {}

    // True for any touch of the frame in which a popup closed (stay or
    // leave), so that the level and the panel under it do not act on it.
    static bool closedBy(const stage::Touch* touch);
    // No popup closed lately (a new run of the app; tests).
    static void forgetClosing();

    float scaleX = 0, scaleY = 0;
    stage::Layer* popupContainer = nullptr;
    stage::Sprite* dimBackground = nullptr;
    stage::Sprite* popupBoard = nullptr;
    stage::Sprite* exitTitle = nullptr;
    stage::Sprite* stayButton = nullptr;
    stage::Sprite* moreAppsButton = nullptr;
    stage::Sprite* leaveButton = nullptr;

private:
    void touchBegan(const stage::Touch* touch);
    static void resumeRunningLevel();
    static void markClosingTouch(const stage::Touch* touch);
};
