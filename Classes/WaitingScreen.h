// Shown while the files of the scene that comes next are still on their way
// (the browser fetches them scene by scene): the start screen's picture with
// its turning timer and blinking dots, nothing to press. Once the files are
// there it builds that scene and fades into it. Over a scene put aside by a
// cover it stands in for the cover, and Back returns to that scene.
#pragma once

#include <string>
#include <vector>

#include "SceneChange.h"
#include "core/Ref.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

class WaitingScreen : public stage::Layer {
public:
    static stage::Ref<stage::Scene> createScene(std::string sceneClass, std::vector<std::string> missed,
                                                SceneChange::Build build, float fade, bool covering = false);
    bool init() override;
    const char* className() const override { return "WaitingScreen"; }
    void update(float dt) override;

    // How often it asks whether the files have come.
    static constexpr float kAskEvery = 0.1f;

    stage::Sprite* backgroundSprite = nullptr;
    stage::Sprite* iconSprite = nullptr;
    stage::Sprite* timerSprite = nullptr;
    stage::Sprite* loadingCaption = nullptr;
    stage::Sprite* loadingDots[4] = {};  // 1 to 3

    std::string waitingFor;            // the class of the scene that comes next
    std::vector<std::string> missed;   // files its build did not find
    SceneChange::Build build;
    float fade = 0;
    bool covering = false;             // stands in for a cover

private:
    float sinceAsked_ = 0;
    bool leaving_ = false;
};
