// stage/scene: text from a TrueType font.
//
// A label renders its text with a font file at a size (or a system font
// name, mapped to a bundled file: "system-fonts/<name>.ttf" in the asset
// folder). Its content size is the size of the rendered text, updated when
// the text changes. The text is drawn in the text colour (white by
// default), which the node's colour then tints. A font that cannot be read
// gives a label of size zero that draws nothing (and one warning).
#pragma once

#include <memory>
#include <string>

#include "render/DrawContext.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

class Font;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

class Label : public Node {
public:
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile, float size);
    static Ref<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float size);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextHAlign h, TextVAlign v = TextVAlign::Top);
    void setTextColor(Color4B c);
    Color4B getTextColor() const { return textColor_; }
    TextHAlign getHorizontalAlignment() const { return h_; }
    TextVAlign getVerticalAlignment() const { return v_; }
    // Whether the font could be read.
    bool hasFont() const { return font_ != nullptr; }
    float getFontSize() const { return size_; }
    const std::string& getFontPath() const { return fontPath_; }

    const char* className() const override { return "Label"; }
    void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity) override;
    // The rendered text (null when there is no font or no text).
    Texture* getTexture();

private:
    void rebuild();
    std::string text_, fontPath_;
    float size_ = 12;
    TextHAlign h_ = TextHAlign::Left;
    TextVAlign v_ = TextVAlign::Top;
    Color4B textColor_{255, 255, 255, 255};
    Ref<Texture> texture_;
    std::shared_ptr<Font> font_;
    bool dirty_ = true;
};

}  // namespace stage
