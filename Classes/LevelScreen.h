// The level select screen: a wide picture strip with the nine stations that
// the child drags sideways; a tap on a station starts its level.
#pragma once

#include "core/Ref.h"
#include "layout/Layout.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class LevelScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    bool init() override;
    const char* className() const override { return "LevelScreen"; }

    // Starts the level of `whichLevel`, counting the start for the interstitials.
    void redirectToLevels();
    void redirectToHome();
    void moreapp();
    void showFullAds();
    void showVideoAd();
    void TouchOn();
    void TouchOff();
    void EntrySound();
    void buildRoadSoFar();

    // How far a touch may travel and still count as a tap on a station.
    static constexpr float kTapTravel = 35.0f;
    static constexpr float kEntryStartX = layout::levelselect::stripMin;
    static constexpr float kEntrySlideSeconds = 3.0f;
    static constexpr float kStripLeftLimit = layout::levelselect::stripMin;  // times scaleX
    static constexpr float kChoiceDelay = 0.5f;

    float scaleX = 0, scaleY = 0;
    int touchEndCount = 0;

    stage::Layer* levelStrip = nullptr;
    stage::Vec2 touchStart;
    float dragDistance = 0;
    stage::Sprite* levelBackgrounds[3] = {};  // 1 and 2
    stage::Sprite* levelSpots[10] = {};       // 1 to 9
    stage::Sprite* levelBadges[10] = {};      // 1 to 9
    // The road so far: a star on each station finished ("levelDoneN"), and
    // a soft ring pulsing on the station to play next.
    stage::Sprite* levelStars[10] = {};       // 1 to 9
    stage::Sprite* nextStationRing = nullptr;
    stage::Sprite* homeButton = nullptr;
    stage::Sprite* moreAppsButton = nullptr;

    // The watch-a-video offer; built closed, nothing opens it yet.
    stage::Layer* videoPopupLayer = nullptr;
    stage::Sprite* videoPopupBackground = nullptr;
    stage::Sprite* videoWatchButton = nullptr;
    stage::Sprite* videoCloseButton = nullptr;

private:
    void buildStrip();
    void buildButtons();
    void buildVideoPopup();
    bool stripSliding() const;
    bool videoPopupOpen() const;
    void onTouchBegan(const stage::Touch* t);
    void onTouchMoved(const stage::Touch* t);
    void onTouchEnded(const stage::Touch* t);
    void chooseStation(int i, stage::Vec2 at);

    // The drag follows the finger from an anchor: where the finger and the
    // strip were when the touch began, or when the entry slide ended under it.
    float dragAnchorX = 0, stripStartX = 0;
    bool dragAnchorStale = false;
};
