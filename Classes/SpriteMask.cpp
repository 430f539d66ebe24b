#include "SpriteMask.h"

#include "core/Assert.h"
#include "runtime/Runtime.h"

using namespace stage;

Ref<SpriteMask> SpriteMask::createMaskForObject(Node* object, Sprite* mask) {
    Ref<SpriteMask> m = createNode<SpriteMask>();
    if (!m || !m->initWithObject(object, mask)) return nullptr;
    return m;
}

bool SpriteMask::initWithObject(Node* object, Sprite* mask) {
    // Both are reported before giving up, so one run names every slip.
    const bool hasObject = check(object != nullptr, "Invalid sprite for object");
    const bool hasMask = check(mask != nullptr, "Invalid sprite for mask");
    if (!hasObject || !hasMask) return false;

    objectNode = object;
    maskImage = mask;
    maskImage->setBlendFunc(kEraseBlend);

    const Size win = Runtime::get().getWinSize();
    Ref<RenderTarget> target = RenderTarget::create(int(win.width), int(win.height));
    if (!target) return false;
    // The target's pixels are premultiplied: a hole shows what lies below.
    target->getSprite()->setBlendFunc(BlendFunc::premultiplied());
    target->setName("maskedTexture");
    target->setPosition(win.width / 2, win.height / 2);
    maskedTexture = target;
    addChild(target.get());
    return true;
}

void SpriteMask::maskWithClear(float r, float g, float b, float a) { pass(Start::Clear, true, {r, g, b, a}); }

void SpriteMask::maskWithoutClear() { pass(Start::Keep, true); }

void SpriteMask::reDrawMask() { pass(Start::Keep, false); }

void SpriteMask::pass(Start start, bool drawObject, Color4F clear) {
    RenderTarget* target = maskedTexture.get();
    if (!target) return;
    if (start == Start::Clear)
        target->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    else
        target->begin();
    if (drawObject) target->visitNode(objectNode.get());
    // The target carries its draws out later with every channel written,
    // so the erase clears colour as well as alpha, as it must: leftover
    // colour would show through the hole of a premultiplied picture.
    target->setColorMask(false, false, false, true);
    target->visitNode(maskImage.get());
    target->setColorMask(true, true, true, true);
    target->end();
}

void SpriteMask::setObject(Node* node) { objectNode.reset(node); }

void SpriteMask::setMask(Sprite* sprite) {
    maskImage.reset(sprite);
    if (maskImage) maskImage->setBlendFunc(kEraseBlend);
}

void SpriteMask::setMasked(RenderTarget* target) {
    if (target == maskedTexture.get()) return;
    Ref<RenderTarget> keep(target);  // it may be a child already
    if (maskedTexture) removeChild(maskedTexture.get());
    maskedTexture = keep;
    // What the node shows is the target the passes draw into.
    if (maskedTexture && maskedTexture->getParent() != this) {
        maskedTexture->removeFromParent();
        addChild(maskedTexture.get());
    }
}
