/*
 * Draws clay pots from a side profile, a list of radius and height pairs in units of a scale H,
 * mirrored about a vertical axis. A render function picks a profile with shape, works out a Fit
 * (axis, foot line and scale) for the image, and hands both to draw with a Look that holds colours
 * and effects. draw works from back to front: handles, spout, shaded body, surface effects clipped
 * to the body, then the lid or the open mouth. extents has to agree with what the path functions
 * trace, since fits are sized from it.
 */
#include "Pots.h"

#include <algorithm>
#include <cmath>

namespace art::pots {
namespace {

// Points run from foot to lip with rising heights, and the last one is the lip; topOf, lipOf and
// radiusAt depend on that order. Entries 0 to 11 are written by index, so kShapes must be at least
// 12.
std::vector<Profile> makeShapes() {
  std::vector<Profile> s(kShapes);
  s[0] = {"bowl", {{0.44, 0}, {0.52, 0.05}, {0.74, 0.25}, {0.92, 0.55}, {1.02, 0.85}, {1.06, 1.0}}};
  s[1] = {"vase",
          {{0.2, 0}, {0.26, 0.05}, {0.36, 0.24}, {0.40, 0.42}, {0.33, 0.6}, {0.18, 0.76}, {0.14, 0.86}, {0.17, 0.95},
           {0.24, 1.0}}};
  s[2] = {"jug", {{0.28, 0}, {0.35, 0.08}, {0.43, 0.3}, {0.43, 0.5}, {0.33, 0.7}, {0.23, 0.82}, {0.23, 0.92}, {0.27, 1.0}}};
  s[2].handles = Handles::Right;
  // Four Bezier points for the right-hand handle, mirrored when there are two. The ends lie inside
  // the body, which is painted later and hides the joints: here the top end is at radius 0.22,
  // where the wall is at 0.23.
  s[2].handle = {{{0.22, 0.86}, {0.52, 0.92}, {0.6, 0.52}, {0.40, 0.42}}};
  s[2].handleWidth = 0.075;
  s[2].spout = true;
  s[3] = {"amphora",
          {{0.09, 0}, {0.12, 0.04}, {0.2, 0.15}, {0.33, 0.45}, {0.36, 0.62}, {0.3, 0.74}, {0.14, 0.82}, {0.11, 0.92},
           {0.16, 1.0}}};
  s[3].handles = Handles::Both;
  s[3].handle = {{{0.11, 0.9}, {0.36, 0.97}, {0.42, 0.8}, {0.3, 0.72}}};
  s[3].handleWidth = 0.05;
  s[4] = {"bottle", {{0.25, 0}, {0.3, 0.06}, {0.33, 0.2}, {0.3, 0.37}, {0.15, 0.5}, {0.09, 0.6}, {0.085, 0.9}, {0.12, 1.0}}};
  s[5] = {"round pot",
          {{0.3, 0}, {0.42, 0.08}, {0.55, 0.3}, {0.56, 0.5}, {0.47, 0.72}, {0.34, 0.84}, {0.32, 0.92}, {0.38, 1.0}}};
  s[6] = {"cup", {{0.32, 0}, {0.34, 0.04}, {0.355, 0.5}, {0.375, 0.95}, {0.39, 1.0}}};
  s[6].handles = Handles::Right;
  s[6].handle = {{{0.34, 0.8}, {0.66, 0.86}, {0.66, 0.22}, {0.34, 0.28}}};
  s[6].handleWidth = 0.085;
  s[7] = {"planter", {{0.3, 0}, {0.33, 0.05}, {0.44, 0.5}, {0.52, 0.76}, {0.6, 0.8}, {0.62, 0.9}, {0.62, 1.0}}};
  s[8] = {"lidded jar", {{0.3, 0}, {0.38, 0.06}, {0.46, 0.3}, {0.46, 0.6}, {0.39, 0.82}, {0.31, 0.9}, {0.3, 1.0}}};
  s[8].lid = true;
  s[9] = {"gourd",
          {{0.2, 0}, {0.3, 0.05}, {0.38, 0.2}, {0.36, 0.35}, {0.2, 0.48}, {0.25, 0.6}, {0.26, 0.7}, {0.17, 0.84},
           {0.1, 0.92}, {0.12, 1.0}}};
  s[10] = {"crock", {{0.36, 0}, {0.38, 0.03}, {0.385, 0.5}, {0.38, 0.86}, {0.43, 0.9}, {0.43, 1.0}}};
  s[11] = {"goblet",
           {{0.22, 0}, {0.21, 0.04}, {0.07, 0.12}, {0.055, 0.3}, {0.11, 0.39}, {0.33, 0.55}, {0.43, 0.8}, {0.46, 1.0}}};
  return s;
}

// Turns profile units into pixels and flips y, as heights grow upwards from the foot. A negative r
// lands left of the axis: with H 200 and baseY 300, r -0.5 and y 1 give 100 pixels left and y 100.
Pt at(const Fit& f, double r, double y) { return {f.cx + r * f.H, f.baseY - y * f.H}; }

double topOf(const Profile& p) { return p.side.back().y; }
double lipOf(const Profile& p) { return p.side.back().x; }

Pt bezier(const std::array<Pt, 4>& c, double t) {
  double u = 1 - t;
  double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
  return {a * c[0].x + b * c[1].x + d * c[2].x + e * c[3].x, a * c[0].y + b * c[1].y + d * c[2].y + e * c[3].y};
}

// One closed contour: up the right side, over the far half of the rim, down the left side and
// along the near half of the foot. The smoothPath calls are told not to move first, which would
// split it into separate pieces.
void bodyPath(cairo_t* cr, const Profile& p, const Fit& f) {
  const auto& s = p.side;
  double r0 = s.front().x, rn = lipOf(p), top = topOf(p);
  std::vector<Pt> right, left;
  for (const Pt& q : s) right.push_back(at(f, q.x, q.y));
  for (auto it = s.rbegin(); it != s.rend(); ++it) left.push_back(at(f, -it->x, it->y));
  cairo_new_path(cr);
  cairo_move_to(cr, right.front().x, right.front().y);
  smoothPath(cr, right, false, false);
  Pt lip = at(f, 0, top);
  // A lump ends at radius 0; ellipseArc then draws just a line to the tip.
  ellipseArc(cr, lip.x, lip.y, rn * f.H, kTilt * rn * f.H, 0, -kPi, true);
  smoothPath(cr, left, false, false);
  ellipseArc(cr, f.cx, f.baseY, r0 * f.H, kTilt * r0 * f.H, kPi, 0, true);
  cairo_close_path(cr);
}

void handlePath(cairo_t* cr, const Profile& p, const Fit& f) {
  cairo_new_path(cr);
  if (p.handles == Handles::None) return;
  for (int side : {1, -1}) {
    if (side < 0 && p.handles != Handles::Both) break;
    const auto& h = p.handle;
    Pt a = at(f, side * h[0].x, h[0].y), b = at(f, side * h[1].x, h[1].y), c = at(f, side * h[2].x, h[2].y),
       d = at(f, side * h[3].x, h[3].y);
    cairo_move_to(cr, a.x, a.y);
    cairo_curve_to(cr, b.x, b.y, c.x, c.y, d.x, d.y);
  }
}

double lidR(const Profile& p) { return lipOf(p) + 0.035; }

void spoutPath(cairo_t* cr, const Profile& p, const Fit& f) {
  double rn = lipOf(p), top = topOf(p);
  // The spout sits on the left, away from the right-hand handle, and is placed relative to the lip
  // so that it follows a blended shape. For the jug, lip 0.27 and top 1.0 put the tip at radius
  // 0.42 and height 1.05.
  auto P = [&](double r, double y) { return at(f, -r, top + y); };
  Pt a = P(rn - 0.05, -0.12), b = P(rn + 0.02, -0.08), c = P(rn + 0.1, -0.02), tip = P(rn + 0.15, 0.05),
     d = P(rn + 0.1, 0.075), e = P(rn - 0.02, 0.045), g = P(rn - 0.07, 0.0);
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, b.x, b.y, c.x, c.y, tip.x, tip.y);
  cairo_curve_to(cr, d.x, d.y, e.x, e.y, g.x, g.y);
  cairo_close_path(cr);
}

void lidPath(cairo_t* cr, const Profile& p, const Fit& f) {
  double R = lidR(p), top = topOf(p);
  // Control points 0.15 up bring the dome to three quarters of that, 0.1125. The knob is centred
  // at 0.15 with half height 0.05, so its lower edge at 0.10 sinks into the dome.
  Pt l = at(f, -R, top), r = at(f, R, top), c1 = at(f, -R, top + 0.15), c2 = at(f, R, top + 0.15);
  cairo_new_path(cr);
  cairo_move_to(cr, l.x, l.y);
  cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, r.x, r.y);
  Pt m = at(f, 0, top);
  ellipseArc(cr, m.x, m.y, R * f.H, kTilt * R * f.H, 0, kPi);
  cairo_close_path(cr);
}

void knobPath(cairo_t* cr, const Profile& p, const Fit& f) {
  Pt k = at(f, 0, topOf(p) + 0.15);
  cairo_new_path(cr);
  ellipsePath(cr, k.x, k.y, 0.07 * f.H, 0.05 * f.H);
}

// Front curve of the pot's surface at height y, x in [-1, 1] of the local radius.
Pt front(const Profile& p, const Fit& f, double y, double theta, double grow = 1.0) {
  // theta 0 is the right edge, half pi the point nearest the viewer and pi the left edge. The sine
  // term lowers the near points, which bends a level line round the pot.
  double r = radiusAt(p, y) * grow;
  return {f.cx + r * std::cos(theta) * f.H, f.baseY - y * f.H + kTilt * r * std::sin(theta) * f.H};
}

void bandPath(cairo_t* cr, const Profile& p, const Fit& f, double y0, double y1) {
  cairo_new_path(cr);
  const int n = 24;
  for (int i = 0; i <= n; ++i) {
    // Runs left to right along y0, and the second loop comes back along y1. The factor 1.15 pushes
    // the ends past the wall, so the band relies on the clip set in draw to cut it at the edge.
    Pt q = front(p, f, y0, kPi - kPi * i / n, 1.15);
    if (i == 0)
      cairo_move_to(cr, q.x, q.y);
    else
      cairo_line_to(cr, q.x, q.y);
  }
  for (int i = 0; i <= n; ++i) {
    Pt q = front(p, f, y1, kPi * i / n, 1.15);
    cairo_line_to(cr, q.x, q.y);
  }
  cairo_close_path(cr);
}

void drawPattern(cairo_t* cr, const Profile& p, const Fit& f, const Look& look) {
  double top = topOf(p);
  // Patterns sit on the widest part of the body, where they read best.
  double yWide = 0.4 * top, rWide = 0;
  for (int i = 1; i < 20; ++i) {
    // Samples from 18.5 to 81.5 percent of the height, leaving out foot and lip: a bowl, widest at
    // its rim, gets its pattern at 81.5 percent.
    double y = top * (0.15 + 0.7 * i / 20.0), r = radiusAt(p, y);
    if (r > rWide) rWide = r, yWide = y;
  }
  double lw = std::max(2.0, 0.028 * f.H);
  switch (look.pattern) {
    case Pattern::None:
      return;
    case Pattern::Bands:
      bandPath(cr, p, f, yWide + 0.05 * top, yWide + 0.11 * top);
      setColor(cr, look.patternA);
      cairo_fill(cr);
      bandPath(cr, p, f, yWide - 0.1 * top, yWide - 0.06 * top);
      setColor(cr, look.patternB);
      cairo_fill(cr);
      bandPath(cr, p, f, top * 0.86, top * 0.9);
      setColor(cr, look.patternA);
      cairo_fill(cr);
      return;
    case Pattern::Zigzag: {
      bandPath(cr, p, f, yWide - 0.12 * top, yWide + 0.12 * top);
      setColor(cr, withAlpha(look.patternA, 0.9));
      cairo_fill(cr);
      cairo_new_path(cr);
      const int teeth = 9;
      for (int i = 0; i <= teeth * 2; ++i) {
        double th = kPi - kPi * i / (teeth * 2);
        double y = yWide + ((i % 2) ? 0.07 : -0.07) * top;
        Pt q = front(p, f, y, th);
        if (i == 0)
          cairo_move_to(cr, q.x, q.y);
        else
          cairo_line_to(cr, q.x, q.y);
      }
      setColor(cr, look.patternB);
      cairo_set_line_width(cr, lw * 1.3);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke(cr);
      return;
    }
    case Pattern::Dots:
    case Pattern::Flowers: {
      for (int row = 0; row < 2; ++row) {
        double y = yWide + (row == 0 ? 0.08 : -0.1) * top;
        int count = 7;
        for (int i = 0; i < count; ++i) {
          // The second row is shifted by half a gap. Its seventh dot would fall exactly on the
          // left edge at pi, so it is skipped and that row has six.
          double th = kPi * (i + 0.5 + 0.5 * row) / count;
          if (th >= kPi) continue;
          Pt q = front(p, f, y, th);
          // The sine narrows dots towards the sides, as on a round wall: the first dot of the
          // upper row sits near 13 degrees and is about 22 percent as wide as one in the middle.
          double rr = 0.045 * f.H, sx = std::sin(th);
          Color c = row == 0 ? look.patternA : look.patternB;
          if (look.pattern == Pattern::Flowers) {
            for (int k = 0; k < 5; ++k) {
              double a = k * 2 * kPi / 5;
              cairo_new_path(cr);
              ellipsePath(cr, q.x + std::cos(a) * rr * 0.8 * sx, q.y + std::sin(a) * rr * 0.8, rr * 0.55 * sx, rr * 0.55);
              setColor(cr, c);
              cairo_fill(cr);
            }
            cairo_new_path(cr);
            ellipsePath(cr, q.x, q.y, rr * 0.4 * sx, rr * 0.4);
            setColor(cr, pal::yellow);
            cairo_fill(cr);
          } else {
            cairo_new_path(cr);
            ellipsePath(cr, q.x, q.y, rr * sx, rr);
            setColor(cr, c);
            cairo_fill(cr);
          }
        }
      }
      return;
    }
    case Pattern::Waves: {
      for (int row = 0; row < 2; ++row) {
        double y0 = yWide + (row == 0 ? 0.06 : -0.08) * top;
        cairo_new_path(cr);
        const int n = 48;
        for (int i = 0; i <= n; ++i) {
          double th = kPi - kPi * i / n;
          double y = y0 + 0.035 * top * std::sin(i * 2 * kPi * 5 / n);
          Pt q = front(p, f, y, th);
          if (i == 0)
            cairo_move_to(cr, q.x, q.y);
          else
            cairo_line_to(cr, q.x, q.y);
        }
        setColor(cr, row == 0 ? look.patternA : look.patternB);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_stroke(cr);
      }
      return;
    }
  }
}

// Expects the clip to be set to the body, as draw does: gradients are painted over the whole clip
// area, and bands spill past the wall. The order of layers matters, so that soot and rings cover
// the pattern and the highlight lies on top.
void drawSurface(cairo_t* cr, const Profile& p, const Fit& f, const Look& look) {
  double x0, y0, x1, y1;
  cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
  double top = topOf(p);
  // darker towards the foot, as if lit from above
  cairo_pattern_t* g = cairo_pattern_create_linear(0, f.baseY + kTilt * f.H * 0.3, 0, f.baseY - 0.4 * top * f.H);
  Color d = darker(look.body, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0, d.r, d.g, d.b, 0.35 * look.shading);
  cairo_pattern_add_color_stop_rgba(g, 1, d.r, d.g, d.b, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);

  // The number of flecks follows the area, one for about 260 square pixels, so a 130 x 200 clip
  // gets 100. The seed comes from size and point count, which makes a repeat drawing identical.
  if (look.speckle)
    speckle(cr, x0, y0, x1 - x0, y1 - y0, static_cast<int>((x1 - x0) * (y1 - y0) / 260), 0.6, 1.6,
            withAlpha(darker(look.body, 0.35), 0.5), static_cast<uint64_t>(f.H * 10 + p.side.size()));
  drawPattern(cr, p, f, look);
  if (look.soot) {
    // Seeded from the point count alone and placed in units of H, so the stains keep their places
    // on the pot at different image sizes.
    Rng rng(static_cast<uint64_t>(p.side.size() * 31 + 7));
    for (int i = 0; i < 9; ++i) {
      double cx = f.cx + rng.range(-0.4, 0.4) * f.H, cy = f.baseY - rng.range(0.2, top) * f.H;
      double r = rng.range(0.1, 0.25) * f.H;
      cairo_pattern_t* s = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
      cairo_pattern_add_color_stop_rgba(s, 0, 0.08, 0.06, 0.05, 0.7);
      cairo_pattern_add_color_stop_rgba(s, 1, 0.08, 0.06, 0.05, 0);
      cairo_set_source(cr, s);
      cairo_paint(cr);
      cairo_pattern_destroy(s);
    }
    // smoke rises: the top is darkest
    cairo_pattern_t* t = cairo_pattern_create_linear(0, f.baseY - top * f.H, 0, f.baseY - top * 0.5 * f.H);
    cairo_pattern_add_color_stop_rgba(t, 0, 0.05, 0.04, 0.03, 0.6);
    cairo_pattern_add_color_stop_rgba(t, 1, 0.05, 0.04, 0.03, 0);
    cairo_set_source(cr, t);
    cairo_paint(cr);
    cairo_pattern_destroy(t);
  }
  if (look.rings) {
    cairo_set_line_width(cr, std::max(1.2, f.H * 0.012));
    int n = 9;
    for (int i = 1; i < n; ++i) {
      double y = top * (i + 0.3) / n;
      cairo_new_path(cr);
      for (int k = 0; k <= 24; ++k) {
        Pt q = front(p, f, y, kPi - kPi * k / 24);
        if (k == 0)
          cairo_move_to(cr, q.x, q.y);
        else
          cairo_line_to(cr, q.x, q.y);
      }
      setColor(cr, withAlpha(i % 2 ? darker(look.body, 0.25) : lighter(look.body, 0.3), 0.5));
      cairo_stroke(cr);
    }
  }
  if (look.spin >= 0) {
    // flecks of clay carried round by the wheel: where they are tells the turn
    for (int k = 0; k < 5; ++k) {
      // spin counts turns, so 1 looks the same as 0 and frames can loop. The five flecks are 72
      // degrees apart: at spin 0 those at 72 and 144 degrees show, while the ones at 0, 216 and
      // 288 are skipped.
      double th = 2 * kPi * (look.spin + k / 5.0);
      double s = std::sin(th);
      if (s <= 0.1) continue;  // on the far side
      double y = top * (0.22 + 0.13 * k);
      Pt q = front(p, f, y, th);
      double r = std::max(1.5, 0.022 * f.H);
      cairo_new_path(cr);
      ellipsePath(cr, q.x, q.y, r * (0.4 + 0.6 * s), r * 0.8);
      setColor(cr, withAlpha(k % 2 ? darker(look.body, 0.35) : lighter(look.body, 0.4), 0.85));
      cairo_fill(cr);
      cairo_new_path(cr);
      ellipsePath(cr, q.x, q.y + r * 1.6, r * 1.8 * (0.4 + 0.6 * s), r * 0.35);
      setColor(cr, withAlpha(lighter(look.body, 0.3), 0.35 * s));
      cairo_fill(cr);
    }
  }
  // one gentle highlight down the lit side
  double yMid = 0, rMax = 0;
  for (int i = 0; i <= 20; ++i) {
    double y = top * (0.15 + 0.6 * i / 20.0), r = radiusAt(p, y);
    if (r > rMax) rMax = r, yMid = y;
  }
  Pt hl = at(f, -rMax * 0.45, yMid);
  // The floors of 3 and 6 pixels keep the highlight visible on small pots and its radii above
  // zero, as softEllipse needs.
  gloss(cr, hl.x, hl.y, std::max(3.0, rMax * 0.16 * f.H), std::max(6.0, top * 0.2 * f.H), look.glossAlpha, 8);
}

void drawOpening(cairo_t* cr, const Profile& p, const Fit& f, const Look& look) {
  double rn = lipOf(p);
  // A lip this narrow counts as closed, as on the lump. While a lump turns into the vase, whose
  // lip is 0.24, the mouth opens once t reaches about 0.17.
  if (rn < 0.04) return;
  Pt c = at(f, 0, topOf(p));
  // The rim is 9 percent of the radius thick, with a floor of 0.022; past the check above rn is at
  // least 0.04, so the inner radius stays positive.
  double lip = std::max(0.022, rn * 0.09);
  double ri = rn - lip;
  cairo_new_path(cr);
  ellipsePath(cr, c.x, c.y, rn * f.H, kTilt * rn * f.H);
  setColor(cr, lighter(look.body, 0.12));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, c.x, c.y + lip * kTilt * f.H * 0.5, ri * f.H, kTilt * ri * f.H);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, c.y - kTilt * ri * f.H, 0, c.y + kTilt * ri * f.H);
  Color a = darker(look.inside, 0.05), b = darker(look.inside, 0.4);
  cairo_pattern_add_color_stop_rgb(g, 0, b.r, b.g, b.b);
  cairo_pattern_add_color_stop_rgb(g, 1, a.r, a.g, a.b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeOutline(cr, look.outline * 0.7);
  // the front of the rim, a line across the mouth
  cairo_new_path(cr);
  ellipseArc(cr, c.x, c.y, rn * f.H, kTilt * rn * f.H, 0, kPi);
  strokeOutline(cr, look.outline * 0.8);
}

}  // namespace

// Numbers start at 1; 0 and below give the first shape, and numbers past the end give the last.
// The table is built on the first call and lives until the program ends, so the reference can be
// kept.
const Profile& shape(int n) {
  static const std::vector<Profile> shapes = makeShapes();
  return shapes.at(static_cast<size_t>(std::clamp(n, 1, kShapes) - 1));
}

// The widest point has radius 0.345, or 0.69 across, so dividing by 0.69 makes the lump exactly
// width wide: 1.38 gives k 2. The last radius is 0, a closed top with no mouth.
Profile lump(double height, double width) {
  Profile p;
  p.name = "lump";
  double h = height, k = width / 0.69;
  p.side = {{0.3 * k, 0}, {0.345 * k, 0.12 * h}, {0.34 * k, 0.42 * h}, {0.27 * k, 0.72 * h}, {0.14 * k, 0.93 * h},
            {0.0, h}};
  return p;
}

LumpSize formingLump(int w, int h) { return {0.62 * w, 0.42 * h}; }

// Straight-line interpolation between profile points, held at the end radii outside them. For the
// bowl at 0.4, halfway between 0.25 and 0.55, it gives 0.83. The drawn side is a smooth curve, so
// it can lie a little off this value.
double radiusAt(const Profile& p, double y) {
  const auto& s = p.side;
  if (y <= s.front().y) return s.front().x;
  for (size_t i = 1; i < s.size(); ++i) {
    if (y <= s[i].y) {
      double t = (y - s[i - 1].y) / std::max(1e-9, s[i].y - s[i - 1].y);
      return s[i - 1].x + (s[i].x - s[i - 1].x) * t;
    }
  }
  return s.back().x;
}

Profile blend(const Profile& a, const Profile& b, double t) {
  if (t >= 1) return b;
  if (t <= 0) return a;
  Profile p;
  p.name = b.name;
  const int n = 28;
  double ta = topOf(a), tb = topOf(b);
  // The two profiles can have different numbers of points, so both are read at 29 even fractions
  // of their own height. A top of 0.5 moving to 1.0 stands at 0.75 for t 0.5.
  for (int i = 0; i <= n; ++i) {
    double u = static_cast<double>(i) / n;
    double ra = radiusAt(a, u * ta), rb = radiusAt(b, u * tb);
    p.side.push_back({ra + (rb - ra) * t, u * (ta + (tb - ta) * t)});
  }
  // Handles and spout appear at three quarters of the way, when the wall is near its final place.
  // The lid is not copied here; it arrives when b itself is returned at t 1.
  if (t >= 0.75) {
    p.handles = b.handles;
    p.handle = b.handle;
    p.handleWidth = b.handleWidth;
    p.spout = b.spout;
  }
  return p;
}

Extents extents(const Profile& p) {
  double hw = 0;
  for (const Pt& q : p.side) hw = std::max(hw, q.x);
  double top = topOf(p) + kTilt * lipOf(p);
  if (p.handles != Handles::None)
    for (int i = 0; i <= 16; ++i) {
      Pt q = bezier(p.handle, i / 16.0);
      hw = std::max(hw, q.x + p.handleWidth / 2);
      top = std::max(top, q.y + p.handleWidth / 2);
    }
  if (p.spout) {
    hw = std::max(hw, lipOf(p) + 0.16);
    top = std::max(top, topOf(p) + 0.09);
  }
  if (p.lid) {
    hw = std::max(hw, lidR(p));
    // The 0.2 is the top of the knob, its centre at 0.15 plus 0.05, and has to change together
    // with knobPath.
    top = std::max(top, topOf(p) + 0.2);
  }
  return {hw, top, kTilt * p.side.front().x};
}

Fit fitInBox(const Profile& p, double x, double y, double w, double h, Align align, double pad) {
  Extents e = extents(p);
  double margin = kOutline + 1;
  // Takes the tighter of width and height. For a 200 x 200 box, pad 0, half width 0.5, top 1.2 and
  // bottom 0.08, the margin of 4 leaves 192: that allows H 192 across and 150 down, so H is 150
  // and the foot line is at 184.
  double H = std::min((w - 2 * margin) / (2 * e.halfWidth), (h - pad - 2 * margin) / (e.top + e.bottom));
  double baseY = y + h - pad - margin - e.bottom * H;
  // Puts the middle of the drawn height, from top to foot ellipse, on the middle of the box; pad
  // no longer shifts the pot but has still reduced H.
  if (align == Align::Centre) baseY = y + h / 2 + (e.top - e.bottom) * H / 2;
  return {x + w / 2, baseY, H};
}

Look fired() {
  Look l;
  l.body = pal::terracotta;
  l.inside = darker(pal::terracotta, 0.2);
  l.speckle = true;
  l.glossAlpha = 0.22;
  return l;
}

Look overFired() {
  Look l;
  l.body = rgb(0x54423a);
  l.inside = rgb(0x2e2420);
  l.soot = true;
  l.glossAlpha = 0.12;
  return l;
}

Look wet() {
  Look l;
  l.body = pal::wetClay;
  l.inside = darker(pal::wetClay, 0.15);
  l.rings = true;
  l.glossAlpha = 0.42;
  return l;
}

Look pale() {
  Look l;
  l.body = rgb(0xf7f2ec);
  l.inside = rgb(0xe2dbd2);
  l.shading = 0.55;
  l.glossAlpha = 0.5;
  return l;
}

Look glazed(int variant) {
  struct V {
    uint32_t body, a, b;
    Pattern pat;
  } vs[] = {
      {0x4a9fd8, 0xffffff, 0xffcc00, Pattern::Bands},  {0x6cbf4f, 0xfff5e4, 0xff6f61, Pattern::Zigzag},
      {0xf2b63d, 0xff6f61, 0xffffff, Pattern::Dots},   {0xef7a68, 0xffffff, 0x4fc3f7, Pattern::Waves},
      {0x3fb3a4, 0xffffff, 0xff9fb0, Pattern::Flowers}, {0x9a7bd0, 0xffcc00, 0xffffff, Pattern::Bands},
      {0xc8683a, 0xfff5e4, 0x5a3a22, Pattern::Zigzag}, {0x5bb6e8, 0xfff5e4, 0xff6f61, Pattern::Dots},
  };
  // Variants wrap round the eight rows, so 9 gives row 1; the cast makes negatives wrap too, -1
  // giving row 7.
  const V& v = vs[static_cast<size_t>(variant) % (sizeof vs / sizeof vs[0])];
  Look l;
  l.body = rgb(v.body);
  l.inside = darker(rgb(v.body), 0.2);
  l.pattern = v.pat;
  l.patternA = rgb(v.a);
  l.patternB = rgb(v.b);
  l.glossAlpha = 0.45;
  return l;
}

// Paints the pot's full area, outline included, in whatever source the caller has set. It must
// trace the same parts as draw, or a mask made from it would cut the picture.
void silhouette(cairo_t* cr, const Profile& p, const Fit& f, double outline) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (p.handles != Handles::None) {
    handlePath(cr, p, f);
    cairo_set_line_width(cr, p.handleWidth * f.H + 2 * outline);
    cairo_stroke(cr);
  }
  auto solid = [&](void (*path)(cairo_t*, const Profile&, const Fit&)) {
    path(cr, p, f);
    cairo_set_line_width(cr, outline);
    cairo_fill_preserve(cr);
    if (outline > 0)
      cairo_stroke(cr);
    else
      cairo_new_path(cr);
  };
  if (p.spout) solid(spoutPath);
  solid(bodyPath);
  if (p.lid) {
    solid(lidPath);
    solid(knobPath);
  }
  cairo_restore(cr);
}

void draw(cairo_t* cr, const Profile& p, const Fit& f, const Look& look) {
  cairo_save(cr);
  Color handle = darker(look.body, 0.06);
  if (p.handles != Handles::None) {
    tube(cr, [&](cairo_t* c) { handlePath(c, p, f); }, p.handleWidth * f.H, handle, look.outline);
    // a soft highlight along the handle
    cairo_save(cr);
    handlePath(cr, p, f);
    setColor(cr, withAlpha(lighter(look.body, 0.35), 0.5));
    cairo_set_line_width(cr, p.handleWidth * f.H * 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  if (p.spout) {
    spoutPath(cr, p, f);
    fillShaded(cr, look.body, Shade::Vertical, look.shading);
    strokeOutline(cr, look.outline);
  }
  bodyPath(cr, p, f);
  fillShaded(cr, look.body, Shade::Cylinder, look.shading);
  // The inner save limits the clip to the surface effects; without the restore, the outer half of
  // the outline and the lid would be cut away.
  cairo_save(cr);
  cairo_clip(cr);
  drawSurface(cr, p, f, look);
  cairo_restore(cr);
  // Clipping used up the path, so it is traced again. The outline goes on after the surface and
  // covers the cut ends of the pattern.
  bodyPath(cr, p, f);
  strokeOutline(cr, look.outline);
  if (p.lid) {
    lidPath(cr, p, f);
    fillShaded(cr, look.body, Shade::Dome, look.shading);
    strokeOutline(cr, look.outline);
    knobPath(cr, p, f);
    fillShaded(cr, lighter(look.body, 0.05), Shade::Dome, look.shading);
    strokeOutline(cr, look.outline);
    Pt g = at(f, -lidR(p) * 0.4, topOf(p) + 0.07);
    gloss(cr, g.x, g.y, 0.08 * f.H, 0.025 * f.H, look.glossAlpha);
  } else {
    drawOpening(cr, p, f, look);
  }
  cairo_restore(cr);
}

// --- the forms -------------------------------------------------------------

void renderIcon(cairo_t* cr, int n, int w, int h) {
  const Profile& p = shape(n);
  cairo_new_path(cr);
  roundedRect(cr, 3, 3, w - 6, h - 8, std::min(w, h) * 0.16);
  setColor(cr, withAlpha(darker(pal::outline, 0.2), 0.25));
  cairo_save(cr);
  cairo_translate(cr, 0, 3);
  cairo_fill_preserve(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundedRect(cr, 3, 3, w - 6, h - 8, std::min(w, h) * 0.16);
  fillShaded(cr, pal::cream, Shade::Vertical, 0.8);
  strokeOutline(cr);
  Fit f = fitInBox(p, w * 0.12, h * 0.1, w * 0.76, h * 0.74, Align::Bottom, h * 0.04);
  Extents e = extents(p);
  softShadow(cr, f.cx, f.baseY, e.halfWidth * f.H * 0.85, std::max(4.0, f.H * 0.07), 0.25);
  draw(cr, p, f, fired());
}

Fit formingFit(int n, int w, int h) {
  // One foot line for every shape and every stage, so that frames swapped in
  // one sprite never jump: room below it for the widest foot ellipse.
  const Profile& p = shape(n);
  Extents e = extents(p);
  double margin = kOutline + 1;
  // Depends on the image size alone: 200 x 200 puts the foot line at 182, whatever the shape.
  double baseY = h - margin - 0.07 * std::max(w, h);
  // the smooth side curve bulges a little past its widest profile point
  double H = std::min((w - 2 * margin) / (2 * e.halfWidth * 1.05), (baseY - margin) / e.top);
  // The foot ellipse has to fit above the bottom margin: in a 200 x 200 image bottom * H may reach
  // 14. The tiny divisor covers a foot of radius 0.
  H = std::min(H, (h - margin - baseY) / std::max(1e-6, e.bottom));
  return {w / 2.0, baseY, H};
}

void renderForming(cairo_t* cr, int n, double t, int w, int h, double spin) {
  Fit f = formingFit(n, w, h);
  // the ball of clay is the same size in every frame set, whatever the shape
  LumpSize ls = formingLump(w, h);
  // Dividing by H cancels the scale that draw applies later: with H 150 a lump 84 pixels high
  // becomes 0.56 and is drawn 84 high again.
  Profile p = blend(lump(ls.height / f.H, ls.width / f.H), shape(n), t);
  Look look = wet();
  look.spin = spin;
  draw(cr, p, f, look);
}

void renderFired(cairo_t* cr, int n, int w, int h) {
  const Profile& p = shape(n);
  Fit f = fitInBox(p, 0, 0, w, h, Align::Bottom, h * 0.05);
  // The shadow goes down before the pot, which covers its middle; its width comes from extents, so
  // handles widen it too.
  softShadow(cr, f.cx, f.baseY, extents(p).halfWidth * f.H * 0.9, std::max(4.0, h * 0.04), 0.3);
  draw(cr, p, f, fired());
}

void renderOverFired(cairo_t* cr, int n, int w, int h) {
  const Profile& p = shape(n);
  Fit f = fitInBox(p, 0, 0, w, h, Align::Bottom, h * 0.05);
  softShadow(cr, f.cx, f.baseY, extents(p).halfWidth * f.H * 0.9, std::max(4.0, h * 0.04), 0.3);
  draw(cr, p, f, overFired());
}

Fit decorationFit(int n, int w, int h) {
  // The smooth side curve bulges a little past its widest profile point:
  // leave it room, or a round pot is cut flat at the picture's sides.
  return fitInBox(shape(n), w * 0.03, 0, w * 0.94, h, Align::Centre);
}

void renderDecoration(cairo_t* cr, int n, int w, int h) {
  const Profile& p = shape(n);
  Fit f = decorationFit(n, w, h);
  // The picture is drawn opaque, then kept only inside the silhouette, so the
  // alpha channel is the pot's outline shape and nothing else.
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  silhouette(m, p, f);
  cairo_destroy(m);
  // The group flattens the whole picture first, so the mask is applied once to the result and not
  // to single strokes.
  cairo_push_group(cr);
  Look look = pale();
  setColor(cr, look.body);
  cairo_paint(cr);
  draw(cr, p, f, look);
  cairo_pop_group_to_source(cr);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

void renderShop(cairo_t* cr, int n, int variant, int w, int h) {
  const Profile& p = shape(n);
  Fit f = fitInBox(p, 0, 0, w, h, Align::Bottom, h * 0.05);
  softShadow(cr, f.cx, f.baseY, extents(p).halfWidth * f.H * 0.9, std::max(4.0, h * 0.04), 0.3);
  draw(cr, p, f, glazed(variant));
}

void renderBoxed(cairo_t* cr, int n, int variant, int w, int h) {
  const Profile& p = shape(n);
  double boxTop = h * 0.5, bx = w * 0.15, bw = w * 0.7;
  // the pot stands in the box with its upper part showing, whatever its shape
  Extents e = extents(p);
  // 45 percent of the pot's height sinks below boxTop, and the rest must stay 6 pixels clear of
  // the image top. Where width allows, h 200 with top 1 and bottom 0 gives 94 / 0.55, about 171,
  // which puts the highest point at y 6.
  double H = std::min(w * 0.6 / (2 * e.halfWidth), (boxTop - 6) / (e.top - 0.45 * (e.top - e.bottom)));
  Fit f{w / 2.0, boxTop + 0.45 * e.top * H, H};
  softShadow(cr, w / 2.0, h - 11, bw * 0.55, 6, 0.3);
  // back flap
  cairo_new_path(cr);
  cairo_move_to(cr, bx + bw * 0.1, boxTop);
  cairo_line_to(cr, bx + bw * 0.16, boxTop - h * 0.1);
  cairo_line_to(cr, bx + bw * 0.84, boxTop - h * 0.1);
  cairo_line_to(cr, bx + bw * 0.9, boxTop);
  cairo_close_path(cr);
  fillShaded(cr, darker(rgb(0xd2a36c), 0.15), Shade::Vertical);
  strokeOutline(cr);
  // Painted between the back flap and the front panel, which hides its lower part.
  draw(cr, p, f, glazed(variant));
  // front of the box
  Color card = rgb(0xd2a36c);
  cairo_new_path(cr);
  cairo_rectangle(cr, bx, boxTop, bw, h - 12 - boxTop);
  fillShaded(cr, card, Shade::Vertical, 1.2);
  strokeOutline(cr);
  // tape and a little heart label
  cairo_new_path(cr);
  cairo_rectangle(cr, w / 2.0 - bw * 0.08, boxTop, bw * 0.16, h - 12 - boxTop);
  setColor(cr, withAlpha(rgb(0xf3e0b8), 0.8));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.5));
  // front flaps folded outwards
  for (int side : {-1, 1}) {
    double x0 = side < 0 ? bx : bx + bw;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, boxTop);
    cairo_line_to(cr, x0 + side * w * 0.11, boxTop - h * 0.08);
    cairo_line_to(cr, x0 - side * bw * 0.3, boxTop - h * 0.05);
    cairo_line_to(cr, x0 - side * bw * 0.42, boxTop);
    cairo_close_path(cr);
    fillShaded(cr, lighter(card, 0.1), Shade::Vertical);
    strokeOutline(cr);
  }
}

}  // namespace art::pots
