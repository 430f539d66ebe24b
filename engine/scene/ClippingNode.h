// stage/scene: shows its children only where a stencil node is opaque.
//
// A stencil pixel counts where its alpha is above the alpha threshold
// (0: any coverage at all counts).
#pragma once

#include "scene/Node.h"

namespace stage {

class ClippingNode : public Node {
public:
    static Ref<ClippingNode> create();
    static Ref<ClippingNode> create(const Ref<Node>& stencil);

    void setStencil(const Ref<Node>& stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setAlphaThreshold(float t) { threshold_ = t; }
    float getAlphaThreshold() const { return threshold_; }
    void setInverted(bool i) { inverted_ = i; }
    bool isInverted() const { return inverted_; }

    const char* className() const override { return "ClippingNode"; }
    void onEnter() override;
    void onExit() override;
    void visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity) override;

private:
    Ref<Node> stencil_;
    float threshold_ = 1;
    bool inverted_ = false;
};

}  // namespace stage
