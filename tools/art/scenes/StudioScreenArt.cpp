// The studio: a warm room with a window, the wheel the child throws on, the
// round buttons (home, on to painting, fire, undo, a new lump), the paint
// dots and brushes, the band stamps, the kiln and the shelf board; and the
// studio's button on the main screen. The dots are near white: the game
// tints them with the decoration level's colours.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"

using namespace art;

namespace {

// The game's wheel head, on the 1024 x 768 grid: the pot's foot stands on it.
constexpr double kHeadX = 512, kHeadY = 168, kHeadRx = 168, kTilt = 0.32;
// The splash pan, the widest part, reaches 168 + 46 = 214 either side of the middle, so a width of
// 440 leaves 6 at each side. A larger head needs a larger image.
constexpr int kWheelW = 440, kWheelH = 270;
constexpr double kWheelCx = 512, kWheelCy = 100;  // where the game puts the image's centre

// Works from the back wall forward: plaster, the view through the window, its frame, the wainscot,
// the floor, then the pots. The y values here run down from the top, unlike those of the wheel
// head constants.
void background(cairo_t* cr) {
  const double W = 1024, H = 768;
  // warm plaster wall
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.98, 0.92, 0.82);
  cairo_pattern_add_color_stop_rgb(g, 0.75, 0.95, 0.86, 0.72);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // a big window with sky and hills behind the wheel, calm and pale
  const double wx = 292, wy = 150, ww = 440, wh = 330;
  cairo_save(cr);
  cairo_new_path(cr);
  roundedRect(cr, wx, wy, ww, wh, 24);
  // Sky, sun, clouds and hills may run past the window, and the clip trims them to the rounded
  // opening. It has to be lifted before the frame is drawn, because half of the 18 wide frame lies
  // outside the opening.
  cairo_clip(cr);
  sky(cr, W, wy + wh, wy + wh * 0.78);
  sun(cr, wx + ww * 0.78, wy + 70, 34);
  cloud(cr, wx + 120, wy + 90, 0.8, 0.9);
  cloud(cr, wx + 330, wy + 170, 0.6, 0.8);
  hills(cr, wx, wx + ww, wy + wh * 0.8, 16, 260, 0.7, wy + wh, lighter(pal::grass, 0.35), lighter(pal::grass, 0.15));
  cairo_restore(cr);
  // frame and cross bars
  cairo_new_path(cr);
  roundedRect(cr, wx, wy, ww, wh, 24);
  cairo_set_line_width(cr, 18);
  setColor(cr, pal::woodLight);
  cairo_stroke_preserve(cr);
  strokeOutline(cr, 3);
  // One upright and one level bar, each 10 thick and shifted by 5 to sit on the window's middle.
  for (int i = 0; i < 2; ++i) {
    cairo_new_path(cr);
    if (i == 0) cairo_rectangle(cr, wx + ww / 2 - 5, wy, 10, wh);
    else cairo_rectangle(cr, wx, wy + wh / 2 - 5, ww, 10);
    setColor(cr, pal::woodLight);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
  // sill
  plank(cr, wx - 26, wy + wh - 4, ww + 52, 22, pal::woodLight);
  // wooden wainscot and floor
  const double floorY = H - 170;
  cairo_new_path(cr);
  // The floor starts at y 598, so this strip covers 538 to 598, below the window sill.
  cairo_rectangle(cr, 0, floorY - 60, W, 60);
  setColor(cr, mix(pal::woodLight, pal::sand, 0.5));
  cairo_fill(cr);
  for (double x = 0; x < W; x += 64) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, floorY - 60);
    cairo_line_to(cr, x, floorY);
    setColor(cr, withAlpha(pal::outline, 0.18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, floorY, W, H - floorY);
  cairo_pattern_t* f = cairo_pattern_create_linear(0, floorY, 0, H);
  cairo_pattern_add_color_stop_rgb(f, 0, 0.80, 0.62, 0.44);
  cairo_pattern_add_color_stop_rgb(f, 1, 0.70, 0.50, 0.33);
  cairo_set_source(cr, f);
  cairo_fill(cr);
  cairo_pattern_destroy(f);
  // Board lines at y 632, 672, 712 and 752. The first gap is 34 and the others 40.
  for (double y = floorY + 34; y < H; y += 40) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
    setColor(cr, withAlpha(pal::outline, 0.16));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 0, floorY);
  cairo_line_to(cr, W, floorY);
  setColor(cr, withAlpha(pal::outline, 0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // a plant and a stack of bowls on the floor, for warmth
  pots::draw(cr, pots::shape(8), pots::fitInBox(pots::shape(8), 236, 560, 70, 80), pots::fired());
  // Centred over the pot, whose box runs from x 236 to 306, and drawn after it so that the leaves
  // hide the rim.
  bush(cr, 271, 566, 30, pal::grass);
  pots::draw(cr, pots::shape(1), pots::fitInBox(pots::shape(1), 716, 600, 70, 44), pots::glazed(2));
}

// Draws from back to front, so each part hides the top of the one it carries: cabinet, splash pan,
// then the head. The ellipses share kTilt as their height to width ratio, which makes them look
// seen from one angle.
void wheel(cairo_t* cr) {
  // image space: the head's centre at (kWheelW/2, top + ...)
  const double cx = kWheelW / 2.0, hy = kWheelH / 2.0 - (kHeadY - kWheelCy);
  const double rx = kHeadRx, ry = kHeadRx * kTilt;
  softShadow(cr, cx, kWheelH - 14, 200, 14, 0.3);
  // cabinet
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 120, hy + 70);
  cairo_line_to(cr, cx + 120, hy + 70);
  cairo_line_to(cr, cx + 140, kWheelH - 14);
  cairo_line_to(cr, cx - 140, kWheelH - 14);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder, 0.8);
  strokeOutline(cr);
  for (double dx : {-62.0, 62.0}) {
    cairo_new_path(cr);
    roundedRect(cr, cx + dx - 34, hy + 100, 68, 52, 8);
    setColor(cr, withAlpha(darker(pal::wood, 0.3), 0.6));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
  // splash pan
  const Color pan = rgb(0x8fb0bf);
  cairo_new_path(cr);
  // The outer wall: round the front of the lower ellipse from right to left, out to the wider rim,
  // and back along the rim's front. The rim is 6 wider than the base on each side, so the wall
  // slopes inward.
  ellipseArc(cr, cx, hy + 40, rx + 40, (rx + 40) * kTilt, 0, kPi);
  cairo_line_to(cr, cx - rx - 46, hy + 8);
  ellipseArc(cr, cx, hy + 8, rx + 46, (rx + 46) * kTilt, kPi, 0, true);
  cairo_close_path(cr);
  fillShaded(cr, pan, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  // The dark full ellipse is the pan's inside. It is drawn after the wall so that its rim is
  // whole, and before the head, which covers its middle.
  ellipsePath(cr, cx, hy + 8, rx + 46, (rx + 46) * kTilt);
  setColor(cr, darker(pan, 0.35));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // the head: a thick disc
  cairo_new_path(cr);
  // The same band shape as the pan's wall, 14 deep, gives the disc its thickness. The ellipse
  // after it is the surface the pot stands on, centred exactly on hy.
  ellipseArc(cr, cx, hy + 14, rx, ry, 0, kPi);
  cairo_line_to(cr, cx - rx, hy);
  ellipseArc(cr, cx, hy, rx, ry, kPi, 0, true);
  cairo_close_path(cr);
  fillShaded(cr, pal::metal, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, hy, rx, ry);
  fillShaded(cr, lighter(pal::metal, 0.3), Shade::Vertical, 0.6);
  strokeOutline(cr);
  // a few wet rings on the head
  for (double k : {0.93, 0.7}) {
    cairo_new_path(cr);
    ellipsePath(cr, cx, hy, rx * k, ry * k);
    setColor(cr, withAlpha(pal::outline, 0.18));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

// A round button of `size` pixels with room for its shadow.
void button(cairo_t* cr, int size, Color base, Icon icon, double iconScale = 1.0) {
  // With size 100 the radius is 42 and the centre is at y 47, so the disc ends at 89 and 11 remain
  // below for the shadow. Pictures drawn on a plain button use this raised centre too, such as 47
  // in the 100 pixel images.
  roundButton(cr, size / 2.0, size / 2.0 - 3, size * 0.42, base, icon, iconScale);
}

void flame(cairo_t* cr, double cx, double cy, double s) {
  // Builds a flame outline scaled by k about (cx, cy). The inner function copies k and the other
  // values, because it is called after path has returned and a reference to k would no longer be
  // valid.
  auto path = [&](double k) {
    return [=](cairo_t* c) {
      cairo_move_to(c, cx, cy - s * 0.55 * k);
      cairo_curve_to(c, cx + s * 0.42 * k, cy - s * 0.15 * k, cx + s * 0.4 * k, cy + s * 0.38 * k, cx, cy + s * 0.42 * k);
      cairo_curve_to(c, cx - s * 0.4 * k, cy + s * 0.38 * k, cx - s * 0.42 * k, cy - s * 0.05 * k, cx - s * 0.08 * k,
                     cy - s * 0.3 * k);
      cairo_curve_to(c, cx - s * 0.05 * k, cy - s * 0.1 * k, cx + s * 0.1 * k, cy - s * 0.2 * k, cx, cy - s * 0.55 * k);
      cairo_close_path(c);
    };
  };
  shape(cr, path(1.0), pal::yellow, Shade::Vertical, 3);
  cairo_save(cr);
  // Scaling alone would leave the white core too high. Moved down by 0.12 s, its foot is at about
  // 0.35 s below the centre, still inside the yellow flame, which ends at 0.42 s.
  cairo_translate(cr, 0, s * 0.12);
  shape(cr, path(0.55), pal::white, Shade::Flat, 0);
  cairo_restore(cr);
}

void undoArrow(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_path(cr);
  // Cairo raises the end angle by full turns until it passes the start, so 200 to 90 becomes 200
  // to 450: a sweep of 250 degrees, with the gap at the lower left.
  cairo_arc(cr, cx + s * 0.05, cy + s * 0.05, s * 0.28, deg(200), deg(90));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  doubleStroke(cr, s * 0.2, s * 0.12, pal::white);
  cairo_new_path(cr);
  // The head sits by the arc's start. With s 70 and centre (50, 47) the arc begins near (35, 44)
  // and this point is near (33, 41). Changing the arc's radius or start angle means moving it too.
  const double ax = cx - s * 0.24, ay = cy - s * 0.08;
  cairo_move_to(cr, ax - s * 0.2, ay - s * 0.02);
  cairo_line_to(cr, ax + s * 0.16, ay - s * 0.16);
  cairo_line_to(cr, ax + s * 0.04, ay + s * 0.2);
  cairo_close_path(cr);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 3);
}

void lumpIcon(cairo_t* cr, double cx, double cy, double s) {
  auto p = pots::lump(0.6, 0.9);
  // The box is centred on (cx, cy). For s 90 it is about 61 by 47, which fits inside the 120 pixel
  // button.
  pots::draw(cr, p, pots::fitInBox(p, cx - s * 0.34, cy - s * 0.26, s * 0.68, s * 0.52), pots::wet());
}

// The dot's radius is what tells the brushes apart, so the highlight is scaled from it and keeps
// its place on small and large dots.
void brushIcon(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 3);
  gloss(cr, cx - r * 0.3, cy - r * 0.35, r * 0.4, r * 0.25, 0.6);
}

void bandIcon(cairo_t* cr, int motif, double cx, double cy, double s) {
  // With s 100 and centre (50, 47) the white strip is 66 by 34 and starts at (17, 30). The motifs
  // below are measured from this strip, not from the button.
  const double w = s * 0.66, h = s * 0.34, x0 = cx - w / 2, y0 = cy - h / 2;
  cairo_new_path(cr);
  roundedRect(cr, x0, y0, w, h, 6);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  // This colour and line style serve all three motifs, so they are set once, after the strip's own
  // outline.
  setColor(cr, pal::outline);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  if (motif == 1) {
    // Seven points make six slanted strokes. For the strip above they run from x 23 to 77 in steps
    // of 9, with even points low at y 57 and odd ones high at y 37.
    for (int i = 0; i <= 6; ++i) {
      const double x = x0 + 6 + (w - 12) * i / 6.0, y = i % 2 ? y0 + 7 : y0 + h - 7;
      if (i == 0) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  } else if (motif == 2) {
    for (double x = x0 + 6; x <= x0 + w - 6; x += 2) {
      // Every w - 12 pixels the angle grows by 4 pi, so the drawn part holds two full waves. The
      // height of 0.28 h either side keeps them within the strip.
      const double y = cy + std::sin((x - x0) / (w - 12) * 4 * kPi) * h * 0.28;
      // Comparing doubles for equality works here because the loop's first x is this same sum and
      // later ones are larger.
      if (x == x0 + 6) cairo_move_to(cr, x, y);
      else cairo_line_to(cr, x, y);
    }
    cairo_stroke(cr);
  } else {
    // Any motif other than 1 or 2 ends up here: four dots, large and small in turn, beginning with
    // a large one.
    for (int i = 0; i < 4; ++i) {
      const double x = x0 + w * (0.16 + 0.23 * i);
      cairo_new_path(cr);
      cairo_arc(cr, x, cy, i % 2 ? 3.5 : 6.5, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
}

void kiln(cairo_t* cr, double W, double H) {
  softShadow(cr, W / 2, H - 16, W * 0.46, 14, 0.3);
  const Color brick = rgb(0xb4553a);
  // The walls stand 30 in from each side. The curve only leans toward its control points at y 40:
  // with H 500 the dome's top is at about y 82, which leaves space above for the puff. The outline
  // is kept as a function because it is needed again as a clip for the bricks.
  auto body = [&](cairo_t* c) {
    cairo_move_to(c, 30, H - 20);
    cairo_line_to(c, 30, H * 0.42);
    cairo_curve_to(c, 30, 40, W - 30, 40, W - 30, H * 0.42);
    cairo_line_to(c, W - 30, H - 20);
    cairo_close_path(c);
  };
  shape(cr, body, brick, Shade::Cylinder);
  // bricks
  cairo_save(cr);
  cairo_new_path(cr);
  body(cr);
  cairo_clip(cr);
  setColor(cr, withAlpha(darker(brick, 0.4), 0.5));
  cairo_set_line_width(cr, 2);
  for (double y = 70; y < H; y += 34) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, W, y);
    cairo_stroke(cr);
    // Shifts every second row by half a brick. Row y 70 gives 70 / 34 = 2, even, so no shift, and
    // row y 104 gives 3, odd, so 30. Rows are 34 apart, so the whole number grows by one each
    // time. Change the row height in all of these places together.
    const double off = (int(y / 34) % 2) * 30;
    for (double x = off; x < W; x += 60) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + 34);
      cairo_stroke(cr);
    }
  }
  cairo_restore(cr);
  // the glowing door
  const double dx = W * 0.22, dy = H * 0.34, dw = W * 0.56, dh = H * 0.5;
  cairo_new_path(cr);
  cairo_move_to(cr, dx, dy + dh);
  cairo_line_to(cr, dx, dy + dw / 2);
  // From pi to 2 pi the arc passes over the top, as y runs down. Its radius is half the door's
  // width, so the arch just touches dy, and the door must be at least that high.
  cairo_arc(cr, dx + dw / 2, dy + dw / 2, dw / 2, kPi, 2 * kPi);
  cairo_line_to(cr, dx + dw, dy + dh);
  cairo_close_path(cr);
  // The bright inner circle sits lower than the outer one, so the glow is strongest near the
  // flames.
  cairo_pattern_t* g = cairo_pattern_create_radial(W / 2, dy + dh * 0.7, 10, W / 2, dy + dh * 0.6, dh * 0.8);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.95, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 1, 0.7, 0.2);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.85, 0.3, 0.1);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeOutline(cr, 4);
  // The centre heights differ so that the three feet nearly line up: a flame ends 0.42 of its size
  // below its centre, which puts them at about y 405, 405 and 400, above the door's foot at 420.
  // The largest comes last and stands in front.
  flame(cr, W / 2 - 40, dy + dh - 40, 60);
  flame(cr, W / 2 + 36, dy + dh - 46, 74);
  flame(cr, W / 2, dy + dh - 60, 96);
  // chimney puff
  softEllipse(cr, W / 2, 40, 60, 26, 0, {{0, withAlpha(pal::white, 0.7)}, {1, withAlpha(pal::white, 0)}});
}

}  // namespace

SCENE_ART(StudioScreen) {
  set.add("Studio_Bg.png", 1024, 768, background);
  set.add("Studio_Wheel.png", kWheelW, kWheelH, wheel);
  set.add("Studio_Back.png", 104, 104, [](cairo_t* cr) { button(cr, 104, pal::blue, Icon::Home); });
  set.add("Studio_Next.png", 120, 120, [](cairo_t* cr) { button(cr, 120, pal::green, Icon::ArrowRight, 1.2); });
  // Buttons without a ready icon are drawn with Icon::None first, and their own picture goes on
  // top, so the order of the two calls matters.
  set.add("Studio_Fire.png", 120, 120, [](cairo_t* cr) {
    button(cr, 120, pal::coral, Icon::None);
    flame(cr, 60, 56, 58);
  });
  set.add("Studio_Undo.png", 100, 100, [](cairo_t* cr) {
    button(cr, 100, pal::blue, Icon::None);
    undoArrow(cr, 50, 47, 70);
  });
  set.add("Studio_New.png", 120, 120, [](cairo_t* cr) {
    button(cr, 120, pal::yellow, Icon::None);
    lumpIcon(cr, 60, 58, 90);
  });
  set.add("Studio_Dot.png", 92, 92, [](cairo_t* cr) {
    // a round blob of paint, near white for the tint
    cairo_new_path(cr);
    cairo_arc(cr, 46, 44, 36, 0, 2 * kPi);
    fillShaded(cr, rgb(0xf4f4f4), Shade::Dome, 0.6);
    strokeOutline(cr, 3.5);
    gloss(cr, 34, 30, 14, 8, 0.8, -20);
  });
  set.add("Studio_Ring.png", 112, 112, [](cairo_t* cr) {
    cairo_new_path(cr);
    // The radius is 10 more than the paint dot's 36, so the band leaves a dot with the same centre
    // uncovered.
    cairo_arc(cr, 56, 56, 46, 0, 2 * kPi);
    doubleStroke(cr, 13, 8, pal::yellow);
  });
  for (int i = 1; i <= 3; ++i) {
    // Radii for brushes 1, 2 and 3. The drawing functions capture r and i by value, so each image
    // keeps its own numbers and does not depend on the loop variables.
    const double r = i == 1 ? 8 : i == 2 ? 15 : 25;
    set.add(formatName("Studio_Brush_%d.png", i), 100, 100, [r](cairo_t* cr) {
      button(cr, 100, pal::woodLight, Icon::None);
      brushIcon(cr, 50, 47, r);
    });
    set.add(formatName("Studio_Band_%d.png", i), 100, 100, [i](cairo_t* cr) {
      button(cr, 100, pal::woodLight, Icon::None);
      bandIcon(cr, i, 50, 47, 100);
    });
  }
  set.add("Studio_Kiln.png", 440, 500, [](cairo_t* cr) { kiln(cr, 440, 500); });
  set.add("Studio_Shelf.png", 700, 44, [](cairo_t* cr) {
    // The brackets start at y 18 and the board reaches down to 24, so drawing the board last hides
    // their top edges.
    for (double x : {60.0, 640.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 14, 18);
      cairo_line_to(cr, x + 14, 18);
      cairo_line_to(cr, x, 38);
      cairo_close_path(cr);
      fillShaded(cr, pal::wood, Shade::Vertical);
      strokeOutline(cr, 2.5);
    }
    plank(cr, 4, 4, 692, 20, pal::wood);
  });
  // the main screen's way in: a pot on a little wheel
  set.add("MS_Studio.png", 112, 112, [](cairo_t* cr) {
    button(cr, 112, pal::coral, Icon::None);
    cairo_new_path(cr);
    ellipsePath(cr, 56, 76, 30, 8);
    setColor(cr, pal::metal);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    const auto& vase = pots::shape(2);
    // The pot's box ends at y 78, just past the wheel's centre at 76, so the foot rests on the
    // disc.
    pots::draw(cr, vase, pots::fitInBox(vase, 36, 26, 40, 52), pots::fired());
  });
}
