/*
 * Keeps a turned clay shape as rings of radius and wall and lets one finger's drag change it.
 * ThrowingHands claims a finger in began(), decides once in moved() what the drag means, then
 * passes the steps to pullUp(), shapeAt() or pressDown(). These move height, radii and walls
 * roughly and leave it to settle() to bring them back within the limits. withinLimits() and
 * selfIntersects() check the result without changing it.
 */
#include "studio/PotProfile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace studio {
namespace {

// Segments (a, b) and (c, d) cross or touch, away from shared end points.
bool segmentsCross(stage::Vec2 a, stage::Vec2 b, stage::Vec2 c, stage::Vec2 d) {
    // The sign of the product tells on which side of the line o-p the point q lies. Both pairs
    // must lie on strictly opposite sides, so a product of zero, as at a shared end point, counts
    // as no crossing.
    auto cross = [](stage::Vec2 o, stage::Vec2 p, stage::Vec2 q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

PotProfile PotProfile::lump() {
    PotProfile p;
    p.height_ = 105;
    for (int i = 0; i < kRings; ++i) {
        const float t = float(i) / float(kRings - 1);
        // A squat dome, already opened at the top.
        p.radius_[size_t(i)] = 112 - 30 * t * t;
        p.wall_[size_t(i)] = 52 - 6 * t;
    }
    p.settle();
    return p;
}

float PotProfile::radiusAt(float h) const {
    const float f = std::clamp(h / height_, 0.0f, 1.0f) * float(kRings - 1);
    // At h = height_ f is 39, so i stops at 38 and t becomes 1; without the cap, ring i + 1 would
    // lie past the end of the array.
    const int i = std::min(int(f), kRings - 2);
    const float t = f - float(i);
    return radius_[size_t(i)] * (1 - t) + radius_[size_t(i + 1)] * t;
}

float PotProfile::wallAt(float h) const {
    const float f = std::clamp(h / height_, 0.0f, 1.0f) * float(kRings - 1);
    const int i = std::min(int(f), kRings - 2);
    const float t = f - float(i);
    return wall_[size_t(i)] * (1 - t) + wall_[size_t(i + 1)] * t;
}

float PotProfile::widest() const { return *std::max_element(radius_.begin(), radius_.end()); }

void PotProfile::pullUp(float dy) {
    if (!(dy > 0)) return;
    const float thinnest = *std::min_element(wall_.begin(), wall_.end());
    // The clay that rises comes out of the wall: height times wall stays put,
    // and the thinnest wall stops the pull before it tears.
    const float most = height_ * std::max(1.0f, thinnest / kMinWall);
    // Height 200 with a thinnest wall of 8.4 allows at most 240: a pull of 100 asks for 280, stops
    // at 240, and that wall ends at 8.4 * 200 / 240 = 7.
    const float h = std::min({height_ + dy * 0.8f, kMaxHeight, most});
    if (h <= height_) return;
    const float f = height_ / h;
    for (float& w : wall_) w = std::max(kMinWall, w * f);
    // A pull gathers the clay in a little as it rises.
    for (float& r : radius_) r -= (r - kMinOpening) * (1 - f) * 0.15f;
    height_ = h;
    settle();
}

void PotProfile::shapeAt(float h, float dr) {
    if (!std::isfinite(h) || !std::isfinite(dr) || dr == 0) return;
    dr = std::clamp(dr, -20.0f, 20.0f);
    // The push fades as a bell curve: a ring one sigma from h gets about 37% of dr. At height 200
    // sigma is 28; pots below about 114 use 16.
    const float sigma = std::max(16.0f, height_ * 0.14f);
    for (int i = 0; i < kRings; ++i) {
        const float d = (ringHeight(i) - h) / sigma;
        radius_[size_t(i)] += dr * std::exp(-d * d);
    }
    settle();
}

void PotProfile::pressDown(float dy) {
    if (!(dy > 0)) return;
    const float h = std::max(height_ - dy * 0.8f, kMinHeight);
    if (h >= height_) return;
    // f is above 1 here: pressing a height of 100 by 50 gives 60 and turns a wall of 30 into 50.
    // settle() then widens any radius the thicker wall needs.
    const float f = height_ / h;
    for (float& w : wall_) w = std::min(kMaxWall, w * f);
    height_ = h;
    settle();
}

void PotProfile::settle() {
    if (!std::isfinite(height_)) height_ = kMinHeight;
    height_ = std::clamp(height_, kMinHeight, kMaxHeight);
    // Height is limited first since the allowed step depends on it: at height 195 the rings are 5
    // apart, so neighbouring radii may differ by 11 and walls by 5.5.
    const float dh = height_ / float(kRings - 1);
    const float m = kMaxSlope * dh;
    // Walls first, changing at half the outer line's pace, so that the
    // smallest radius a wall allows changes gently too.
    for (int i = 0; i < kRings; ++i) {
        float& w = wall_[size_t(i)];
        if (!std::isfinite(w)) w = kMinWall;
        w = std::clamp(w, kMinWall, kMaxWall);
        if (i > 0) w = std::clamp(w, wall_[size_t(i - 1)] - m / 2, wall_[size_t(i - 1)] + m / 2);
    }
    for (int i = 0; i < kRings; ++i) {
        float& r = radius_[size_t(i)];
        if (!std::isfinite(r)) r = kWheelRadius / 2;
        // The sweep runs from foot to rim, so the lower ring wins and a sharp change is spread
        // upwards.
        if (i > 0) r = std::clamp(r, radius_[size_t(i - 1)] - m, radius_[size_t(i - 1)] + m);
    }
    // Limits of a slope-limited line stay slope-limited (max and min of two
    // such lines are such lines).
    for (int i = 0; i < kRings; ++i) {
        float& r = radius_[size_t(i)];
        r = std::min(std::max(r, wall_[size_t(i)] + kMinOpening), kWheelRadius);
    }
}

bool PotProfile::withinLimits() const {
    if (!(height_ >= kMinHeight && height_ <= kMaxHeight)) return false;
    const float m = kMaxSlope * height_ / float(kRings - 1) * 1.001f + 1e-3f;
    for (int i = 0; i < kRings; ++i) {
        const float r = radius_[size_t(i)], w = wall_[size_t(i)];
        if (!(w >= kMinWall - 1e-3f && w <= kMaxWall + 1e-3f)) return false;
        if (!(r <= kWheelRadius + 1e-3f && r - w >= kMinOpening - 1e-3f)) return false;
        if (i > 0 && std::fabs(r - radius_[size_t(i - 1)]) > m) return false;
    }
    return true;
}

bool PotProfile::selfIntersects() const {
    // Outer line from the foot to the rim, then the inner line back down to
    // the floor and across it to the axis: one closed outline of the wall.
    std::vector<stage::Vec2> outline;
    outline.push_back({0, 0});
    for (int i = 0; i < kRings; ++i) outline.push_back({radius(i), ringHeight(i)});
    for (int i = kRings - 1; i >= 0; --i) {
        const float h = ringHeight(i);
        if (h < kFloor) break;
        outline.push_back({inner(i), h});
    }
    outline.push_back({radiusAt(kFloor) - wallAt(kFloor), kFloor});
    outline.push_back({0, kFloor});
    const size_t n = outline.size();
    for (size_t a = 0; a + 1 < n; ++a) {
        if (outline[a + 1].x < 0 || outline[a].x < 0) return true;
        for (size_t b = a + 2; b + 1 < n; ++b)
            if (segmentsCross(outline[a], outline[a + 1], outline[b], outline[b + 1])) return true;
    }
    for (int i = 0; i < kRings; ++i)
        if (!(inner(i) > 0) || inner(i) >= radius(i)) return true;
    return false;
}

bool PotProfile::assign(float height, const std::array<float, kRings>& radius, const std::array<float, kRings>& wall) {
    // Everything is checked before anything is stored, so a refused call leaves the pot as it was;
    // finite values out of range are accepted and pulled in by settle().
    if (!std::isfinite(height)) return false;
    for (int i = 0; i < kRings; ++i)
        if (!std::isfinite(radius[size_t(i)]) || !std::isfinite(wall[size_t(i)])) return false;
    height_ = height;
    radius_ = radius;
    wall_ = wall;
    settle();
    return true;
}

// --- hands ------------------------------------------------------------------

bool ThrowingHands::began(int finger, stage::Vec2 p, const PotProfile& pot) {
    if (finger_) return false;
    if (p.y < -kReach || p.y > pot.height() + kReach) return false;
    if (std::fabs(p.x) > pot.radiusAt(p.y) + kReach) return false;
    finger_ = finger;
    start_ = last_ = p;
    gesture_ = Gesture::Undecided;
    return true;
}

void ThrowingHands::moved(int finger, stage::Vec2 p, PotProfile& pot) {
    if (!finger_ || *finger_ != finger) return;
    if (gesture_ == Gesture::Undecided) {
        const stage::Vec2 d = p - start_;
        // last_ stays at the start while undecided, so the first step after the decision carries
        // the whole drag so far.
        if (std::fabs(d.x) < 6 && std::fabs(d.y) < 6) return;
        if (std::fabs(d.y) > std::fabs(d.x) * 1.2f) {
            // Where the drag began decides, not where it is now: on a pot of height 105 a downward
            // drag presses only if it began above 65, otherwise it shapes.
            const bool nearTop = start_.y > pot.height() - std::max(40.0f, pot.height() * 0.35f);
            gesture_ = d.y > 0 ? Gesture::PullUp : nearTop ? Gesture::PressDown : Gesture::Shape;
        } else {
            gesture_ = Gesture::Shape;
        }
    }
    const stage::Vec2 d = p - last_;
    const float before = pot.height();
    switch (gesture_) {
        case Gesture::PullUp:
            pot.pullUp(d.y);
            break;
        case Gesture::PressDown:
            // A finger turning back gives a negative step, which pressDown() ignores, as pullUp()
            // does for its own.
            pot.pressDown(-d.y);
            break;
        case Gesture::Shape:
            pot.shapeAt(std::clamp(p.y, 0.0f, pot.height()), std::fabs(p.x) - std::fabs(last_.x));
            break;
        default:
            break;
    }
    // Pulls and presses count by the height they really changed, so one stopped at a limit reports
    // nothing.
    if (gesture_ == Gesture::Shape ? d.x != 0 : pot.height() != before) changed_ = true;
    last_ = p;
}

void ThrowingHands::ended(int finger) {
    if (!finger_ || *finger_ != finger) return;
    finger_.reset();
    gesture_ = Gesture::None;
}

}  // namespace studio
