// The title screen: the name flies in, pots jump in, the potter works at the
// wheel, and the rolling play button leads to the level select screen.
#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class MainScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    bool init() override;
    const char* className() const override { return "MainScreen"; }
    void update(float dt) override;

    // The idle nudge: one title piece swells, one pot hops.
    void IdealEffect();
    // To the level select screen with a fade (the play button itself cuts).
    void redirectToLevel();
    void moreapp();
    void TouchOn();
    void TouchOff();
    void EntrySound();

    static constexpr float kIdleFirstSeconds = 5.5f;
    static constexpr float kIdleEverySeconds = 1.0f;
    static constexpr float kLoopStartSeconds = 3.0f;

    float scaleX = 0, scaleY = 0;
    int touchEndCount = 0;

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* titlePieces[5] = {};  // 1 to 4
    stage::Sprite* titlePots[6] = {};    // 1 to 5
    stage::Sprite* playPieces[3] = {};   // 1 and 2
    stage::Sprite* standSprite = nullptr;
    stage::Sprite* characterSprite = nullptr;
    stage::Sprite* mainPotSprite = nullptr;
    stage::Sprite* moreAppsButton = nullptr;
    stage::Sprite* studioButton = nullptr;  // the free-play studio, in the empty lower right

    stage::Vec2 titleTargets[4];  // piece i flies to titleTargets[i - 1]
    stage::Vec2 potTargets[6];    // 1 to 5
    stage::Vec2 playTargets[2];   // piece i rests at playTargets[i - 1]

private:
    void buildLayout();
    void onTouchBegan(stage::Vec2 p);
    void fireworksAt(stage::Vec2 p);
};
