/*
 * Turns a string into a texture and draws it as a node. Setters that change the look mark the
 * label dirty, and getTexture() renders again when it is next asked, so several changes before a
 * draw cost one rendering. The content size does not wait for that: setString() measures at once.
 */
#include "scene/Label.h"

#include "render/Font.h"
#include "storage/FileSystem.h"

namespace stage {

Label::Label() { setAnchorPoint({0.5f, 0.5f}); }

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
    Ref<Label> l = createNode<Label>();
    l->fontPath_ = fontFile;
    // A size of zero or less falls back to 12.
    l->size_ = size > 0 ? size : 12;
    l->font_ = Font::load(FileSystem::get().fullPathForAsset(fontFile));
    // Must follow the font and size, because setString() measures with both.
    l->setString(text);
    return l;
}

Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float size) {
    // System fonts are bundled with the assets under their family name.
    return createWithTTF(text, "system-fonts/" + fontName + ".ttf", size);
}

void Label::setString(const std::string& text) {
    if (text == text_ && !dirty_) return;
    text_ = text;
    dirty_ = true;
    if (!font_) {
        setContentSize({});
        return;
    }
    const Font::Extent e = font_->measure(text_, size_);
    setContentSize({float(e.width), float(e.height)});
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    if (h == h_ && v == v_) return;
    h_ = h;
    v_ = v;
    dirty_ = true;
}

// This colour is rendered into the texture, so a change needs a new rendering; the node's own
// colour and opacity are applied at draw time and do not.
void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    dirty_ = true;
}

Texture* Label::getTexture() {
    if (dirty_) rebuild();
    return texture_.get();
}

void Label::rebuild() {
    // Cleared before the early return, so a label without font or text is not tried again each
    // frame.
    dirty_ = false;
    texture_ = nullptr;
    if (!font_ || text_.empty()) return;
    const float align = h_ == TextHAlign::Left ? 0.0f : h_ == TextHAlign::Center ? 0.5f : 1.0f;
    Image img = font_->render(text_, size_, align, textColor_);
    if (img.width > 0 && img.height > 0) texture_ = Texture::fromImage(std::move(img), "label:" + text_);
}

void Label::draw(DrawContext& ctx, const Affine& m, uint8_t opacity) {
    Texture* t = getTexture();
    if (!t || opacity == 0) return;
    const Color3B c = getColor();
    ctx.drawTexture(*t, Rect(0, 0, float(t->width()), float(t->height())), getContentSize(), m,
                    Color4B{c.r, c.g, c.b, opacity}, BlendFunc::premultiplied());
}

}  // namespace stage
