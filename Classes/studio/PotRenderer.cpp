/*
 * Draws the pot in software as a tilted solid of revolution. render() first cuts the profile into
 * thin slices with radius and normal, then fills one pixel column after another from those slices,
 * marks the outline, and finally copies the columns out as rows. surfaceAt() and pointOf() use the
 * same projection to go between picture points and paint coordinates, so they must change together
 * with render(). picture() fits a pot into an image of its own, while PotView::draw() renders into
 * a texture at canvas resolution and places it on whole pixels.
 */
#include "studio/PotRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/Canvas.h"
#include "runtime/Runtime.h"

namespace studio {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kLinePitch = 10.0f;  // points between throwing lines

// Red goes into the lowest byte and alpha is fixed at 255, so a packed colour is never 0. render()
// depends on that, because 0 in column_ means an empty pixel.
inline uint32_t pack(float r, float g, float b) {
    auto c = [](float v) { return uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
    return c(r) | c(g) << 8 | c(b) << 16 | 255u << 24;
}

struct Tables {
    float asin[1025];   // t = -1 .. 1
    float sine[1024];   // one turn
    Tables() {
        for (int i = 0; i <= 1024; ++i) asin[i] = std::asin(std::clamp(float(i) / 512.0f - 1.0f, -1.0f, 1.0f));
        for (int i = 0; i < 1024; ++i) sine[i] = std::sin(float(i) * kTwoPi / 1024.0f);
    }
    // The extra 0.5 rounds to the nearest entry: -1 gives index 0, 0 gives 512 and 1 gives 1024,
    // which is why the table has 1025 entries.
    float fastAsin(float t) const { return asin[int(std::clamp(t, -1.0f, 1.0f) * 512.0f + 512.5f)]; }
};
const Tables& tables() {
    static const Tables t;
    return t;
}

// Integer floor for the row range the pictures use.
inline int floorRow(float v) { return int(v + 4096.0f) - 4096; }

// Light from the upper left, in front; the shine's half vector.
const float kLx = -0.55f, kLy = 0.62f, kLz = 0.56f;
// The viewer is taken to look along z, so the half vector is the light plus (0, 0, 1), scaled to
// length 1.
const float kHn = 1.0f / std::sqrt(kLx * kLx + kLy * kLy + (kLz + 1) * (kLz + 1));
const float kHx = kLx * kHn, kHy = kLy * kHn, kHz = (kLz + 1) * kHn;

}  // namespace

PotExtent extentOf(const PotProfile& pot) {
    float lo = 0, hi = 0, wide = 0;
    for (int i = 0; i < PotProfile::kRings; ++i) {
        const float h = pot.ringHeight(i) * kTiltCos, r = pot.radius(i);
        lo = std::min(lo, h - r * kTiltSin);
        hi = std::max(hi, h + r * kTiltSin);
        wide = std::max(wide, r);
    }
    const float m = 4;  // the outline
    return {-wide - m, wide + m, lo - m, hi + m};
}

// Bounds every pot within PotProfile's limits, so a buffer of this size need not change while the
// clay does.
PotExtent largestExtent() {
    const float m = 4, r = PotProfile::kWheelRadius;
    return {-r - m, r + m, -r * kTiltSin - m, PotProfile::kMaxHeight * kTiltCos + r * kTiltSin + m};
}

// Undoes the projection for the near half of the outside only. When p misses the pot the result is
// false and u and v are left untouched.
bool surfaceAt(const PotProfile& pot, stage::Vec2 p, float angle, float& u, float& v) {
    const float H = pot.height();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    // Y = h cos - s sin with s = sqrt(r(h)^2 - X^2): settle h by damped steps.
    float h = std::clamp(p.y / kTiltCos, 0.0f, H);
    // Each pass moves h half way towards the height whose near side would project to p.y; the half
    // step damps swings where the radius changes fast.
    for (int i = 0; i < 24; ++i) {
        const float r = pot.radiusAt(h);
        const float s = std::sqrt(std::max(0.0f, r * r - p.x * p.x));
        const float next = std::clamp((p.y + s * kTiltSin) / kTiltCos, 0.0f, H);
        h = 0.5f * (h + next);
    }
    const float r = pot.radiusAt(h);
    if (std::fabs(p.x) >= r) return false;
    const float s = std::sqrt(r * r - p.x * p.x);
    // h is clamped to the pot, so a point above the rim or below the foot also ends at some
    // height; projecting it back and comparing turns such points away.
    if (std::fabs(h * kTiltCos - s * kTiltSin - p.y) > 1.5f) return false;
    const float phi = std::asin(std::clamp(p.x / r, -1.0f, 1.0f));
    // Wraps into one turn: the left edge, phi = -90 degrees, at angle 0 gives -0.25 and so u =
    // 0.75.
    const float turns = (phi + angle) / kTwoPi;
    u = turns - std::floor(turns);
    v = h / H;
    return true;
}

// The way back from surfaceAt(). facing reports only whether the point is on the half turned to
// the viewer, not whether other clay hides it, and may be null.
stage::Vec2 pointOf(const PotProfile& pot, float u, float v, float angle, bool* facing) {
    float phi = u * kTwoPi - angle;
    phi = std::remainder(phi, kTwoPi);
    const float h = std::clamp(v, 0.0f, 1.0f) * pot.height();
    const float r = pot.radiusAt(h);
    if (facing) *facing = std::cos(phi) > 0;
    return {r * std::sin(phi), h * kTiltCos - r * std::cos(phi) * kTiltSin};
}

// (ox, oy) is the pixel where the axis meets the wheel head, rows count downwards, and stride is
// in pixels, not bytes. slices_ and column_ are working storage filled anew by each call, so one
// renderer cannot run two calls at once.
void PotRenderer::render(const PotProfile& pot, const PotPaint* paint, const PotLook& look, float angle, float sx,
                         float sy, uint32_t* out, int w, int h, int stride, float ox, float oy) {
    if (w <= 0 || h <= 0) return;
    const Tables& T = tables();
    angle = angle - kTwoPi * std::floor(angle / kTwoPi);
    const float H = pot.height();
    // About one slice per pixel row of the projected height: 200.3 rows give 203 slices. At least
    // two are needed, as n - 1 is a divisor below.
    const int n = std::max(2, int(std::ceil(H * kTiltCos * sy)) + 2);
    slices_.resize(size_t(n));
    const float e = H / float(PotProfile::kRings - 1) * 0.5f;
    int widest = 0;
    for (int j = 0; j < n; ++j) {
        Slice& S = slices_[size_t(j)];
        S.h = H * float(j) / float(n - 1);
        S.r = pot.radiusAt(S.h);
        S.ri = S.r - pot.wallAt(S.h);
        const float slope = (pot.radiusAt(std::min(H, S.h + e)) - pot.radiusAt(std::max(0.0f, S.h - e))) / (2 * e);
        // Unit normal of the outer line, split into outward and upward parts: a slope of 0.75
        // gives nr = 0.8 and nu = -0.6, so clay widening upwards faces down.
        S.nr = 1.0f / std::sqrt(1 + slope * slope);
        S.nu = -slope * S.nr;
        S.yk = S.h * kTiltCos;
        S.v = std::clamp(int(S.h / H * float(PotPaint::kH - 1) + 0.5f), 0, PotPaint::kH - 1);
        // On equal radii the higher slice wins, so the far-half pass, which stops at this slice,
        // has less to walk.
        if (S.r >= slices_[size_t(widest)].r) widest = j;
    }
    float innerMost = 0;
    for (const Slice& S : slices_) innerMost = std::max(innerMost, S.ri);
    int floorSlice = 0;
    while (floorSlice < n - 1 && slices_[size_t(floorSlice)].h < PotProfile::kFloor) ++floorSlice;

    // Stored column by column, pixel (c, r) at c * h + r, so filling a column runs through
    // adjacent memory.
    column_.assign(size_t(w) * size_t(h), 0);
    const float cr = look.clay.r, cg = look.clay.g, cb = look.clay.b;
    const float shine = look.shine * 0.32f * 255.0f;
    const float lines = look.lines * 0.05f;
    const float uScale = float(PotPaint::kW) / kTwoPi;
    const float lineScale = 1024.0f / kLinePitch, lineTurn = 1024.0f / kTwoPi;
    const uint8_t* texels = paint && !paint->empty() ? paint->texels().data() : nullptr;

    // The colour of the outside at slice S, view angle phi.
    auto outside = [&](const Slice& S, float sinp, float cosp, float phi) {
        const float nx = S.nr * sinp, ny = S.nu, nz = S.nr * cosp;
        float light = 0.40f + 0.74f * std::max(0.0f, nx * kLx + ny * kLy + nz * kLz);
        const float turn = phi + angle;
        // The phase moves one cycle per kLinePitch of height and one per turn, so the lines form a
        // single spiral. Adding 65536, a multiple of 1024, keeps the index positive without
        // shifting the phase.
        if (lines > 0) light *= 1 + lines * T.sine[int(S.h * lineScale + turn * lineTurn + 65536.0f) & 1023];
        float r = cr, g = cg, b = cb;
        if (texels) {
            // Eight whole turns are added so that the cast rounds down for negative turns too:
            // -1.5 radians gives -122.2 + 4096, cast to 3973, and the mask leaves texel 389.
            const int u = int(turn * uScale + float(PotPaint::kW) * 8) & (PotPaint::kW - 1);
            const uint8_t* t = texels + (size_t(S.v) * PotPaint::kW + size_t(u)) * 4;
            if (t[3]) {
                const float a = t[3] * (1.0f / 255.0f);
                r += (t[0] - r) * a;
                g += (t[1] - g) * a;
                b += (t[2] - b) * a;
            }
        }
        // Four squarings make the 16th power, the last one also scaling by shine: 0.9 becomes
        // about 0.185, which at look.shine = 1 adds about 15 to each channel.
        float spec = std::max(0.0f, nx * kHx + ny * kHy + nz * kHz);
        spec *= spec;
        spec *= spec;
        spec *= spec;
        spec *= spec * shine;
        return pack(r * light + spec, g * light + spec, b * light + spec);
    };
    auto inside = [&](const Slice& S, float sinp, float cosp) {
        // The inner wall faces the axis; it gets less light than the outside.
        const float nx = -S.nr * sinp, ny = -S.nu, nz = -S.nr * cosp;
        const float light = 0.28f + 0.45f * std::max(0.0f, nx * kLx + ny * kLy + nz * kLz);
        return pack(cr * light, cg * light, cb * light);
    };
    // The ends may come in either order and both their rows are filled; lo is included in the clip
    // range, hi is not.
    auto span = [](uint32_t* col, float a, float b, uint32_t colour, int lo, int hi) {
        int r0 = floorRow(std::min(a, b)), r1 = floorRow(std::max(a, b));
        r0 = std::max(r0, lo);
        r1 = std::min(r1, hi - 1);
        for (int r = r0; r <= r1; ++r) col[r] = colour;
    };

    const Slice& top = slices_[size_t(n - 1)];
    const float topY = top.yk;
    const uint32_t floorColour = pack(cr * 0.30f, cg * 0.30f, cb * 0.30f);
    const uint32_t edgeColour = pack(90, 58, 34);
    const float rimLight = (0.40f + 0.74f * kLy) * 1.06f;
    const float wide = slices_[size_t(widest)].r;
    const int c0 = std::max(0, floorRow(ox - wide * sx) - 1), c1 = std::min(w, floorRow(ox + wide * sx) + 2);

    for (int c = c0; c < c1; ++c) {
        uint32_t* col = &column_[size_t(c) * size_t(h)];
        const float X = (float(c) + 0.5f - ox) / sx, ax = std::fabs(X), X2 = X * X;

        bool have = false;
        float prev = 0;

        // Through the opening: the floor, then the far inner wall.
        if (ax < top.ri) {
            const float si = std::sqrt(top.ri * top.ri - X2);
            const float rb = oy - (topY + si * kTiltSin) * sy, rf = oy - (topY - si * kTiltSin) * sy;
            // The inner wall is clipped to the rows of the opening, from its back edge rb to its
            // front edge rf.
            const int lo = std::max(0, floorRow(rb)), hi = std::min(h, floorRow(rf) + 1);
            span(col, rb, rf, floorColour, 0, h);
            have = false;
            // Only the wall's upper part shows through the opening.
            const float lowest = (topY - (si + innerMost) * kTiltSin) / kTiltCos;
            // A far inner point projects to at most h * kTiltCos + innerMost * kTiltSin, and below
            // the opening's front edge it is hidden. Slices under that height are skipped, with
            // one slice to spare for rounding.
            const int first = std::max(floorSlice, int(lowest / H * float(n - 1)) - 1);
            for (int j = first; j < n; ++j) {
                const Slice& S = slices_[size_t(j)];
                if (S.ri <= ax) {
                    // Breaks the join, so the next span does not bridge the rows where this column
                    // misses the wall.
                    have = false;
                    continue;
                }
                const float s = std::sqrt(S.ri * S.ri - X2), inv = 1.0f / S.ri;
                const float row = oy - (S.yk + s * kTiltSin) * sy;
                span(col, have ? prev : row, row, inside(S, X * inv, -s * inv), lo, hi);
                prev = row;
                have = true;
            }
        }

        // The near half of the outside, foot to rim. Where a steep part
        // spreads one slice over several rows, each row gets its own colour
        // from a slice made between the two, so paint edges stay clean.
        have = false;
        int prevJ = 0;
        float prevS = 0;
        // Two near points falling on the same row differ in height, and the higher one is closer
        // to the viewer. Going upwards therefore lets a bulge paint over what it hides.
        for (int j = 0; j < n; ++j) {
            const Slice& S = slices_[size_t(j)];
            if (S.r <= ax) {
                have = false;
                continue;
            }
            const float s = std::sqrt(S.r * S.r - X2), inv = 1.0f / S.r;
            const float row = oy - (S.yk - s * kTiltSin) * sy;
            const float sinp = X * inv;
            const uint32_t colour = outside(S, sinp, s * inv, T.fastAsin(sinp));
            if (have && std::fabs(row - prev) > 2.0f) {
                const Slice& P = slices_[size_t(prevJ)];
                const int r0 = std::max(0, floorRow(std::min(row, prev))), r1 = std::min(h - 1, floorRow(std::max(row, prev)));
                for (int rr = r0; rr <= r1; ++rr) {
                    // Takes the row's centre: between prev = 100 and row = 104, row 101 gives t =
                    // 1.5 / 4 = 0.375.
                    const float t = std::clamp((float(rr) + 0.5f - prev) / (row - prev), 0.0f, 1.0f);
                    // Only the fields outside() reads are blended; the copied yk and ri still
                    // belong to S. M.r stays above ax, as both slices reach past this column.
                    Slice M = S;
                    M.h = P.h + (S.h - P.h) * t;
                    M.r = P.r + (S.r - P.r) * t;
                    M.nr = P.nr + (S.nr - P.nr) * t;
                    M.nu = P.nu + (S.nu - P.nu) * t;
                    M.v = int(float(P.v) + float(S.v - P.v) * t + 0.5f);
                    const float ms = prevS + (s - prevS) * t, mi = 1.0f / M.r;
                    col[rr] = outside(M, X * mi, ms * mi, T.fastAsin(X * mi));
                }
            } else {
                span(col, have ? prev : row, row, colour, 0, h);
            }
            // The slice narrows past the column part way to the next one: the
            // near side rises to that point, the far side comes back down.
            if (j + 1 < n && slices_[size_t(j + 1)].r <= ax) {
                const Slice& U = slices_[size_t(j + 1)];
                // The share of the way at which the radius shrinks to ax: from 50 to 46 with ax =
                // 49 it is 0.25.
                const float t = (S.r - ax) / std::max(1e-4f, S.r - U.r);
                const float apex = oy - (S.yk + (U.yk - S.yk) * t) * sy;
                span(col, row, apex, colour, 0, h);
                span(col, apex, oy - (S.yk + s * kTiltSin) * sy, outside(S, sinp, -s * inv, kPi - T.fastAsin(sinp)), 0,
                     h);
            }
            prev = row;
            prevJ = j;
            prevS = s;
            have = true;
        }

        // The rim's top, with a dark line round the opening.
        if (ax < top.r) {
            const float so = std::sqrt(top.r * top.r - X2);
            uint32_t rim = pack(cr * rimLight, cg * rimLight, cb * rimLight);
            if (texels) {
                const int u = int((T.fastAsin(X / top.r) + angle) * uScale + float(PotPaint::kW) * 8) &
                              (PotPaint::kW - 1);
                const uint8_t* t = texels + (size_t(PotPaint::kH - 1) * PotPaint::kW + size_t(u)) * 4;
                if (t[3]) {
                    const float a = t[3] * (1.0f / 255.0f);
                    rim = pack((cr + (t[0] - cr) * a) * rimLight, (cg + (t[1] - cg) * a) * rimLight,
                               (cb + (t[2] - cb) * a) * rimLight);
                }
            }
            if (ax < top.ri) {
                const float si = std::sqrt(top.ri * top.ri - X2);
                const float fo = oy - (topY - so * kTiltSin) * sy, fi = oy - (topY - si * kTiltSin) * sy;
                const float bo = oy - (topY + so * kTiltSin) * sy, bi = oy - (topY + si * kTiltSin) * sy;
                // The front and back of the ring are filled separately so that the opening drawn
                // earlier stays visible between them; the dark lines then lie on the opening's
                // side of each edge.
                span(col, fo, fi, rim, 0, h);
                span(col, bo, bi, rim, 0, h);
                const float edge = std::max(0.8f, sy);
                span(col, fi - edge, fi, edgeColour, 0, h);
                span(col, bi, bi + edge * 0.8f, edgeColour, 0, h);
            } else {
                span(col, oy - (topY - so * kTiltSin) * sy, oy - (topY + so * kTiltSin) * sy, rim, 0, h);
            }
        }

        // The outside's far half, last and only where nothing nearer is: a
        // shoulder curving in shows it above the opening. Nearer slices
        // (higher ones) first.
        have = false;
        // Slices below the widest have less height and no more radius, so their far edge projects
        // lower and cannot show above it.
        for (int j = n - 1; j >= widest; --j) {
            const Slice& S = slices_[size_t(j)];
            if (S.r <= ax) {
                have = false;
                continue;
            }
            const float s = std::sqrt(S.r * S.r - X2);
            const float row = oy - (S.yk + s * kTiltSin) * sy;
            const float a = have ? prev : row;
            const int r0 = std::max(0, floorRow(std::min(a, row))), r1 = std::min(h - 1, floorRow(std::max(a, row)));
            uint32_t colour = 0;
            for (int r = r0; r <= r1; ++r) {
                if (col[r]) continue;
                // Shading is put off until an empty row turns up, and 0 can stand for "not shaded
                // yet" since pack() never returns it.
                if (!colour) {
                    const float sinp = X / S.r;
                    colour = outside(S, sinp, -s / S.r, kPi - T.fastAsin(sinp));
                }
                col[r] = colour;
            }
            prev = row;
            have = true;
        }
    }

    // The warm dark outline wherever the pot meets nothing, marked in place:
    // only whether a pixel is empty is read, and marking keeps it filled.
    const int k = std::max(1, int(std::lround(1.6f * std::min(sx, sy))));
    // The edge colour premultiplied by alpha 190, giving 67, 43 and 25.
    const uint32_t softEdge = (90u * 190 / 255) | (58u * 190 / 255) << 8 | (34u * 190 / 255) << 16 | 190u << 24;
    const size_t hh = size_t(h);
    for (int c = c0; c < c1; ++c) {
        uint32_t* col = &column_[size_t(c) * hh];
        const uint32_t* l1 = c >= 1 ? col - hh : nullptr;
        const uint32_t* r1 = c + 1 < w ? col + hh : nullptr;
        const uint32_t* lk = c >= k ? col - hh * size_t(k) : nullptr;
        const uint32_t* rk = c + k < w ? col + hh * size_t(k) : nullptr;
        for (int r = 0; r < h; ++r) {
            if (!col[r]) continue;
            // A filled pixel next to an empty one gets the soft edge, and one with an empty pixel
            // k steps away the full edge colour. The image border counts as empty, so a cropped
            // pot is outlined there too.
            if (r == 0 || r == h - 1 || !col[r - 1] || !col[r + 1] || !l1 || !l1[r] || !r1 || !r1[r]) {
                col[r] = softEdge;
            } else if (r < k || r >= h - k || !col[r - k] || !col[r + k] || !lk || !lk[r] || !rk || !rk[r]) {
                col[r] = edgeColour;
            }
        }
    }
    // Rows out, a band of columns at a time so the reads stay in cache.
    constexpr int kBand = 32;
    for (int x0 = 0; x0 < w; x0 += kBand) {
        const int x1 = std::min(w, x0 + kBand);
        for (int y = 0; y < h; ++y) {
            uint32_t* row = out + size_t(y) * size_t(stride);
            // Empty pixels are copied as 0 as well, so whatever an earlier picture left in this w
            // x h area is overwritten.
            for (int x = x0; x < x1; ++x) row[x] = column_[size_t(x) * hh + size_t(y)];
        }
    }
}

stage::Image PotRenderer::picture(const PotProfile& pot, const PotPaint* paint, const PotLook& look, float angle,
                                  int w, int h) {
    stage::Image img;
    img.width = std::max(1, w);
    img.height = std::max(1, h);
    img.premultiplied = true;
    img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 0);
    const PotExtent e = extentOf(pot);
    const float s = std::min(float(img.width) / (e.right - e.left), float(img.height) / (e.top - e.bottom));
    const float ox = float(img.width) / 2;
    // Centres the extent vertically. With scale 1, height 200 and an extent from -40 to 120, oy is
    // 200 - 20 - 40 = 140, which leaves 20 rows free above and below.
    const float oy = float(img.height) - (float(img.height) - (e.top - e.bottom) * s) / 2 + e.bottom * s;
    render(pot, paint, look, angle, s, s, reinterpret_cast<uint32_t*>(img.rgba.data()), img.width, img.height,
           img.width, ox, oy);
    return img;
}

// --- the node ----------------------------------------------------------------

stage::Ref<PotView> PotView::create() { return stage::createNode<PotView>(); }

void PotView::draw(stage::DrawContext& ctx, const stage::Affine& nodeToWorld, uint8_t displayedOpacity) {
    // Only a canvas has pixels; elsewhere (trees walked without drawing)
    // there is nothing to make.
    auto* canvas = dynamic_cast<stage::Canvas*>(&ctx);
    if (!canvas || canvas->width() <= 0 || canvas->height() <= 0) return;
    const stage::Size win = stage::Runtime::get().getWinSize();
    if (win.width <= 0 || win.height <= 0) return;
    const float csx = float(canvas->width()) / win.width, csy = float(canvas->height()) / win.height;
    // The scale is read from a and d alone and without sign, so the picture does not turn or
    // mirror with the node.
    const float sx = csx * std::fabs(nodeToWorld.a), sy = csy * std::fabs(nodeToWorld.d);
    if (!(sx > 0) || !(sy > 0)) return;

    const PotExtent most = largestExtent();
    // Sized for the largest pot, so a new texture is needed when the scale changes but not when
    // the clay does. The 4 spare pixels take up the rounding outwards below.
    const int tw = int(std::ceil((most.right - most.left) * sx)) + 4;
    const int th = int(std::ceil((most.top - most.bottom) * sy)) + 4;
    if (!texture_ || texture_->width() != tw || texture_->height() != th) {
        stage::Image img;
        img.width = tw;
        img.height = th;
        img.premultiplied = true;
        img.rgba.assign(size_t(tw) * size_t(th) * 4, 0);
        texture_ = stage::Texture::fromImage(std::move(img), "PotView");
    }

    // Lay the picture on whole pixels of the canvas, so it is copied as it is.
    const stage::Vec2 o = nodeToWorld.apply({0, 0});
    // World y counts up and canvas rows count down: y = 100 at 2 pixels per point on a 600-pixel
    // canvas is row 400.
    const float px = o.x * csx, py = float(canvas->height()) - o.y * csy;
    const PotExtent e = extentOf(profile);
    const int left = int(std::floor(px + e.left * sx)), right = int(std::ceil(px + e.right * sx));
    const int topRow = int(std::floor(py - e.top * sy)), bottomRow = int(std::ceil(py - e.bottom * sy));
    const int w = std::min(tw, right - left), h = std::min(th, bottomRow - topRow);
    if (w <= 0 || h <= 0) return;
    auto& pixels = texture_->mutablePixels();
    // The axis keeps its fraction of a pixel relative to the rounded corner. The stride is tw, as
    // the picture may fill only part of the texture.
    renderer_.render(profile, showPaint ? &paint : nullptr, look, angle, sx, sy,
                     reinterpret_cast<uint32_t*>(pixels.data()), w, h, tw, px - float(left), py - float(topRow));
    texture_->touch();
    // The picture's lower left corner, converted back from canvas pixels to points; with the size
    // divided by the same scales, one texel covers one canvas pixel.
    const stage::Affine m = stage::Affine::translation(float(left) / csx, (float(canvas->height()) - float(topRow + h)) / csy);
    ctx.drawTexture(*texture_, stage::Rect(0, 0, float(w), float(h)), stage::Size(float(w) / csx, float(h) / csy), m,
                    {255, 255, 255, displayedOpacity}, stage::BlendFunc::premultiplied());
}

}  // namespace studio
