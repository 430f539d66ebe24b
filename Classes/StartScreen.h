// The splash shown at launch: icon, animated timer, blinking loading dots and
// a bar that fills in 5 s, then the main screen. Takes no input.
#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"
#include "scene/ProgressBar.h"
#include "scene/Sprite.h"

class StartScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene();
    bool init() override;
    const char* className() const override { return "StartScreen"; }
    void update(float dt) override;

    // Shrinks all three dots so that the next cycle grows them in again.
    void dotAction();
    // Hands over to the main screen.
    void levelRedirect();

    static constexpr float kBarFillSeconds = 5.0f;
    static constexpr float kHandOverSeconds = 5.1f;
    static constexpr float kHandOverFade = 0.5f;

    float scaleX = 0, scaleY = 0;
    int touchEndCount = 0;

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* timerSprite = nullptr;
    stage::Sprite* loadingCaption = nullptr;
    stage::Sprite* loadingDots[4] = {};  // 1 to 3
    stage::Vec2 dotPositions[4];         // 1 to 3
    stage::Sprite* iconSprite = nullptr;
    stage::Sprite* progressBack = nullptr;
    stage::ProgressBar* progressBar = nullptr;

private:
    void buildLayout();
};
