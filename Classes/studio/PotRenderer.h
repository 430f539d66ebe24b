// Draws a pot from its profile and paint as a turned, lit solid, on the CPU:
// the outside lit from the upper left, the rim, the inner wall seen through
// the opening, and throwing lines that spiral round and turn with the wheel.
//
// The view looks down on the wheel a little: a point at height h, radius r
// and view angle phi (0 faces the viewer) shows at X = r sin(phi),
// Y = h cos(tilt) - r cos(phi) sin(tilt), in points from the wheel head's
// centre. The wheel's angle turns the paint: the surface angle under view
// angle phi is phi + angle.
//
// Columns are drawn one at a time, slice by slice from the foot up (higher
// slices are nearer the eye), into a column-major scratch buffer that is
// then turned into rows with the outline added.
#pragma once

#include <cstdint>
#include <vector>

#include "core/Math.h"
#include "scene/Node.h"
#include "render/Texture.h"
#include "studio/PotPaint.h"
#include "studio/PotProfile.h"

namespace studio {

constexpr float kTiltSin = 0.32f;
constexpr float kTiltCos = 0.947418f;  // sqrt(1 - kTiltSin^2)

struct PotLook {
    stage::Color3B clay{168, 104, 66};  // wet clay on the wheel
    float lines = 1;                    // throwing lines, 0 to 1
    float shine = 1;                    // wet shine, 0 to 1
};

// The pot's picture in points around the wheel head's centre.
struct PotExtent {
    float left, right, bottom, top;
};
PotExtent extentOf(const PotProfile& pot);
// The most any pot can take (textures are made this big once).
PotExtent largestExtent();

// Where a point of the picture (pot space, points) lies on the pot's
// outside: u round (wrapped to [0, 1)), v up (0 to 1). False when the point
// misses the outside (beside the pot, on the rim or in the opening).
bool surfaceAt(const PotProfile& pot, stage::Vec2 p, float angle, float& u, float& v);
// Where surface point (u, v) shows, and whether it faces the viewer.
stage::Vec2 pointOf(const PotProfile& pot, float u, float v, float angle, bool* facing = nullptr);

class PotRenderer {
public:
    // Draws into `out` (premultiplied RGBA8 as uint32, `stride` pixels a row,
    // the rectangle w x h at its start; what the pot does not cover becomes
    // transparent) with the wheel head's centre at pixel (ox, oy) from the
    // top left; sx, sy pixels per point.
    void render(const PotProfile& pot, const PotPaint* paint, const PotLook& look, float angle, float sx, float sy,
                uint32_t* out, int w, int h, int stride, float ox, float oy);

    // A picture of the pot fitting `w` x `h` pixels, the pot centred and
    // standing on the lower part, transparent around it.
    stage::Image picture(const PotProfile& pot, const PotPaint* paint, const PotLook& look, float angle, int w, int h);

private:
    struct Slice {
        float h, r, ri, nr, nu, yk;  // height, radii, normal (radial, up), v texel row
        int v;
    };
    std::vector<Slice> slices_;
    std::vector<uint32_t> column_;  // column-major scratch
};

// A node that draws its pot each frame at the window's own pixel scale.
// Its position is the wheel head's centre.
class PotView : public stage::Node {
public:
    static stage::Ref<PotView> create();
    const char* className() const override { return "PotView"; }
    void draw(stage::DrawContext& ctx, const stage::Affine& nodeToWorld, uint8_t displayedOpacity) override;

    PotProfile profile = PotProfile::lump();
    PotPaint paint;
    PotLook look;
    float angle = 0;  // radians
    bool showPaint = true;

private:
    PotRenderer renderer_;
    stage::Ref<stage::Texture> texture_;
    float texSx_ = 0, texSy_ = 0;
};

}  // namespace studio
