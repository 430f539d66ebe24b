// stage/core: points, sizes, rectangles, colours and 2D affine transforms.
//
// Coordinates are design points, origin bottom-left, y up. Rotations are in
// degrees, positive clockwise (as the game's numbers are written).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace stage {

// Provides the plain value types that positions, boxes, colours and transforms are computed with.
// Vec2 and Size make up Rect, and Affine carries points, directions and whole rectangles from one
// coordinate space to another. Transforms combine by multiplication, the right-hand one applied
// first, and are undone through inverse(), whose result must be tested before use. Apart from the
// compound operators on Vec2, the methods return new values and leave their object as it was.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    constexpr Vec2 center() const { return {midX(), midY()}; }
    // Edges count: a point on the border is inside.
    constexpr bool containsPoint(Vec2 p) const {
        // A rectangle with a negative width or height contains no point, because its minimum then
        // lies above its maximum.
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Boxes that only touch along an edge intersect.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Full intensity is 1 here and 255 in Color4B, so both default to opaque white. Nothing clamps the
// components.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Affine {
    // Brace lists fill the fields in this order, column by column: (a, b) is where the x axis
    // goes, (c, d) where the y axis goes.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine identity() { return {}; }
    static constexpr Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise rotation by `degrees` (y up).
    static Affine rotation(float degrees) {
        // The minus sign turns clockwise degrees into the counterclockwise angle that sin and cos
        // expect. For 90 degrees cs is about 0 and sn is -1, so the point (0, 1) lands on (1, 0):
        // up turns to the right.
        const double r = -double(degrees) * 3.14159265358979323846 / 180.0;
        const float cs = float(std::cos(r)), sn = float(std::sin(r));
        return {cs, sn, -sn, cs, 0, 0};
    }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, since a direction or a difference of two points doesn't change when
    // both points are shifted.
    constexpr Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this * o)(p) == this(o(p))
    constexpr Affine operator*(const Affine& o) const {
        // Order matters: translation(10, 0) * scaling(2, 2) takes (1, 0) to (12, 0), while the
        // factors swapped give (22, 0).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float determinant() const { return a * d - b * c; }
    // A degenerate transform (a zero scale) has no inverse.
    std::optional<Affine> inverse() const {
        // Worked out in double, where each product of two floats is exact. Only a determinant of
        // exactly zero or a non-finite one is refused, so a tiny scale still yields an inverse
        // with very large entries.
        const double det = double(a) * d - double(b) * c;
        if (det == 0.0 || !std::isfinite(det)) return std::nullopt;
        const double id = 1.0 / det;
        Affine r;
        r.a = float(d * id);
        r.b = float(-b * id);
        r.c = float(-c * id);
        r.d = float(a * id);
        // The offset is the old one sent through the inverted linear part and negated. With scale
        // 2 and tx 10, det is 4 and r.tx is -5, so 12 maps back to 12 * 0.5 - 5 = 1.
        r.tx = float((double(c) * ty - double(d) * tx) * id);
        r.ty = float((double(b) * tx - double(a) * ty) * id);
        return r;
    }
    // Axis-aligned box around the transformed rectangle.
    Rect applyRect(const Rect& r) const {
        // All four corners are needed, as a rotation or mirroring can make a different one the
        // extreme. Under scaling(-1, 1) a box from x 0 to 2 becomes -2 to 0, and its width stays
        // positive.
        const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                           apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    constexpr bool operator==(const Affine&) const = default;
};

}  // namespace stage
