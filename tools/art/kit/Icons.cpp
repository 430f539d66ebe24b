/*
 * Paints icons, buttons, a board, a ribbon, a veil and a guide arrow as cairo vector shapes. Icon
 * polygons are written in fractions of the icon size; poly turns them into a path, which finish or
 * chunky then paints. The two button functions paint their body first and call drawIcon last, so
 * the icon lies on top. The context's current path is shared state: finish and chunky paint
 * whatever path is there and leave it empty, so a shape starts with cairo_new_path.
 */
#include "Icons.h"

#include <cmath>

namespace art {
namespace {

// Points are offsets from the centre in units of s, with y pointing down; mirror flips x only.
// With cx 100 and s 50, x 0.42 lands at 121, or at 79 when mirrored. The polygon is added to the
// current path, not put in place of it.
void poly(cairo_t* cr, double cx, double cy, double s, std::initializer_list<Pt> pts, bool mirror = false) {
  bool first = true;
  for (Pt p : pts) {
    double x = cx + (mirror ? -p.x : p.x) * s, y = cy + p.y * s;
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
}

// Fill, then a round-joined outline: keeps icon corners soft.
void finish(cairo_t* cr, Color fill, double ow) {
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, pal::outline);
  // A stroke is centred on the path, so half of this width lies inside and is covered by an opaque
  // fill, leaving ow visible outside. Filling before stroking would thin the shape.
  cairo_set_line_width(cr, ow * 2);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_fill(cr);
}

// A chunky shape: the path grown by `grow` with round joins, filled, inside
// the outline. Keeps arrow and play tips soft.
void chunky(cairo_t* cr, Color fill, double ow, double grow) {
  setColor(cr, pal::outline);
  // Half of each stroke lies outside the path. For s = 100 in arrow, ow is 4.5 and grow is 8: the
  // dark stroke reaches 8.5 out, the coloured one 4, and 4.5 of outline stays visible. The line
  // join is the caller's, so it must already be round.
  cairo_set_line_width(cr, ow * 2 + grow);
  cairo_stroke_preserve(cr);
  setColor(cr, fill);
  cairo_set_line_width(cr, grow);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
}

void arrow(cairo_t* cr, double cx, double cy, double s, Color fill, double ow, bool left) {
  // Round joins on a slightly inset polygon give a chunky, friendly arrow.
  cairo_new_path(cr);
  poly(cr, cx, cy, s,
       {{-0.40, -0.13}, {0.02, -0.13}, {0.02, -0.34}, {0.42, 0.0}, {0.02, 0.34}, {0.02, 0.13}, {-0.40, 0.13}}, left);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  chunky(cr, fill, ow, s * 0.08);
  cairo_restore(cr);
}

}  // namespace

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Color fill) {
  // The outline scales with the icon but stays at least 2: s = 100 gives 4.5, while sizes below
  // about 44 get 2. Each case leaves by break, not return, so the cairo_restore at the end is
  // reached.
  double ow = std::max(2.0, s * 0.045);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (icon) {
    case Icon::None:
      break;
    case Icon::ArrowRight:
      arrow(cr, cx, cy, s, fill, ow, false);
      break;
    case Icon::ArrowLeft:
      arrow(cr, cx, cy, s, fill, ow, true);
      break;
    case Icon::Home: {
      cairo_new_path(cr);
      poly(cr, cx, cy, s, {{-0.44, -0.02}, {0.0, -0.42}, {0.44, -0.02}, {0.31, -0.02}, {0.31, 0.38}, {-0.31, 0.38}, {-0.31, -0.02}});
      finish(cr, fill, ow);
      cairo_new_path(cr);
      // The door's foot, 0.1 + 0.28 = 0.38 s below the centre, meets the base of the walls.
      roundedRect(cr, cx - 0.09 * s, cy + 0.1 * s, 0.18 * s, 0.28 * s, 0.06 * s);
      setColor(cr, pal::coral);
      cairo_fill_preserve(cr);
      strokeOutline(cr, ow * 0.8);
      break;
    }
    case Icon::Cross: {
      // Both bars are outlined before either is filled. Finishing one bar at a time would draw the
      // second outline across the first bar's fill where they cross.
      for (double a : {45.0, -45.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        roundedRect(cr, -0.42 * s, -0.11 * s, 0.84 * s, 0.22 * s, 0.11 * s);
        setColor(cr, pal::outline);
        cairo_set_line_width(cr, ow * 2);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      for (double a : {45.0, -45.0}) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, deg(a));
        cairo_new_path(cr);
        roundedRect(cr, -0.42 * s, -0.11 * s, 0.84 * s, 0.22 * s, 0.11 * s);
        setColor(cr, fill);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      break;
    }
    case Icon::Tick: {
      auto path = [&](cairo_t* c) {
        cairo_move_to(c, cx - 0.33 * s, cy + 0.02 * s);
        cairo_line_to(c, cx - 0.1 * s, cy + 0.26 * s);
        cairo_line_to(c, cx + 0.36 * s, cy - 0.28 * s);
      };
      tube(cr, path, 0.2 * s, fill, ow);
      break;
    }
    case Icon::Door: {
      // An open door with a step out of it.
      cairo_new_path(cr);
      roundedRect(cr, cx - 0.36 * s, cy - 0.42 * s, 0.5 * s, 0.84 * s, 0.08 * s);
      setColor(cr, rgb(0x6b4226));
      cairo_fill_preserve(cr);
      strokeOutline(cr, ow);
      cairo_new_path(cr);
      // The panel ends at 0.04 s while the brown doorway behind it runs to 0.14 s, so a dark strip
      // shows as the opening. The free edge's lower corner drops to 0.48 s, which makes the panel
      // look swung forward.
      poly(cr, cx, cy, s, {{-0.36, -0.42}, {0.04, -0.32}, {0.04, 0.48}, {-0.36, 0.42}});
      finish(cr, fill, ow);
      cairo_new_path(cr);
      cairo_arc(cr, cx - 0.04 * s, cy + 0.04 * s, 0.045 * s, 0, 2 * kPi);
      setColor(cr, pal::outline);
      cairo_fill(cr);
      arrow(cr, cx + 0.26 * s, cy, s * 0.5, fill, ow * 0.8, false);
      break;
    }
    case Icon::Apps: {
      Color tiles[4] = {pal::yellow, pal::coral, pal::blue, pal::grass};
      double t = 0.36 * s, gap = 0.08 * s;
      for (int i = 0; i < 4; ++i) {
        // Even i is the left column and i below 2 the top row. With s = 100 the tiles are 36 wide
        // and start at -40 and 4, leaving a gap of 8. The fill argument does not affect this icon.
        double x = cx + (i % 2 == 0 ? -gap / 2 - t : gap / 2), y = cy + (i < 2 ? -gap / 2 - t : gap / 2);
        cairo_new_path(cr);
        roundedRect(cr, x, y, t, t, t * 0.28);
        setColor(cr, lighter(tiles[i], 0.1));
        cairo_fill_preserve(cr);
        setColor(cr, pal::white);
        cairo_set_line_width(cr, ow * 1.2);
        cairo_stroke_preserve(cr);
        strokeOutline(cr, ow * 0.6);
      }
      break;
    }
    case Icon::Play: {
      cairo_new_path(cr);
      // The tip reaches further than the back edge so that the triangle's centroid, at x = -0.02,
      // sits almost on the centre.
      poly(cr, cx, cy, s, {{-0.22, -0.34}, {0.38, 0.0}, {-0.22, 0.34}});
      chunky(cr, fill, ow, 0.1 * s);
      break;
    }
    case Icon::Skip: {
      // The first tip (-0.2 + 0.14) and the second back edge (0.14 - 0.2) both fall at -0.06 s, so
      // the triangles meet and the second is painted over the first.
      for (double off : {-0.2, 0.14}) {
        cairo_new_path(cr);
        poly(cr, cx + off * s, cy, s, {{-0.2, -0.3}, {0.14, 0.0}, {-0.2, 0.3}});
        chunky(cr, fill, ow, 0.08 * s);
      }
      cairo_new_path(cr);
      roundedRect(cr, cx + 0.3 * s, cy - 0.3 * s, 0.1 * s, 0.6 * s, 0.04 * s);
      finish(cr, fill, ow);
      break;
    }
    case Icon::Video: {
      cairo_new_path(cr);
      roundedRect(cr, cx - 0.44 * s, cy - 0.3 * s, 0.88 * s, 0.6 * s, 0.12 * s);
      finish(cr, fill, ow);
      cairo_new_path(cr);
      poly(cr, cx, cy, s, {{-0.1, -0.16}, {0.18, 0.0}, {-0.1, 0.16}});
      setColor(cr, pal::coral);
      cairo_fill_preserve(cr);
      strokeOutline(cr, ow * 0.7);
      break;
    }
    case Icon::Star: {
      cairo_new_path(cr);
      roundStarPath(cr, cx, cy + 0.03 * s, 0.48 * s, 0.22 * s, 5, 0.18);
      cairo_set_line_width(cr, ow * 2);
      setColor(cr, pal::outline);
      cairo_stroke_preserve(cr);
      // A fill with all three channels above 0.99 counts as white and is replaced by yellow; other
      // colours are kept.
      fillShaded(cr, fill.r > 0.99 && fill.g > 0.99 && fill.b > 0.99 ? pal::yellow : fill, Shade::Dome);
      cairo_new_path(cr);
      gloss(cr, cx - 0.1 * s, cy - 0.1 * s, 0.12 * s, 0.08 * s, 0.6, -30);
      break;
    }
    case Icon::Camera: {
      cairo_new_path(cr);
      roundedRect(cr, cx - 0.44 * s, cy - 0.22 * s, 0.88 * s, 0.56 * s, 0.1 * s);
      // The hump shares one path with the body and reaches 0.04 s into it, so finish strokes both
      // before filling them and no gap opens between.
      cairo_rectangle(cr, cx - 0.18 * s, cy - 0.34 * s, 0.36 * s, 0.16 * s);
      finish(cr, fill, ow);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy + 0.06 * s, 0.19 * s, 0, 2 * kPi);
      setColor(cr, pal::blue);
      cairo_fill_preserve(cr);
      strokeOutline(cr, ow);
      break;
    }
    case Icon::Pause: {
      for (double off : {-0.17, 0.17}) {
        cairo_new_path(cr);
        roundedRect(cr, cx + off * s - 0.09 * s, cy - 0.32 * s, 0.18 * s, 0.64 * s, 0.06 * s);
        finish(cr, fill, ow);
      }
      break;
    }
  }
  cairo_restore(cr);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, Color base, Icon icon, double iconScale) {
  softShadow(cr, cx, cy + r * 0.9, r * 0.85, r * 0.2, 0.3);
  // rim
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + r * 0.05, r - kOutline / 2, 0, 2 * kPi);
  setColor(cr, darker(base, 0.28));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // face
  cairo_new_path(cr);
  // The face is smaller and sits higher than the rim, so the rim looks thicker below. For r = 100
  // it shows about 22 below and 6 above, each less kOutline / 2.
  cairo_arc(cr, cx, cy - r * 0.03, r * 0.86, 0, 2 * kPi);
  fillShaded(cr, base, Shade::Dome);
  setColor(cr, withAlpha(lighter(base, 0.5), 0.9));
  cairo_set_line_width(cr, r * 0.04);
  cairo_stroke(cr);
  gloss(cr, cx - r * 0.32, cy - r * 0.42, r * 0.34, r * 0.18, 0.55, -25);
  drawIcon(cr, icon, cx, cy - r * 0.02, r * 1.05 * iconScale);
}

void pillButton(cairo_t* cr, double cx, double cy, double w, double h, Color base, Icon icon) {
  double r = h * 0.42;
  softShadow(cr, cx, cy + h * 0.36, w * 0.44, h * 0.1, 0.3);
  cairo_new_path(cr);
  roundedRect(cr, cx - w / 2 + 4, cy - h / 2 + 4, w - 8, h - 10, r);
  setColor(cr, darker(base, 0.28));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  // These insets are fixed pixels, leaving 3 of rim above the face and 8 below. The face needs w
  // above 20 and h above 21 to keep a positive size.
  roundedRect(cr, cx - w / 2 + 10, cy - h / 2 + 7, w - 20, h - 21, r * 0.85);
  fillShaded(cr, base, Shade::Vertical, 1.4);
  cairo_new_path(cr);
  gloss(cr, cx - w * 0.2, cy - h * 0.22, w * 0.22, h * 0.1, 0.5);
  drawIcon(cr, icon, cx, cy - 4, h * 0.62);
}

void board(cairo_t* cr, double x, double y, double w, double h, Color face, Color frame) {
  // drawn inside its box with room for the outline and the shadow
  double r = std::min(w, h) * 0.09;
  softShadow(cr, x + w / 2, y + h - 10, w * 0.46, 5, 0.35);
  cairo_new_path(cr);
  roundedRect(cr, x + 4, y + 4, w - 8, h - 12, r);
  fillShaded(cr, frame, Shade::Vertical, 1.2);
  strokeOutline(cr);
  // Inset of the face from the box. A 400 x 300 board gives 20, so the frame, itself inset by 4,
  // shows 16 wide at the top and sides, and 18 at the bottom.
  double in = std::min(w, h) * 0.06 + 2;
  cairo_new_path(cr);
  roundedRect(cr, x + in, y + in, w - 2 * in, h - 2 * in - 6, r * 0.7);
  fillShaded(cr, face, Shade::Vertical, 0.6);
  strokeOutline(cr, kOutline * 0.8, withAlpha(pal::outline, 0.6));
  // nail heads in the frame corners
  for (int i = 0; i < 4; ++i) {
    double nx = (i % 2 == 0) ? x + in * 0.55 : x + w - in * 0.55;
    // The bottom nails are raised by the same 6 that shortens the face, which keeps them within
    // the frame strip.
    double ny = (i < 2) ? y + in * 0.55 : y + h - in * 0.55 - 6;
    cairo_new_path(cr);
    cairo_arc(cr, nx, ny, in * 0.16, 0, 2 * kPi);
    setColor(cr, darker(frame, 0.35));
    cairo_fill(cr);
  }
}

void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Color base) {
  double tail = h * 0.7;
  // The tails come first so the band covers their inner ends; side mirrors the x offsets. For w =
  // 200 and h = 50 a tail runs from 86 to 121 off centre, with its notch cut back to 108.75.
  for (int side : {-1, 1}) {
    cairo_new_path(cr);
    double x0 = cx + side * (w / 2 - tail * 0.4), x1 = cx + side * (w / 2 + tail * 0.6);
    cairo_move_to(cr, x0, cy - h * 0.3);
    cairo_line_to(cr, x1, cy - h * 0.3);
    cairo_line_to(cr, x1 - side * tail * 0.35, cy + h * 0.2);
    cairo_line_to(cr, x1, cy + h * 0.7);
    cairo_line_to(cr, x0, cy + h * 0.7);
    cairo_close_path(cr);
    setColor(cr, darker(base, 0.25));
    cairo_fill_preserve(cr);
    strokeOutline(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - w / 2, cy - h / 2);
  // The top and bottom edges bow upwards by the same amount, so the band keeps its height h along
  // its length.
  cairo_curve_to(cr, cx - w / 4, cy - h / 2 - h * 0.12, cx + w / 4, cy - h / 2 - h * 0.12, cx + w / 2, cy - h / 2);
  cairo_line_to(cr, cx + w / 2, cy + h / 2);
  cairo_curve_to(cr, cx + w / 4, cy + h / 2 - h * 0.12, cx - w / 4, cy + h / 2 - h * 0.12, cx - w / 2, cy + h / 2);
  cairo_close_path(cr);
  fillShaded(cr, base, Shade::Vertical, 1.3);
  strokeOutline(cr);
}

void veil(cairo_t* cr, double w, double h, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, h * 0.2, w / 2, h / 2, w * 0.65);
  Color c = darker(pal::outline, 0.45);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha * 0.8);
  // The edge is darker than the middle: alpha 0.5 gives 0.4 inside and 0.625 outside. The cap
  // matters once alpha passes 0.8.
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, std::min(1.0, alpha * 1.25));
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

void guideArrow(cairo_t* cr, double w, double h, Color fill) {
  const double cx = w / 2;
  auto path = [&](cairo_t* c) {
    // The shaft is 36 wide and the head 76 whatever w is; only the length follows h. The widest
    // stroke adds 6 on each side, so w needs at least 88 to hold the head.
    cairo_move_to(c, cx - 18, 8);
    cairo_line_to(c, cx + 18, 8);
    cairo_line_to(c, cx + 18, h * 0.5);
    cairo_line_to(c, cx + 38, h * 0.5);
    cairo_line_to(c, cx, h - 8);
    cairo_line_to(c, cx - 38, h * 0.5);
    cairo_line_to(c, cx - 18, h * 0.5);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, pal::outline);
  // Three layers share the path: dark reaches 6 out, white 3, then the fill covers the inside,
  // leaving a white rim within a dark one. Their order must stay widest first.
  cairo_set_line_width(cr, 12);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::white);
  cairo_set_line_width(cr, 6);
  cairo_stroke_preserve(cr);
  fillShaded(cr, fill, Shade::Vertical, 1.3);
  cairo_new_path(cr);
  gloss(cr, cx - 6, 30, 6, 16, 0.6);
}

}  // namespace art
