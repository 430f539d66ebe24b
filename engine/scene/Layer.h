// stage/scene: full-window layers and scenes.
//
// Both take the window's size, place their lower-left corner at their
// position, and pivot around their anchor point (the centre by default).
#pragma once

#include "scene/Node.h"

namespace stage {

class Layer : public Node {
public:
    static Ref<Layer> create() { return createNode<Layer>(); }
    Layer();
    const char* className() const override { return "Layer"; }
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static Ref<LayerColor> create(Color4B c);
    const char* className() const override { return "LayerColor"; }
    void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity) override;
};

class Scene : public Node {
public:
    static Ref<Scene> create() { return createNode<Scene>(); }
    Scene();
    const char* className() const override { return "Scene"; }
};

}  // namespace stage
