// The renderer benchmark's scene, shared by the native benchmark
// (render_bench.cpp) and its browser build (platform/web/bench).
//
// What a level looks like: a full-screen 1024 x 768 background squeezed
// onto the 1024 x 758 window, 40 sprites of 64 to 320 px (plain, scaled,
// rotated, semi-transparent) and 500 particles of 16 to 32 px (tinted,
// rotated, half of them additive). The pictures are made here, so nothing
// is read from disk.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "Headless.h"
#include "render/CpuRenderer.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace render_bench {

using namespace stage;

// Builds one repeatable scene in memory and draws it through the engine's node tree. sceneDef()
// makes the pictures and the item list on its first call and hands out the same object afterwards,
// so whoever draws from it gets identical input. Items refer to pictures by index, and their order
// is both the drawing order and what inPart() uses to tell background, sprites and particles
// apart. Ours turns the chosen items into sprites once, in its constructor; frame() then just
// renders that finished tree, and pixels() gives the result.
inline constexpr int kW = 1024, kH = 758;

// --- the scene ------------------------------------------------------------------

struct Picture {
    Image img;  // premultiplied RGBA
};

struct Item {
    int picture;
    float x, y;  // centre, design points (y up)
    float scale;
    float rotation;  // degrees clockwise
    uint8_t opacity;
    Color3B tint;
    bool additive;
};

struct SceneDef {
    std::vector<Picture> pictures;  // 0: background, 1..9: sprites, 10: particle
    std::vector<Item> items;        // drawing order, the background first
};

// Advances the caller's state in place, wrapping modulo 2^32. The lowest 8 bits are dropped
// because the low bits of such a generator repeat after very short cycles.
inline uint32_t lcg(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
// Gives 0 to 1 with both ends possible, since 65535 / 65535 is exactly 1.
inline float unit(uint32_t& s) { return float(lcg(s) & 0xFFFF) / 65535.0f; }

inline Image makeImage(int w, int h, bool opaque, uint32_t seed) {
    Image img;
    img.width = w;
    img.height = h;
    img.premultiplied = true;
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    // Pixel indexes run from 0 to w - 1, so the middle of a 64 px picture is 31.5 and the blob
    // comes out symmetrical.
    const float cx = (w - 1) / 2.0f, cy = (h - 1) / 2.0f, r = std::min(w, h) / 2.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float a = 1;
            if (!opaque) {
                // A rounded blob with a soft edge, like most sprite art.
                const float d = std::hypot((x - cx) / (w / 2.0f), (y - cy) / (h / 2.0f)) * r;
                // Alpha falls from 1 to 0 over the outer two pixels: with r = 32, d = 30 gives 1,
                // d = 31 gives 0.5 and d = 32 gives 0.
                a = std::clamp((r - d) / 2.0f, 0.0f, 1.0f);
            }
            const uint8_t A = uint8_t(std::lround(a * 255));
            const uint8_t R = uint8_t((x * 255 / std::max(1, w - 1) + seed * 40) & 255);
            const uint8_t G = uint8_t((y * 255 / std::max(1, h - 1) + seed * 90) & 255);
            const uint8_t B = uint8_t(((x ^ y) * 3 + seed * 13) & 255);
            uint8_t* p = &img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            // Premultiplies with rounding: R = 200 and A = 128 store 100. A channel can't end up
            // above its alpha, as 255 stores exactly A.
            p[0] = uint8_t((R * A + 127) / 255);
            p[1] = uint8_t((G * A + 127) / 255);
            p[2] = uint8_t((B * A + 127) / 255);
            p[3] = A;
        }
    return img;
}

inline Image makeParticle(int n) {
    Image img;
    img.width = img.height = n;
    img.premultiplied = true;
    img.rgba.resize(size_t(n) * size_t(n) * 4);
    const float c = (n - 1) / 2.0f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float d = std::hypot(x - c, y - c) / (n / 2.0f);
            const float a = std::clamp(1 - d, 0.0f, 1.0f);
            // Squaring makes the glow fall off faster towards the rim: a = 0.5 stores 64, not 128.
            // The four equal bytes are premultiplied white, so the item's tint decides the colour.
            const uint8_t A = uint8_t(std::lround(a * a * 255));
            uint8_t* p = &img.rgba[(size_t(y) * size_t(n) + size_t(x)) * 4];
            p[0] = p[1] = p[2] = p[3] = A;
        }
    return img;
}

inline const SceneDef& sceneDef() {
    static SceneDef s = [] {
        SceneDef d;
        d.pictures.push_back({makeImage(1024, 768, true, 1)});
        for (int i = 0; i < 9; ++i) {
            const int n = 64 + 32 * i;  // 64 .. 320
            d.pictures.push_back({makeImage(n, n, false, uint32_t(i + 2))});
        }
        d.pictures.push_back({makeParticle(32)});
        d.items.push_back({0, 512, 379, 1, 0, 255, {255, 255, 255}, false});
        uint32_t seed = 12345;
        for (int i = 0; i < 40; ++i) {
            // 7 and 9 share no factor, so nine sprites in a row use nine different pictures: 1, 8,
            // 6, 4 and so on.
            Item it{1 + (i * 7) % 9, 0, 0, 1, 0, 255, {255, 255, 255}, false};
            // The sprite pictures have even sizes, so a whole-numbered centre puts the edges of an
            // unscaled, unrotated sprite on whole pixels.
            it.x = std::round(80 + unit(seed) * 860);
            it.y = std::round(80 + unit(seed) * 600);
            switch (i % 4) {
                case 0: break;                                                // plain, on whole pixels
                case 1: it.scale = 0.6f + unit(seed); break;                  // scaled
                case 2: it.rotation = 10 + unit(seed) * 340; break;           // rotated
                case 3: it.opacity = uint8_t(100 + lcg(seed) % 100); break;   // semi-transparent
            }
            d.items.push_back(it);
        }
        for (int i = 0; i < 500; ++i) {
            // Braced values are evaluated left to right, which fixes the order of the random
            // draws; as plain function arguments they could be drawn in another order. The scale
            // of 0.5 to 1 turns the 32 px picture into 16 to 32 px.
            Item it{10, 40 + unit(seed) * 944, 40 + unit(seed) * 678, (16 + unit(seed) * 16) / 32.0f,
                    unit(seed) * 360, uint8_t(60 + lcg(seed) % 196),
                    {uint8_t(128 + lcg(seed) % 128), uint8_t(64 + lcg(seed) % 192), uint8_t(lcg(seed) % 256)}, i % 2 == 0};
            d.items.push_back(it);
        }
        return d;
    }();
    return s;
}

// --- ours -------------------------------------------------------------------------

// Which items a frame draws: all, or one part of the scene (for the breakdown).
enum class Part { All, Background, Sprites, Particles };
// Relies on the order in sceneDef(): item 0, then 40 sprites, then the particles. A different
// sprite count there needs the same change here.
inline bool inPart(size_t index, Part p) {
    switch (p) {
        case Part::All: return true;
        case Part::Background: return index == 0;
        case Part::Sprites: return index >= 1 && index <= 40;
        case Part::Particles: return index > 40;
    }
    return true;
}

struct Ours {
    std::unique_ptr<headless::Platform> platform = std::make_unique<headless::Platform>();
    Ref<View> view;
    Ref<Scene> scene;
    CpuRenderer renderer;
    std::vector<Ref<Texture>> textures;

    explicit Ours(Part part = Part::All) {
        view = View::create("bench", Size(kW, kH));
        view->setDesignResolutionSize(kW, kH);
        Runtime::get().setView(view);
        scene = Scene::create();
        // Textures are made for the whole picture list even when one part is drawn, so that
        // Item::picture stays a valid index.
        for (const auto& p : sceneDef().pictures) textures.push_back(Texture::fromImage(p.img, "bench"));
        for (size_t i = 0; i < sceneDef().items.size(); ++i) {
            if (!inPart(i, part)) continue;
            const Item& it = sceneDef().items[i];
            auto s = Sprite::createWithTexture(textures[size_t(it.picture)]);
            s->setPosition(it.x, it.y);
            // The background item carries scale 1; its vertical squeeze of 758 / 768 is applied
            // here, so another drawer of the scene has to do the same.
            if (it.picture == 0) s->setScale(1, float(kH) / 768.0f);
            else s->setScale(it.scale);
            s->setRotation(it.rotation);
            s->setOpacity(it.opacity);
            s->setColor(it.tint);
            if (it.additive) s->setBlendFunc(BlendFunc::additive());
            scene->addChild(s.get());
        }
    }
    void frame() {
        FrameContent f;
        f.scenes.push_back(scene.get());
        renderer.renderFrame(f, *view);
    }
    const Image& pixels() const { return renderer.framebuffer(); }
};

}  // namespace render_bench
