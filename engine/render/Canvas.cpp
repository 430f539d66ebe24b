#include "render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/FusedOps.h"

namespace stage {
namespace {

using px::Pixel;

// Affine maps in double precision: coverage decisions sit on pixel centres,
// and float error there shows up as a missing or extra column.
struct Map {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Map() = default;
    Map(double a_, double b_, double c_, double d_, double tx_, double ty_) : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}
    explicit Map(const Affine& m) : a(m.a), b(m.b), c(m.c), d(m.d), tx(m.tx), ty(m.ty) {}
    Map operator*(const Map& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    bool invert(Map& out) const {
        const double det = a * d - b * c;
        if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
        const double id = 1.0 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return std::isfinite(out.tx) && std::isfinite(out.ty);
    }
    double x(double px, double py) const { return a * px + c * py + tx; }
    double y(double px, double py) const { return b * px + d * py + ty; }
};

// Rounding by integer conversion: the library's ceil and floor are calls
// without SSE4.1, and spans need several per row. Values are clamped first.
__attribute__((always_inline)) inline int ceilInt(double v) {
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i + (double(i) < v);
}
__attribute__((always_inline)) inline int floorInt(double v) {
    v = std::clamp(v, -1e9, 1e9);
    const int i = int(v);
    return i - (double(i) > v);
}

// Integer x range [from, to) where lo <= base + k * (x + 0.5) < hi, narrowing
// what is given. `inv` is 1 / k (rows reuse it; a division per row shows).
inline void solveSpan(double base, double k, double inv, double lo, double hi, int& from, int& to) {
    if (k == 0) {
        if (!(base >= lo && base < hi)) to = from;
        return;
    }
    int f, t;
    if (k > 0) {
        f = ceilInt((lo - base) * inv - 0.5);
        t = ceilInt((hi - base) * inv - 0.5);
    } else {
        f = floorInt((hi - base) * inv - 0.5) + 1;
        t = floorInt((lo - base) * inv - 0.5) + 1;
    }
    if (f > from) from = f;
    if (t < to) to = t;
}
double reciprocal(double k) { return k == 0 ? 0 : 1 / k; }

// The pixels of row y whose centres satisfy lo <= t + c * (y + 0.5) + k * (x + 0.5) < hi:
// both ends are linear in y, so each row costs a multiply-add and a rounding per end.
struct RowBounds {
    int mode;  // 0: k > 0, 1: k < 0, 2: k == 0
    double fa = 0, fb = 0, ta = 0, tb = 0;  // from ~ fa + fb * y, to ~ ta + tb * y
    double base = 0, step = 0, lo = 0, hi = 0;
    RowBounds(double t, double c, double k, double lo_, double hi_) : lo(lo_), hi(hi_) {
        base = t + c * 0.5;
        step = c;
        if (k == 0) {
            mode = 2;
            return;
        }
        mode = k > 0 ? 0 : 1;
        const double ik = 1 / k;
        const double first = k > 0 ? lo : hi, last = k > 0 ? hi : lo;
        fa = (first - base) * ik - 0.5;
        ta = (last - base) * ik - 0.5;
        fb = tb = -c * ik;
    }
    __attribute__((always_inline)) void narrow(int y, int& from, int& to) const {
        int f, t;
        if (mode == 0) {
            f = ceilInt(fa + fb * y);
            t = ceilInt(ta + tb * y);
        } else if (mode == 1) {
            f = floorInt(fa + fb * y) + 1;
            t = floorInt(ta + tb * y) + 1;
        } else {
            const double v = base + step * y;
            if (!(v >= lo && v < hi)) to = from;
            return;
        }
        if (f > from) from = f;
        if (t < to) to = t;
    }
};

bool skipTransparent = true;

// 16.16 fixed point, rounded to nearest; callers keep |v| well below 32768.
inline int32_t toFixed(double v) { return int32_t(floorInt(v * 65536.0 + 0.5)); }

// Reused between draws (the engine draws on one thread).
struct Scratch {
    std::vector<Pixel> row, mod, vrow;
    std::vector<int32_t> x0;
    std::vector<uint64_t> fx;  // a column's weight, once per channel
    void fit(int n) {
        if (int(row.size()) < n) {
            row.resize(size_t(n));
            mod.resize(size_t(n));
            x0.resize(size_t(n));
            fx.resize(size_t(n));
        }
    }
};
Scratch& scratch() {
    static Scratch s;
    return s;
}

Pixel premultipliedTint(Color4B c) {
    return px::pack(px::mul255(c.r, c.a), px::mul255(c.g, c.a), px::mul255(c.b, c.a), c.a);
}

bool nearInt(double v, double eps) { return std::fabs(v - std::round(v)) < eps; }

}  // namespace

struct Canvas::Clip {
    std::vector<uint8_t> mask;  // all zero while spare
    IRect box;                   // marked area once content is being drawn
    IRect marks;                 // area touched while the stencil was drawn
    float threshold = 1;
    bool inverted = false;
    bool building = true;
};

// A large scaled draw's key and its sampled rows, blended again while it repeats.
struct Canvas::SampledRows {
    Ref<Texture> texture;  // held, so that its address is not taken by another
    uint64_t generation = 0;
    int rx = 0, ry = 0, rw = 0, rh = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    double ia = 0, itx = 0, id = 0, ity = 0;
    Pixel mod = 0;
    Canvas::Rows rows;
    bool filled = false, replayed = false;
    uint64_t lastFrame = 0;
    unsigned order = 0;  // its place among the frame's large scaled draws

    bool same(const SampledRows& o) const {
        return texture == o.texture && generation == o.generation && rx == o.rx && ry == o.ry && rw == o.rw &&
               rh == o.rh && x0 == o.x0 && x1 == o.x1 && y0 == o.y0 && y1 == o.y1 && ia == o.ia && itx == o.itx &&
               id == o.id && ity == o.ity && mod == o.mod;
    }
};

namespace {
// Draws smaller than this sample quickly enough as they are.
constexpr size_t kKeepMinPixels = 128 * 1024;
// Room for a few full-window backgrounds at 1920 x 1080 (spare buffers included).
constexpr size_t kKeepMaxBytes = 48u << 20;
// Frames a let-go buffer waits for a draw to keep (a fade's length and more).
constexpr uint64_t kSpareFrames = 90;
// Fresh memory for kept rows in one frame (a 1920 x 1080 window).
constexpr size_t kFreshBytesPerFrame = size_t(1920) * 1080 * 4;
}  // namespace

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::keptRows(const SampledRows& key, const Pixel*& replay, Pixel*& fill) {
    replay = nullptr;
    fill = nullptr;
    SampledRows* found = nullptr;
    for (auto& e : sampled_)
        if (e->same(key)) {
            found = e.get();
            break;
        }
    if (found && found->filled) {
        found->lastFrame = frame_;
        found->order = drawIndex_++;
        found->replayed = true;
        replay = found->rows.data();
        return;
    }
    const size_t count = size_t(key.x1 - key.x0) * size_t(key.y1 - key.y0);
    const auto bestSpare = [&] {
        auto best = spareRows_.end();
        for (auto it = spareRows_.begin(); it != spareRows_.end(); ++it)
            if (it->rows.capacity() >= count && (best == spareRows_.end() || it->rows.capacity() < best->rows.capacity()))
                best = it;
        return best;
    };
    // A buffer let go of lately, if one is big enough: its memory is mapped
    // already (fresh pages cost a fault each, a few ms for a full window at
    // 1920 x 1080). Such a buffer keeps a draw from its first sighting, as
    // sampling into place costs nothing more: a draw that stops changing (a
    // background once a fade or a move ends) is blended from its second
    // frame. Fresh memory waits for a second sighting.
    auto best = bestSpare();
    const unsigned order = drawIndex_++;
    if (!found) {
        sampled_.push_back(std::make_unique<SampledRows>(key));
        found = sampled_.back().get();
        found->lastFrame = frame_;
        found->order = order;
        if (best == spareRows_.end()) {
            // The draw that came in this place last frame, not drawn since:
            // most likely this one, changed (the whole scene moved), and its
            // buffer is at hand.
            for (auto& e : sampled_) {
                if (e.get() == found || e->order != order || e->lastFrame + 1 != frame_ || !e->filled ||
                    e->rows.capacity() < count)
                    continue;
                sampledBytes_ -= e->rows.size() * sizeof(Pixel);
                spareBytes_ += e->rows.size() * sizeof(Pixel);
                spareRows_.push_back({std::move(e->rows), frame_});
                e->rows = Rows();
                e->filled = false;
                break;
            }
            best = bestSpare();
        }
        if (best == spareRows_.end() || sampledBytes_ + count * sizeof(Pixel) > kKeepMaxBytes) return;
    }
    found->lastFrame = frame_;
    found->order = order;
    // Short of a spare buffer, rows that were never replayed and are not
    // drawn this frame (a draw that moved on) give theirs back.
    if (best == spareRows_.end() || sampledBytes_ + count * sizeof(Pixel) > kKeepMaxBytes) {
        for (auto& e : sampled_) {
            if (e.get() == found || e->replayed || e->lastFrame >= frame_ || !e->filled) continue;
            sampledBytes_ -= e->rows.size() * sizeof(Pixel);
            spareBytes_ += e->rows.size() * sizeof(Pixel);
            spareRows_.push_back({std::move(e->rows), frame_});
            e->rows = Rows();
            e->filled = false;
        }
        best = bestSpare();
    }
    if (best != spareRows_.end()) {
        found->rows = std::move(best->rows);
        spareBytes_ -= found->rows.size() * sizeof(Pixel);
        spareRows_.erase(best);
    }
    if (found->rows.capacity() < count && sampledBytes_ + spareBytes_ + count * sizeof(Pixel) > kKeepMaxBytes) {
        spareRows_.clear();
        spareBytes_ = 0;
    }
    // Fresh pages are taken a window's worth a frame: a change of the whole
    // scene (the photo's full height) spreads its faults over a few frames.
    const bool fresh = found->rows.capacity() < count;
    if (sampledBytes_ + count * sizeof(Pixel) > kKeepMaxBytes ||
        (fresh && freshBytes_ > 0 && freshBytes_ + count * sizeof(Pixel) > kFreshBytesPerFrame)) {
        if (!found->rows.empty() || found->rows.capacity() > 0) {
            spareBytes_ += found->rows.size() * sizeof(Pixel);
            spareRows_.push_back({std::move(found->rows), frame_});
        }
        found->rows = Rows();
        return;
    }
    if (fresh) freshBytes_ += count * sizeof(Pixel);
    // Room for a draw as large as the canvas: the next scene's background
    // then fits this buffer too (pages never written cost nothing).
    if (fresh) found->rows.reserve(std::max(count, size_t(w_) * size_t(h_)));
    found->rows.resize(count);  // every row is written before it is read
    found->filled = true;
    sampledBytes_ += count * sizeof(Pixel);
    fill = found->rows.data();
}

void Canvas::reset(uint8_t* pixels, int width, int height, const Affine& designToPixel) {
    while (!clips_.empty()) endClip();
    px_ = reinterpret_cast<Pixel*>(pixels);
    w_ = std::max(0, width);
    h_ = std::max(0, height);
    d_ = designToPixel;
    writeMask_ = 0xFFFFFFFFu;
    clearPending_ = false;
    scratch().fit(w_ + 4);
    // Kept rows live on only while their draw repeats every frame.
    ++frame_;
    freshBytes_ = 0;
    drawIndex_ = 0;
    std::erase_if(sampled_, [this](const std::unique_ptr<SampledRows>& e) {
        if (e->lastFrame + 1 >= frame_) return false;
        const size_t bytes = e->rows.size() * sizeof(Pixel);
        sampledBytes_ -= bytes;
        if (bytes > 0) {
            spareRows_.push_back({std::move(e->rows), frame_});
            spareBytes_ += bytes;
        }
        return true;
    });
    // Spare buffers serve the next scene's background; not kept for long.
    std::erase_if(spareRows_, [this](const Spare& s) {
        if (s.since + kSpareFrames >= frame_) return false;
        spareBytes_ -= s.rows.size() * sizeof(Pixel);
        return true;
    });
}

void Canvas::setColorMask(bool r, bool g, bool b, bool a) {
    writeMask_ = (r ? 0xFFu : 0u) | (g ? 0xFF00u : 0u) | (b ? 0xFF0000u : 0u) | (a ? 0xFF000000u : 0u);
}

void Canvas::clearLater(Color4B c) {
    while (!clips_.empty()) endClip();
    clearPending_ = true;
    clearColour_ = px::pack(c.r, c.g, c.b, c.a);
    clearY0_ = 0;
    clearY1_ = h_;
}

void Canvas::settle() {
    if (!clearPending_) return;
    clearPending_ = false;
    const Pixel v = clearColour_;
    if (clearY0_ <= 0 && clearY1_ >= h_) {
        clear({uint8_t(v & 255), uint8_t(v >> 8 & 255), uint8_t(v >> 16 & 255), uint8_t(v >> 24)});
        return;
    }
    // Only the rows no opaque draw has filled since.
    Pixel* p = px_ + size_t(clearY0_) * size_t(w_);
    const size_t n = size_t(clearY1_ - clearY0_) * size_t(w_);
    if (writeMask_ == 0xFFFFFFFFu) std::fill(p, p + n, v);
    else for (size_t i = 0; i < n; ++i) p[i] = (v & writeMask_) | (p[i] & ~writeMask_);
}

void Canvas::clear(Color4B c) {
    clearPending_ = false;
    while (!clips_.empty()) endClip();
    if (!px_) return;
    const Pixel v = px::pack(c.r, c.g, c.b, c.a);
    const size_t n = size_t(w_) * size_t(h_);
    if (writeMask_ == 0xFFFFFFFFu) {
        std::fill(px_, px_ + n, v);
    } else {
        for (size_t i = 0; i < n; ++i) px_[i] = (v & writeMask_) | (px_[i] & ~writeMask_);
    }
}

Canvas::Clip* Canvas::buildingClip() const {
    return !clips_.empty() && clips_.back()->building ? clips_.back().get() : nullptr;
}

Canvas::IRect Canvas::drawBounds() const {
    // A stencil being drawn is still limited by the clip around it.
    for (auto it = clips_.rbegin(); it != clips_.rend(); ++it)
        if (!(*it)->building) return (*it)->box;
    return {0, 0, w_, h_};
}

const uint8_t* Canvas::activeMask() const {
    if (clips_.empty() || clips_.back()->building) return nullptr;
    return clips_.back()->mask.data();
}

void Canvas::beginStencil(float threshold, bool inverted) {
    settle();
    std::unique_ptr<Clip> c;
    if (!spare_.empty()) {
        c = std::move(spare_.back());
        spare_.pop_back();
    } else {
        c = std::make_unique<Clip>();
    }
    if (c->mask.size() != size_t(w_) * size_t(h_)) c->mask.assign(size_t(w_) * size_t(h_), 0);
    c->threshold = threshold;
    c->inverted = inverted;
    c->building = true;
    c->marks = {w_, h_, 0, 0};
    c->box = {};
    clips_.push_back(std::move(c));
}

void Canvas::beginClippedContent() {
    Clip* c = buildingClip();
    if (!c) return;
    // The parent clip (if any) is the one below this in the stack.
    const uint8_t* parent = nullptr;
    IRect area{0, 0, w_, h_};
    for (size_t i = clips_.size() - 1; i-- > 0;)
        if (!clips_[i]->building) {
            parent = clips_[i]->mask.data();
            area = clips_[i]->box;
            break;
        }
    IRect r = area;
    if (!c->inverted) {
        r.x0 = std::max(r.x0, c->marks.x0);
        r.y0 = std::max(r.y0, c->marks.y0);
        r.x1 = std::min(r.x1, c->marks.x1);
        r.y1 = std::min(r.y1, c->marks.y1);
    }
    uint8_t* m = c->mask.data();
    // Marks outside the result area must not survive.
    for (int y = c->marks.y0; y < c->marks.y1; ++y)
        for (int x = c->marks.x0; x < c->marks.x1; ++x)
            if (y < r.y0 || y >= r.y1 || x < r.x0 || x >= r.x1) m[size_t(y) * size_t(w_) + size_t(x)] = 0;
    IRect box{w_, h_, 0, 0};
    for (int y = r.y0; y < r.y1; ++y) {
        uint8_t* row = m + size_t(y) * size_t(w_);
        const uint8_t* prow = parent ? parent + size_t(y) * size_t(w_) : nullptr;
        int first = -1, last = -1;
        for (int x = r.x0; x < r.x1; ++x) {
            const bool marked = row[x] != 0;
            const bool pass = (c->inverted ? !marked : marked) && (!prow || prow[x]);
            row[x] = pass;
            if (pass) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) {
            box.x0 = std::min(box.x0, first);
            box.x1 = std::max(box.x1, last + 1);
            box.y0 = std::min(box.y0, y);
            box.y1 = y + 1;
        }
    }
    if (box.empty()) box = {};
    c->box = box;
    c->marks = r;
    c->building = false;
}

void Canvas::endClip() {
    if (clips_.empty()) return;
    std::unique_ptr<Clip> c = std::move(clips_.back());
    clips_.pop_back();
    // Back to all zero for the next user: only the touched area can be set.
    IRect z = c->marks;
    if (!c->building) {
        z.x0 = std::min(z.x0, c->box.x0);
        z.y0 = std::min(z.y0, c->box.y0);
        z.x1 = std::max(z.x1, c->box.x1);
        z.y1 = std::max(z.y1, c->box.y1);
    }
    if (c->mask.size() == size_t(w_) * size_t(h_)) {
        for (int y = std::max(0, z.y0); y < std::min(h_, z.y1); ++y) {
            const int x0 = std::max(0, z.x0), x1 = std::min(w_, z.x1);
            if (x1 > x0) std::memset(c->mask.data() + size_t(y) * size_t(w_) + size_t(x0), 0, size_t(x1 - x0));
        }
    } else {
        c->mask.clear();
    }
    spare_.push_back(std::move(c));
}

void Canvas::emit(int y, int x0, int n, const Pixel* src, const px::BlendOp& op, Pixel mod, bool modulated) {
    if (n <= 0) return;
    if (Clip* c = buildingClip()) {
        uint8_t* row = c->mask.data() + size_t(y) * size_t(w_) + size_t(x0);
        if (c->threshold >= 1 || !src) {
            std::memset(row, 1, size_t(n));
        } else {
            const float limit = c->threshold * 255.0f;
            const uint32_t ma = mod >> 24;
            for (int i = 0; i < n; ++i) {
                const uint32_t a = modulated ? px::mul255(src[i] >> 24, ma) : src[i] >> 24;
                if (float(a) > limit) row[i] = 1;
            }
        }
        c->marks.x0 = std::min(c->marks.x0, x0);
        c->marks.x1 = std::max(c->marks.x1, x0 + n);
        c->marks.y0 = std::min(c->marks.y0, y);
        c->marks.y1 = std::max(c->marks.y1, y + 1);
        return;
    }
    const Pixel* s = src;
    if (modulated) {
        Pixel* m = scratch().mod.data();
        px::modulate(src, m, n, mod);
        s = m;
    }
    Pixel* dst = px_ + size_t(y) * size_t(w_) + size_t(x0);
    const uint8_t* mask = activeMask();
    if (!mask) {
        px::blendSpan(op, dst, s, n);
        return;
    }
    const uint8_t* mrow = mask + size_t(y) * size_t(w_) + size_t(x0);
    for (int i = 0; i < n;) {
        while (i < n && !mrow[i]) ++i;
        int j = i;
        while (j < n && mrow[j]) ++j;
        if (j > i) px::blendSpan(op, dst + i, s + i, j - i);
        i = j;
    }
}

void Canvas::drawTexture(const Texture& tex, const Rect& src, const Size& quad, const Affine& m, Color4B color,
                         BlendFunc blend) {
    if (!px_ || w_ <= 0 || h_ <= 0) return;
    if (!(quad.width > 0) || !(quad.height > 0) || !(src.size.width > 0) || !(src.size.height > 0)) return;
    const std::vector<uint8_t>& bytes = tex.pixels();
    const int tw = tex.width(), th = tex.height();
    if (bytes.size() != size_t(tw) * size_t(th) * 4 || tw <= 0 || th <= 0) return;
    const Pixel* texels = reinterpret_cast<const Pixel*>(bytes.data());

    Clip* building = buildingClip();
    const Pixel mod = premultipliedTint(color);
    const bool modulated = mod != 0xFFFFFFFFu;
    const px::BlendOp op = px::makeBlendOp(blend, tex.isOpaque() && (mod >> 24) == 255, writeMask_);
    if (!building && color.a == 0 && op.transparentIsNoop()) return;
    if (!building && writeMask_ == 0) return;

    // texel (x right, y down) -> quad (y up) -> design -> pixel
    const double kx = quad.width / src.size.width, ky = quad.height / src.size.height;
    const Map q(kx, 0, 0, -ky, -src.origin.x * kx, quad.height + src.origin.y * ky);
    const Map p = Map(d_) * Map(m) * q;
    Map inv;
    if (!p.invert(inv)) return;

    // Covered texels: the source rectangle, within the texture.
    const double cx0 = std::max(0.0, double(src.minX())), cy0 = std::max(0.0, double(src.minY()));
    const double cx1 = std::min(double(tw), double(src.maxX())), cy1 = std::min(double(th), double(src.maxY()));
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // Samples clamp to the whole texels of the source rectangle, so a part
    // of an image draws like an image of its own.
    const int rx = int(std::floor(cx0)), ry = int(std::floor(cy0));
    const int rw = std::max(1, int(std::ceil(cx1)) - rx), rh = std::max(1, int(std::ceil(cy1)) - ry);
    const Pixel* rect = texels + size_t(ry) * size_t(tw) + size_t(rx);

    // Pixel bounding box of the quad, clipped.
    double bx0 = 1e30, by0 = 1e30, bx1 = -1e30, by1 = -1e30;
    for (int k = 0; k < 4; ++k) {
        const double u = (k & 1) ? cx1 : cx0, v = (k & 2) ? cy1 : cy0;
        const double x = p.x(u, v), y = p.y(u, v);
        bx0 = std::min(bx0, x); bx1 = std::max(bx1, x);
        by0 = std::min(by0, y); by1 = std::max(by1, y);
    }
    const IRect lim = drawBounds();
    if (!(bx1 > bx0) || !(by1 > by0) || !std::isfinite(bx0 + bx1 + by0 + by1)) return;
    IRect r{int(std::max<double>(lim.x0, std::floor(bx0))), int(std::max<double>(lim.y0, std::floor(by0))),
            int(std::min<double>(lim.x1, std::ceil(bx1))), int(std::min<double>(lim.y1, std::ceil(by1)))};
    if (r.empty()) return;

    Scratch& sc = scratch();
    const bool needPixels = !building || building->threshold < 1;
    const double scale = std::fabs(p.a) + std::fabs(p.d) + std::fabs(p.b) + std::fabs(p.c);
    const bool axisAligned = std::fabs(p.b) <= 1e-9 * scale && std::fabs(p.c) <= 1e-9 * scale;

    // A clear left for later is skipped for the whole rows that draws store
    // opaque pixels into, before anything else is drawn there.
    const auto settleUnless = [&](int x0, int y0, int x1, int y1) {
        if (!clearPending_) return;
        if (!(op.kind == px::BlendKind::Store && tex.isOpaque() && !building && clips_.empty() && x0 <= 0 && x1 >= w_ &&
              y1 > y0)) {
            settle();
            return;
        }
        // Whole rows stored opaque need no clear: a band along the top or
        // the bottom of what is left takes those rows out of it.
        if (y0 <= clearY0_ && y1 >= clearY1_) clearPending_ = false;
        else if (y0 <= clearY0_ && y1 > clearY0_) clearY0_ = y1;
        else if (y1 >= clearY1_ && y0 < clearY1_) clearY1_ = y0;
        else if (y1 > clearY0_ && y0 < clearY1_) settle();
    };

    if (axisAligned && std::fabs(p.a - 1) < 1e-6 && std::fabs(p.d - 1) < 1e-6 && nearInt(p.tx, 1e-4) && nearInt(p.ty, 1e-4)) {
        // Whole-pixel placement at scale 1: an exact copy.
        const int ox = int(std::lround(p.tx)), oy = int(std::lround(p.ty));
        const int x0 = std::max(r.x0, int(std::ceil(cx0 + ox - 0.5))), x1 = std::min(r.x1, int(std::ceil(cx1 + ox - 0.5)));
        const int y0 = std::max(r.y0, int(std::ceil(cy0 + oy - 0.5))), y1 = std::min(r.y1, int(std::ceil(cy1 + oy - 0.5)));
        settleUnless(x0, y0, x1, y1);
        for (int y = y0; y < y1; ++y)
            emit(y, x0, x1 - x0, needPixels ? texels + size_t(y - oy) * size_t(tw) + size_t(x0 - ox) : nullptr, op, mod,
                 modulated);
        return;
    }

    if (axisAligned) {
        // Scaled (or mirrored, or fractionally placed): separable bilinear.
        int x0 = r.x0, x1 = r.x1, y0 = r.y0, y1 = r.y1;
        solveSpan(inv.tx, inv.a, reciprocal(inv.a), cx0, cx1, x0, x1);
        solveSpan(inv.ty, inv.d, reciprocal(inv.d), cy0, cy1, y0, y1);
        const int n = x1 - x0;
        if (n <= 0 || y1 <= y0) return;
        settleUnless(x0, y0, x1, y1);
        if (!needPixels) {
            for (int y = y0; y < y1; ++y) emit(y, x0, n, nullptr, op, mod, modulated);
            return;
        }
        // Per column: the left tap and the weight of the right one. The last
        // column leans fully on its left neighbour's right tap, so that the
        // right tap always exists (a one-texel-wide source is widened below).
        const int32_t maxU = (rw - 1) << 16, maxV = (rh - 1) << 16;
        const bool single = rw == 1;
        int cmin = rw, cmax = 0;
        bool identity = true;
        int first = 0;
        for (int i = 0; i < n; ++i) {
            const int32_t fu = std::clamp(toFixed(inv.a * (x0 + i + 0.5) + inv.tx - 0.5 - rx), 0, maxU);
            int x = fu >> 16;
            uint32_t f = uint32_t(fu >> 8) & 255;
            if (!single && x == rw - 1) {
                x = rw - 2;
                f = 256;
            }
            sc.x0[size_t(i)] = x;
            sc.fx[size_t(i)] = uint64_t(f) * 0x0001000100010001ull;
            cmin = std::min(cmin, x);
            cmax = std::max(cmax, x + 1);
            const int at = x + (f == 256);
            if (i == 0) first = at;
            identity = identity && (f == 0 || f == 256) && at == first + i;
        }
        const Pixel sampleMod = building ? 0xFFFFFFFFu : mod;
        const Pixel* replay = nullptr;
        Pixel* fill = nullptr;
        if (!identity && size_t(n) * size_t(y1 - y0) >= kKeepMinPixels) {
            SampledRows key;
            key.texture = const_cast<Texture*>(&tex);
            key.generation = tex.generation();
            key.rx = rx, key.ry = ry, key.rw = rw, key.rh = rh;
            key.x0 = x0, key.x1 = x1, key.y0 = y0, key.y1 = y1;
            key.ia = inv.a, key.itx = inv.tx, key.id = inv.d, key.ity = inv.ty;
            key.mod = sampleMod;
            keptRows(key, replay, fill);
        }
        if (replay) {
            for (int y = y0; y < y1; ++y)
                emit(y, x0, n, replay + size_t(y - y0) * size_t(n), op, mod, modulated && building);
            return;
        }
        for (int i = 0; i < n; ++i) sc.x0[size_t(i)] -= cmin;
        first -= cmin;
        const int cols = cmax - cmin + 1;
        const bool direct = identity && !single && op.kind == px::BlendKind::Store && !modulated && !building && !activeMask();
        if (int(sc.vrow.size()) < cols + 1) sc.vrow.resize(size_t(cols) + 1);
        for (int y = y0; y < y1; ++y) {
            const int32_t fv = std::clamp(toFixed(inv.d * (y + 0.5) + inv.ty - 0.5 - ry), 0, maxV);
            const int ty = fv >> 16;
            const uint32_t fy = uint32_t(fv >> 8) & 255;
            const Pixel* rowp = rect + size_t(ty) * size_t(tw) + size_t(cmin);
            if (fy && direct) {
                // An opaque image stretched only down (a background): straight into place.
                px::lerpRows(rowp + first, rowp + first + tw, fy, px_ + size_t(y) * size_t(w_) + size_t(x0), n);
                continue;
            }
            if (fy) {
                px::lerpRows(rowp, rowp + tw, fy, sc.vrow.data(), single ? 1 : cols);
                rowp = sc.vrow.data();
            } else if (single) {
                sc.vrow[0] = rowp[0];
                rowp = sc.vrow.data();
            }
            if (single) sc.vrow[1] = sc.vrow[0];
            if (identity) {
                emit(y, x0, n, rowp + first, op, mod, modulated);
            } else {
                // A row being kept is sampled straight into its place.
                Pixel* row = fill ? fill + size_t(y - y0) * size_t(n) : sc.row.data();
                px::sampleColumns(rowp, sc.x0.data(), sc.fx.data(), row, n, sampleMod);
                emit(y, x0, n, row, op, mod, modulated && building);
            }
        }
        return;
    }

    settle();
    // Rotated or sheared: walk each row's span through the inverse map. The
    // part whose four taps all lie inside the source runs unclamped; a small
    // margin keeps the fixed-point walk from stepping outside.
    constexpr double kMargin = 1.0 / 64;
    const RowBounds cover[2] = {RowBounds(inv.tx, inv.c, inv.a, cx0, cx1), RowBounds(inv.ty, inv.d, inv.b, cy0, cy1)};
    const bool interior = rw >= 2 && rh >= 2;
    const RowBounds inside[2] = {RowBounds(inv.tx, inv.c, inv.a, rx + 0.5 + kMargin, rx + rw - 0.5 - kMargin),
                                 RowBounds(inv.ty, inv.d, inv.b, ry + 0.5 + kMargin, ry + rh - 0.5 - kMargin)};
    // Sample positions in 32.32 fixed point, exact enough to start every row afresh.
    const auto fixed32 = [](double v) { return int64_t(std::floor(v * 4294967296.0 + 0.5)); };
    const int64_t u00 = fixed32(inv.a * 0.5 + inv.c * 0.5 + inv.tx - 0.5 - rx), v00 = fixed32(inv.b * 0.5 + inv.d * 0.5 + inv.ty - 0.5 - ry);
    const int64_t dux = fixed32(inv.a), duy = fixed32(inv.c), dvx = fixed32(inv.b), dvy = fixed32(inv.d);
    const int32_t du = int32_t((dux + 0x8000) >> 16), dv = int32_t((dvx + 0x8000) >> 16);
    Pixel* out = sc.row.data();
    // The samplers apply tint and opacity themselves (a stencil only needs alpha, applied by emit).
    const Pixel smod = building ? 0xFFFFFFFFu : mod;
    // A whole texture is read from its padded copy: every tap is then inside.
    const bool whole = rx == 0 && ry == 0 && rw == tw && rh == th && needPixels;
    const Pixel* padded = whole ? reinterpret_cast<const Pixel*>(tex.paddedPixels().data()) + (tw + 2) + 1 : nullptr;
    // Pixels whose four taps are all transparent texels change nothing when
    // a transparent source is a no-op: only those near the texture's
    // support are drawn. A tap reaches a texel whose centre (i + 0.5) lies
    // within one texel of the sample point on each axis (two on the
    // diagonals); the margin covers the fixed-point walk.
    const Texture::Support* support = nullptr;
    if (padded && skipTransparent && !building && op.transparentIsNoop()) {
        support = &tex.support();
        if (support->empty) return;
    }
    // Samples blended as they are made: no clip to honour, no stencil to mark.
    const bool fused = padded && !building && !activeMask() && px::fusesBlend(op);
    constexpr double kReach = 1 + 1.0 / 16;
    const auto hull = [&](int lo, int hi, double reach) { return std::pair(lo + 0.5 - reach, hi + 0.5 + reach); };
    const RowBounds near[4] = {
        support ? RowBounds(inv.tx, inv.c, inv.a, hull(support->x0, support->x1, kReach).first, hull(support->x0, support->x1, kReach).second)
                : RowBounds(0, 0, 0, 0, 1),
        support ? RowBounds(inv.ty, inv.d, inv.b, hull(support->y0, support->y1, kReach).first, hull(support->y0, support->y1, kReach).second)
                : RowBounds(0, 0, 0, 0, 1),
        support ? RowBounds(inv.tx + inv.ty, inv.c + inv.d, inv.a + inv.b, support->s0 + 1 - 2 * kReach, support->s1 + 1 + 2 * kReach)
                : RowBounds(0, 0, 0, 0, 1),
        support ? RowBounds(inv.tx - inv.ty, inv.c - inv.d, inv.a - inv.b, support->d0 - 2 * kReach, support->d1 + 2 * kReach)
                : RowBounds(0, 0, 0, 0, 1)};
    for (int y = r.y0; y < r.y1; ++y) {
        int x0 = r.x0, x1 = r.x1;
        cover[0].narrow(y, x0, x1);
        cover[1].narrow(y, x0, x1);
        if (x1 <= x0) continue;
        if (!needPixels) {
            emit(y, x0, x1 - x0, nullptr, op, mod, modulated);
            continue;
        }
        const int64_t ur = u00 + duy * y + 0x8000, vr = v00 + dvy * y + 0x8000;
        if (padded) {
            // The walk starts where the span does, wherever the drawn part begins.
            const int32_t u0 = int32_t((ur + dux * x0) >> 16), v0 = int32_t((vr + dvx * x0) >> 16);
            int s0 = x0, s1 = x1;
            if (support)
                for (const RowBounds& b : near) b.narrow(y, s0, s1);
            if (s1 <= s0) continue;
            const px::AffineSource src{padded, rw, rh, tw + 2, u0 + du * (s0 - x0), v0 + dv * (s0 - x0), du, dv, smod};
            if (fused) {
                px::sampleBlendInterior(src, op, px_ + size_t(y) * size_t(w_) + size_t(s0), s1 - s0);
                continue;
            }
            px::sampleAffineInterior(src, out, s1 - s0);
            emit(y, s0, s1 - s0, out, op, mod, building && modulated);
            continue;
        }
        int i0 = x0, i1 = x1;
        if (interior) {
            inside[0].narrow(y, i0, i1);
            inside[1].narrow(y, i0, i1);
        }
        if (i1 <= i0) i0 = i1 = x1;
        px::AffineSource src{rect, rw, rh, tw, 0, 0, du, dv, smod};
        if (i0 > x0) {
            src.u = int32_t((ur + dux * x0) >> 16);
            src.v = int32_t((vr + dvx * x0) >> 16);
            px::sampleAffine(src, out, i0 - x0);
        }
        if (i1 > i0) {
            src.u = int32_t((ur + dux * i0) >> 16);
            src.v = int32_t((vr + dvx * i0) >> 16);
            px::sampleAffineInterior(src, out + (i0 - x0), i1 - i0);
        }
        if (x1 > i1) {
            src.u = int32_t((ur + dux * i1) >> 16);
            src.v = int32_t((vr + dvx * i1) >> 16);
            px::sampleAffine(src, out + (i1 - x0), x1 - i1);
        }
        emit(y, x0, x1 - x0, out, op, mod, building && modulated);
    }
}

bool Canvas::setSkipTransparent(bool on) {
    const bool was = skipTransparent;
    skipTransparent = on;
    return was;
}

bool Canvas::fillsCanvas(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) const {
    if (!px_ || w_ <= 0 || h_ <= 0 || !clips_.empty() || color.a != 255 || !(quad.width > 0) || !(quad.height > 0) ||
        px::makeBlendOp(blend, true, writeMask_).kind != px::BlendKind::Store)
        return false;
    const Map p = Map(d_) * Map(m);
    Map inv;
    if (!p.invert(inv) || inv.b != 0 || inv.c != 0) return false;
    double bx0 = 1e30, by0 = 1e30, bx1 = -1e30, by1 = -1e30;
    for (int k = 0; k < 4; ++k) {
        const double u = (k & 1) ? quad.width : 0, v = (k & 2) ? quad.height : 0;
        bx0 = std::min(bx0, p.x(u, v)), bx1 = std::max(bx1, p.x(u, v));
        by0 = std::min(by0, p.y(u, v)), by1 = std::max(by1, p.y(u, v));
    }
    if (!(std::floor(bx0) <= 0 && std::floor(by0) <= 0 && std::ceil(bx1) >= w_ && std::ceil(by1) >= h_)) return false;
    // The rows and columns fillRect would draw: all of them.
    int x0 = 0, x1 = w_;
    solveSpan(inv.tx, inv.a, reciprocal(inv.a), 0, quad.width, x0, x1);
    if (x0 != 0 || x1 != w_) return false;
    for (int y = 0; y < h_; ++y) {
        int a = 0, b = 1;
        solveSpan(inv.d * (y + 0.5) + inv.ty, 0, 0, 0, quad.height, a, b);
        if (b <= a) return false;
    }
    return true;
}

void Canvas::fillRect(const Size& quad, const Affine& m, Color4B color, BlendFunc blend) {
    // An opaque fill of every pixel is a clear in its colour: left for later
    // as the clear was, so that a full-window background drawn next skips both.
    if (clearPending_ && clearY0_ <= 0 && clearY1_ >= h_ && fillsCanvas(quad, m, color, blend)) {
        clearColour_ = px::pack(color.r, color.g, color.b, color.a);
        return;
    }
    settle();
    if (!px_ || w_ <= 0 || h_ <= 0 || !(quad.width > 0) || !(quad.height > 0)) return;
    Clip* building = buildingClip();
    // A fill's fragment is the straight colour itself.
    const Pixel v = px::pack(color.r, color.g, color.b, color.a);
    const px::BlendOp op = px::makeBlendOp(blend, color.a == 255, writeMask_);
    if (!building && ((color.a == 0 && v == 0 && op.transparentIsNoop()) || writeMask_ == 0)) return;
    const Map p = Map(d_) * Map(m);
    Map inv;
    if (!p.invert(inv)) return;
    double bx0 = 1e30, by0 = 1e30, bx1 = -1e30, by1 = -1e30;
    for (int k = 0; k < 4; ++k) {
        const double u = (k & 1) ? quad.width : 0, w = (k & 2) ? quad.height : 0;
        const double x = p.x(u, w), y = p.y(u, w);
        bx0 = std::min(bx0, x); bx1 = std::max(bx1, x);
        by0 = std::min(by0, y); by1 = std::max(by1, y);
    }
    if (!std::isfinite(bx0 + bx1 + by0 + by1)) return;
    const IRect lim = drawBounds();
    IRect r{int(std::max<double>(lim.x0, std::floor(bx0))), int(std::max<double>(lim.y0, std::floor(by0))),
            int(std::min<double>(lim.x1, std::ceil(bx1))), int(std::min<double>(lim.y1, std::ceil(by1)))};
    if (r.empty()) return;
    Pixel* row = scratch().row.data();
    std::fill(row, row + (r.x1 - r.x0), v);
    // Straight into place when there is no clip to honour (a fade's veil).
    const bool direct = !building && !activeMask() && px::blendsColour(op);
    const double ra = reciprocal(inv.a), rb = reciprocal(inv.b);
    for (int y = r.y0; y < r.y1; ++y) {
        const double yc = y + 0.5;
        int x0 = r.x0, x1 = r.x1;
        solveSpan(inv.c * yc + inv.tx, inv.a, ra, 0, quad.width, x0, x1);
        solveSpan(inv.d * yc + inv.ty, inv.b, rb, 0, quad.height, x0, x1);
        if (x1 <= x0) continue;
        if (direct) px::blendColour(op, px_ + size_t(y) * size_t(w_) + size_t(x0), v, x1 - x0);
        else emit(y, x0, x1 - x0, row, op, 0xFFFFFFFFu, false);
    }
}

}  // namespace stage
