/*
 * Builds sprites, names and the press animation, and registers touch and key listeners. Listeners
 * go to the runtime's event dispatcher together with an owner node, and touch handlers are wrapped
 * first so that they receive a single touch instead of the whole set.
 */
#include "SceneKit.h"

#include <cstdio>

#include "runtime/Runtime.h"

namespace scenekit {

stage::Sprite* addSprite(stage::Node* parent, const std::string& image, const std::string& name, stage::Vec2 pos,
                         int z) {
    stage::Ref<stage::Sprite> s = stage::Sprite::create(image);
    s->setName(name);
    s->setPosition(pos);
    parent->addChild(s.get(), z);
    // The returned pointer owns nothing: it is good only while the parent or another reference
    // keeps the sprite.
    return s.get();
}

std::string indexedName(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

std::string formatted(const char* format, int n) {
    // Room for 127 characters and the terminator; snprintf cuts off a longer result. The format
    // must consume exactly one int.
    char buf[128];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

stage::Ref<stage::Action> pressPulse() {
    using namespace stage;
    return Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 0.8f)), ScaleTo::create(0.2f, 1.0f));
}

void listenToFirstTouch(stage::Node* owner, FirstTouch began, FirstTouch moved, FirstTouch ended) {
    auto first = [](FirstTouch fn) {
        return [fn = std::move(fn)](const stage::Touches& t) {
            if (fn && !t.empty()) fn(t[0]);
        };
    };
    auto l = stage::TouchListener::create();
    l->onTouchesBegan = first(std::move(began));
    l->onTouchesMoved = first(std::move(moved));
    l->onTouchesEnded = l->onTouchesCancelled = first(std::move(ended));
    stage::Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, owner);
}

void listenToKeys(stage::Node* owner, std::function<void(stage::KeyCode)> released) {
    auto l = stage::KeyboardListener::create();
    l->onKeyReleased = std::move(released);
    stage::Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, owner);
}

}  // namespace scenekit
