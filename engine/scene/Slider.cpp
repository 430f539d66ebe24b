/*
 * Builds a slider from three child sprites and turns touches into a whole percentage. percent_ is
 * the state everything shares: setPercent and touched change it, layout places the thumb from it,
 * and visit cuts the progress image by it. A touch goes through hit, which decides whether a drag
 * starts, then through percentAt, and reaches the listener only when the percentage differs from
 * the last one.
 */
#include "scene/Slider.h"

#include <algorithm>
#include <cmath>

#include "render/DrawContext.h"
#include "runtime/Runtime.h"

namespace stage {

Ref<Slider> Slider::create(const std::string& bar, const std::string& thumb, const std::string& progress) {
    Ref<Slider> s(new Slider());
    s->barName_ = bar;
    s->thumbName_ = thumb;
    s->progressName_ = progress;
    if (!s->init()) return nullptr;
    return s;
}

bool Slider::init() {
    setAnchorPoint({0.5f, 0.5f});
    // Fading the slider fades its parts.
    setCascadeOpacityEnabled(true);
    Ref<Sprite> bar = Sprite::create(barName_);
    Ref<Sprite> progress = Sprite::create(progressName_);
    Ref<Sprite> thumb = Sprite::create(thumbName_);
    bar_ = bar.get();
    progress_ = progress.get();
    thumb_ = thumb.get();
    bar_->setName("bar");
    progress_->setName("progress");
    thumb_->setName("thumb");
    progress_->setAnchorPoint({0, 0.5f});
    addChild(bar_, 0);
    addChild(progress_, 0);
    addChild(thumb_, 1);
    // Must come before layout, which places all three parts from this size. Touch mapping uses it
    // too, so the bar's width is the full 0 to 100 range.
    setContentSize(bar_->getContentSize());
    layout();
    Ref<TouchListener> l = TouchListener::create();
    l->onTouchesBegan = [this](const Touches& t) { touched(TouchPhase::Began, t); };
    l->onTouchesMoved = [this](const Touches& t) { touched(TouchPhase::Moved, t); };
    l->onTouchesEnded = [this](const Touches& t) { touched(TouchPhase::Ended, t); };
    l->onTouchesCancelled = [this](const Touches& t) { touched(TouchPhase::Cancelled, t); };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, this);
    return true;
}

void Slider::setPercent(int p) {
    p = std::clamp(p, 0, 100);
    if (p == percent_) return;
    percent_ = p;
    layout();
}

void Slider::layout() {
    const Size s = getContentSize();
    bar_->setPosition(s.width / 2, s.height / 2);
    progress_->setPosition(0, s.height / 2);
    // The thumb's anchor travels the whole bar width: at 25 percent on a bar 200 wide it sits at x
    // = 50.
    thumb_->setPosition(s.width * float(percent_) / 100.0f, s.height / 2);
}

// Maps a world point to the nearest whole percent, clamped so that dragging past either end gives
// 0 or 100. On a bar 300 wide, local x = 200 gives 66.67 and so 67. With no width there is nothing
// to divide by, and the current value stays.
int Slider::percentAt(Vec2 world) const {
    const float w = getContentSize().width;
    if (w <= 0) return percent_;
    const Vec2 local = convertToNodeSpace(world);
    return int(std::clamp(std::lround(local.x / w * 100.0f), 0L, 100L));
}

bool Slider::hit(Vec2 world) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!getWorldToNodeTransform()) return false;
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    // The thumb is tested as well because it can stick out beyond the bar, for instance by half
    // its width at 0 and 100 percent.
    return Rect(0, 0, s.width, s.height).containsPoint(local) || thumb_->getBoundingBox().containsPoint(local);
}

void Slider::touched(TouchPhase phase, const Touches& touches) {
    for (Touch* t : touches) {
        if (phase == TouchPhase::Began) {
            // One touch owns the drag: further fingers are ignored until the one with touchId_
            // ends or is cancelled.
            if (dragging_ || !hit(t->getLocation())) continue;
            dragging_ = true;
            touchId_ = t->getId();
        } else if (!dragging_ || t->getId() != touchId_) {
            continue;
        }
        // A cancelled touch ends the drag without using its position; the percentage stays where
        // the last move left it.
        if (phase == TouchPhase::Cancelled) {
            dragging_ = false;
            continue;
        }
        const int p = percentAt(t->getLocation());
        if (phase == TouchPhase::Ended) dragging_ = false;
        if (p != percent_) {
            // Value and thumb are updated before the listener is called, so it reads the new
            // percentage.
            percent_ = p;
            layout();
            if (listener_) {
                Ref<Slider> keep(this);
                listener_(this, Event::PercentChanged);
            }
        }
    }
}

// Replaces the usual child drawing so that the progress sprite can be drawn in part; the other
// children are visited normally, in sorted order.
void Slider::visit(DrawContext& ctx, const Affine& parentToWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    const Affine m = parentToWorld * getNodeToParentTransform();
    const uint8_t shown = displayedOpacity(parentOpacity);
    const uint8_t forChildren = isCascadeOpacityEnabled() ? shown : 255;
    sortAllChildren();
    for (const auto& child : children_) {
        if (child.get() != progress_) {
            child->visit(ctx, m, forChildren);
            continue;
        }
        // The filled part: the progress image cut at the thumb.
        Texture* t = progress_->getTexture();
        const uint8_t o = progress_->displayedOpacity(forChildren);
        const float f = float(percent_) / 100.0f;
        if (!t || !progress_->isVisible() || o == 0 || f <= 0) continue;
        const Size ps = progress_->getContentSize();
        const Color3B c = progress_->getColor();
        // Source and target widths shrink by the same factor, so the image is cut and not
        // squeezed: at 25 percent, a texture 200 wide gives its left 50 pixels.
        ctx.drawTexture(*t, Rect(0, 0, float(t->width()) * f, float(t->height())), Size(ps.width * f, ps.height),
                        m * progress_->getNodeToParentTransform(), {c.r, c.g, c.b, o}, progress_->getBlendFunc());
    }
}

}  // namespace stage
