// stage/render: one font face at one pixel size, under Font's layout.
//
// Two backends, chosen by the build (engine/CMakeLists.txt): FreeType, or
// stb_truetype where FreeType does not exist (the browser build). The
// second is meant for the fonts the game ships, not for files from outside.
// Sizes and advances are in 1/64 px.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace stage {

struct GlyphBitmap {
    std::vector<uint8_t> coverage;  // width x rows, top row first
    int width = 0, rows = 0;
    int left = 0, top = 0;  // from the pen on the baseline to the bitmap's top-left, y up
    long advance = 0;
    unsigned index = 0;     // 0: the face has no glyph for the character
};

class FontFace {
public:
    // Null when the bytes are not a scalable font.
    static std::unique_ptr<FontFace> open(std::vector<uint8_t> bytes);
    virtual ~FontFace() = default;

    virtual void setSize(long sizeF26) = 0;
    virtual GlyphBitmap glyph(uint32_t codepoint) = 0;
    // Between two glyph indices; 0 where the face has no kerning.
    virtual long kerning(unsigned left, unsigned right) = 0;
    // Whole pixels at the current size.
    virtual int lineHeight() const = 0;
    virtual int ascender() const = 0;
};

}  // namespace stage
