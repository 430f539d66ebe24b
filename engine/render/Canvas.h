// stage/render: a DrawContext that draws into premultiplied RGBA8 pixels.
//
// Used for the window's framebuffer and for render targets. A pixel is
// drawn when its centre lies inside the quad. Sprites at scale 1 on whole
// pixels are copied exactly; scaled, rotated or fractionally placed ones are
// sampled bilinearly with the texture's edges clamped. Blending follows the
// graphics-library factors (see PixelOps.h for the exact rounding).
//
// Clipping keeps a stack of 8-bit masks the size of the canvas; draws under
// a clip are limited to the mask's bounding box and blended in its runs.
// Nothing is allocated per draw: scratch rows and masks are reused (a
// texture drawn rotated keeps a padded copy of itself, see Texture).
//
// Fast paths: exact copies and opaque stores, rows of a background that is
// only stretched vertically blended straight into place, unclamped sampling
// of whole textures through their padded copy, and a frame clear that an
// opaque full-canvas first draw makes unnecessary (clearLater; an opaque
// fill of the whole canvas is itself such a clear, left for later).
//
// A large scaled draw (a background stretched onto a bigger window) keeps
// the rows it sampled: the same texture, generation, placement, size and
// tint give the same samples, so a later frame that repeats the draw
// unchanged blends the kept rows instead of sampling again. Rows not drawn
// in the last frame are dropped, within a bounded number of bytes; their
// buffers serve the next draws for a while.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "render/DrawContext.h"
#include "render/PixelOps.h"
#include "render/Texture.h"

namespace stage {

class Canvas : public DrawContext {
public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Draws into `pixels` (width * height * 4 bytes, top row first);
    // `designToPixel` maps design points (y up) onto pixels (y down).
    void reset(uint8_t* pixels, int width, int height, const Affine& designToPixel);
    // The usual mapping of a w x h point area onto a w x h pixel image.
    static Affine flipY(float height) { return {1, 0, 0, -1, 0, height}; }
    // Whether rotated draws leave out the pixels that only see transparent
    // texels (Texture::support); returns the previous setting. Tests draw
    // both ways: the pixels must not differ.
    static bool setSkipTransparent(bool on);

    // Fills everything (through the colour-write mask) and forgets any clip.
    void clear(Color4B premultiplied);
    // The same, left for the first draw: skipped for the whole rows that
    // draws store opaque pixels into first (a full-screen background, a
    // band along the top or the bottom).
    void clearLater(Color4B premultiplied);
    // Carries out a clear left for later, if any.
    void settle();
    void setColorMask(bool r, bool g, bool b, bool a);

    void drawTexture(const Texture& tex, const Rect& src, const Size& quad, const Affine& m, Color4B color,
                     BlendFunc blend) override;
    void fillRect(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) override;
    void beginStencil(float alphaThreshold, bool inverted) override;
    void beginClippedContent() override;
    void endClip() override;

    int width() const { return w_; }
    int height() const { return h_; }
    size_t clipDepth() const { return clips_.size(); }

private:
    struct Clip;
    struct IRect { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; bool empty() const { return x0 >= x1 || y0 >= y1; } };
    // Where the current draw may touch, and the mask to honour (null: none).
    IRect drawBounds() const;
    const uint8_t* activeMask() const;
    // Whether fillRect would store this opaque colour into every pixel.
    bool fillsCanvas(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) const;
    Clip* buildingClip() const;
    // Hands a finished span of source pixels to the blender or the stencil.
    void emit(int y, int x0, int n, const px::Pixel* src, const px::BlendOp& op, px::Pixel mod, bool modulated);

    // Kept rows are written whole before they are read: no zeroing.
    template <class T>
    struct Uninitialised : std::allocator<T> {
        template <class U>
        struct rebind { using other = Uninitialised<U>; };
        Uninitialised() = default;
        template <class U>
        Uninitialised(const Uninitialised<U>&) {}
        template <class U>
        void construct(U* p) { ::new (static_cast<void*>(p)) U; }
        template <class U, class... A>
        void construct(U* p, A&&... a) { ::new (static_cast<void*>(p)) U(std::forward<A>(a)...); }
    };
    using Rows = std::vector<uint32_t, Uninitialised<uint32_t>>;
    struct Spare {
        Rows rows;
        uint64_t since = 0;
    };
    struct SampledRows;
    // The kept rows of this draw: ready ones to blend (`replay`), or a
    // buffer to fill while sampling (`fill`); neither when there is no room.
    void keptRows(const SampledRows& key, const uint32_t*& replay, uint32_t*& fill);

    bool clearPending_ = false;
    int clearY0_ = 0, clearY1_ = 0;  // the rows a clear left for later still covers
    std::vector<std::unique_ptr<SampledRows>> sampled_;
    uint64_t frame_ = 0;
    size_t sampledBytes_ = 0;
    std::vector<Spare> spareRows_;
    size_t spareBytes_ = 0, freshBytes_ = 0;
    unsigned drawIndex_ = 0;
    px::Pixel clearColour_ = 0;
    px::Pixel* px_ = nullptr;
    int w_ = 0, h_ = 0;
    Affine d_;
    uint32_t writeMask_ = 0xFFFFFFFFu;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<std::unique_ptr<Clip>> spare_;
};

}  // namespace stage
