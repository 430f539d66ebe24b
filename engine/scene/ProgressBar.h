// stage/scene: a progress bar that reveals its image from one side.
//
// The bar type "bar" shows the part of the image from `midpoint` outwards
// along `barChangeRate`: with midpoint (0, y) and rate (1, 0) it grows from
// its left edge. Percentage is 0 to 100.
#pragma once

#include "action/Action.h"
#include "scene/Sprite.h"

namespace stage {

class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };
    static Ref<ProgressBar> create(const Ref<Sprite>& sprite);

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Vec2 getBarChangeRate() const { return rate_; }
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }

    const char* className() const override { return "ProgressBar"; }
    void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

private:
    Ref<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f}, rate_{1, 1};
    float percentage_ = 0;
};

// Moves a progress bar's percentage from its current value (or `from`) to `to`.
class ProgressTo : public ActionInterval {
public:
    static Ref<ProgressTo> create(float duration, float percent);
    ProgressTo(float duration, float percent) : ActionInterval(duration), to_(percent) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override { return create(float(duration_), to_); }

private:
    float from_ = 0, to_;
};

}  // namespace stage
