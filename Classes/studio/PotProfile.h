// The clay on the studio's wheel: a turned shape, radius by height, that the
// child's finger changes. Plain data and rules, no scene: the studio, the
// renderer, the shelf files and the tests all share it.
//
// Units are design points; height 0 is the wheel head. The outer radius and
// the wall's thickness are kept at kRings evenly spaced heights from the
// foot (ring 0) to the rim (the last ring). Every change ends in settle(),
// which restores the limits: the clay never tears (a wall and an opening of
// at least their minimum), never grows beyond the wheel, never folds (the
// outer line changes slope gently, so the inner line cannot cross it), and
// stays between its lowest and highest height.
#pragma once

#include <array>
#include <optional>

#include "core/Math.h"

namespace studio {

class PotProfile {
public:
    static constexpr int kRings = 40;
    static constexpr float kWheelRadius = 150;  // nothing grows beyond the wheel head
    static constexpr float kMinWall = 7;        // thinner would tear
    static constexpr float kMaxWall = 70;
    static constexpr float kMinOpening = 10;    // the inside never closes up
    static constexpr float kMinHeight = 50;
    static constexpr float kMaxHeight = 330;
    static constexpr float kFloor = 16;         // clay under the inside
    // Largest change of radius from one ring to the next, per point of height.
    static constexpr float kMaxSlope = 2.2f;

    // The opened lump a session starts with.
    static PotProfile lump();

    float height() const { return height_; }
    float radius(int ring) const { return radius_[size_t(ring)]; }
    float wall(int ring) const { return wall_[size_t(ring)]; }
    float inner(int ring) const { return radius_[size_t(ring)] - wall_[size_t(ring)]; }
    float ringHeight(int ring) const { return height_ * float(ring) / float(kRings - 1); }
    // Smoothly interpolated between rings; h in [0, height].
    float radiusAt(float h) const;
    float wallAt(float h) const;
    float widest() const;

    // A finger drawn up the wall by dy points: the pot rises, its wall thins.
    void pullUp(float dy);
    // The finger at height h moved out (dr > 0) or in by dr points.
    void shapeAt(float h, float dr);
    // The finger pressed down on the rim by dy points: the pot gets lower
    // and its wall thicker.
    void pressDown(float dy);

    // Every limit above holds (the tests check it after any change).
    bool withinLimits() const;
    // The outer line, the inner line and the floor cross nowhere.
    bool selfIntersects() const;

    // For files: set everything at once, then settle. False when the values
    // cannot be a pot at all (not finite).
    bool assign(float height, const std::array<float, kRings>& radius, const std::array<float, kRings>& wall);

private:
    void settle();
    float height_ = 100;
    std::array<float, kRings> radius_{};
    std::array<float, kRings> wall_{};
};

// Which finger shapes, and what its drag means. The first finger down on
// the clay shapes until it lifts; other fingers meanwhile do nothing, so two
// hands never fight over the clay. Points are in the pot's space: x from
// the wheel's axis, y from the wheel head.
class ThrowingHands {
public:
    enum class Gesture { None, Undecided, PullUp, Shape, PressDown };

    // True when this touch takes the clay.
    bool began(int finger, stage::Vec2 p, const PotProfile& pot);
    void moved(int finger, stage::Vec2 p, PotProfile& pot);
    void ended(int finger);
    bool busy() const { return finger_.has_value(); }
    Gesture gesture() const { return gesture_; }
    // Some finger has changed the clay since the last call.
    bool takeChanged() {
        const bool c = changed_;
        changed_ = false;
        return c;
    }

    // How far from the clay a touch may start and still take it.
    static constexpr float kReach = 60;

private:
    std::optional<int> finger_;
    stage::Vec2 start_, last_;
    Gesture gesture_ = Gesture::None;
    bool changed_ = false;
};

}  // namespace studio
