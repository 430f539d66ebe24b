/*
 * Shows one texture as a node. Both setTexture overloads end in the one taking a texture, which
 * keeps image name and content size in step with it; draw then stretches the whole texture over
 * the content size.
 */
#include "scene/Sprite.h"

namespace stage {

Ref<Sprite> Sprite::create() { return createNode<Sprite>(); }

Ref<Sprite> Sprite::create(const std::string& imageName) {
    Ref<Sprite> s = createNode<Sprite>();
    s->setTexture(imageName);
    return s;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    Ref<Sprite> s = createNode<Sprite>();
    s->setTexture(texture);
    return s;
}

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

void Sprite::setTexture(const std::string& imageName) {
    imageName_ = imageName;
    setTexture(TextureCache::instance().addImage(imageName));
    // The overload just called set the name from the texture, or to empty without one; this puts
    // the requested name back.
    imageName_ = imageName;
}

void Sprite::setTexture(const Ref<Texture>& texture) {
    texture_ = texture;
    imageName_ = texture ? texture->name() : std::string();
    setContentSize(texture ? texture->contentSize() : Size());
}

void Sprite::draw(DrawContext& ctx, const Affine& m, uint8_t opacity) {
    if (!texture_ || opacity == 0) return;
    const Size sz = getContentSize();
    Rect src(0, 0, float(texture_->width()), float(texture_->height()));
    Affine mm = m;
    // Mirrors within the sprite's own height, y becoming height - y: with height 10, y = 2 lands
    // at 8.
    if (flippedY_) mm = m * Affine{1, 0, 0, -1, 0, sz.height};
    const Color3B c = getColor();
    ctx.drawTexture(*texture_, src, sz, mm, Color4B{c.r, c.g, c.b, opacity}, blend_);
}

}  // namespace stage
