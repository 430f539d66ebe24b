/*
 * Keeps a pot's paint as an RGBA map that wraps round sideways and is cut off at top and bottom.
 * dab and band work out a coverage per texel and hand it to blend, the one place where strokes
 * meet old paint. To make a stroke undoable, remember has to be called before it. Changes to the
 * map raise generation_.
 */
#include "studio/PotPaint.h"

#include <algorithm>
#include <cmath>

namespace studio {
namespace {

// The remainder of a negative number is negative in C++, so the width is added and reduced again:
// -1 becomes kW - 1.
int wrapX(int x) { return ((x % PotPaint::kW) + PotPaint::kW) % PotPaint::kW; }

}  // namespace

void PotPaint::blend(int x, int y, stage::Color3B c, float a) {
    if (y < 0 || y >= kH || a <= 0) return;
    uint8_t* t = &texels_[(size_t(y) * kW + size_t(wrapX(x))) * 4];
    a = std::min(a, 1.0f);
    // Paint over paint covers it; paint over bare clay takes the new colour.
    const float old = t[3] / 255.0f;
    // Colours are stored unmultiplied, hence the division by the new alpha in mix. Half coverage
    // of 200 over solid 100 gives 150; over a bare texel it gives 200 at half alpha.
    const float out = a + old * (1 - a);
    auto mix = [&](uint8_t dst, uint8_t src) {
        return uint8_t(std::lround((src * a + dst * old * (1 - a)) / std::max(out, 1e-6f)));
    };
    t[0] = mix(t[0], c.r);
    t[1] = mix(t[1], c.g);
    t[2] = mix(t[2], c.b);
    t[3] = uint8_t(std::lround(out * 255));
}

void PotPaint::dab(float u, float v, float ru, float rv, stage::Color3B c) {
    if (!std::isfinite(u) || !std::isfinite(v) || !(ru > 0) || !(rv > 0)) return;
    // With at most half the width on either side, a wide brush cannot paint the same texel twice
    // round the back.
    ru = std::min(ru, float(kW) / 2);
    // u counts turns, and just its fraction matters: -0.25 lands at 0.75. v is not wrapped.
    const float cx = (u - std::floor(u)) * kW, cy = v * kH;
    const int x0 = int(std::floor(cx - ru)), x1 = int(std::ceil(cx + ru));
    const int y0 = std::max(0, int(std::floor(cy - rv))), y1 = std::min(kH - 1, int(std::ceil(cy + rv)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = (float(x) + 0.5f - cx) / ru, dy = (float(y) + 0.5f - cy) / rv;
            // d is 1 on the edge of the ellipse: up to 0.75 the colour is full, at 0.875 half,
            // from 1 on none.
            const float d = std::sqrt(dx * dx + dy * dy);
            // A crisp body with a soft rim, like a round brush.
            blend(x, y, c, std::clamp((1.0f - d) * 4.0f, 0.0f, 1.0f));
        }
    ++generation_;
}

void PotPaint::band(Band motif, float v, float half, stage::Color3B c) {
    if (!std::isfinite(v) || !(half > 0)) return;
    const float cy = std::clamp(v, 0.0f, 1.0f) * kH;
    const int repeats = 12;  // motifs round the pot
    // A whole number of motifs fits the width, so the pattern closes at the seam.
    const float period = float(kW) / repeats;
    const int y0 = std::max(0, int(cy - half - 2)), y1 = std::min(kH - 1, int(cy + half + 2));
    for (int y = y0; y <= y1; ++y)
        for (int x = 0; x < kW; ++x) {
            const float fx = std::fmod(float(x) + 0.5f, period) / period;  // 0..1 within a motif
            const float fy = (float(y) + 0.5f - cy) / half;                 // -1..1 across the band
            float a = 0;
            // Two thin edge lines hold every band together.
            const float edge = std::fabs(std::fabs(fy) - 0.92f) * half;
            a = std::max(a, std::clamp(1.6f - edge, 0.0f, 1.0f));
            switch (motif) {
                case Band::Zigzag: {
                    // Climbs from -0.62 at fx 0 to 0.62 at 0.5 and back, so neighbouring motifs
                    // join.
                    const float zig = (fx < 0.5f ? fx * 4 - 1 : 3 - fx * 4) * 0.62f;
                    a = std::max(a, std::clamp(2.2f - std::fabs(fy - zig) * half, 0.0f, 1.0f));
                    break;
                }
                case Band::Waves: {
                    const float wave = std::sin(fx * 6.2831853f) * 0.55f;
                    a = std::max(a, std::clamp(2.2f - std::fabs(fy - wave) * half, 0.0f, 1.0f));
                    break;
                }
                case Band::Dots: {
                    // Signed distances in texels, negative inside, so the dots are round on the
                    // map: `half` 20 gives radii of 10 and 5.
                    const float big = std::hypot((fx - 0.25f) * period, fy * half) - half * 0.5f;
                    const float small = std::hypot((fx - 0.75f) * period, fy * half) - half * 0.25f;
                    a = std::max(a, std::clamp(0.5f - std::min(big, small), 0.0f, 1.0f));
                    break;
                }
            }
            if (std::fabs(fy) > 1.05f) a = 0;
            blend(x, y, c, a);
        }
    ++generation_;
}

void PotPaint::remember() { undo_ = texels_; }

// One step only: the copy is spent here, and a second call returns false until remember runs
// again.
bool PotPaint::undo() {
    if (undo_.empty()) return false;
    texels_.swap(undo_);
    undo_.clear();
    ++generation_;
    return true;
}

void PotPaint::deepen() {
    for (size_t i = 0; i < texels_.size(); i += 4) {
        // Bare texels must stay at alpha 0; the 24 added below would turn them into paint.
        if (texels_[i + 3] == 0) continue;
        // Glazes come out of the kiln darker and more saturated.
        const float r = texels_[i], g = texels_[i + 1], b = texels_[i + 2];
        const float grey = (r + g + b) / 3;
        // Spreads the channels from their mean, then darkens: 200, 100, 60 has mean 120 and
        // becomes 180, 77, 36. Each call deepens again.
        auto deep = [&](float ch) { return uint8_t(std::clamp((grey + (ch - grey) * 1.25f) * 0.82f, 0.0f, 255.0f)); };
        texels_[i] = deep(r);
        texels_[i + 1] = deep(g);
        texels_[i + 2] = deep(b);
        texels_[i + 3] = uint8_t(std::min(255, texels_[i + 3] + 24));
    }
    // Dropped so that undo cannot bring back the colours from before the deepening.
    undo_.clear();
    ++generation_;
}

bool PotPaint::empty() const {
    for (size_t i = 3; i < texels_.size(); i += 4)
        if (texels_[i]) return false;
    return true;
}

bool PotPaint::assign(std::vector<uint8_t> texels) {
    // A wrong length leaves map, undo copy and generation_ untouched.
    if (texels.size() != size_t(kW) * kH * 4) return false;
    texels_ = std::move(texels);
    undo_.clear();
    ++generation_;
    return true;
}

}  // namespace studio
