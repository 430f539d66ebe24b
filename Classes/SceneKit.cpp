#include "SceneKit.h"

#include <cstdio>

namespace scenekit {

stage::Sprite* addSprite(stage::Node* parent, const std::string& image, const std::string& name, stage::Vec2 pos,
                         int z) {
    stage::Ref<stage::Sprite> s = stage::Sprite::create(image);
    s->setName(name);
    s->setPosition(pos);
    parent->addChild(s.get(), z);
    return s.get();
}

std::string indexedName(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

std::string formatted(const char* format, int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

stage::Ref<stage::Action> pressPulse() {
    using namespace stage;
    return Sequence::create(EaseBackOut::create(ScaleTo::create(0.2f, 0.8f)), ScaleTo::create(0.2f, 1.0f));
}

}  // namespace scenekit
