// Art kit: palette, paths, shaded fills, outlines and soft shadows shared by
// every generated image. Image space is cairo's: origin top-left, y down.
// Scene art that places things at game positions converts with a Flip.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace art {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

constexpr Color rgb(uint32_t hex, double a = 1.0) {
  return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, a};
}
Color mix(Color a, Color b, double t);
Color lighter(Color c, double t);  // towards white
Color darker(Color c, double t);   // towards black
Color withAlpha(Color c, double a);

namespace pal {
inline constexpr Color outline = rgb(0x5a3a22);
inline constexpr Color clay = rgb(0xb5651d);
inline constexpr Color clayLight = rgb(0xcd853f);
inline constexpr Color clayDark = rgb(0x8b5a2b);
inline constexpr Color sand = rgb(0xe8c39e);
inline constexpr Color skyTop = rgb(0x8fd3f4);
inline constexpr Color skyBottom = rgb(0xd8f1fb);
inline constexpr Color grass = rgb(0x7cc242);
inline constexpr Color wood = rgb(0xa0522d);
inline constexpr Color woodLight = rgb(0xdeb887);
inline constexpr Color yellow = rgb(0xffcc00);
inline constexpr Color coral = rgb(0xff6f61);
inline constexpr Color blue = rgb(0x4fc3f7);
inline constexpr Color white = rgb(0xffffff);
inline constexpr Color cream = rgb(0xfff5e4);
inline constexpr Color green = rgb(0x5fba3c);
inline constexpr Color wetClay = rgb(0xa2623c);
inline constexpr Color terracotta = rgb(0xc8683a);
inline constexpr Color soot = rgb(0x3d322c);
inline constexpr Color skin = rgb(0xf6c8a0);
inline constexpr Color metal = rgb(0xb8c4cc);
inline constexpr Color earth = rgb(0x9a6b45);
}  // namespace pal

inline constexpr double kOutline = 3.0;

struct Pt {
  double x = 0, y = 0;
};

using PathFn = std::function<void(cairo_t*)>;

// Game positions are y-up on a 1024 x 768 grid; images are y-down. A Flip
// maps a game point into an image whose centre sits at a game point.
struct Flip {
  double originX = 0, originY = 0;  // game point of the image's top-left corner
  double x(double gx) const { return gx - originX; }
  double y(double gy) const { return originY - gy; }
  static Flip centred(double cx, double cy, double w, double h) { return {cx - w / 2, cy + h / 2}; }
};

void setColor(cairo_t* cr, Color c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// Elliptic arc appended to the current path (angles in radians, image space).
void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool negative = false);
void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg = -90);
void roundStarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double roundness = 0.3);
// Catmull-Rom spline through the points, as cubic Beziers.
void smoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed, bool moveToFirst = true);

enum class Shade { Flat, Vertical, Cylinder, Dome };

// Fills the current path (kept) with a gentle gradient made from `base`.
void fillShaded(cairo_t* cr, Color base, Shade shade, double strength = 1.0);
// Strokes the current path (consumed) with the warm dark outline.
void strokeOutline(cairo_t* cr, double width = kOutline, Color c = pal::outline);
// One shape: path, shaded fill, outline.
void shape(cairo_t* cr, const PathFn& path, Color base, Shade shade = Shade::Vertical, double outline = kOutline);
// A soft ellipse: a radial gradient through `stops` (offset 0 at the centre,
// 1 at the rim), turned by `rotDeg`. Highlights, shadows and glows.
struct Stop {
  double at;
  Color c;
};
void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotDeg,
                 std::initializer_list<Stop> stops);
// A soft white highlight (one per shape is plenty).
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.45, double rotDeg = 0);
// A soft elliptical shadow under things that stand on something.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// A stroked tube with an outline around it (handles, arms, branches).
void tube(cairo_t* cr, const PathFn& path, double width, Color fill, double outline = kOutline);
// Strokes the current path (consumed) twice: `outer` wide in `edge`, then
// `inner` wide in `fill` on top, so a line carries its own outline.
void doubleStroke(cairo_t* cr, double outer, double inner, Color fill, Color edge = pal::outline);
// A rounded card lifted off the page: its flat shadow `drop` pixels lower,
// then the shaded face and the outline.
void raisedCard(cairo_t* cr, double x, double y, double w, double h, double r, Color face, Shade shade,
                double strength = 1.0, double drop = 4, double shadowAlpha = 0.25);
// A drop of water filling a w x h image, point up.
void waterDrop(cairo_t* cr, double w, double h, double outline);
// Scatter of small dots (speckle, crumbs) inside the current clip.
void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double rMin, double rMax, Color c,
             uint64_t seed);

// Small deterministic generator so that every run draws the same picture.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  double next();  // [0, 1)
  double range(double a, double b) { return a + (b - a) * next(); }
  int pick(int n) { return static_cast<int>(next() * n) % n; }

 private:
  uint64_t s_;
};

constexpr double kPi = 3.14159265358979323846;
inline double deg(double d) { return d * kPi / 180.0; }

}  // namespace art
