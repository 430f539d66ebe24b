// Font faces through stb_truetype, for builds without FreeType. The
// rasteriser trusts its input: only the fonts the game ships reach it.
#include "render/FontFace.h"

#include <cmath>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace stage {
namespace {

// Metrics rounded to whole pixels as a hinting rasteriser reports them.
long roundedF26(float px) { return long(std::lround(px)) * 64; }

class StbFace : public FontFace {
public:
    explicit StbFace(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    // Must succeed before any other method is used: info_ and the vertical metrics, kept in font
    // units, are filled here.
    bool init() {
        const int offset = stbtt_GetFontOffsetForIndex(bytes_.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&info_, bytes_.data(), offset)) return false;
        stbtt_GetFontVMetrics(&info_, &ascent_, &descent_, &gap_);
        return true;
    }

    // Pixels per font unit: for 1280 (20 pixels) and an em of 2048 units the scale is 20 / 2048,
    // about 0.0098.
    void setSize(long f26) override { scale_ = stbtt_ScaleForMappingEmToPixels(&info_, float(f26) / 64.0f); }

    GlyphBitmap glyph(uint32_t cp) override {
        GlyphBitmap g;
        g.index = unsigned(stbtt_FindGlyphIndex(&info_, int(cp)));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, int(g.index), &advance, &bearing);
        // The result is in 1/64 pixel but a whole number of pixels: 10.6 pixels become 11,
        // returned as 704.
        g.advance = roundedF26(float(advance) * scale_);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, int(g.index), scale_, scale_, &x0, &y0, &x1, &y1);
        // A blank glyph, such as a space, still returns its index and advance.
        if (x1 <= x0 || y1 <= y0) return g;
        g.width = x1 - x0;
        g.rows = y1 - y0;
        g.left = x0;
        // In stb's box y grows downwards from the baseline, so a glyph reaching 12 pixels above it
        // has y0 = -12 and top = 12.
        g.top = -y0;
        g.coverage.resize(size_t(g.width) * size_t(g.rows));
        // The stride equals the width, so the rows are packed without gaps.
        stbtt_MakeGlyphBitmap(&info_, g.coverage.data(), g.width, g.rows, g.width, scale_, scale_, int(g.index));
        return g;
    }

    long kerning(unsigned left, unsigned right) override {
        return roundedF26(float(stbtt_GetGlyphKernAdvance(&info_, int(left), int(right))) * scale_);
    }

    // descent_ is negative below the baseline and floor rounds it away from zero: 15.3 up and 4.2
    // down give 16 + 5 = 21 pixels.
    int lineHeight() const override { return ascender() - int(std::floor(float(descent_) * scale_)); }
    int ascender() const override { return int(std::ceil(float(ascent_) * scale_)); }

private:
    std::vector<uint8_t> bytes_;  // stb_truetype reads the face from here
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, gap_ = 0;
    float scale_ = 1;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::open(std::vector<uint8_t> bytes) {
    // The header of a TrueType file alone takes 12 bytes, and stb is told no length, so shorter
    // input must stop here.
    if (bytes.size() < 12) return nullptr;
    auto face = std::make_unique<StbFace>(std::move(bytes));
    if (!face->init()) return nullptr;
    return face;
}

}  // namespace stage
