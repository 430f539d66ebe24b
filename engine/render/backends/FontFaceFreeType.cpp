// Font faces through FreeType.
#include "render/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>

namespace stage {
namespace {

// FreeType starts on first use and then serves every face. A failed start is remembered as null,
// which makes each open() return nullptr.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

class FreeTypeFace : public FontFace {
public:
    // Takes ownership of `face`. Moving the vector keeps its heap buffer, so the pointer FreeType
    // received in open() stays valid.
    FreeTypeFace(std::vector<uint8_t> bytes, FT_Face face) : bytes_(std::move(bytes)), face_(face) {}
    // This body runs before bytes_ is destroyed, so FreeType lets go of the face while its memory
    // still exists.
    ~FreeTypeFace() override { FT_Done_Face(face_); }

    // `f26` is in 1/64 pixel: at 72 dpi a point equals a pixel, so 1280 asks for 20 pixels. The
    // zero width means "same as the height".
    void setSize(long f26) override {
        sizeF26_ = f26;
        FT_Set_Char_Size(face_, 0, f26, 72, 72);
    }

    GlyphBitmap glyph(uint32_t cp) override {
        GlyphBitmap g;
        g.index = FT_Get_Char_Index(face_, cp);
        if (FT_Load_Glyph(face_, g.index, FT_LOAD_DEFAULT) != 0) return g;
        // A glyph many times the size asked for is a broken font, and its
        // bitmap could take gigabytes: it draws as nothing.
        if (face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
            // The control box encloses the outline's control points, so it is never smaller than
            // the outline itself, and it needs no curve solving.
            FT_BBox box;
            FT_Outline_Get_CBox(&face_->glyph->outline, &box);
            // In 1/64 pixel as well: at 20 pixels the limit is 8 * 1280 + 4096 = 14336, or 224
            // pixels.
            const long limit = 8 * sizeF26_ + 64 * 64;
            if (box.xMax - box.xMin > limit || box.yMax - box.yMin > limit) return g;
        }
        if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // An advance as absurd as the glyph above would make lines miles long.
        g.advance = std::labs(slot->advance.x) > 8 * sizeF26_ + 64 * 64 ? 0 : slot->advance.x;
        // A glyph with nothing to draw, such as a space, keeps its advance and leaves with an
        // empty bitmap.
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
            g.width = int(bm.width);
            g.rows = int(bm.rows);
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.coverage.resize(size_t(g.width) * size_t(g.rows));
            // FreeType may pad its rows, so they lie `pitch` bytes apart there but `width` bytes
            // apart in coverage.
            const int pitch = bm.pitch < 0 ? -bm.pitch : bm.pitch;
            for (int y = 0; y < g.rows; ++y)
                std::copy_n(bm.buffer + size_t(y) * size_t(pitch), size_t(g.width), g.coverage.begin() + long(y) * g.width);
        }
        return g;
    }

    // Takes glyph indices, as glyph() returns them in `index`, not code points.
    long kerning(unsigned left, unsigned right) override {
        if (!FT_HAS_KERNING(face_)) return 0;
        FT_Vector k;
        return FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &k) == 0 ? long(k.x) : 0;
    }

    int lineHeight() const override {
        const FT_Size_Metrics& m = face_->size->metrics;
        // Adding 63 before the shift rounds up: 1217/64 becomes 20 pixels. The descender is
        // negative below the baseline, so subtracting it adds its depth.
        return int((m.ascender - m.descender + 63) >> 6);
    }
    int ascender() const override { return int((face_->size->metrics.ascender + 63) >> 6); }

private:
    std::vector<uint8_t> bytes_;  // FreeType reads the face from here
    FT_Face face_;
    long sizeF26_ = 0;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::open(std::vector<uint8_t> bytes) {
    if (bytes.empty() || !library()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library(), bytes.data(), FT_Long(bytes.size()), 0, &face) != 0) return nullptr;
    // Fonts with only fixed-size bitmaps are refused. No FreeTypeFace owns the face yet, so it
    // must be released here.
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(std::move(bytes), face);
}

}  // namespace stage
