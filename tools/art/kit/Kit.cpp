/*
 * Draws the basic vector shapes, shaded fills, outlines and soft glows on a cairo context. Work is
 * handed along through cairo's current path: a path helper appends geometry, fillShaded paints it
 * and leaves it in place, and strokeOutline paints the rim and uses it up, which is the order
 * shape runs them in. Highlights and ground shadows go through softEllipse, a radial gradient
 * squeezed into an ellipse. Random scatter comes from a seeded generator, so a given seed repeats
 * its picture.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace art {

Color mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color lighter(Color c, double t) { return mix(c, {1, 1, 1, c.a}, t); }
Color darker(Color c, double t) { return mix(c, {0, 0, 0, c.a}, t); }
Color withAlpha(Color c, double a) {
  c.a = a;
  return c;
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Corners larger than half the shorter side would overlap; a 40 x 20 box asked for radius 16
  // gets 10 and becomes a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void ellipseArc(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1, bool negative) {
  // A zero radius would give a scale that cairo cannot invert, which puts the context into an
  // error state. The arc shrinks to its centre point instead, so a contour passing through stays
  // connected.
  if (rx <= 0 || ry <= 0) {
    cairo_line_to(cr, cx, cy);
    return;
  }
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  if (negative)
    cairo_arc_negative(cr, 0, 0, 1, a0, a1);
  else
    cairo_arc(cr, 0, 0, 1, a0, a1);
  // Cairo keeps path points in device space, so the arc stays elliptical after the matrix is put
  // back, while later strokes get an even line width.
  cairo_set_matrix(cr, &m);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  ellipseArc(cr, cx, cy, rx, ry, 0, 2 * kPi);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    double a = deg(rotDeg) + i * kPi / points;
    double r = (i % 2 == 0) ? ro : ri;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void roundStarPath(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double roundness) {
  // Tips and valleys joined by curves, so the star looks soft and friendly.
  std::vector<Pt> p;
  for (int i = 0; i < points * 2; ++i) {
    double a = deg(-90) + i * kPi / points;
    double r = (i % 2 == 0) ? ro : ri;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  int n = static_cast<int>(p.size());
  cairo_new_sub_path(cr);
  for (int i = 0; i < n; ++i) {
    Pt a = p[i], b = p[(i + 1) % n];
    // Edges are trimmed at both ends by roundness, so 0.3 leaves the middle 40 percent straight
    // and 0.5 leaves nothing straight.
    Pt m0{a.x + (b.x - a.x) * roundness, a.y + (b.y - a.y) * roundness};
    Pt m1{b.x + (a.x - b.x) * roundness, b.y + (a.y - b.y) * roundness};
    if (i == 0) cairo_move_to(cr, m0.x, m0.y);
    cairo_line_to(cr, m1.x, m1.y);
    Pt c = p[(i + 2) % n];
    Pt n0{b.x + (c.x - b.x) * roundness, b.y + (c.y - b.y) * roundness};
    cairo_curve_to(cr, b.x, b.y, b.x, b.y, n0.x, n0.y);
  }
  cairo_close_path(cr);
}

void smoothPath(cairo_t* cr, const std::vector<Pt>& pts, bool closed, bool moveToFirst) {
  int n = static_cast<int>(pts.size());
  if (n < 2) return;
  // Neighbours beyond the ends wrap round on a closed path and repeat the end point on an open
  // one; the extra + n turns index -1 into n - 1.
  auto at = [&](int i) {
    if (closed) return pts[(i % n + n) % n];
    return pts[std::clamp(i, 0, n - 1)];
  };
  if (moveToFirst)
    cairo_move_to(cr, pts[0].x, pts[0].y);
  else
    cairo_line_to(cr, pts[0].x, pts[0].y);
  int segs = closed ? n : n - 1;
  for (int i = 0; i < segs; ++i) {
    Pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // The tangent at a point is half the distance between its neighbours and a Bezier handle is a
    // third of that, hence the 6: x values 0, 6, 18 put c1 at 9.
    Pt c1{p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6};
    Pt c2{p2.x - (p3.x - p1.x) / 6, p2.y - (p3.y - p1.y) / 6};
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}

void fillShaded(cairo_t* cr, Color base, Shade shade, double strength) {
  double x0, y0, x1, y1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  double w = std::max(1.0, x1 - x0), h = std::max(1.0, y1 - y0);
  cairo_pattern_t* p = nullptr;
  auto stop = [&](double off, Color c) { cairo_pattern_add_color_stop_rgba(p, off, c.r, c.g, c.b, c.a); };
  switch (shade) {
    case Shade::Flat:
      setColor(cr, base);
      cairo_fill_preserve(cr);
      return;
    case Shade::Vertical:
      p = cairo_pattern_create_linear(0, y0, 0, y1);
      stop(0, lighter(base, 0.18 * strength));
      stop(1, darker(base, 0.12 * strength));
      break;
    case Shade::Cylinder:
      p = cairo_pattern_create_linear(x0, 0, x1, 0);
      stop(0, darker(base, 0.20 * strength));
      stop(0.30, lighter(base, 0.20 * strength));
      stop(0.62, base);
      stop(1, darker(base, 0.26 * strength));
      break;
    case Shade::Dome:
      p = cairo_pattern_create_radial(x0 + 0.36 * w, y0 + 0.3 * h, 0, x0 + 0.4 * w, y0 + 0.4 * h,
                                      std::max(w, h) * 0.8);
      stop(0, lighter(base, 0.28 * strength));
      stop(1, darker(base, 0.16 * strength));
      break;
  }
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void strokeOutline(cairo_t* cr, double width, Color c) {
  // The path is dropped even when nothing is drawn, so callers can rely on it being gone either
  // way.
  if (width <= 0) {
    cairo_new_path(cr);
    return;
  }
  setColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void shape(cairo_t* cr, const PathFn& path, Color base, Shade shade, double outline) {
  cairo_new_path(cr);
  path(cr);
  fillShaded(cr, base, shade);
  strokeOutline(cr, outline);
}

void softEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double rotDeg,
                 std::initializer_list<Stop> stops) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  if (rotDeg != 0) cairo_rotate(cr, deg(rotDeg));
  // Scaling turns the unit circle and its gradient into the ellipse together; rx and ry must not
  // be zero, as cairo cannot invert such a matrix.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  for (const Stop& s : stops) cairo_pattern_add_color_stop_rgba(p, s.at, s.c.r, s.c.g, s.c.b, s.c.a);
  cairo_set_source(cr, p);
  // The arc joins whatever path is pending, so callers finish theirs before asking for a glow.
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha, double rotDeg) {
  const Color w = pal::white;
  softEllipse(cr, cx, cy, rx, ry, rotDeg,
              {{0, withAlpha(w, alpha)}, {0.6, withAlpha(w, alpha * 0.55)}, {1, withAlpha(w, 0)}});
}

void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  const Color c = darker(pal::outline, 0.3);
  softEllipse(cr, cx, cy, rx, ry, 0,
              {{0, withAlpha(c, alpha)}, {0.55, withAlpha(c, alpha * 0.75)}, {1, withAlpha(c, 0)}});
}

void tube(cairo_t* cr, const PathFn& path, double width, Color fill, double outline) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path(cr);
  if (outline > 0) {
    // With width 10 and outline 3 the edge stroke is 16 wide and the fill 10, leaving 3 on either
    // side.
    doubleStroke(cr, width + 2 * outline, width, fill);
  } else {
    setColor(cr, fill);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void doubleStroke(cairo_t* cr, double outer, double inner, Color fill, Color edge) {
  setColor(cr, edge);
  cairo_set_line_width(cr, outer);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_set_line_width(cr, inner);
  cairo_stroke(cr);
}

void raisedCard(cairo_t* cr, double x, double y, double w, double h, double r, Color face, Shade shade,
                double strength, double drop, double shadowAlpha) {
  cairo_new_path(cr);
  roundedRect(cr, x, y, w, h, r);
  setColor(cr, withAlpha(darker(pal::outline, 0.2), shadowAlpha));
  cairo_save(cr);
  cairo_translate(cr, 0, drop);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  roundedRect(cr, x, y, w, h, r);
  fillShaded(cr, face, shade, strength);
  strokeOutline(cr);
}

void waterDrop(cairo_t* cr, double w, double h, double outline) {
  // in the proportions of the 36 x 48 drop of the wheel level
  const double cx = w / 2, neck = h * 14 / 48, tail = h * 10 / 48, tip = w * 8 / 36;
  // The 3 pixel inset does not scale with the image; half the outline falls outside the path, so
  // outlines up to 6 stay inside the picture.
  auto drop = [&](cairo_t* c) {
    cairo_move_to(c, cx, 3);
    cairo_curve_to(c, cx + 4, neck, cx + w / 2 - 3, h * 0.45, cx + w / 2 - 3, h * 0.64);
    cairo_curve_to(c, cx + w / 2 - 3, h - tail, cx + tip, h - 3, cx, h - 3);
    cairo_curve_to(c, cx - tip, h - 3, cx - w / 2 + 3, h - tail, cx - w / 2 + 3, h * 0.64);
    cairo_curve_to(c, cx - w / 2 + 3, h * 0.45, cx - 4, neck, cx, 3);
    cairo_close_path(c);
  };
  shape(cr, drop, pal::blue, Shade::Dome, outline);
  gloss(cr, cx - w * 5 / 36, h * 0.62, w * 3.5 / 36, h * 6 / 48, 0.8);
}

void speckle(cairo_t* cr, double x, double y, double w, double h, int count, double rMin, double rMax, Color c,
             uint64_t seed) {
  Rng rng(seed);
  setColor(cr, c);
  for (int i = 0; i < count; ++i) {
    // The generator is read in a fixed order, x, y, then radius; changing it moves the dots for a
    // given seed.
    double px = x + rng.next() * w, py = y + rng.next() * h, r = rng.range(rMin, rMax);
    cairo_new_sub_path(cr);
    cairo_arc(cr, px, py, r, 0, 2 * kPi);
  }
  // One fill for the whole scatter, so overlapping translucent dots do not darken where they meet.
  cairo_fill(cr);
}

double Rng::next() {
  // splitmix64: tiny, fast and the same on every machine
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly; dividing by 2 to the 53rd keeps the result below 1.
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace art
