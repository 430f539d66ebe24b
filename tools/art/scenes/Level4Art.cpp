// Level 4, the kiln: a brick kiln in a potter's yard with its arched firing
// chamber, three pieces of coal, their fires, the pair of striking stones,
// the bellows, the great flame, and the pot coming out well fired or burnt.
// The guide arrow is also shown by the clay preparation level.
#include <algorithm>
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "layout/Level2Layout.h"
#include "layout/Level4Layout.h"

using namespace art;
namespace L = layout::level4;

namespace {

const Flip kScreen{0, 768};

const Color kBrick = rgb(0xb06a4c);
const Color kMortar = rgb(0xd9b89a);
const Color kCoal = rgb(0x2e2d33);

// --- the yard and the kiln ----------------------------------------------------

void brickRows(cairo_t* cr, double x0, double y0, double x1, double y1, double rowH, double brickW, Color line) {
  setColor(cr, line);
  cairo_set_line_width(cr, 2);
  int row = 0;
  for (double y = y0; y < y1; y += rowH, ++row) {
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    double off = (row % 2) * brickW / 2;
    for (double x = x0 - off; x < x1; x += brickW) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + rowH);
    }
  }
  cairo_stroke(cr);
}

// The opening must show where coal and pot are dropped.
static_assert(L::chamberLeft <= L::coalRect.x && L::coalRect.x + L::coalRect.w <= L::chamberRight);
static_assert(L::chamberLeft <= L::potRect.x && L::potRect.x + L::potRect.w <= L::chamberRight);
static_assert(L::chamberFloor <= L::coalRect.y && L::coalRect.y + L::coalRect.h <= L::chamberTop);

// The chamber's opening, in image space.
void chamberPath(cairo_t* cr) {
  const double l = L::chamberLeft, r = L::chamberRight, cx = (l + r) / 2;
  const double floor = kScreen.y(L::chamberFloor), side = kScreen.y(L::chamberSide), top = kScreen.y(L::chamberTop);
  cairo_move_to(cr, l, floor);
  cairo_line_to(cr, l, side);
  ellipseArc(cr, cx, side, (r - l) / 2, side - top, kPi, 2 * kPi);
  cairo_line_to(cr, r, floor);
  cairo_close_path(cr);
}

void kiln(cairo_t* cr) {
  const double cx = 520, base = kScreen.y(112), shoulder = kScreen.y(470), top = kScreen.y(590);
  auto body = [&](cairo_t* c) {
    cairo_move_to(c, 236, base);
    cairo_line_to(c, 250, shoulder);
    cairo_curve_to(c, 262, top + 20, 380, top, cx, top);
    cairo_curve_to(c, 660, top, 778, top + 20, 790, shoulder);
    cairo_line_to(c, 804, base);
    cairo_close_path(c);
  };
  softShadow(cr, cx, base + 6, 320, 22, 0.3);
  // chimney behind the dome
  cairo_new_path(cr);
  roundedRect(cr, 584, kScreen.y(700), 62, 150, 6);
  fillShaded(cr, darker(kBrick, 0.08), Shade::Cylinder, 0.8);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  brickRows(cr, 584, kScreen.y(700), 646, kScreen.y(560), 16, 30, withAlpha(kMortar, 0.55));
  cairo_restore(cr);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  cairo_new_path(cr);
  roundedRect(cr, 576, kScreen.y(708), 78, 18, 5);
  fillShaded(cr, darker(kBrick, 0.2), Shade::Vertical);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  // the dome, bricks and all
  cairo_new_path(cr);
  body(cr);
  fillShaded(cr, kBrick, Shade::Cylinder, 0.9);
  cairo_save(cr);
  cairo_clip(cr);
  brickRows(cr, 200, top, 840, base, 22, 52, withAlpha(kMortar, 0.5));
  cairo_restore(cr);
  cairo_new_path(cr);
  body(cr);
  strokeOutline(cr, kSceneryOutline + 1, withAlpha(pal::outline, 0.6));
  gloss(cr, 400, top + 70, 70, 20, 0.18, -12);

  // the chamber: a dark, sooty inside with a floor of ash
  const double floor = kScreen.y(L::chamberFloor);
  cairo_new_path(cr);
  chamberPath(cr);
  cairo_pattern_t* in = cairo_pattern_create_linear(0, kScreen.y(L::chamberTop), 0, floor);
  cairo_pattern_add_color_stop_rgb(in, 0, 0.16, 0.11, 0.09);
  cairo_pattern_add_color_stop_rgb(in, 0.7, 0.27, 0.19, 0.15);
  cairo_pattern_add_color_stop_rgb(in, 1, 0.33, 0.24, 0.19);
  cairo_set_source(cr, in);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(in);
  cairo_save(cr);
  cairo_clip(cr);
  brickRows(cr, L::chamberLeft, kScreen.y(L::chamberTop), L::chamberRight, floor, 24, 56,
            withAlpha(rgb(0x120c0a), 0.45));
  // the floor the coal lies on, pale with ash so the black pieces show
  cairo_new_path(cr);
  ellipsePath(cr, 520, floor - 6, 230, 50);
  cairo_pattern_t* ash = cairo_pattern_create_radial(520, floor - 6, 30, 520, floor - 6, 230);
  cairo_pattern_add_color_stop_rgba(ash, 0, 0.62, 0.56, 0.5, 1);
  cairo_pattern_add_color_stop_rgba(ash, 0.8, 0.5, 0.44, 0.39, 1);
  cairo_pattern_add_color_stop_rgba(ash, 1, 0.42, 0.36, 0.32, 0);
  cairo_set_source(cr, ash);
  cairo_fill(cr);
  cairo_pattern_destroy(ash);
  speckle(cr, 350, floor - 50, 340, 44, 40, 1, 2.4, withAlpha(rgb(0x3a3028), 0.5), 41);
  cairo_restore(cr);
  // the arch of lighter bricks round the opening
  cairo_new_path(cr);
  chamberPath(cr);
  setColor(cr, pal::outline);
  cairo_set_line_width(cr, 34);
  cairo_stroke(cr);
  cairo_new_path(cr);
  chamberPath(cr);
  setColor(cr, rgb(0xd39a6e));
  cairo_set_line_width(cr, 28);
  cairo_stroke(cr);
  {
    const double l = L::chamberLeft, r = L::chamberRight, acx = (l + r) / 2;
    const double side = kScreen.y(L::chamberSide), rx = (r - l) / 2, ry = side - kScreen.y(L::chamberTop);
    setColor(cr, withAlpha(pal::outline, 0.5));
    cairo_set_line_width(cr, 2);
    for (int k = 1; k < 12; ++k) {
      double a = kPi + kPi * k / 12;
      double ox = std::cos(a), oy = std::sin(a);
      cairo_move_to(cr, acx + ox * (rx - 14), side + oy * (ry - 14));
      cairo_line_to(cr, acx + ox * (rx + 14), side + oy * (ry + 14));
    }
    for (double y = side + 30; y < floor; y += 30)
      for (double x : {l, r}) {
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
      }
    cairo_stroke(cr);
  }
  // the step in front of the opening
  cairo_new_path(cr);
  roundedRect(cr, 300, floor - 4, 440, 42, 10);
  fillShaded(cr, rgb(0xb9ab9a), Shade::Vertical, 1.2);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  setColor(cr, withAlpha(pal::outline, 0.35));
  cairo_set_line_width(cr, 2);
  for (double x = 360; x < 740; x += 74) {
    cairo_move_to(cr, x, floor);
    cairo_line_to(cr, x, floor + 34);
  }
  cairo_stroke(cr);
}

void background(cairo_t* cr) {
  const double horizon = kScreen.y(420);
  sky(cr, 1024, 768, horizon);
  sun(cr, 850, 110, 38);
  cloud(cr, 200, 100, 0.8);
  cloud(cr, 760, 210, 0.6, 0.85);
  hills(cr, 0, 1024, horizon, 18, 800, 0.6, 768, rgb(0xb6d99a), rgb(0xa2cd80));
  tree(cr, 70, horizon + 30, 150, rgb(0x74b54c));
  tree(cr, 960, horizon + 34, 170, rgb(0x6fae48));
  // the yard: packed earth, lighter far away
  hills(cr, 0, 1024, kScreen.y(360), 6, 1200, 2.0, 768, rgb(0xe4cba6), rgb(0xcfae84));
  grassTufts(cr, 0, 230, kScreen.y(350), kScreen.y(300), 14, 9, rgb(0x8dbb5a));
  grassTufts(cr, 800, 1024, kScreen.y(350), kScreen.y(300), 14, 10, rgb(0x8dbb5a));
  speckle(cr, 0, kScreen.y(330), 1024, 330, 140, 1, 2.6, withAlpha(rgb(0x9a7b58), 0.4), 12);
  // a woodpile behind the kiln's right shoulder
  for (int row = 0; row < 3; ++row)
    for (int k = 0; k < 4 - row; ++k) {
      double x = 806 + k * 30 + row * 15, y = kScreen.y(380) - row * 26;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 14, 0, 2 * kPi);
      fillShaded(cr, pal::woodLight, Shade::Dome, 0.8);
      strokeOutline(cr, kSceneryOutline, kSceneryLine);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 6, 0, 2 * kPi);
      strokeOutline(cr, 1.5, withAlpha(pal::wood, 0.6));
    }
  kiln(cr);
  // a straw mat where the pot waits, and a flat stone where it cools
  double my = kScreen.y(86);
  cairo_new_path(cr);
  ellipsePath(cr, L::potWaiting.x, my, 104, 20);
  fillShaded(cr, rgb(0xe6c878), Shade::Vertical, 0.8);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  setColor(cr, withAlpha(rgb(0xb08a3a), 0.6));
  cairo_set_line_width(cr, 1.5);
  for (int k = -3; k <= 3; ++k) {
    cairo_move_to(cr, L::potWaiting.x + k * 26 - 12, my - 14 + std::abs(k) * 2);
    cairo_line_to(cr, L::potWaiting.x + k * 26 + 12, my + 14 - std::abs(k) * 2);
  }
  cairo_stroke(cr);
  stone(cr, 880, kScreen.y(48), 150, 34, rgb(0xc4bbb0));
  // a few pebbles on the yard
  stone(cr, 110, kScreen.y(30), 14, 8);
  stone(cr, 760, kScreen.y(140), 10, 6);
  stone(cr, 350, kScreen.y(20), 12, 7);
}

// --- coal and fire --------------------------------------------------------------

// An angular lump of coal with a glinting facet.
void lump(cairo_t* cr, double cx, double cy, double r, uint64_t seed) {
  Rng rng(seed);
  const int n = 7;
  double a0 = rng.range(0, 2 * kPi);
  std::vector<Pt> pts;
  for (int i = 0; i < n; ++i) {
    double a = a0 + 2 * kPi * i / n + rng.range(-0.2, 0.2), rr = r * rng.range(0.78, 1.0);
    pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr * 0.8});
  }
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (const Pt& q : pts) cairo_line_to(cr, q.x, q.y);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillShaded(cr, kCoal, Shade::Dome, 1.4);
  strokeOutline(cr, 2.5, rgb(0x17141a));
  // one bright facet up and to the left
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.5, cy - r * 0.15);
  cairo_line_to(cr, cx - r * 0.1, cy - r * 0.55);
  cairo_line_to(cr, cx + r * 0.1, cy - r * 0.2);
  cairo_close_path(cr);
  setColor(cr, withAlpha(rgb(0x8a93a8), 0.75));
  cairo_fill(cr);
  gloss(cr, cx + r * 0.25, cy - r * 0.35, r * 0.14, r * 0.08, 0.7);
}

void coalPiece(cairo_t* cr, int n) {
  const double w = L::coalSize.w, h = L::coalSize.h;
  softShadow(cr, w / 2, h - 9, w * 0.42, 6, 0.3);
  struct Lump {
    double x, y, r;
  };
  // each piece a little heap of its own
  static const Lump heaps[3][4] = {
      {{30, 46, 22}, {68, 48, 23}, {48, 30, 22}, {0, 0, 0}},
      {{36, 42, 28}, {68, 46, 24}, {0, 0, 0}, {0, 0, 0}},
      {{24, 50, 17}, {50, 50, 19}, {76, 50, 17}, {50, 30, 19}},
  };
  for (const Lump& l : heaps[n - 1])
    if (l.r > 0) lump(cr, l.x, l.y, l.r, static_cast<uint64_t>(n * 17 + l.x));
}

// One tongue of flame standing on (x, base), leaning by `lean` at its tip.
void tonguePath(cairo_t* cr, double x, double base, double w, double h, double lean) {
  cairo_move_to(cr, x - w / 2, base - w * 0.25);
  cairo_curve_to(cr, x - w / 2, base - h * 0.45, x + lean - w * 0.12, base - h * 0.7, x + lean, base - h);
  cairo_curve_to(cr, x + lean + w * 0.1, base - h * 0.7, x + w / 2, base - h * 0.45, x + w / 2, base - w * 0.25);
  cairo_curve_to(cr, x + w / 2, base + w * 0.2, x - w / 2, base + w * 0.2, x - w / 2, base - w * 0.25);
  cairo_close_path(cr);
}

struct Tongue {
  double x, base, w, h, lean;
};

// A fire of several tongues: each layer, from the red rim to the pale heart,
// is the union of smaller copies of the tongues, and only the outside of the
// whole fire is outlined.
void flames(cairo_t* cr, const std::vector<Tongue>& tongues, double outline) {
  const Color layers[] = {rgb(0xf2542d), rgb(0xff9a2e), rgb(0xffd23f), rgb(0xfff4c2)};
  const double k[] = {1.0, 0.74, 0.5, 0.26};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    for (const Tongue& t : tongues) {
      cairo_new_sub_path(cr);
      tonguePath(cr, t.x, t.base, t.w * k[i], t.h * (0.3 + 0.7 * k[i]), t.lean * k[i]);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (i == 0) {
      cairo_push_group(cr);
      setColor(cr, withAlpha(rgb(0xa8321a), 0.9));
      cairo_set_line_width(cr, outline * 2);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
      setColor(cr, layers[0]);
      cairo_fill(cr);
      cairo_pop_group_to_source(cr);
      cairo_paint(cr);
    } else {
      fillShaded(cr, layers[i], Shade::Vertical, 0.5);
      cairo_new_path(cr);
    }
  }
}

void glow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  softEllipse(cr, cx, cy, rx, ry, 0,
              {{0, {1, 0.62, 0.15, alpha}}, {0.6, {1, 0.5, 0.1, alpha * 0.45}}, {1, {1, 0.45, 0.1, 0}}});
}

void sparks(cairo_t* cr, double x0, double y0, double x1, double y1, int n, uint64_t seed) {
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, rng.range(x0, x1), rng.range(y0, y1), rng.range(2, 3.5), 0, 2 * kPi);
    setColor(cr, i % 3 ? rgb(0xffe27a) : rgb(0xfff7d6));
    cairo_fill(cr);
  }
}

// The fire over a lit piece: a tall middle tongue between two short ones,
// standing on a bed of glowing embers that lights the coal below.
void fire(cairo_t* cr, int frame) {
  const double w = L::fireSize.w, h = L::fireSize.h, cx = w / 2, base = h - 34;
  Rng rng(static_cast<uint64_t>(frame * 31 + 5));
  glow(cr, cx, base - 46, 70, 80, 0.5);
  const double sway = rng.range(-16, 16);
  flames(cr,
         {{cx - 30, base + 2, 40, rng.range(56, 90), sway * 0.8 - 8},
          {cx + 30, base + 2, 40, rng.range(56, 90), sway * 0.8 + 8},
          {cx, base + 6, 60, rng.range(114, 148), sway}},
         2.5);
  glow(cr, cx, base + 8, 62, 18, 0.85);
  sparks(cr, cx - 50, 14, cx + 50, base - 110, 4, static_cast<uint64_t>(frame * 7 + 1));
}

// The great flame the bellows blow up: tall tongues on both sides of the
// pot leaning in, low ones licking its foot, and a light haze that keeps
// the pot in sight for the tap that takes it out.
void greatFlame(cairo_t* cr, int frame) {
  const double w = L::flameSize.w, h = L::flameSize.h, base = h - 40;
  Rng rng(static_cast<uint64_t>(frame * 13 + 3));
  glow(cr, w / 2, h / 2 + 10, w / 2 - 6, h / 2 - 6, 0.35);
  const double sway = rng.range(-12, 12);
  std::vector<Tongue> t;
  const double side[][3] = {{32, 56, 180}, {66, 66, 250}, {102, 58, 220}, {134, 46, 150},
                            {246, 46, 150}, {278, 58, 230}, {314, 66, 260}, {348, 54, 180}};
  for (const auto& s : side) {
    const double lean = (s[0] < w / 2 ? 1 : -1) * 8 + sway;
    t.push_back({s[0], base, s[1], s[2] * rng.range(0.86, 1.04), lean + rng.range(-8, 8)});
  }
  for (double x : {170.0, 210.0}) t.push_back({x, base + 10, 40, rng.range(30, 44), sway * 0.3});
  flames(cr, t, 3);
  glow(cr, w / 2, base + 6, w / 2 - 20, 24, 0.75);
  sparks(cr, 20, 14, w - 20, h - 90, 12, static_cast<uint64_t>(frame * 5 + 2));
}

// --- the striking stones -----------------------------------------------------------

void flint(cairo_t* cr, double cx, double cy, double rx, double ry, uint64_t seed) {
  Rng rng(seed);
  std::vector<Pt> pts;
  for (int i = 0; i < 9; ++i) {
    double a = 2 * kPi * i / 9, k = rng.range(0.86, 1.0);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  auto path = [&](cairo_t* c) { smoothPath(c, pts, true); };
  shape(cr, path, rgb(0x9a968f), Shade::Dome, 3);
  // the chipped flint face that makes the sparks: dark glassy facets
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx * 0.15, cy - ry * 0.35);
  cairo_line_to(cr, cx + rx * 0.55, cy - ry * 0.2);
  cairo_line_to(cr, cx + rx * 0.45, cy + ry * 0.45);
  cairo_line_to(cr, cx - rx * 0.05, cy + ry * 0.55);
  cairo_line_to(cr, cx - rx * 0.35, cy + ry * 0.1);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillShaded(cr, rgb(0x5d6370), Shade::Vertical, 1.2);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.7));
  setColor(cr, withAlpha(rgb(0xc9d2e0), 0.8));
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, cx + rx * 0.05, cy - ry * 0.22);
  cairo_line_to(cr, cx + rx * 0.4, cy - ry * 0.1);
  cairo_stroke(cr);
  gloss(cr, cx - rx * 0.4, cy - ry * 0.5, rx * 0.28, ry * 0.14, 0.55, -20);
}

void spark(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  starPath(cr, x, y, r, r * 0.35, 4, 0);
  setColor(cr, rgb(0xffd23f));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5, rgb(0xd0781a));
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.25, 0, 2 * kPi);
  setColor(cr, pal::white);
  cairo_fill(cr);
}

// Stone 1 sits left, stone 2 right; the striking frames throw sparks from
// the side that meets the other stone.
void striker(cairo_t* cr, int n) {
  const double w = L::stoneSize.w, h = L::stoneSize.h;
  const bool left = n == 1 || n == 3, striking = n >= 3;
  const double cx = left ? 48 : w - 48;
  flint(cr, cx, h / 2 + 4, 40, 34, left ? 21 : 22);
  if (!striking) return;
  const double sx = left ? w - 14 : 14, dir = left ? -1 : 1;
  spark(cr, sx, 24, 11);
  spark(cr, sx + dir * 6, 52, 8);
  spark(cr, sx - dir * 2, 78, 6);
  setColor(cr, rgb(0xffb43a));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (double y : {38.0, 64.0}) {
    cairo_move_to(cr, sx + dir * 4, y);
    cairo_line_to(cr, sx + dir * 16, y + 6);
  }
  cairo_stroke(cr);
}

// --- the bellows ------------------------------------------------------------------

// A bellows seen a little from above, nozzle to the right: the top board
// lifts about the nozzle end and the leather folds between. Frames: open,
// half shut, shut with a puff of air, half open again.
void bellowsBoard(cairo_t* cr, double cy, Color wood, bool painted) {
  const double tip = 176, back = 40, mid = 96, ry = 30, edge = 8;
  auto drop = [&](cairo_t* c, double y) {
    cairo_move_to(c, tip, y);
    cairo_curve_to(c, tip - 30, y - ry, mid + 30, y - ry, mid, y - ry);
    cairo_curve_to(c, back + 16, y - ry, back, y - ry * 0.6, back, y);
    cairo_curve_to(c, back, y + ry * 0.6, back + 16, y + ry, mid, y + ry);
    cairo_curve_to(c, mid + 30, y + ry, tip - 30, y + ry, tip, y);
    cairo_close_path(c);
  };
  shape(cr, [&](cairo_t* c) { drop(c, cy + edge); }, darker(wood, 0.3), Shade::Flat);
  shape(cr, [&](cairo_t* c) { drop(c, cy); }, wood, Shade::Vertical);
  if (!painted) return;
  // a painted flower, so the top reads as the bellows' face
  for (int i = 0; i < 5; ++i) {
    double a = i * 2 * kPi / 5;
    cairo_new_path(cr);
    ellipsePath(cr, mid + std::cos(a) * 11, cy + std::sin(a) * 7, 6, 4.5);
    setColor(cr, pal::coral);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  ellipsePath(cr, mid, cy, 5, 3.5);
  setColor(cr, pal::yellow);
  cairo_fill(cr);
  gloss(cr, mid - 30, cy - 12, 16, 4, 0.45);
}

void bellows(cairo_t* cr, int frame) {
  const double yB = 112, tip = 176, back = 40;
  const double lift[] = {0, 44, 28, 6, 22};
  const double a = std::atan2(lift[frame], tip - back);
  const double yT = yB - 10;
  // bottom board and its handle
  tube(cr, [&](cairo_t* c) { cairo_move_to(c, back + 4, yB + 4); cairo_line_to(c, 12, yB + 10); }, 12, pal::wood);
  cairo_new_path(cr);
  cairo_arc(cr, 12, yB + 10, 8, 0, 2 * kPi);
  fillShaded(cr, pal::coral, Shade::Dome);
  strokeOutline(cr, 2.5);
  bellowsBoard(cr, yB, darker(pal::woodLight, 0.12), false);
  // the leather wedge with its folds
  const double backTop = yT - std::tan(a) * (tip - back);
  cairo_new_path(cr);
  cairo_move_to(cr, tip - 8, yB - 2);
  cairo_line_to(cr, back + 6, yB - 2);
  const int folds = 4;
  for (int k = 1; k <= 2 * folds; ++k) {
    double t = double(k) / (2 * folds);
    cairo_line_to(cr, back + 6 - (k % 2 ? 8 : 0), yB - 2 + t * (backTop - yB + 2));
  }
  cairo_line_to(cr, tip - 8, yT);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillShaded(cr, pal::clayDark, Shade::Vertical, 1.2);
  strokeOutline(cr, 2.5);
  setColor(cr, withAlpha(pal::outline, 0.5));
  cairo_set_line_width(cr, 1.5);
  for (int k = 1; k < folds; ++k) {
    double t = double(k) / folds;
    cairo_move_to(cr, tip - 14, yB - 3 - (yB - yT) * t);
    cairo_line_to(cr, back + 4, yB - 2 + t * (backTop - yB + 2));
  }
  cairo_stroke(cr);
  // top board, lifted about the nozzle end, and its handle
  cairo_save(cr);
  cairo_translate(cr, tip, yT);
  cairo_rotate(cr, a);
  cairo_translate(cr, -tip, -yT);
  tube(cr, [&](cairo_t* c) { cairo_move_to(c, back + 4, yT); cairo_line_to(c, 12, yT - 6); }, 12, pal::wood);
  cairo_new_path(cr);
  cairo_arc(cr, 12, yT - 6, 8, 0, 2 * kPi);
  fillShaded(cr, pal::coral, Shade::Dome);
  strokeOutline(cr, 2.5);
  bellowsBoard(cr, yT - 8, pal::woodLight, true);
  cairo_restore(cr);
  // nozzle
  const double ny = yB - 6;
  cairo_new_path(cr);
  cairo_move_to(cr, tip - 6, ny - 11);
  cairo_line_to(cr, 204, ny - 5);
  cairo_line_to(cr, 204, ny + 5);
  cairo_line_to(cr, tip - 6, ny + 11);
  cairo_close_path(cr);
  fillShaded(cr, pal::metal, Shade::Cylinder, 1.2);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, tip - 10, ny - 14, 14, 28, 5);
  fillShaded(cr, rgb(0xd4a84a), Shade::Cylinder);
  strokeOutline(cr, 2.5);
  // air: three puffs when shut, one as it opens
  const int puffs = frame == 3 ? 3 : frame == 4 ? 1 : 0;
  for (int i = 0; i < puffs; ++i) {
    double py = ny + (puffs == 1 ? 0 : (i - 1) * 14), r = puffs == 1 || i == 1 ? 6 : 4.5;
    cairo_new_path(cr);
    cairo_arc(cr, 211, py, r, 0, 2 * kPi);
    setColor(cr, withAlpha(pal::white, 0.95));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, withAlpha(pal::blue, 0.9));
  }
}

// --- the pot out of the kiln --------------------------------------------------------

void sparkle(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  starPath(cr, x, y, r, r * 0.28, 4, 0);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5, rgb(0xe0a020));
}

// Drawn on the wheel's frame, so the pot does not move when its image changes.
void firedPot(cairo_t* cr, int n, bool burnt) {
  const int w = layout::level2::potFrameSize.w, h = layout::level2::potFrameSize.h;
  const pots::Profile& p = pots::shape(n);
  const pots::Fit f = pots::formingFit(n, w, h);
  const pots::Extents e = pots::extents(p);
  const double halfW = e.halfWidth * f.H, top = f.baseY - e.top * f.H;
  softShadow(cr, f.cx, f.baseY, halfW * 0.9, std::max(4.0, h * 0.035), burnt ? 0.4 : 0.3);
  pots::draw(cr, p, f, burnt ? pots::overFired() : pots::fired());
  if (!burnt) {
    // a well-fired pot gleams
    sparkle(cr, std::min(w - 18.0, f.cx + halfW * 0.75), top + (f.baseY - top) * 0.3, 16);
    sparkle(cr, std::max(14.0, f.cx - halfW * 0.55), top + (f.baseY - top) * 0.62, 11);
    return;
  }
  // a burnt one still smokes, where there is room above it
  if (top < 50) return;
  setColor(cr, withAlpha(rgb(0x6b625c), 0.7));
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double rise = std::min(70.0, top - 12);
  for (int k = -1; k <= 1; k += 2) {
    double x = f.cx + k * 14, y = top - 6;
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + k * 14, y - rise * 0.3, x - k * 14, y - rise * 0.6, x + k * 6, y - rise);
  }
  cairo_stroke(cr);
}

}  // namespace

SCENE_ART(Level4) {
  set.add("L4_Arrow.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { guideArrow(cr, L::arrowSize.w, L::arrowSize.h, pal::coral); });
  set.add("Level4_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  for (int n = 1; n <= 3; ++n)
    set.add(formatName("L4_Coal_%d.png", n), L::coalSize.w, L::coalSize.h, [n](cairo_t* cr) { coalPiece(cr, n); },
            "L4_Coal_%d.png");
  set.frames("L4_Fire_%d.png", 1, 5, L::fireSize.w, L::fireSize.h, fire);
  set.frames("L4_Stone_%d.png", 1, 4, L::stoneSize.w, L::stoneSize.h, striker);
  set.frames("L4_Pump_%d.png", 1, 4, L::pumpSize.w, L::pumpSize.h, bellows);
  set.frames("L4_FireStrom_%d.png", 1, 4, L::flameSize.w, L::flameSize.h, greatFlame);
  // One sprite shows the pot from the wheel, then one of these: they join
  // the wheel's forming animation, which holds them to its size.
  const auto frame = layout::level2::potFrameSize;
  const std::string group = "L2 forming";
  for (int n = 1; n <= pots::kShapes; ++n) {
    set.add(formatName("L4_Ready_%d.png", n), frame.w, frame.h, [n](cairo_t* cr) { firedPot(cr, n, false); }, group);
    set.add(formatName("L4_OverHitPot_%d.png", n), frame.w, frame.h, [n](cairo_t* cr) { firedPot(cr, n, true); },
            group);
  }
}
