// stage/render: the one drawing interface that nodes draw through.
//
// Transforms map a node's own space (points) to design points; the context
// maps design points to its pixels. Colours are straight 8-bit: the tint in
// rgb, the displayed opacity in a.
#pragma once

#include <cstdint>

#include "core/Math.h"

namespace stage {

class Texture;

// Graphics-library blend factor constants.
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
    uint32_t src = blend::ONE;
    uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc premultiplied() { return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA}; }
    static constexpr BlendFunc additive() { return {blend::SRC_ALPHA, blend::ONE}; }
};

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // Draws the pixel rectangle `src` of `tex` as the quad (0,0)-(quad) of the
    // node's space mapped by `m`; `src` is in texture pixels, top row first.
    virtual void drawTexture(const Texture& tex, const Rect& src, const Size& quad, const Affine& m,
                             Color4B color, BlendFunc blend) = 0;
    // Fills the quad (0,0)-(quad) mapped by `m` with a straight colour.
    virtual void fillRect(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) = 0;

    // Clipping. Draws between beginStencil() and beginClippedContent() leave
    // no colour: they mark the stencil wherever their alpha is above the
    // threshold (a threshold of 1 or more: wherever they cover at all).
    // Draws after it, until endClip(), show only where the stencil is marked
    // (or, inverted, where it is not). Clips nest.
    virtual void beginStencil(float alphaThreshold, bool inverted) { (void)alphaThreshold; (void)inverted; }
    virtual void beginClippedContent() {}
    virtual void endClip() {}
};

// Draws nothing; used where a tree must be walked without pixels.
class NullDrawContext : public DrawContext {
public:
    void drawTexture(const Texture&, const Rect&, const Size&, const Affine&, Color4B, BlendFunc) override {}
    void fillRect(const Size&, const Affine&, Color4B, BlendFunc) override {}
};

}  // namespace stage
