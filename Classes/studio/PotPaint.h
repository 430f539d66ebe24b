// The paint on a pot: a surface map wrapped round it. u runs once round the
// pot (wrapping), v from the foot (0) to the rim (1). Texels are straight
// RGBA; alpha 0 is bare clay. Brushes dab soft round spots, bands stamp one
// of the decoration level's motifs right round the pot, and the last stroke
// or band can be taken back.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"

namespace studio {

class PotPaint {
public:
    static constexpr int kW = 512, kH = 256;
    enum class Band { Zigzag = 1, Waves = 2, Dots = 4 };

    PotPaint() : texels_(size_t(kW) * kH * 4, 0) {}

    // A soft spot centred on (u, v), `ru` x `rv` texels in radius.
    void dab(float u, float v, float ru, float rv, stage::Color3B c);
    // The motif right round the pot, centred at v, `halfHeight` texels high
    // on each side.
    void band(Band motif, float v, float halfHeight, stage::Color3B c);

    // Keeps the paint as it is, for undo() (at the start of each stroke or band).
    void remember();
    // Back to what remember() kept; false when there is nothing to undo.
    bool undo();
    bool canUndo() const { return !undo_.empty(); }

    // The kiln: colours deeper and richer, once.
    void deepen();

    bool empty() const;
    const uint8_t* texel(int x, int y) const { return &texels_[(size_t(y) * kW + size_t(x)) * 4]; }
    const std::vector<uint8_t>& texels() const { return texels_; }
    // For files; false when the size is not kW x kH.
    bool assign(std::vector<uint8_t> texels);
    // Changes count up, so a renderer knows when its copy is stale.
    uint64_t generation() const { return generation_; }

private:
    void blend(int x, int y, stage::Color3B c, float a);
    std::vector<uint8_t> texels_;
    std::vector<uint8_t> undo_;
    uint64_t generation_ = 1;
};

}  // namespace studio
