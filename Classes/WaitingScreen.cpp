/*
 * Fills the time until a scene's files are there, then opens that scene. createScene() stores what
 * is awaited and how to build it, init() sets up the looping pictures, and update() asks
 * SceneChange at intervals. The screen either covers another scene or stands in its own right, and
 * covering decides both how it ends and whether Back works. leaving_ makes sure it leaves only
 * once.
 */
#include "WaitingScreen.h"

#include <string>
#include <utility>

#include "SceneKit.h"
#include "layout/Layout.h"
#include "action/Action.h"
#include "runtime/Runtime.h"

using namespace stage;

Ref<Scene> WaitingScreen::createScene(std::string sceneClass, std::vector<std::string> missed, SceneChange::Build build,
                                      float fade, bool covering) {
    auto scene = Scene::create();
    auto layer = createNode<WaitingScreen>();
    // Without a layer the caller still gets a scene, though an empty one.
    if (!layer) return scene;
    // Set after the node is made, so init() must not read these directly; its key handler reads
    // covering only when a key is pressed.
    layer->waitingFor = std::move(sceneClass);
    layer->missed = std::move(missed);
    layer->build = std::move(build);
    layer->fade = fade;
    layer->covering = covering;
    scene->addChild(layer.get());
    return scene;
}

bool WaitingScreen::init() {
    if (!Layer::init()) return false;
    // Its pictures are the start screen's, which are always there first.
    const Size win = Runtime::get().getWinSize();
    const float sx = win.width / 1024.0f, sy = win.height / 768.0f;
    auto at = [&](layout::P p) { return Vec2(float(p.x) * sx, float(p.y) * sy); };
    namespace place = layout::start;
    backgroundSprite = scenekit::addSprite(this, "StartScreen_BG.png", "backgroundSprite", {win.width / 2, win.height / 2});
    backgroundSprite->setScale(sx, sy);
    iconSprite = scenekit::addSprite(this, "StartScreen_Icon.png", "iconSprite", at(place::icon));
    iconSprite->setScale(sx, sy);
    // the icon breathes, so the picture is plainly alive
    iconSprite->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.8f, sx * 1.05f, sy * 1.05f),
                                                                 ScaleTo::create(0.8f, sx, sy))));
    timerSprite = scenekit::addSprite(this, "StartScreen_Timer6.png", "timerSprite", at(place::timer));
    timerSprite->setScale(sx, sy);
    Animation tick;
    for (int i = 1; i <= 6; ++i) tick.frames.push_back("StartScreen_Timer" + std::to_string(i) + ".png");
    tick.delayPerUnit = 0.3f;
    timerSprite->runAction(RepeatForever::create(Animate::create(tick)));
    loadingCaption = scenekit::addSprite(this, "Loading_loading.png", "loadingCaption", at(place::caption));
    loadingCaption->setScale(sx, sy);
    for (int i = 1; i <= 3; ++i) {
        loadingDots[i] = scenekit::addSprite(this, "Loading_dot_animation.png", scenekit::indexedName("loadingDots", i),
                                             at(place::dots[i - 1]));
        loadingDots[i]->setScale(0);
        // Dot i appears after 0.4 * i seconds, and all three share a cycle of 1.8 s: dot 3 takes
        // 1.2 + 0.1 + 0.4 + 0.1. That equals the timer's six frames of 0.3 s.
        loadingDots[i]->runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0.4f * float(i)), ScaleTo::create(0.1f, 1.0f), DelayTime::create(1.6f - 0.4f * float(i)),
            ScaleTo::create(0.1f, 0.0f))));
    }
    // Nothing to press, and Back waits too, but for a cover: the scene
    // under it is still there to go back to.
    scenekit::listenToKeys(this, [this](KeyCode k) {
        if (k == KeyCode::Back && covering && !leaving_) {
            // Set before uncovering, so neither a second Back nor update() starts another exit.
            leaving_ = true;
            SceneChange::uncover();
        }
    });
    scheduleUpdate();
    return true;
}

void WaitingScreen::update(float dt) {
    if (leaving_) return;
    sinceAsked_ += dt;
    if (sinceAsked_ < kAskEvery) return;
    // Starts again from zero, so two questions are at least kAskEvery apart however uneven the
    // frames are.
    sinceAsked_ = 0;
    if (!SceneChange::filesReady(waitingFor, missed)) return;
    // Must be set before build is moved away below: a second pass would hand over an emptied
    // function. The fade applies only to a replacement, not to a cover.
    leaving_ = true;
    if (covering) SceneChange::showCover(std::move(build));
    else SceneChange::replace(std::move(build), fade);
}
