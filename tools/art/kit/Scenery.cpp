/*
 * Paints background pictures straight onto a cairo context, each function building paths at the
 * position it is given and painting from back to front. Nothing is kept between calls: the random
 * details come from a generator seeded inside the call. Several functions leave their last colour
 * or gradient set on the context, so callers should set their own source before drawing. The
 * stroke that follows a shaded fill reuses the same path, so no path call may come between the
 * two. Shapes made of overlapping circles are stroked first and filled afterwards, which hides the
 * lines where the circles meet.
 */
#include "Scenery.h"

#include <cmath>

namespace art {

// The gradient ends at `horizon`, but the rectangle covers the full height. Cairo extends the last
// colour of a gradient past its end, so everything below the horizon is plain skyBottom.
void sky(cairo_t* cr, double w, double h, double horizon) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
  cairo_pattern_add_color_stop_rgb(p, 0, pal::skyTop.r, pal::skyTop.g, pal::skyTop.b);
  cairo_pattern_add_color_stop_rgb(p, 1, pal::skyBottom.r, pal::skyBottom.g, pal::skyBottom.b);
  cairo_set_source(cr, p);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  // Cairo holds its own reference to a pattern while it is the source, so ours can be released as
  // soon as the fill is done.
  cairo_pattern_destroy(p);
}

void shopWall(cairo_t* cr, double w, double h) {
  const Color top = rgb(0xf6dfc0), low = rgb(0xeccaa2);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(g, 1, low.r, low.g, low.b);
  cairo_set_source(cr, g);
  // Paint covers the whole clip area, not just w x h. Only the stripes and flowers below are
  // placed by w, and the gradient by h.
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  setColor(cr, withAlpha(pal::white, 0.22));
  for (double x = 0; x < w; x += 64) {
    cairo_rectangle(cr, x, 0, 26, h);
    cairo_fill(cr);
  }
  // Flowers sit 96 apart starting at 40, so a wall 300 wide gets three, at 40, 136 and 232.
  for (double x = 40; x < w; x += 96) flower(cr, x, 30, 6, withAlpha(pal::clayLight, 0.7));
}

void sun(cairo_t* cr, double cx, double cy, double r) {
  // The glow starts at 0.8 r, inside the disc's edge, so no gap can show between disc and halo. It
  // has faded to nothing at 2.2 r, exactly where the filled circle ends, so the halo has no
  // visible rim.
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, r * 0.8, cx, cy, r * 2.2);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, r * 2.2, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillShaded(cr, rgb(0xffd84a), Shade::Dome, 0.6);
  strokeOutline(cr, kSceneryOutline, withAlpha(rgb(0xd08a1a), 0.6));
}

// Joins five circles into one path and fills them together. At scale 1 they reach from 60 above cy
// to 50 below it, which is the span of the gradient.
void cloud(cairo_t* cr, double cx, double cy, double s, double alpha) {
  struct B {
    double x, y, r;
  } blobs[] = {{-60, 8, 34}, {-22, -16, 44}, {26, -10, 38}, {62, 10, 30}, {0, 14, 36}};
  cairo_new_path(cr);
  for (auto b : blobs) {
    // Without a new sub-path, cairo would join each circle to the one before with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + b.x * s, cy + b.y * s, b.r * s, 0, 2 * kPi);
  }
  cairo_save(cr);
  // The circles all run the same way round, so the winding rule keeps their overlaps solid. The
  // even-odd rule would punch holes there.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // The cloud is painted opaque into a group, and `alpha` is applied once to the finished picture.
  cairo_push_group(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - 60 * s, 0, cy + 50 * s);
  cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.92, 0.97);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void hills(cairo_t* cr, double x0, double x1, double y, double amp, double wavelength, double phase, double bottom,
           Color top, Color low) {
  std::vector<Pt> pts;
  // The points start a quarter wavelength before x0 and run to a quarter past x1, which keeps the
  // curve's ends out of the visible band. With x0 = 0, x1 = 800 and wavelength 400 they go from
  // -100 to 900 in steps of 50. The wavelength must be above zero, as it sets the step.
  for (double x = x0 - wavelength / 4; x <= x1 + wavelength / 4; x += wavelength / 8) {
    double t = x / wavelength * 2 * kPi + phase;
    // The two weights add up to 1, so no point strays more than `amp` from y, and the gradient can
    // start at y - amp. The 2.3 factor keeps the hills from repeating every wavelength.
    pts.push_back({x, y - amp * (0.65 * std::sin(t) + 0.35 * std::sin(2.3 * t + 1.1))});
  }
  cairo_new_path(cr);
  smoothPath(cr, pts, false);
  cairo_line_to(cr, pts.back().x, bottom);
  cairo_line_to(cr, pts.front().x, bottom);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y - amp, 0, bottom);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // soft top edge line only
  cairo_new_path(cr);
  // The fill used up the path, so the curve is laid again, this time left open so that the sides
  // and bottom get no line.
  smoothPath(cr, pts, false);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
}

// The same seed and arguments give the same tufts. Each tuft takes its random values in a fixed
// order, so adding or moving a draw changes every tuft after it.
void grassTufts(cairo_t* cr, double x0, double x1, double y0, double y1, int count, uint64_t seed, Color c) {
  Rng rng(seed);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < count; ++i) {
    double x = rng.range(x0, x1), y = rng.range(y0, y1), s = rng.range(0.7, 1.3);
    Color col = mix(c, darker(c, 0.25), rng.next());
    setColor(cr, col);
    cairo_set_line_width(cr, 2.5 * s);
    // The three blades fan out from nearly one spot: the middle one is upright and 16 s tall, the
    // outer ones lean 9 s sideways and reach 12 s. One stroke then draws the whole tuft.
    for (int b = -1; b <= 1; ++b) {
      cairo_move_to(cr, x + b * 3 * s, y);
      cairo_curve_to(cr, x + b * 4 * s, y - 6 * s, x + b * 7 * s, y - 10 * s, x + b * 9 * s, y - (b == 0 ? 16 : 12) * s);
    }
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// The stem is drawn first, from the centre down, so that the petals cover its upper end. The
// yellow middle comes last and hides where the petals meet.
void flower(cairo_t* cr, double cx, double cy, double r, Color petal) {
  cairo_save(cr);
  setColor(cr, darker(pal::grass, 0.2));
  cairo_set_line_width(cr, std::max(1.5, r * 0.25));
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy + r * 2.2);
  cairo_stroke(cr);
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5;
    cairo_new_path(cr);
    cairo_arc(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75, r * 0.55, 0, 2 * kPi);
    setColor(cr, petal);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.2, kSceneryLine);
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.4, 0, 2 * kPi);
  setColor(cr, pal::yellow);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.2, kSceneryLine);
  cairo_restore(cr);
}

void bush(cairo_t* cr, double cx, double baseY, double r, Color c) {
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.7, baseY - r * 0.5, r * 0.6, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, baseY - r * 0.8, r * 0.8, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx + r * 0.75, baseY - r * 0.5, r * 0.6, 0, 2 * kPi);
  cairo_new_sub_path(cr);
  // This block fills the gaps under the three circles and gives the bush a flat base at baseY.
  cairo_rectangle(cr, cx - r * 1.2, baseY - r * 0.5, r * 2.4, r * 0.5);
  cairo_save(cr);
  cairo_push_group(cr);
  setColor(cr, kSceneryLine);
  // The line is twice the wanted width because the fill that follows covers its inner half, along
  // with the arcs inside the bush. Only the outer edge remains.
  cairo_set_line_width(cr, kSceneryOutline * 2);
  cairo_stroke_preserve(cr);
  fillShaded(cr, c, Shade::Vertical, 1.2);
  // The path outlives the group, so it is cleared here to keep it out of the next drawing.
  cairo_new_path(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

void tree(cairo_t* cr, double cx, double baseY, double h, Color leaves) {
  double tw = h * 0.09;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - tw, baseY);
  cairo_curve_to(cr, cx - tw * 0.6, baseY - h * 0.3, cx - tw * 0.5, baseY - h * 0.5, cx - tw * 0.4, baseY - h * 0.6);
  cairo_line_to(cr, cx + tw * 0.4, baseY - h * 0.6);
  cairo_curve_to(cr, cx + tw * 0.5, baseY - h * 0.5, cx + tw * 0.6, baseY - h * 0.3, cx + tw, baseY);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder, 0.8);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  double r = h * 0.3;
  cairo_new_path(cr);
  // x is in units of 1.1 r, y in tree heights above the base, and the radius in units of r. The
  // highest circle tops out at 0.92 h + 0.21 h, so a tree with h = 100 really stands 113 tall.
  struct B {
    double x, y, r;
  } blobs[] = {{0, -0.72, 1.0}, {-0.55, -0.55, 0.75}, {0.55, -0.55, 0.75}, {-0.3, -0.92, 0.7}, {0.32, -0.9, 0.7}};
  for (auto b : blobs) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + b.x * r * 1.1, baseY + b.y * h, b.r * r, 0, 2 * kPi);
  }
  cairo_save(cr);
  cairo_push_group(cr);
  setColor(cr, kSceneryLine);
  cairo_set_line_width(cr, kSceneryOutline * 2);
  cairo_stroke_preserve(cr);
  fillShaded(cr, leaves, Shade::Dome, 1.0);
  cairo_new_path(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The closing line makes a flat bottom at cy + 0.6 ry while the top is at cy - ry, so cy is not
// the middle of the stone.
void stone(cairo_t* cr, double cx, double cy, double rx, double ry, Color c) {
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, cy + ry * 0.6);
  cairo_curve_to(cr, cx - rx * 1.05, cy - ry * 0.6, cx - rx * 0.4, cy - ry, cx, cy - ry);
  cairo_curve_to(cr, cx + rx * 0.6, cy - ry, cx + rx * 1.05, cy - ry * 0.3, cx + rx, cy + ry * 0.6);
  cairo_close_path(cr);
  fillShaded(cr, c, Shade::Dome);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
}

// Paint order gives the depth: far wing, tail, body, head, then near wing on top. Outline widths
// are not multiplied by s, so a small bird has relatively heavier lines.
void bird(cairo_t* cr, double cx, double cy, double s, bool wingsUp, Color body) {
  // far wing
  auto wing = [&](double dx, Color c, bool up) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + dx * s - 8 * s, cy - 2 * s);
    if (up)
      cairo_curve_to(cr, cx + dx * s - 4 * s, cy - 40 * s, cx + dx * s + 22 * s, cy - 46 * s, cx + dx * s + 30 * s, cy - 38 * s);
    else
      cairo_curve_to(cr, cx + dx * s - 4 * s, cy + 30 * s, cx + dx * s + 22 * s, cy + 36 * s, cx + dx * s + 30 * s, cy + 30 * s);
    cairo_curve_to(cr, cx + dx * s + 18 * s, cy + (up ? -14 : 10) * s, cx + dx * s + 12 * s, cy, cx + dx * s + 16 * s, cy + 2 * s);
    cairo_close_path(cr);
    fillShaded(cr, c, Shade::Vertical);
    strokeOutline(cr, 2.5);
  };
  // Both wings share one shape. The far one is shifted 10 s further back than the near one and
  // darkened, so that it shows behind it.
  wing(8, darker(body, 0.15), wingsUp);
  // tail
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 26 * s, cy);
  cairo_line_to(cr, cx + 50 * s, cy - 12 * s);
  cairo_line_to(cr, cx + 46 * s, cy + 4 * s);
  cairo_line_to(cr, cx + 52 * s, cy + 14 * s);
  cairo_close_path(cr);
  fillShaded(cr, darker(body, 0.1), Shade::Flat);
  strokeOutline(cr, 2.5);
  // body
  cairo_new_path(cr);
  ellipsePath(cr, cx + 6 * s, cy + 2 * s, 28 * s, 18 * s);
  fillShaded(cr, body, Shade::Dome);
  strokeOutline(cr, 2.5);
  // head
  cairo_new_path(cr);
  cairo_arc(cr, cx - 20 * s, cy - 8 * s, 15 * s, 0, 2 * kPi);
  fillShaded(cr, body, Shade::Dome);
  strokeOutline(cr, 2.5);
  // beak
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 33 * s, cy - 12 * s);
  cairo_line_to(cr, cx - 46 * s, cy - 6 * s);
  cairo_line_to(cr, cx - 33 * s, cy - 2 * s);
  cairo_close_path(cr);
  setColor(cr, rgb(0xffa630));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.0);
  // eye
  cairo_new_path(cr);
  cairo_arc(cr, cx - 24 * s, cy - 11 * s, 3.6 * s, 0, 2 * kPi);
  setColor(cr, pal::outline);
  cairo_fill(cr);
  cairo_arc(cr, cx - 25 * s, cy - 12.5 * s, 1.3 * s, 0, 2 * kPi);
  setColor(cr, pal::white);
  cairo_fill(cr);
  // near wing
  wing(-2, lighter(body, 0.15), wingsUp);
}

// Fills a rounded board, then draws three grain lines clipped to its shape.
void plank(cairo_t* cr, double x, double y, double w, double h, Color c) {
  cairo_new_path(cr);
  roundedRect(cr, x, y, w, h, std::min(6.0, h / 3));
  fillShaded(cr, c, Shade::Vertical, 1.2);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // The seed comes from position and width, so a plank redrawn in the same place keeps its grain.
  // For x = 10, y = 20, w = 300 it is 70 + 260 + 300 = 630.
  Rng rng(static_cast<uint64_t>(x * 7 + y * 13 + w));
  setColor(cr, withAlpha(darker(c, 0.35), 0.35));
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 3; ++i) {
    // The lines lie near a quarter, half and three quarters of the height, each moved by up to 2:
    // about 10, 20 and 30 on a plank 40 high.
    double gy = y + h * (0.25 + 0.25 * i) + rng.range(-2, 2);
    cairo_move_to(cr, x + rng.range(4, w * 0.2), gy);
    cairo_curve_to(cr, x + w * 0.4, gy + rng.range(-3, 3), x + w * 0.6, gy + rng.range(-3, 3), x + w - rng.range(4, w * 0.2), gy);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  strokeOutline(cr);
}

}  // namespace art
