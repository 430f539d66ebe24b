// stage/render: TrueType text, rasterised by the build's font backend
// (render/FontFace.h).
//
// A font is a face file read through the file layer (so it works wherever
// the assets are), shared by every label that uses it. Text is UTF-8, lines
// break at '\n'; a line is as high as the face's ascender minus descender at
// the pixel size, and a text as wide as its widest line. Glyphs are rendered
// anti-aliased and kept in a small cache.
#pragma once

#include <memory>
#include <string>

#include "core/Math.h"
#include "render/Texture.h"

namespace stage {

class Font {
public:
    // Null, after one warning per path, when the file is missing or not a font.
    static std::shared_ptr<Font> load(const std::string& path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Extent { int width = 0, height = 0; };
    Extent measure(const std::string& utf8, float pixelSize);
    // Premultiplied image of the text in `color`; lines placed by `align`
    // (0 left, 0.5 centred, 1 right). Empty (0 x 0) for an empty text.
    Image render(const std::string& utf8, float pixelSize, float align, Color4B color);

    struct Impl;

private:
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
