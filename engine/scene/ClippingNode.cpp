/*
 * Draws a node's content through a mask made by another node. The stencil is no child: it has no
 * parent link to this node, so enter, exit and drawing are passed on to it by hand.
 */
#include "scene/ClippingNode.h"

#include "render/DrawContext.h"

namespace stage {

Ref<ClippingNode> ClippingNode::create() { return createNode<ClippingNode>(); }

Ref<ClippingNode> ClippingNode::create(const Ref<Node>& stencil) {
    Ref<ClippingNode> c = create();
    c->setStencil(stencil);
    return c;
}

void ClippingNode::setStencil(const Ref<Node>& stencil) {
    // Setting the same stencil again must not make it leave and re-enter.
    if (stencil_ == stencil) return;
    // The stencil runs (actions, timers) with the clipping node.
    if (stencil_ && isRunning()) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && isRunning()) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    // Without a stencil nothing passes; inverted, everything does.
    if (!stencil_ || !stencil_->isVisible()) {
        if (inverted_) Node::visit(ctx, parentToWorld, parentOpacity);
        return;
    }
    const Affine m = parentToWorld * getNodeToParentTransform();
    const uint8_t shown = displayedOpacity(parentOpacity);
    // The order matters: the stencil is drawn between the first two calls, the content between the
    // last two.
    ctx.beginStencil(threshold_, inverted_);
    stencil_->visit(ctx, m, isCascadeOpacityEnabled() ? shown : 255);
    ctx.beginClippedContent();
    // Takes the parent's transform, not `m`: Node::visit() applies this node's own transform
    // itself, and `m` would apply it twice.
    Node::visit(ctx, parentToWorld, parentOpacity);
    ctx.endClip();
}

}  // namespace stage
