/*
 * Sets up window-sized nodes and a colour fill. The size is read once, in the constructor, and
 * does not follow later changes of the window.
 */
#include "scene/Layer.h"

#include "render/DrawContext.h"
#include "runtime/Runtime.h"

namespace stage {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Runtime::get().getWinSize());
}

Ref<LayerColor> LayerColor::create(Color4B c) {
    Ref<LayerColor> l = createNode<LayerColor>();
    l->setColor({c.r, c.g, c.b});
    // Alpha is kept as the node's opacity, so a later setOpacity() replaces it.
    l->setOpacity(c.a);
    return l;
}

void LayerColor::draw(DrawContext& ctx, const Affine& m, uint8_t opacity) {
    const Color3B c = getColor();
    ctx.fillRect(getContentSize(), m, Color4B{c.r, c.g, c.b, opacity}, BlendFunc{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA});
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Runtime::get().getWinSize());
}

}  // namespace stage
