// Font files, through the build's font backend: a face opens or is refused,
// and an opened face lays out and rasterises glyphs at any size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "render/FontFace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto face = stage::FontFace::open(std::vector<uint8_t>(data, data + size));
    if (!face) return 0;
    unsigned prev = 0;
    for (long size26 : {64L * 17, 64L * 1, 64L * 200}) {
        face->setSize(size26);
        (void)face->lineHeight();
        (void)face->ascender();
        for (uint32_t cp : {uint32_t('A'), uint32_t('g'), uint32_t(0xE9), uint32_t(0x20AC), uint32_t(0x10FFFF)}) {
            const stage::GlyphBitmap g = face->glyph(cp);
            if (g.coverage.size() != size_t(g.width) * size_t(g.rows)) fuzz::broken("coverage of the wrong size");
            if (prev && g.index) (void)face->kerning(prev, g.index);
            prev = g.index;
        }
    }
    return 0;
}
