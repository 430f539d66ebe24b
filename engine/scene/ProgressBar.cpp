#include "scene/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "render/DrawContext.h"

namespace stage {

Ref<ProgressBar> ProgressBar::create(const Ref<Sprite>& sprite) {
    Ref<ProgressBar> p = createNode<ProgressBar>();
    p->sprite_ = sprite;
    p->setAnchorPoint({0.5f, 0.5f});
    if (sprite) p->setContentSize(sprite->getContentSize());
    return p;
}

void ProgressBar::setPercentage(float p) {
    percentage_ = std::isfinite(p) ? std::clamp(p, 0.0f, 100.0f) : 0.0f;
}

namespace {

// The half-plane to the right of the ray from `c` at `degrees` clockwise
// from straight up, as a quad far larger than the image.
void halfPlane(DrawContext& ctx, const Affine& m, Vec2 c, float degrees, float reach) {
    const double r = double(degrees) * 3.14159265358979323846 / 180.0;
    const float dx = float(std::sin(r)), dy = float(std::cos(r));  // along the ray
    const float nx = dy, ny = -dx;                                  // its right-hand side
    const Affine q{nx, ny, dx, dy, c.x - dx * reach, c.y - dy * reach};
    ctx.fillRect(Size(reach, 2 * reach), m * q, {255, 255, 255, 255}, BlendFunc::premultiplied());
}

}  // namespace

void ProgressBar::draw(DrawContext& ctx, const Affine& m, uint8_t opacity) {
    if (!sprite_ || !sprite_->getTexture() || !sprite_->isVisible() || opacity == 0 || percentage_ <= 0) return;
    const Texture& t = *sprite_->getTexture();
    const Size sz = getContentSize();
    const float w = sz.width, h = sz.height, tw = float(t.width()), th = float(t.height());
    if (w <= 0 || h <= 0) return;
    const Color3B c = sprite_->getColor();
    const Color4B colour{c.r, c.g, c.b, uint8_t((unsigned(opacity) * sprite_->getOpacity() + 127) / 255)};
    const BlendFunc blend = sprite_->getBlendFunc();
    const float alpha = percentage_ / 100.0f;

    if (type_ == Type::Bar) {
        // The shown part grows from the midpoint along the change rate; a
        // part pushed past an edge slides back inside.
        const Vec2 half((1 - rate_.x + alpha * rate_.x) / 2, (1 - rate_.y + alpha * rate_.y) / 2);
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
        if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
        if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
        if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
        lo = {std::clamp(lo.x, 0.0f, 1.0f), std::clamp(lo.y, 0.0f, 1.0f)};
        hi = {std::clamp(hi.x, 0.0f, 1.0f), std::clamp(hi.y, 0.0f, 1.0f)};
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        // Texture rows run from the top.
        const Rect src(lo.x * tw, (1 - hi.y) * th, (hi.x - lo.x) * tw, (hi.y - lo.y) * th);
        ctx.drawTexture(t, src, Size((hi.x - lo.x) * w, (hi.y - lo.y) * h), m * Affine::translation(lo.x * w, lo.y * h),
                        colour, blend);
        return;
    }

    // Radial: a clockwise sweep from straight up around the midpoint, drawn
    // through half-plane clips (one sweep of up to half a turn at a time).
    const Rect full(0, 0, tw, th);
    if (alpha >= 1) {
        ctx.drawTexture(t, full, sz, m, colour, blend);
        return;
    }
    const Vec2 centre(midpoint_.x * w, midpoint_.y * h);
    // Far enough from the midpoint to cover all of the image.
    const float reach = std::hypot(w, h) * (1 + std::max(std::fabs(midpoint_.x), std::fabs(midpoint_.y))) + 1;
    const float sweep = alpha * 360;
    const auto wedge = [&](float from, float to) {
        ctx.beginStencil(1, false);
        halfPlane(ctx, m, centre, from, reach);
        ctx.beginClippedContent();
        ctx.beginStencil(1, true);
        halfPlane(ctx, m, centre, to, reach);
        ctx.beginClippedContent();
        ctx.drawTexture(t, full, sz, m, colour, blend);
        ctx.endClip();
        ctx.endClip();
    };
    wedge(0, std::min(sweep, 180.0f));
    if (sweep > 180) wedge(180, sweep);
}

Ref<ProgressTo> ProgressTo::create(float duration, float percent) { return make<ProgressTo>(duration, percent); }

void ProgressTo::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    if (auto* b = dynamic_cast<ProgressBar*>(t)) from_ = b->getPercentage();
}

void ProgressTo::update(float t) {
    if (auto* b = dynamic_cast<ProgressBar*>(target_)) b->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace stage
