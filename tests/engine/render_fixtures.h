// Tiny pixel fixtures for the renderer's tests: images built from a list of
// premultiplied pixels, a canvas over a few pixels, and readable pixel values.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "render/Canvas.h"
#include "render/PixelOps.h"
#include "render/Texture.h"

namespace rt {

using stage::px::Pixel;

constexpr Pixel rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return stage::px::pack(r, g, b, a); }

inline std::string str(Pixel p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%u,%u,%u,%u)", p & 255, p >> 8 & 255, p >> 16 & 255, p >> 24);
    return buf;
}

// An image of premultiplied pixels, row by row from the top.
inline stage::Image image(int w, int h, std::initializer_list<Pixel> pixels) {
    stage::Image img;
    img.width = w;
    img.height = h;
    img.premultiplied = true;
    for (Pixel p : pixels)
        for (int c = 0; c < 4; ++c) img.rgba.push_back(uint8_t(p >> (8 * c)));
    img.rgba.resize(size_t(w) * size_t(h) * 4, 0);
    return img;
}
inline stage::Image filled(int w, int h, Pixel p) {
    stage::Image img = image(w, h, {});
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
        for (int c = 0; c < 4; ++c) img.rgba[i * 4 + size_t(c)] = uint8_t(p >> (8 * c));
    return img;
}
inline stage::Ref<stage::Texture> texture(int w, int h, std::initializer_list<Pixel> pixels) {
    return stage::Texture::fromImage(image(w, h, pixels), "fixture");
}
inline stage::Ref<stage::Texture> solid(int w, int h, Pixel p) {
    return stage::Texture::fromImage(filled(w, h, p), "solid");
}

inline Pixel at(const stage::Image& img, int x, int y) {
    const size_t i = (size_t(y) * size_t(img.width) + size_t(x)) * 4;
    return stage::px::pack(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2], img.rgba[i + 3]);
}
inline Pixel at(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return stage::px::pack(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}
// The pixels of a row, for whole-row comparisons with readable failures.
inline std::vector<std::string> row(const stage::Image& img, int y) {
    std::vector<std::string> out;
    for (int x = 0; x < img.width; ++x) out.push_back(str(at(img, x, y)));
    return out;
}
inline std::vector<std::string> strs(std::initializer_list<Pixel> ps) {
    std::vector<std::string> out;
    for (Pixel p : ps) out.push_back(str(p));
    return out;
}

// A canvas over a w x h image; one point is one pixel, y up.
struct Surface {
    stage::Image img;
    stage::Canvas canvas;
    Surface(int w, int h, Pixel fill) : img(filled(w, h, fill)) {
        canvas.reset(img.rgba.data(), w, h, stage::Canvas::flipY(float(h)));
    }
    Pixel at(int x, int y) const { return rt::at(img, x, y); }
    // Draws the whole texture with its lower-left corner at `m`'s origin.
    void draw(const stage::Texture& t, const stage::Affine& m, stage::Color4B c = {255, 255, 255, 255},
              stage::BlendFunc b = {}) {
        canvas.drawTexture(t, stage::Rect(0, 0, float(t.width()), float(t.height())), t.contentSize(), m, c, b);
    }
};

}  // namespace rt

#include "Headless.h"
#include "render/CpuRenderer.h"
#include "scene/AlertBox.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace rt {

// The headless platform with a small window, a design area of the same
// size (unless given) and the CPU renderer installed.
struct World {
    stage::headless::Platform platform;
    std::shared_ptr<stage::CpuRenderer> renderer = std::make_shared<stage::CpuRenderer>();
    stage::Ref<stage::Scene> scene;

    explicit World(stage::Size window = {4, 4}, stage::Size design = {}) {
        using namespace stage;
        auto view = View::create("test", window);
        view->setDesignResolutionSize(design.width > 0 ? design.width : window.width,
                                      design.height > 0 ? design.height : window.height);
        Runtime::get().setView(view);
        Runtime::get().setRenderer(renderer);
        AlertBox::dismiss();
        scene = Scene::create();
        Runtime::get().runWithScene(scene);
    }
    ~World() { stage::AlertBox::dismiss(); }
    const stage::Image& frame() {
        platform.frames(1);
        return renderer->framebuffer();
    }
    // A sprite of a solid colour, `w` x `h` points, lower-left corner at (x, y).
    static stage::Ref<stage::Sprite> block(float x, float y, int w, int h, Pixel p) {
        auto s = stage::Sprite::createWithTexture(solid(w, h, p));
        s->setAnchorPoint({0, 0});
        s->setPosition(x, y);
        return s;
    }
};

}  // namespace rt
