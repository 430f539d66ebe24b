/*
 * Records how far each texture is stretched when drawn, using a drawing context that paints
 * nothing. After startDrawLog, each measureDrawnSizes call visits the running scene and raises the
 * maxima in one shared Measure, which writeDrawLog turns into text. Without startDrawLog the
 * visits are skipped.
 */
#include "DrawLog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "render/DrawContext.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "storage/FileSystem.h"

namespace pottery {
namespace {

struct Drawn {
    int w = 0, h = 0;
    double sx = 0, sy = 0;
};

class Measure : public stage::DrawContext {
public:
    std::map<std::string, Drawn> drawn;
    bool active = false;

    void drawTexture(const stage::Texture& tex, const stage::Rect& src, const stage::Size& quad, const stage::Affine& m,
                     stage::Color4B color, stage::BlendFunc) override {
        // A fully transparent draw shows nothing, unless it marks a stencil;
        // nor does one scaled to nothing (a popup waiting to grow).
        if ((color.a == 0 && stencil_ == 0) || !(src.size.width > 0) || !(src.size.height > 0)) return;
        // The length of the matrix's x column is the scale across, whatever the rotation or
        // mirroring. A 100-pixel source on a quad 200 wide, scaled by 0.5, gives 1 design point
        // per pixel.
        const double sx = std::hypot(double(m.a), double(m.b)) * quad.width / src.size.width;
        const double sy = std::hypot(double(m.c), double(m.d)) * quad.height / src.size.height;
        if (!(sx > 0) || !(sy > 0)) return;
        Drawn& d = drawn[tex.name()];
        d.w = tex.width(), d.h = tex.height();
        // Each axis keeps its own maximum, so the two may come from different draws.
        d.sx = std::max(d.sx, sx);
        d.sy = std::max(d.sy, sy);
    }
    void fillRect(const stage::Size&, const stage::Affine&, stage::Color4B, stage::BlendFunc) override {}
    // Counts the stencils being marked; until beginClippedContent, fully transparent draws are
    // measured too.
    void beginStencil(float, bool) override { ++stencil_; }
    void beginClippedContent() override { stencil_ = std::max(0, stencil_ - 1); }

private:
    int stencil_ = 0;
};

Measure& measure() {
    static Measure m;
    return m;
}

}  // namespace

void startDrawLog() { measure().active = true; }

void measureDrawnSizes() {
    Measure& m = measure();
    if (!m.active) return;
    // Starting from identity keeps the scales in design points, independent of the window's size.
    if (stage::Scene* s = stage::Runtime::get().getRunningScene()) s->visit(m, stage::Affine::identity(), 255);
}

bool writeDrawLog(const std::string& path, const std::string& assetDir) {
    std::string dir = assetDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string text = "# picture\twidth\theight\tmost design points per pixel across\tand up (one run's record)\n";
    for (const auto& [name, d] : measure().drawn) {
        // Skips unnamed textures, for which the path would be the folder itself, and absolute
        // paths.
        if (name.empty() || name[0] == '/' || !stage::FileSystem::exists(dir + name)) continue;
        char line[64];
        std::snprintf(line, sizeof line, "\t%d\t%d\t%.4f\t%.4f\n", d.w, d.h, d.sx, d.sy);
        text += name + line;
    }
    return stage::FileSystem::writeFileAtomic(path, text);
}

}  // namespace pottery
