// Level 2, the wheel: the workshop, the board of twelve shapes, the wheel
// (two frames that turn), the water jug, the clay from one ball to three on
// the wheel, the forming frames (centring, coning, opening, then the chosen
// pot rising), the pointing hand, the wet hand, the two shaping hands and
// the water drop. The kiln, packing and statue levels show some of these.
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level2Layout.h"

using namespace art;
namespace L = layout::level2;

namespace {

const Flip kScreen{0, 768};
Flip flipOf(layout::P c, layout::Sz s) { return Flip::centred(c.x, c.y, s.w, s.h); }

const int kFrameW = L::potFrameSize.w, kFrameH = L::potFrameSize.h;
// The foot line of every forming frame, from the pot kit, so that the wheel
// head and the clay on it stand exactly where the pots do.
double frameFootY() { return pots::formingFit(1, kFrameW, kFrameH).baseY; }
double wheelHeadTop() { return L::wheelClayFoot.y + (kFrameH - frameFootY()); }

// Wheel head and splash pan, in game coordinates.
constexpr double kHeadRx = 128, kHeadThick = 18;
constexpr double kPanRx = 200, kPanDepth = 48;
double headRy() { return kHeadRx * pots::kTilt; }
double panRimY() { return wheelHeadTop() - 12; }

const Color kWall = rgb(0xf1dfc4), kWallLow = rgb(0xe6cda9), kFloor = rgb(0xcf9f6e);
const Color kPanBlue = rgb(0x8fb0bf), kHeadGrey = rgb(0xb8c4cc);
// the same wet clay as the forming frames, a little warmer in the hand
const Color kClayBall = mix(pal::wetClay, pal::clayLight, 0.3);

// --- clay ------------------------------------------------------------------

// A hand-rolled ball: a slightly uneven ellipse, wet and shiny.
void clayLump(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed, double squash = 0) {
  Rng rng(seed);
  std::vector<Pt> pts;
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n, wob = 1 + rng.range(-0.015, 0.015);
    double s = std::sin(a);
    // a flattened underside where it sits
    double yy = s > 0 ? s * (1 - squash) : s;
    pts.push_back({cx + std::cos(a) * rx * wob, cy + yy * ry * wob});
  }
  cairo_new_path(cr);
  smoothPath(cr, pts, true);
  fillShaded(cr, kClayBall, Shade::Dome, 0.9);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  speckle(cr, cx - rx, cy - ry, 2 * rx, 2 * ry, static_cast<int>(rx * ry / 120), 0.8, 1.6,
          withAlpha(darker(kClayBall, 0.3), 0.35), seed + 3);
  cairo_restore(cr);
  strokeOutline(cr);
  gloss(cr, cx - rx * 0.4, cy - ry * 0.42, rx * 0.24, ry * 0.15, 0.6, -25);
  gloss(cr, cx - rx * 0.12, cy - ry * 0.7, rx * 0.08, ry * 0.05, 0.5);
}

// The loose ball: on the table its contact shadow fills the band under it;
// on the wheel the same picture stands on the frames' foot line.
void clayBall(cairo_t* cr) {
  const double w = L::clayBallSize.w, h = L::clayBallSize.h, foot = h - L::footLift;
  const double rx = 59, ry = 52;
  softShadow(cr, w / 2, foot + 1, rx * 0.85, 9, 0.32);
  clayLump(cr, w / 2, foot - ry + 4, rx, ry, 11, 0.12);
}

// Two and three balls pressed onto the wheel head, in the frames' size.
void wheelClay(cairo_t* cr, int balls) {
  const double cx = kFrameW / 2.0, foot = frameFootY();
  if (balls == 2) {
    clayLump(cr, cx, foot - 46, 64, 48, 21, 0.2);
    clayLump(cr, cx + 6, foot - 112, 52, 44, 22, 0.15);
    return;
  }
  // three balls squeezed together into one rough heap
  clayLump(cr, cx - 34, foot - 44, 52, 46, 31, 0.25);
  clayLump(cr, cx + 36, foot - 42, 50, 44, 32, 0.25);
  clayLump(cr, cx, foot - 100, 56, 48, 33, 0.1);
}

// --- the forming frames ------------------------------------------------------

// Clay on the wheel as a pot-kit profile, `height` x `width` pixels, with an
// opening of `mouth` (fraction of the half width) or a closed top.
pots::Profile clayForm(double width, double height, double shoulder, double mouth, double H) {
  const double r = width / 2 / H, t = height / H;
  pots::Profile p;
  p.name = "clay";
  p.side = {{r * 0.86, 0}, {r * 0.98, 0.1 * t}, {r, 0.3 * t}, {r * shoulder, 0.62 * t}, {r * (0.4 + 0.55 * mouth), 0.88 * t}};
  // a closed top is rounded over, not pointed
  if (mouth <= 0) p.side.push_back({r * 0.22, 0.975 * t});
  p.side.push_back({r * mouth, t});
  return p;
}

void clayAnim(cairo_t* cr, int k) {
  // centring (1, 2), coning up (3 to 5), pressing down (6), opening (7)
  struct Form {
    double width, height, shoulder, mouth;
  };
  const pots::LumpSize lump = pots::formingLump(kFrameW, kFrameH);
  const Form forms[8] = {{},
                         {lump.width * 1.06, lump.height * 0.9, 0.86, 0.0},
                         {lump.width, lump.height, 0.82, 0.0},
                         {lump.width * 0.8, lump.height * 1.35, 0.78, 0.0},
                         {lump.width * 0.66, lump.height * 1.7, 0.7, 0.0},
                         {lump.width * 0.56, lump.height * 2.0, 0.64, 0.0},
                         {lump.width * 1.12, lump.height * 0.82, 0.9, 0.0},
                         {lump.width * 1.02, lump.height * 0.95, 0.92, 0.5}};
  const Form& f = forms[k];
  const double H = 100;
  pots::Fit fit{kFrameW / 2.0, frameFootY(), H};
  pots::Look look = pots::wet();
  look.spin = 0.13 * k;
  if (k == 1) {
    // still showing the three balls it was made of
    look.rings = false;
  }
  pots::draw(cr, clayForm(f.width, f.height, f.shoulder, f.mouth, H), fit, look);
  if (k == 1) {
    setColor(cr, withAlpha(darker(pal::wetClay, 0.35), 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double cx = kFrameW / 2.0, foot = frameFootY();
    cairo_move_to(cr, cx - 40, foot - 70);
    cairo_curve_to(cr, cx - 20, foot - 80, cx + 20, foot - 80, cx + 40, foot - 70);
    cairo_move_to(cr, cx + 4, foot - 8);
    cairo_curve_to(cr, cx, foot - 30, cx + 2, foot - 50, cx - 4, foot - 68);
    cairo_stroke(cr);
  }
}

// --- the wheel ---------------------------------------------------------------

void wheel(cairo_t* cr, int frame) {
  const Flip f = flipOf(L::wheel, L::wheelSize);
  const double cx = L::wheelClayFoot.x, top = wheelHeadTop(), ry = headRy();
  const double rimY = panRimY(), panRy = kPanRx * pots::kTilt;
  const double floorY = L::wheel.y - L::wheelSize.h / 2.0 + 12;
  softShadow(cr, f.x(cx), f.y(floorY + 2), 205, 8, 0.3);
  // the cabinet, with the motor's vents and a pedal
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(cx - 150), f.y(rimY - kPanDepth + 6));
  cairo_line_to(cr, f.x(cx + 150), f.y(rimY - kPanDepth + 6));
  cairo_line_to(cr, f.x(cx + 170), f.y(floorY));
  cairo_line_to(cr, f.x(cx - 170), f.y(floorY));
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder, 0.8);
  strokeOutline(cr);
  for (double x : {cx - 80, cx + 80}) {
    cairo_new_path(cr);
    roundedRect(cr, f.x(x - 42), f.y(floorY + 92), 84, 58, 10);
    setColor(cr, withAlpha(darker(pal::wood, 0.3), 0.55));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      roundedRect(cr, f.x(x - 30), f.y(floorY + 80 - 14 * i), 60, 6, 3);
      setColor(cr, withAlpha(darker(pal::wood, 0.5), 0.6));
      cairo_fill(cr);
    }
  }
  cairo_new_path(cr);
  roundedRect(cr, f.x(cx + 140), f.y(floorY + 22), 62, 20, 8);
  fillShaded(cr, rgb(0x5a6670), Shade::Vertical);
  strokeOutline(cr, 2.5);
  // splash pan: its outside, the dark inside, the rim
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(cx - kPanRx), f.y(rimY));
  cairo_line_to(cr, f.x(cx - kPanRx + 18), f.y(rimY - kPanDepth));
  ellipseArc(cr, f.x(cx), f.y(rimY - kPanDepth), kPanRx - 18, panRy * 0.8, kPi, 0, true);
  cairo_line_to(cr, f.x(cx + kPanRx), f.y(rimY));
  ellipseArc(cr, f.x(cx), f.y(rimY), kPanRx, panRy, 0, kPi);
  cairo_close_path(cr);
  fillShaded(cr, kPanBlue, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(cx), f.y(rimY), kPanRx - 10, panRy - 6);
  setColor(cr, darker(kPanBlue, 0.45));
  cairo_fill(cr);
  // a little slurry in the pan
  cairo_new_path(cr);
  ellipsePath(cr, f.x(cx + 40), f.y(rimY - 14), 90, 12);
  setColor(cr, withAlpha(pal::wetClay, 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(cx), f.y(rimY), kPanRx, panRy);
  strokeOutline(cr);
  // the head on its shaft
  cairo_new_path(cr);
  cairo_rectangle(cr, f.x(cx - 14), f.y(top - kHeadThick), 28, 22);
  setColor(cr, rgb(0x55606a));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(cx - kHeadRx), f.y(top));
  cairo_line_to(cr, f.x(cx - kHeadRx), f.y(top - kHeadThick));
  ellipseArc(cr, f.x(cx), f.y(top - kHeadThick), kHeadRx, ry, kPi, 0, true);
  cairo_line_to(cr, f.x(cx + kHeadRx), f.y(top));
  cairo_close_path(cr);
  fillShaded(cr, darker(kHeadGrey, 0.1), Shade::Cylinder);
  strokeOutline(cr);
  // stripes round the head's edge: they sit half a step further on in the
  // second frame, so that the two frames turn the wheel
  const int stripes = 10;
  for (int i = 0; i < stripes; ++i) {
    double a = 2 * kPi * (i + (frame == 2 ? 0.5 : 0)) / stripes;
    double s = std::sin(a);
    if (s < 0.2) continue;  // the far side
    double x = cx + std::cos(a) * kHeadRx;
    double hw = 9 * s;
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(x - hw), f.y(top - s * ry - 2));
    cairo_line_to(cr, f.x(x + hw), f.y(top - s * ry - 2));
    cairo_line_to(cr, f.x(x + hw), f.y(top - s * ry - kHeadThick + 3));
    cairo_line_to(cr, f.x(x - hw), f.y(top - s * ry - kHeadThick + 3));
    cairo_close_path(cr);
    setColor(cr, i % 2 ? pal::yellow : pal::coral);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5);
  }
  cairo_new_path(cr);
  ellipsePath(cr, f.x(cx), f.y(top), kHeadRx, ry);
  fillShaded(cr, lighter(kHeadGrey, 0.2), Shade::Vertical);
  strokeOutline(cr);
  // rings on the head's top, and a spoke of slurry that turns with it
  cairo_new_path(cr);
  ellipsePath(cr, f.x(cx), f.y(top), kHeadRx * 0.62, ry * 0.62);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.35));
  for (int i = 0; i < 3; ++i) {
    double a = 2 * kPi * (i / 3.0 + (frame == 2 ? 1 / 6.0 : 0)) + 0.4;
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(cx + std::cos(a) * kHeadRx * 0.25), f.y(top) + std::sin(a) * ry * 0.25);
    cairo_line_to(cr, f.x(cx + std::cos(a) * kHeadRx * 0.85), f.y(top) + std::sin(a) * ry * 0.85);
    setColor(cr, withAlpha(pal::wetClay, 0.45));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

// --- the water jug -----------------------------------------------------------

void waterJug(cairo_t* cr) {
  const double w = L::jugSize.w, h = L::jugSize.h;
  pots::Profile p;
  p.name = "water jug";
  p.side = {{0.3, 0}, {0.36, 0.06}, {0.43, 0.3}, {0.44, 0.55}, {0.37, 0.8}, {0.33, 0.9}, {0.38, 1.0}};
  p.handles = pots::Handles::Both;
  p.handle = {{{0.34, 0.86}, {0.6, 0.9}, {0.62, 0.56}, {0.43, 0.5}}};
  p.handleWidth = 0.07;
  pots::Fit fit = pots::fitInBox(p, 0, 0, w, h, pots::Align::Bottom, 10);
  softShadow(cr, fit.cx, fit.baseY + 2, w * 0.36, 9, 0.3);
  pots::Look look = pots::glazed(0);
  look.pattern = pots::Pattern::Waves;
  look.patternA = pal::white;
  look.patternB = lighter(pal::blue, 0.4);
  // the water inside, bright and clear
  look.inside = rgb(0x9fe3fb);
  pots::draw(cr, p, fit, look);
  // light on the water
  const double lipY = fit.baseY - 1.0 * fit.H, rx = 0.33 * fit.H;
  setColor(cr, withAlpha(pal::white, 0.85));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_new_path(cr);
  ellipseArc(cr, fit.cx, lipY + 2, rx * 0.55, rx * pots::kTilt * 0.5, deg(200), deg(290));
  cairo_stroke(cr);
  cairo_new_path(cr);
  ellipseArc(cr, fit.cx + 6, lipY + 3, rx * 0.3, rx * pots::kTilt * 0.3, deg(20), deg(120));
  cairo_stroke(cr);
}

// --- hands -------------------------------------------------------------------

// An open hand, palm down, fingers to the left, dripping with water.
void wetHand(cairo_t* cr) {
  const double w = L::wetHandSize.w, h = L::wetHandSize.h;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 - 6);
  auto hand = [](cairo_t* c) {
    cairo_move_to(c, 62, -30);
    cairo_curve_to(c, 40, -44, 0, -46, -22, -40);
    cairo_curve_to(c, -50, -44, -74, -40, -74, -30);
    cairo_curve_to(c, -74, -22, -56, -20, -30, -22);
    cairo_curve_to(c, -62, -18, -80, -10, -78, 0);
    cairo_curve_to(c, -76, 8, -58, 6, -30, 0);
    cairo_curve_to(c, -60, 8, -74, 16, -70, 26);
    cairo_curve_to(c, -66, 32, -50, 28, -28, 18);
    cairo_curve_to(c, -46, 30, -54, 40, -48, 46);
    cairo_curve_to(c, -40, 52, -24, 42, -8, 30);
    cairo_curve_to(c, 10, 34, 24, 40, 40, 40);
    cairo_line_to(c, 62, 30);
    cairo_close_path(c);
  };
  shape(cr, hand, pal::skin, Shade::Vertical, 3);
  // the wet sheen: a cool blue film over the fingers
  cairo_save(cr);
  hand(cr);
  cairo_clip(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(-80, 0, 30, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, pal::blue.r, pal::blue.g, pal::blue.b, 0.22);
  cairo_pattern_add_color_stop_rgba(g, 1, pal::blue.r, pal::blue.g, pal::blue.b, 0);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
  hand(cr);
  strokeOutline(cr, 3);
  // sleeve cuff
  roundedRect(cr, 58, -38, 22, 76, 8);
  fillShaded(cr, pal::blue, Shade::Cylinder);
  strokeOutline(cr, 3);
  // shine of water on the back of the hand
  setColor(cr, withAlpha(pal::white, 0.7));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -12, -30);
  cairo_curve_to(cr, 4, -34, 20, -34, 34, -28);
  cairo_stroke(cr);
  cairo_move_to(cr, -56, -31);
  cairo_line_to(cr, -44, -33);
  cairo_stroke(cr);
  cairo_restore(cr);
  // drops falling from the fingertips
  const double drops[][3] = {{40, 128, 7}, {58, 150, 6}, {30, 160, 5}, {76, 134, 5}, {48, 172, 4}};
  for (const auto& d : drops) {
    cairo_new_path(cr);
    cairo_move_to(cr, d[0], d[1] - d[2] * 1.9);
    cairo_curve_to(cr, d[0] + d[2] * 0.5, d[1] - d[2], d[0] + d[2], d[1] - d[2] * 0.3, d[0] + d[2], d[1]);
    cairo_arc(cr, d[0], d[1], d[2], 0, kPi);
    cairo_curve_to(cr, d[0] - d[2], d[1] - d[2] * 0.3, d[0] - d[2] * 0.5, d[1] - d[2], d[0], d[1] - d[2] * 1.9);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::blue, 0.95));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::outline, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

// The pointing hand: a hand from above with its finger down, and a bold
// arrow under it whose tip is the bottom of the picture.
void hintHand(cairo_t* cr) {
  const double w = L::hintSize.w, h = L::hintSize.h, cx = w / 2;
  // arrow: three chevrons getting bigger towards the tip
  for (int i = 0; i < 3; ++i) {
    double tipY = h - 16 - (2 - i) * 42, s = 0.75 + 0.12 * i;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - 34 * s, tipY - 34 * s);
    cairo_line_to(cr, cx, tipY);
    cairo_line_to(cr, cx + 34 * s, tipY - 34 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    doubleStroke(cr, 22 * s, 13 * s, i == 2 ? pal::yellow : lighter(pal::yellow, 0.35));
  }
  // sleeve
  cairo_new_path(cr);
  roundedRect(cr, cx - 30, 4, 60, 78, 12);
  fillShaded(cr, pal::coral, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, cx - 36, 66, 72, 22, 10);
  fillShaded(cr, pal::white, Shade::Cylinder, 0.6);
  strokeOutline(cr);
  // the fist with the index finger pointing down
  auto finger = [&](cairo_t* c) {
    cairo_move_to(c, cx - 14, 150);
    cairo_line_to(c, cx - 14, 212);
    cairo_arc_negative(c, cx, 212, 14, kPi, 0);
    cairo_line_to(c, cx + 14, 150);
    cairo_close_path(c);
  };
  shape(cr, finger, pal::skin, Shade::Cylinder);
  auto fist = [&](cairo_t* c) {
    cairo_move_to(c, cx - 34, 90);
    cairo_line_to(c, cx + 34, 90);
    cairo_curve_to(c, cx + 46, 110, cx + 46, 150, cx + 28, 162);
    cairo_curve_to(c, cx + 14, 170, cx - 20, 170, cx - 32, 160);
    cairo_curve_to(c, cx - 46, 146, cx - 44, 110, cx - 34, 90);
    cairo_close_path(c);
  };
  shape(cr, fist, pal::skin, Shade::Vertical);
  // curled fingers and the thumb
  setColor(cr, withAlpha(pal::outline, 0.8));
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double x : {cx + 8.0, cx + 22.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 132);
    cairo_curve_to(cr, x + 2, 146, x + 1, 156, x - 2, 162);
    cairo_stroke(cr);
  }
  auto thumb = [&](cairo_t* c) {
    cairo_move_to(c, cx - 38, 112);
    cairo_curve_to(c, cx - 28, 128, cx - 10, 140, cx + 2, 138);
    cairo_curve_to(c, cx + 8, 134, cx + 4, 126, cx - 4, 124);
    cairo_curve_to(c, cx - 16, 120, cx - 26, 108, cx - 30, 100);
  };
  cairo_new_path(cr);
  thumb(cr);
  fillShaded(cr, darker(pal::skin, 0.04), Shade::Vertical);
  strokeOutline(cr, 2.5);
  // fingernail
  cairo_new_path(cr);
  roundedRect(cr, cx - 8, 204, 16, 14, 6);
  setColor(cr, lighter(pal::skin, 0.45));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.6));
}

// A shaping hand seen from the side, fingers together and slightly cupped,
// pointing right (or left when mirrored), clay on the fingertips.
void shapingHand(cairo_t* cr, int k) {
  const double w = L::shapingHandSize.w, h = L::shapingHandSize.h;
  cairo_save(cr);
  if (k == 2) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // sleeve
  cairo_new_path(cr);
  roundedRect(cr, 4, h / 2 - 34, 46, 68, 10);
  fillShaded(cr, k == 1 ? pal::blue : pal::green, Shade::Cylinder);
  strokeOutline(cr);
  auto hand = [&](cairo_t* c) {
    cairo_move_to(c, 42, h / 2 - 28);
    cairo_curve_to(c, 70, h / 2 - 40, 110, h / 2 - 44, 140, h / 2 - 36);
    cairo_curve_to(c, 158, h / 2 - 32, 166, h / 2 - 18, 164, h / 2 - 4);
    cairo_curve_to(c, 162, h / 2 + 10, 150, h / 2 + 14, 138, h / 2 + 10);
    cairo_curve_to(c, 118, h / 2 + 6, 100, h / 2 + 14, 84, h / 2 + 26);
    cairo_curve_to(c, 70, h / 2 + 34, 52, h / 2 + 32, 42, h / 2 + 26);
    cairo_close_path(c);
  };
  shape(cr, hand, pal::skin, Shade::Vertical);
  // wet clay on the fingertips
  cairo_save(cr);
  hand(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipsePath(cr, 158, h / 2 - 8, 22, 30);
  setColor(cr, withAlpha(pal::wetClay, 0.75));
  cairo_fill(cr);
  cairo_restore(cr);
  hand(cr);
  strokeOutline(cr);
  // the lines between the fingers
  setColor(cr, withAlpha(pal::outline, 0.65));
  cairo_set_line_width(cr, 2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 3; ++i) {
    double y = h / 2 - 24 + 11 * i;
    cairo_new_path(cr);
    cairo_move_to(cr, 100, y + 2);
    cairo_curve_to(cr, 120, y - 2, 140, y - 1, 156, y + 4);
    cairo_stroke(cr);
  }
  // the thumb, lying along the top towards the clay
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, 62, h / 2 - 26);
    cairo_curve_to(c, 78, h / 2 - 44, 100, h / 2 - 50, 122, h / 2 - 46);
  }, 17, darker(pal::skin, 0.03), 2.5);
  cairo_new_path(cr);
  ellipsePath(cr, 118, h / 2 - 47, 5, 4);
  setColor(cr, lighter(pal::skin, 0.45));
  cairo_fill(cr);
  cairo_restore(cr);
}

// --- the shape board ---------------------------------------------------------

void shapeTable(cairo_t* cr) {
  // the top of the workbench, planks running across, darker at the edges
  const double plankH = 96;
  for (int i = 0; i * plankH < 768; ++i) {
    Color c = i % 2 ? pal::woodLight : mix(pal::woodLight, pal::wood, 0.18);
    plank(cr, -8, i * plankH, 1040, plankH, c);
  }
  cairo_pattern_t* v = cairo_pattern_create_radial(512, 400, 300, 512, 400, 720);
  cairo_pattern_add_color_stop_rgba(v, 0, 0.25, 0.14, 0.06, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.25, 0.14, 0.06, 0.35);
  cairo_set_source(cr, v);
  cairo_paint(cr);
  cairo_pattern_destroy(v);
  ribbon(cr, 512, 118, 520, 96, pal::clayLight);
  TextStyle t;
  t.size = 56;
  drawText(cr, "Pick a pot!", 512, 112, t);
}

// A card of the shape board: the pot fired, as large as the card allows.
void shapeCard(cairo_t* cr, int n) {
  const double w = L::shapeSize.w, h = L::shapeSize.h, r = 16;
  cairo_new_path(cr);
  roundedRect(cr, 3, 6, w - 6, h - 10, r);
  setColor(cr, withAlpha(darker(pal::outline, 0.3), 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  roundedRect(cr, 3, 3, w - 6, h - 10, r);
  fillShaded(cr, pal::cream, Shade::Vertical, 0.8);
  strokeOutline(cr);
  const pots::Profile& p = pots::shape(n);
  pots::Fit f = pots::fitInBox(p, w * 0.08, h * 0.07, w * 0.84, h * 0.8, pots::Align::Bottom, h * 0.04);
  softShadow(cr, f.cx, f.baseY, pots::extents(p).halfWidth * f.H * 0.85, std::max(4.0, f.H * 0.07), 0.25);
  pots::draw(cr, p, f, pots::fired());
}

// --- the workshop ------------------------------------------------------------

void shelfPot(cairo_t* cr, int n, double x, double baseY, double height) {
  const pots::Profile& p = pots::shape(n);
  pots::Fit fit{x, baseY, height};
  pots::Look look = pots::fired();
  look.body = mix(pots::fired().body, kWall, 0.35);
  look.inside = darker(look.body, 0.25);
  look.outline = 2.2;
  look.speckle = false;
  pots::draw(cr, p, fit, look);
}

void background(cairo_t* cr) {
  const double floorLine = kScreen.y(272);
  // wall
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, floorLine);
  cairo_pattern_add_color_stop_rgb(g, 0, kWall.r, kWall.g, kWall.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kWallLow.r, kWallLow.g, kWallLow.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, 1024, floorLine);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // a few bricks showing through the plaster
  Rng rng(5);
  for (int i = 0; i < 9; ++i) {
    double x = rng.range(30, 990), y = rng.range(40, floorLine - 60);
    cairo_new_path(cr);
    roundedRect(cr, x, y, 46, 20, 4);
    setColor(cr, withAlpha(darker(kWallLow, 0.12), 0.5));
    cairo_fill(cr);
  }
  // window with the sky outside
  const double wx = 170, wy = kScreen.y(650), ww = 220, wh = 200;
  cairo_new_path(cr);
  roundedRect(cr, wx - 12, wy - 12, ww + 24, wh + 24, 12);
  fillShaded(cr, pal::woodLight, Shade::Vertical);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, wx, wy, ww, wh);
  cairo_clip(cr);
  cairo_translate(cr, wx, wy);
  sky(cr, ww, wh, wh);
  cloud(cr, 70, 60, 0.55);
  hills(cr, -20, ww + 20, wh - 40, 10, 260, 0.6, wh, rgb(0xaedb8f), rgb(0x96cd73));
  cairo_restore(cr);
  setColor(cr, pal::woodLight);
  cairo_rectangle(cr, wx + ww / 2 - 6, wy, 12, wh);
  cairo_rectangle(cr, wx, wy + wh / 2 - 6, ww, 12);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, wx, wy, ww, wh);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  cairo_new_path(cr);
  roundedRect(cr, wx - 22, wy + wh + 6, ww + 44, 16, 6);
  fillShaded(cr, pal::woodLight, Shade::Vertical);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  // shelf with finished pots
  const double shelfY = kScreen.y(468);
  plank(cr, 620, shelfY, 360, 18, mix(pal::wood, kWall, 0.3));
  for (double x : {650.0, 950.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, shelfY + 18);
    cairo_line_to(cr, x + (x < 800 ? 24 : -24), shelfY + 18);
    cairo_line_to(cr, x, shelfY + 48);
    cairo_close_path(cr);
    fillShaded(cr, mix(pal::wood, kWall, 0.3), Shade::Flat);
    strokeOutline(cr, kSceneryOutline, kSceneryLine);
  }
  shelfPot(cr, 2, 690, shelfY + 2, 88);
  shelfPot(cr, 6, 790, shelfY + 2, 82);
  shelfPot(cr, 11, 880, shelfY + 2, 80);
  shelfPot(cr, 1, 950, shelfY + 2, 40);
  // floor boards
  g = cairo_pattern_create_linear(0, floorLine, 0, 768);
  cairo_pattern_add_color_stop_rgb(g, 0, darker(kFloor, 0.1).r, darker(kFloor, 0.1).g, darker(kFloor, 0.1).b);
  cairo_pattern_add_color_stop_rgb(g, 1, kFloor.r, kFloor.g, kFloor.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, floorLine, 1024, 768 - floorLine);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  setColor(cr, withAlpha(darker(kFloor, 0.35), 0.35));
  cairo_set_line_width(cr, 2);
  for (double y = floorLine + 30; y < 768; y += 34 + (y - floorLine) * 0.12) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
  }
  cairo_stroke(cr);
  setColor(cr, withAlpha(darker(kWallLow, 0.3), 0.6));
  cairo_rectangle(cr, 0, floorLine - 8, 1024, 8);
  cairo_fill(cr);
  // the low table the clay balls wait on
  const double tTop = kScreen.y(112), tFront = kScreen.y(34), tBottom = kScreen.y(8);
  softShadow(cr, 150, tBottom + 2, 180, 10, 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, tFront);
  cairo_line_to(cr, 318, tFront);
  cairo_line_to(cr, 312, tBottom);
  cairo_line_to(cr, -10, tBottom);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, tTop);
  cairo_line_to(cr, 286, tTop);
  cairo_line_to(cr, 318, tFront);
  cairo_line_to(cr, -10, tFront);
  cairo_close_path(cr);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 0.8);
  strokeOutline(cr);
  speckle(cr, 10, tTop + 8, 280, tFront - tTop - 12, 18, 1.5, 3, withAlpha(kClayBall, 0.5), 9);
}

}  // namespace

SCENE_ART(Level2) {
  set.add("Level2_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  set.add("L2_Table.png", layout::kScreen.w, layout::kScreen.h, shapeTable);
  set.frames("L2_Shapes_%d.png", 1, pots::kShapes, L::shapeSize.w, L::shapeSize.h, shapeCard);
  set.frames("L2_Wheel_%d.png", 1, 2, L::wheelSize.w, L::wheelSize.h, wheel);
  set.add("L2_WaterJug.png", L::jugSize.w, L::jugSize.h, waterJug);
  set.add("L2_Clay_1.png", L::clayBallSize.w, L::clayBallSize.h, clayBall);
  for (int k : {2, 3})
    set.add("L2_Clay_" + std::to_string(k) + ".png", kFrameW, kFrameH, [k](cairo_t* cr) { wheelClay(cr, k); });
  // One animation from the clay to the pot: every frame the same size, the
  // foot on the same line.
  const std::string forming = "L2 forming";
  for (int k = 1; k <= 7; ++k)
    set.add("L2_ClayAnim_" + std::to_string(k) + ".png", kFrameW, kFrameH, [k](cairo_t* cr) { clayAnim(cr, k); },
            forming);
  // The last five frames: the opened clay rising into shape n; frame 5 is
  // the finished pot, still wet from the wheel.
  for (int n = 1; n <= pots::kShapes; ++n)
    for (int k = 1; k <= 5; ++k)
      set.add("L2_Pot" + std::to_string(n) + "_" + std::to_string(k) + ".png", kFrameW, kFrameH,
              [n, k](cairo_t* cr) { pots::renderForming(cr, n, k / 5.0, kFrameW, kFrameH, k < 5 ? 0.2 * k : -1); },
              forming);
  set.add("L2_Hand_1.png", L::hintSize.w, L::hintSize.h, hintHand);
  set.add("L2_Hand_2.png", L::wetHandSize.w, L::wetHandSize.h, wetHand);
  set.frames("L2_hand_3_%d.png", 1, 2, L::shapingHandSize.w, L::shapingHandSize.h, shapingHand);
  set.add("L2_water_1.png", L::waterDropSize.w, L::waterDropSize.h,
          [](cairo_t* cr) { waterDrop(cr, L::waterDropSize.w, L::waterDropSize.h, 2.5); });
}
