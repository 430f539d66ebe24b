// A node that shows an object node with a hole in the shape of a mask
// sprite. Each mask pass draws the object into an off-screen target the size
// of the window and then erases every pixel the mask covers (colour and
// alpha alike, so nothing shows through the hole); the node shows that
// target. The picture is a snapshot: moving the object or the mask changes
// nothing on screen until the next pass. The decoration level shows its
// background with a pot-shaped window this way.
#pragma once

#include "core/Ref.h"
#include "render/DrawContext.h"
#include "scene/Node.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"

class SpriteMask : public stage::Node {
public:
    // Scales the target's pixels by one minus the mask's alpha.
    static constexpr stage::BlendFunc kEraseBlend{stage::blend::ZERO, stage::blend::ONE_MINUS_SRC_ALPHA};

    // A masker of `object` by `mask`; null when either is missing. It
    // draws nothing until the caller runs a pass.
    static stage::Ref<SpriteMask> createMaskForObject(stage::Node* object, stage::Sprite* mask);
    bool initWithObject(stage::Node* object, stage::Sprite* mask);
    const char* className() const override { return "SpriteMask"; }

    // Passes: draw the object over what the target holds, then erase the mask.
    void mask() { maskWithoutClear(); }
    void maskWithClear(float r, float g, float b, float a);
    void maskWithoutClear();
    // Erases the mask's area again without drawing the object.
    void reDrawMask();

    void setObject(stage::Node* node);
    void setMask(stage::Sprite* sprite);
    stage::Sprite* maskSprite() const { return maskImage.get(); }
    stage::Node* getObject() const { return objectNode.get(); }

    // The target the passes draw into, shown as the node's only child.
    virtual stage::RenderTarget* getMasked() const { return maskedTexture.get(); }
    virtual void setMasked(stage::RenderTarget* target);

private:
    enum class Start { Clear, Keep };
    void pass(Start start, bool drawObject, stage::Color4F clear = {});

    stage::Ref<stage::Sprite> maskImage;
    stage::Ref<stage::Node> objectNode;
    stage::Ref<stage::RenderTarget> maskedTexture;
};
