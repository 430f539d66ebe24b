// Small helpers every scene of the game builds with.
#pragma once

#include <functional>
#include <string>

#include "action/Action.h"
#include "input/Input.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace scenekit {

// A scene holding one freshly built layer of type T (empty when T fails).
template <class T>
stage::Ref<stage::Scene> wrapInScene() {
    auto scene = stage::Scene::create();
    auto layer = stage::createNode<T>();
    if (layer) scene->addChild(layer.get());
    return scene;
}

// A sprite named after its member, placed and added to `parent`.
stage::Sprite* addSprite(stage::Node* parent, const std::string& image, const std::string& name, stage::Vec2 pos,
                         int z = 0);

// "name[i]", the node name of an array member.
std::string indexedName(const char* name, int i);

// A printf-formatted name such as "L1_Dig_%d.png".
std::string formatted(const char* format, int n);

// The buttons' press: a bouncy squeeze to 0.8, then back to 1.0.
stage::Ref<stage::Action> pressPulse();

// Touch listening bound to `owner`: each handler gets the event's first
// touch, a cancelled touch ends like a lifted one, and a missing handler
// only reads the touch.
using FirstTouch = std::function<void(stage::Touch*)>;
void listenToFirstTouch(stage::Node* owner, FirstTouch began, FirstTouch moved = {}, FirstTouch ended = {});

// Key releases bound to `owner`.
void listenToKeys(stage::Node* owner, std::function<void(stage::KeyCode)> released);

}  // namespace scenekit
