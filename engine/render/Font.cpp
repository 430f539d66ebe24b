/*
 * Turns UTF-8 text into a coloured, premultiplied image, or just into the size that image would
 * have. Both measure and render set the pixel size first and then call layout, which decodes the
 * characters and gives each glyph a pen position; render goes on to combine the glyph bitmaps and
 * apply the colour. The current size is state shared by the glyph lookup and the line metrics, so
 * it has to be set before either is used. Loaded fonts are shared through a cache keyed by path.
 */
#include "render/Font.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "render/FontFace.h"
#include "render/PixelOps.h"
#include "storage/FileSystem.h"

namespace stage {
namespace {

// Sizes are kept in 1/64 pixels, as font rasterisers count them.
long toF26(float px) { return long(std::lround(std::clamp(px, 1.0f, 1000.0f) * 64)); }

// Needs i below the text's size, and moves it on by at least one byte, so layout's loop ends. A
// broken sequence yields U+FFFD and leaves i on the byte that broke it, which is then decoded
// afresh. For E2 82 AC the lead byte gives 2 and two extra bytes, and the shifts build 0x20AC.
uint32_t nextCodepoint(const std::string& s, size_t& i) {
    const auto b = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t c = b(i++);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (b(i) & 0xC0) != 0x80) return 0xFFFD;
        cp = cp << 6 | (b(i++) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

}  // namespace

struct Font::Impl {
    std::unique_ptr<FontFace> face;
    long sizeF26 = 0;

    using Glyph = GlyphBitmap;
    std::map<std::pair<long, uint32_t>, Glyph> glyphs;

    void setSize(long f26) {
        // The stored size starts at 0 while toF26 gives at least 64, so the first call does reach
        // the face.
        if (f26 == sizeF26) return;
        sizeF26 = f26;
        face->setSize(f26);
    }

    const Glyph& glyph(uint32_t cp) {
        auto key = std::make_pair(sizeF26, cp);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        if (glyphs.size() > 4096) glyphs.clear();
        return glyphs.emplace(key, face->glyph(cp)).first->second;
    }

    struct Placed { const Glyph* g; long x; };  // pen position, 1/64 px
    struct Line { std::vector<Placed> glyphs; long advance = 0; int inkRight = 0; };

    // Starts with one line and adds one per '\n', so "a\n" has two lines, the second empty. A tab
    // is set as a single space. Resetting prev at a break keeps kerning from reaching across
    // lines.
    std::vector<Line> layout(const std::string& text) {
        std::vector<Line> lines(1);
        unsigned prev = 0;
        for (size_t i = 0; i < text.size();) {
            const uint32_t cp = nextCodepoint(text, i);
            if (cp == '\n') {
                lines.emplace_back();
                prev = 0;
                continue;
            }
            if (cp == '\r') continue;
            const Glyph& g = glyph(cp == '\t' ? ' ' : cp);
            Line& line = lines.back();
            if (prev && g.index) line.advance += face->kerning(prev, g.index);
            line.glyphs.push_back({&g, line.advance});
            // Rounds the pen to the nearest pixel just as render does, so the measured width
            // covers the ink actually placed: a pen at 100/64 goes to pixel 2.
            line.inkRight = std::max(line.inkRight, int((line.advance + 32) >> 6) + g.left + g.width);
            line.advance += g.advance;
            prev = g.index;
        }
        return lines;
    }
    int lineHeight() const { return face->lineHeight(); }
    int ascender() const { return face->ascender(); }
    // Rounds the advance up to whole pixels, and takes the ink's edge instead where the last glyph
    // leans out past its advance.
    static int lineWidth(const Line& l) { return std::max(int((l.advance + 63) >> 6), l.inkRight); }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

// A failed load is not cached, so a later call tries the file again.
std::shared_ptr<Font> Font::load(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    auto impl = std::make_unique<Impl>();
    auto bytes = FileSystem::readFile(path);
    if (bytes && !bytes->empty() && bytes->size() <= (64u << 20)) impl->face = FontFace::open(std::move(*bytes));
    if (!impl->face) {
        logWarningOnce("font:" + path, "font \"%s\" not found or unreadable", path.c_str());
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font(std::move(impl)));
    cache.emplace(path, f);
    return f;
}

Font::Extent Font::measure(const std::string& text, float size) {
    if (text.empty()) return {};
    impl_->setSize(toF26(size));
    const auto lines = impl_->layout(text);
    Extent e;
    for (const auto& l : lines) e.width = std::max(e.width, Impl::lineWidth(l));
    e.height = impl_->lineHeight() * int(lines.size());
    return e;
}

Image Font::render(const std::string& text, float size, float align, Color4B color) {
    Image img;
    img.premultiplied = true;
    if (text.empty()) return img;
    impl_->setSize(toF26(size));
    const auto lines = impl_->layout(text);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, Impl::lineWidth(l));
    const int lh = impl_->lineHeight(), asc = impl_->ascender();
    const int height = lh * int(lines.size());
    if (width <= 0 || height <= 0) return img;
    // A broken face's metrics must not turn one label into gigabytes.
    if (int64_t(width) * int64_t(height) > Texture::kMaxPixels) {
        logWarningOnce("font-size:" + std::to_string(width) + "x" + std::to_string(height),
                       "text of %d x %d pixels not drawn", width, height);
        return img;
    }
    std::vector<uint8_t> cov(size_t(width) * size_t(height), 0);
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        // A 40-pixel line in a 100-pixel image starts at 0, 30 or 60 for an align of 0, 0.5 or 1.
        const int offset = int(std::lround((width - Impl::lineWidth(line)) * std::clamp(align, 0.0f, 1.0f)));
        const int baseline = int(li) * lh + asc;
        for (const auto& p : line.glyphs) {
            const auto& g = *p.g;
            const int gx = offset + int((p.x + 32) >> 6) + g.left, gy = baseline - g.top;
            for (int y = 0; y < g.rows; ++y) {
                const int ty = gy + y;
                if (ty < 0 || ty >= height) continue;
                for (int x = 0; x < g.width; ++x) {
                    const int tx = gx + x;
                    if (tx < 0 || tx >= width) continue;
                    uint8_t& c = cov[size_t(ty) * size_t(width) + size_t(tx)];
                    // Taking the larger coverage keeps overlapping neighbours from summing past
                    // 255 where their edges meet.
                    c = std::max(c, g.coverage[size_t(y) * size_t(g.width) + size_t(x)]);
                }
            }
        }
    }
    img.width = width;
    img.height = height;
    img.rgba.resize(cov.size() * 4);
    for (size_t i = 0; i < cov.size(); ++i) {
        // Coverage times opacity is the final alpha, and the colour is multiplied by that result:
        // coverage 128 at full opacity turns a red of 200 into 100.
        const uint32_t a = px::mul255(cov[i], color.a);
        img.rgba[i * 4 + 0] = uint8_t(px::mul255(color.r, a));
        img.rgba[i * 4 + 1] = uint8_t(px::mul255(color.g, a));
        img.rgba[i * 4 + 2] = uint8_t(px::mul255(color.b, a));
        img.rgba[i * 4 + 3] = uint8_t(a);
    }
    return img;
}

}  // namespace stage
