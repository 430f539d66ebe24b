// Level 6, packing and the auction: the packing room, the cardboard box (body
// with its opening, front panel, four frames of flaps closing), the trolley
// in two parts, the shop with its display stand, the price board and the
// auction board, the price tag, the sound block and the gavel, the sold stamp
// and the drop arrow (the kiln level shows it too).
#include <cmath>
#include <string>
#include <vector>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level6Layout.h"

using namespace art;
namespace L = layout::level6;

namespace {

const Flip kGrid{0, 768};
const Color kCard = rgb(0xd2a36c);  // cardboard, as the shop's boxes
const Color kCardLight = lighter(kCard, 0.18);
const Color kInside = rgb(0x6e4a2c);
const Color kTape = rgb(0xf3e0b8);
const Color kWallRoom = rgb(0xf4e4cc), kWallRoomLow = rgb(0xe9d0ae);
const Color kFloor = rgb(0xd6ae82);

void polygon(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(cr, pts[k].x, pts[k].y);
  cairo_close_path(cr);
}

void card(cairo_t* cr, const std::vector<Pt>& pts, Color c, double outline = 2.5) {
  polygon(cr, pts);
  fillShaded(cr, c, Shade::Vertical, 0.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, outline);
}

void linear(cairo_t* cr, double x0, double y0, double x1, double y1, Color a, Color b) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// --- the box -------------------------------------------------------------------
// Everything is worked out in the body's pixels (y down); the front panel and
// the lid are drawn at their own place in it.
constexpr double kBoxW = L::boxSize.w, kBoxH = L::boxSize.h;
// The front panel's image in the body's pixels: the front stands at its own
// point, the body at its own, both at the scene scale.
constexpr double kFrontU = L::frontHome.x - L::frontSize.w / 2.0 - (L::boxHome.x - kBoxW / 2);
constexpr double kFrontV = (L::boxHome.y + kBoxH / 2) - (L::frontHome.y + L::frontSize.h / 2.0);
static_assert(kFrontV + L::frontInset == L::frontTopV, "the front's top edge is where the body's opening starts");
// Face of the front, in the body's pixels.
constexpr double kFaceL = kFrontU + L::frontMargin, kFaceR = kFrontU + L::frontSize.w - L::frontMargin;
constexpr double kFaceT = L::frontTopV, kFaceB = kFrontV + L::frontSize.h - L::frontInset;
constexpr double kRimV = L::backRimV, kRimL = kFaceL + L::backRimInset, kRimR = kFaceR - L::backRimInset;

// The lid is the body's child, placed and scaled by the scene scale inside it.
Pt lidPoint(double u, double v) {
  const double cu = L::lidInBox.x, cv = kBoxH - L::lidInBox.y * L::kSY;
  return {u - cu + L::lidSize.w / 2.0, (v - cv) / L::kSY + L::lidSize.h / 2.0};
}
std::vector<Pt> inLid(const std::vector<Pt>& body) {
  std::vector<Pt> out;
  for (const Pt& p : body) out.push_back(lidPoint(p.x, p.y));
  return out;
}

void boxBody(cairo_t* cr) {
  softShadow(cr, (kFaceL + kFaceR) / 2, kFaceB, (kFaceR - kFaceL) * 0.5, 12, 0.32);
  // the opening: the inside of the back wall, dark down where the front hides it
  polygon(cr, {{kFaceL, kFaceT + 4}, {kRimL, kRimV}, {kRimR, kRimV}, {kFaceR, kFaceT + 4}});
  linear(cr, 0, kRimV, 0, kFaceT, darker(kInside, 0.05), darker(kInside, 0.55));
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, 2.5);
  // the side walls' inner faces, a little lighter
  for (int side : {-1, 1}) {
    const double fx = side < 0 ? kFaceL : kFaceR, rx = side < 0 ? kRimL : kRimR;
    polygon(cr, {{fx, kFaceT + 4}, {rx, kRimV}, {rx + side * -10, kRimV + 18}, {fx + side * -12, kFaceT + 4}});
    setColor(cr, withAlpha(lighter(kInside, 0.12), 0.8));
    cairo_fill(cr);
  }
  // the back rim's cut edge
  cairo_new_path(cr);
  cairo_move_to(cr, kRimL, kRimV);
  cairo_line_to(cr, kRimR, kRimV);
  setColor(cr, kCardLight);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void boxFront(cairo_t* cr) {
  const double l = L::frontMargin, r = L::frontSize.w - L::frontMargin, t = L::frontInset,
               b = L::frontSize.h - L::frontInset;
  card(cr, {{l, t}, {r, t}, {r, b}, {l, b}}, kCard, 3);
  // the cut edge along the top, which also shows as the back wall's rim
  cairo_new_path(cr);
  cairo_rectangle(cr, l + 2, t + 2, r - l - 4, 5);
  setColor(cr, kCardLight);
  cairo_fill(cr);
  const double mx = L::frontSize.w / 2.0;
  // a printed pot says what goes in, a heart that it is handled with care
  cairo_save(cr);
  cairo_push_group(cr);
  pots::silhouette(cr, pots::shape(2), pots::fitInBox(pots::shape(2), mx - 60, 90, 120, 150), 0);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.28);
  cairo_restore(cr);
  cairo_new_path(cr);
  {
    const double hx = mx + 118, hy = 190, s = 22;
    cairo_move_to(cr, hx, hy + s);
    cairo_curve_to(cr, hx - s * 1.6, hy - s * 0.2, hx - s * 0.6, hy - s * 1.3, hx, hy - s * 0.4);
    cairo_curve_to(cr, hx + s * 0.6, hy - s * 1.3, hx + s * 1.6, hy - s * 0.2, hx, hy + s);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::coral, 0.55));
    cairo_fill(cr);
  }
  // "this way up" arrows
  for (double x : {l + 40, r - 40}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 40);
    cairo_line_to(cr, x + 14, 60);
    cairo_line_to(cr, x + 6, 60);
    cairo_line_to(cr, x + 6, 84);
    cairo_line_to(cr, x - 6, 84);
    cairo_line_to(cr, x - 6, 60);
    cairo_line_to(cr, x - 14, 60);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::outline, 0.32));
    cairo_fill(cr);
  }
  gloss(cr, l + 80, 36, 50, 8, 0.22);
}

// Frame 1 open: the back flap stands up, the side flaps lie out; 2 the side
// flaps rise and the back flap leans in; 3 the side flaps lie over the opening
// and the back flap is coming down; 4 shut and taped.
void boxLid(cairo_t* cr, int frame) {
  const Pt fl{kFaceL, kFaceT}, fr{kFaceR, kFaceT}, bl{kRimL, kRimV}, br{kRimR, kRimV};
  const double mx = (kFaceL + kFaceR) / 2;
  const Color flap = kCardLight, under = darker(kCard, 0.08);
  if (frame == 1) {
    card(cr, inLid({bl, br, {br.x + 14, kRimV - 112}, {bl.x - 14, kRimV - 112}}), flap);
    card(cr, inLid({fl, bl, {bl.x - 82, bl.y - 14}, {fl.x - 80, fl.y - 6}}), under);
    card(cr, inLid({fr, br, {br.x + 82, br.y - 14}, {fr.x + 80, fr.y - 6}}), under);
  } else if (frame == 2) {
    card(cr, inLid({bl, br, {br.x - 8, kRimV - 70}, {bl.x + 8, kRimV - 70}}), flap);
    card(cr, inLid({fl, bl, {bl.x + 6, bl.y - 90}, {fl.x + 4, fl.y - 92}}), under);
    card(cr, inLid({fr, br, {br.x - 6, br.y - 90}, {fr.x - 4, fr.y - 92}}), under);
  } else {
    // the side flaps lie in over the opening, meeting in the middle
    card(cr, inLid({{fl.x, fl.y + 4}, bl, {mx - 3, bl.y + 2}, {mx - 3, fl.y + 4}}), under);
    card(cr, inLid({{fr.x, fr.y + 4}, br, {mx + 3, br.y + 2}, {mx + 3, fr.y + 4}}), under);
    if (frame == 3) {
      card(cr, inLid({bl, br, {br.x - 4, kRimV - 34}, {bl.x + 4, kRimV - 34}}), flap);
    } else {
      card(cr, inLid({{fl.x, fl.y + 4}, bl, br, {fr.x, fr.y + 4}}), flap);
      // tape along the seam
      polygon(cr, inLid({{mx - 18, kRimV}, {mx + 18, kRimV}, {mx + 22, kFaceT + 4}, {mx - 22, kFaceT + 4}}));
      setColor(cr, withAlpha(kTape, 0.92));
      cairo_fill_preserve(cr);
      strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.5));
    }
  }
}

// --- the trolley ---------------------------------------------------------------
// Its image boxes in grid points: back part (platform, back rail, handle,
// back wheels) and front part (front rail, apron, front wheels).
Flip trayFlip(int i) { return Flip::centred(L::trays[i].x, L::trays[i].y, L::traySize[i].w, L::traySize[i].h); }

void wheel(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillShaded(cr, rgb(0x55504c), Shade::Dome);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.38, 0, 2 * kPi);
  setColor(cr, pal::metal);
  cairo_fill(cr);
}

void trayBack(cairo_t* cr) {
  const Flip f = trayFlip(0);
  const double l = L::trolleyLeft, r = L::trolleyRight, pf = L::platformFront, pb = L::platformBack;
  // back legs and wheels
  for (double x : {l + 46, r - 46}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, f.x(x) - 6, f.y(pb), 12, f.y(100) - f.y(pb));
    fillShaded(cr, pal::metal, Shade::Cylinder);
    strokeOutline(cr, 2);
    wheel(cr, f.x(x), f.y(96), 13);
  }
  // the push handle, standing at the left end where the screen shows it
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, f.x(24), f.y(pb - 6));
    cairo_line_to(c, f.x(24), f.y(pb + 88));
  }, 12, pal::metal);
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, f.x(-6), f.y(pb + 88));
    cairo_line_to(c, f.x(54), f.y(pb + 88));
  }, 18, pal::coral);
  // the platform, seen a little from above, with its boards
  const std::vector<Pt> top{{f.x(l), f.y(pf)}, {f.x(r), f.y(pf)}, {f.x(r - 14), f.y(pb)}, {f.x(l + 14), f.y(pb)}};
  card(cr, top, pal::woodLight, 3);
  cairo_save(cr);
  polygon(cr, top);
  cairo_clip(cr);
  setColor(cr, withAlpha(darker(pal::woodLight, 0.3), 0.45));
  cairo_set_line_width(cr, 2);
  for (double y = pf + 11.5; y < pb; y += 11.5) {
    cairo_move_to(cr, f.x(l), f.y(y));
    cairo_line_to(cr, f.x(r), f.y(y));
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // a low rail along the back
  cairo_new_path(cr);
  roundedRect(cr, f.x(l + 14), f.y(pb + 12), r - l - 28, 14, 6);
  fillShaded(cr, pal::wood, Shade::Cylinder);
  strokeOutline(cr, 2.5);
}

void trayFront(cairo_t* cr) {
  const Flip f = trayFlip(1);
  const double l = L::trolleyLeft, r = L::trolleyRight, pf = L::platformFront;
  softShadow(cr, f.x((l + r) / 2), f.y(68), (r - l) * 0.5, 7, 0.3);
  for (double x : {l + 30, r - 30}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, f.x(x) - 7, f.y(pf - 20), 14, f.y(84) - f.y(pf - 20));
    fillShaded(cr, pal::metal, Shade::Cylinder);
    strokeOutline(cr, 2);
    wheel(cr, f.x(x), f.y(80), 17);
  }
  // the platform's front edge, and a low rail on it that keeps the box on
  cairo_new_path(cr);
  cairo_rectangle(cr, f.x(l), f.y(pf), r - l, 20);
  fillShaded(cr, darker(pal::wood, 0.05), Shade::Vertical);
  strokeOutline(cr, 3);
  cairo_new_path(cr);
  roundedRect(cr, f.x(l) - 4, f.y(L::railTop), r - l + 8, L::railTop - pf + 2, 7);
  fillShaded(cr, pal::wood, Shade::Cylinder);
  strokeOutline(cr, 3);
  gloss(cr, f.x(l + 160), f.y(L::railTop) + 5, 70, 3, 0.35);
}

// --- backgrounds -----------------------------------------------------------------
void woodFloor(cairo_t* cr, double top, Color c) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kGrid.y(top), 1024, top);
  linear(cr, 0, kGrid.y(top), 0, 768, lighter(c, 0.08), darker(c, 0.06));
  cairo_fill(cr);
  setColor(cr, withAlpha(darker(c, 0.3), 0.35));
  cairo_set_line_width(cr, 2);
  int row = 0;
  for (double y = top - 34; y > 0; y -= 34 + row * 4, ++row) {
    cairo_move_to(cr, 0, kGrid.y(y));
    cairo_line_to(cr, 1024, kGrid.y(y));
    for (double x = (row % 2) * 90 + 40; x < 1024; x += 220) {
      cairo_move_to(cr, x, kGrid.y(y));
      cairo_line_to(cr, x, kGrid.y(y + 34 + (row - 1) * 4));
    }
  }
  cairo_stroke(cr);
  // skirting board along the wall
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, kGrid.y(top + 18), 1024, 18);
  fillShaded(cr, rgb(0xfaf3e6), Shade::Vertical);
  setColor(cr, kSceneryLine);
  cairo_set_line_width(cr, kSceneryOutline);
  cairo_move_to(cr, 0, kGrid.y(top));
  cairo_line_to(cr, 1024, kGrid.y(top));
  cairo_move_to(cr, 0, kGrid.y(top + 18));
  cairo_line_to(cr, 1024, kGrid.y(top + 18));
  cairo_stroke(cr);
}

void window(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // grid points: lower-left and upper-right of the glass
  const double l = x0, r = x1, t = kGrid.y(y1), b = kGrid.y(y0);
  cairo_new_path(cr);
  roundedRect(cr, l - 14, t - 14, r - l + 28, b - t + 28, 10);
  fillShaded(cr, rgb(0xfaf3e6), Shade::Vertical);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, l, t, r - l, b - t);
  cairo_clip(cr);
  linear(cr, 0, t, 0, b, pal::skyTop, pal::skyBottom);
  cairo_paint(cr);
  cloud(cr, l + (r - l) * 0.35, t + 50, 0.55);
  hills(cr, l, r, kGrid.y(y0 + 50), 10, 160, 0.4, b, lighter(pal::grass, 0.25), pal::grass);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, l, t, r - l, b - t);
  cairo_move_to(cr, (l + r) / 2, t);
  cairo_line_to(cr, (l + r) / 2, b);
  cairo_move_to(cr, l, (t + b) / 2);
  cairo_line_to(cr, r, (t + b) / 2);
  doubleStroke(cr, 9, kSceneryOutline, kSceneryLine, rgb(0xfaf3e6));
}

void tapeRoll(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, r, r * 0.9);
  fillShaded(cr, rgb(0xc9955a), Shade::Dome, 0.8);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, r * 0.45, r * 0.42);
  setColor(cr, kWallRoom);
  cairo_fill_preserve(cr);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
}

void flatBoxes(cairo_t* cr, double x, double baseY, double w, int count) {
  // a stack of folded boxes leaning on the wall, image space
  for (int k = 0; k < count; ++k) {
    const double y = baseY - k * 16;
    cairo_new_path(cr);
    roundedRect(cr, x + k * 3, y - 16, w - k * 6, 16, 3);
    fillShaded(cr, k % 2 ? darker(kCard, 0.05) : kCard, Shade::Vertical, 0.5);
    strokeOutline(cr, kSceneryOutline, kSceneryLine);
  }
}

// A round braided rug where the pot waits: every shape's foot lands on it.
void rug(cairo_t* cr) {
  const double cx = L::potHome.x, cy = kGrid.y(L::rugCentre);
  const Color rings[] = {rgb(0xc98f6b), rgb(0xe6c9a0), rgb(0x9fb8a0), rgb(0xe6c9a0), rgb(0xd9a77f)};
  for (int k = 0; k < 5; ++k) {
    const double t = 1 - k * 0.19;
    cairo_new_path(cr);
    ellipsePath(cr, cx, cy, L::rugRx * t, L::rugRy * t);
    setColor(cr, rings[k]);
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::outline, k == 0 ? 0.5 : 0.18));
    cairo_set_line_width(cr, k == 0 ? 2.5 : 1.5);
    cairo_stroke(cr);
  }
}

void packingRoom(cairo_t* cr) {
  const double floorTop = 215;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 1024, 768);
  linear(cr, 0, 0, 0, kGrid.y(floorTop), kWallRoom, kWallRoomLow);
  cairo_fill(cr);
  // soft wallpaper stripes
  setColor(cr, withAlpha(pal::white, 0.22));
  for (double x = 0; x < 1024; x += 64) {
    cairo_rectangle(cr, x, 0, 26, kGrid.y(floorTop));
  }
  cairo_fill(cr);
  window(cr, 250, 420, 450, 620);
  // a shelf with tape, string and a pair of scissors' worth of packing things
  plank(cr, 24, kGrid.y(470), 200, 18, pal::wood);
  tapeRoll(cr, 70, kGrid.y(470) - 32, 30);
  tapeRoll(cr, 132, kGrid.y(470) - 24, 22);
  cairo_new_path(cr);
  ellipsePath(cr, 186, kGrid.y(470) - 22, 24, 22);
  fillShaded(cr, rgb(0xe8d7b0), Shade::Dome, 0.8);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  setColor(cr, withAlpha(pal::outline, 0.3));
  cairo_set_line_width(cr, 1.5);
  for (int k = -2; k <= 2; ++k) {
    cairo_move_to(cr, 170 + k * 4, kGrid.y(470) - 40);
    cairo_curve_to(cr, 180 + k * 5, kGrid.y(470) - 22, 176 + k * 5, kGrid.y(470) - 12, 196 + k * 4, kGrid.y(470) - 4);
  }
  cairo_stroke(cr);
  woodFloor(cr, floorTop, kFloor);
  // folded boxes against the wall at the right, and a plant in the corner
  flatBoxes(cr, 930, kGrid.y(floorTop) + 6, 90, 6);
  cairo_new_path(cr);
  cairo_move_to(cr, 944, kGrid.y(150));
  cairo_line_to(cr, 1004, kGrid.y(150));
  cairo_line_to(cr, 996, kGrid.y(90));
  cairo_line_to(cr, 952, kGrid.y(90));
  cairo_close_path(cr);
  fillShaded(cr, pal::terracotta, Shade::Cylinder, 0.8);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  bush(cr, 974, kGrid.y(150), 44, lighter(pal::grass, 0.1));
  rug(cr);
}

void shelfOfPots(cairo_t* cr, double x0, double x1, double surface, const std::vector<int>& shapes, int variant0,
                 double potH) {
  plank(cr, x0, kGrid.y(surface), x1 - x0, 18, pal::wood);
  const double cell = (x1 - x0) / shapes.size();
  for (size_t k = 0; k < shapes.size(); ++k) {
    const auto& p = pots::shape(shapes[k]);
    const double cx = x0 + cell * (k + 0.5);
    pots::Fit fit =
        pots::fitInBox(p, cx - cell * 0.4, kGrid.y(surface + potH), cell * 0.8, potH, pots::Align::Bottom, 0);
    softShadow(cr, fit.cx, kGrid.y(surface) + 1, cell * 0.3, 4, 0.25);
    pots::draw(cr, p, fit, pots::glazed(variant0 + static_cast<int>(k)));
  }
}

void bunting(cairo_t* cr, double y, double sag) {
  const Color flags[] = {pal::coral, pal::yellow, pal::blue, pal::green};
  cairo_new_path(cr);
  cairo_move_to(cr, 150, kGrid.y(y));
  cairo_curve_to(cr, 380, kGrid.y(y - sag), 640, kGrid.y(y - sag), 874, kGrid.y(y));
  setColor(cr, withAlpha(pal::outline, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int k = 0; k < 12; ++k) {
    const double t = (k + 0.5) / 12, u = 1 - t;
    // a point on the string (the curve's own Bezier)
    const double x = u * u * u * 150 + 3 * u * u * t * 380 + 3 * u * t * t * 640 + t * t * t * 874;
    const double gy = u * u * u * y + 3 * u * u * t * (y - sag) + 3 * u * t * t * (y - sag) + t * t * t * y;
    polygon(cr, {{x - 18, kGrid.y(gy) - 2}, {x + 18, kGrid.y(gy) - 2}, {x, kGrid.y(gy) + 36}});
    fillShaded(cr, flags[k % 4], Shade::Vertical, 0.6);
    strokeOutline(cr, 2);
  }
}

void shop(cairo_t* cr) {
  const double floorTop = 170;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, 1024, 768);
  linear(cr, 0, 0, 0, kGrid.y(floorTop), rgb(0xdcefe6), rgb(0xc4e2d4));
  cairo_fill(cr);
  // wallpaper of small diamonds
  setColor(cr, withAlpha(pal::white, 0.35));
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 22; ++col) {
      const double x = col * 48 + (row % 2) * 24, y = row * 32 + 10;
      if (y > kGrid.y(floorTop) - 10) continue;
      polygon(cr, {{x, y - 5}, {x + 5, y}, {x, y + 5}, {x - 5, y}});
      cairo_fill(cr);
    }
  bunting(cr, 750, 28);
  // the shelves keep clear of the panel's buttons in the top corners
  shelfOfPots(cr, 330, 880, 400, {6, 2, 12, 3, 11}, 1, 120);
  shelfOfPots(cr, 400, 860, 560, {7, 5, 1}, 6, 108);
  woodFloor(cr, floorTop, rgb(0xc99a6a));
  // the display stand, its top where the unpacked pot lands, under a
  // spotlight; its foot stands behind the trolley's wheels
  const double cx = L::potInShop.x, top = kGrid.y(L::standTop), foot = kGrid.y(L::standFoot);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 30, 0);
  cairo_line_to(cr, cx + 30, 0);
  cairo_line_to(cr, cx + 150, top);
  cairo_line_to(cr, cx - 150, top);
  cairo_close_path(cr);
  linear(cr, 0, 0, 0, top, withAlpha(pal::white, 0.0), withAlpha(rgb(0xfff6c8), 0.45));
  cairo_fill(cr);
  softShadow(cr, cx, foot, 120, 14, 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 96, top);
  cairo_line_to(cr, cx - 84, foot);
  ellipseArc(cr, cx, foot, 84, 16, kPi, 0, true);
  cairo_line_to(cr, cx + 96, top);
  cairo_close_path(cr);
  fillShaded(cr, rgb(0xf0e4d0), Shade::Cylinder, 1.0);
  strokeOutline(cr, 3);
  // a gold band round the column, a velvet cushion on top
  for (double y : {(top + foot) / 2 + 4}) {
    const double rx = 95 - (y - top) / (foot - top) * 11;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - rx, y);
    ellipseArc(cr, cx, y, rx, 17, kPi, 0, true);
    setColor(cr, pal::yellow);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  ellipsePath(cr, cx, top, 104, L::standTopRy);
  fillShaded(cr, rgb(0xc8384a), Shade::Vertical, 0.8);
  strokeOutline(cr, 3);
  gloss(cr, cx - 34, top - 10, 30, 5, 0.3);
}

void title(cairo_t* cr) {
  const double w = L::titleSize.w, h = L::titleSize.h;
  ribbon(cr, w / 2, h / 2 - 6, w - 120, h * 0.62, pal::coral);
  TextStyle st;
  st.size = 54;
  drawText(cr, "Pack and Sell!", w / 2, h / 2 - 10, st);
}

// --- the boards ----------------------------------------------------------------------
// Board pixels from window points (y up), both boards centred on the window.
Pt onBoard(double sx, double sy) {
  return {sx - (L::boardCentreScreen.x - L::boardSize.w / 2.0), (L::boardCentreScreen.y + L::boardSize.h / 2.0) - sy};
}

// A wooden frame round a cream face, thin enough that the lowest label fits.
void boardFace(cairo_t* cr, const char* heading) {
  const double w = L::boardSize.w, h = L::boardSize.h;
  softShadow(cr, w / 2, h - 9, w * 0.46, 5, 0.35);
  cairo_new_path(cr);
  roundedRect(cr, 4, 4, w - 8, h - 14, 40);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 1.2);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, L::boardInset, L::boardInset, w - 2 * L::boardInset, h - 10 - 2 * L::boardInset, 28);
  fillShaded(cr, pal::cream, Shade::Vertical, 0.6);
  strokeOutline(cr, kOutline * 0.8, withAlpha(pal::outline, 0.6));
  TextStyle st;
  st.size = 50;
  st.fill = pal::yellow;
  const Pt t = onBoard(L::boardCentreScreen.x, 650);
  drawText(cr, heading, t.x, t.y, st);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillShaded(cr, pal::yellow, Shade::Dome, 1.2);
  strokeOutline(cr, 2.5);
  TextStyle st;
  st.size = r * 1.1;
  st.fill = darker(pal::yellow, 0.25);
  st.outline = withAlpha(pal::outline, 0.5);
  st.outlineWidth = 1.5;
  st.shadow = false;
  drawText(cr, "$", cx, cy, st);
}

void priceBoard(cairo_t* cr) {
  boardFace(cr, "Pick a price!");
  for (int side : {-1, 1}) {
    const Pt c = onBoard(L::boardCentreScreen.x + side * 280, 650);
    coin(cr, c.x, c.y, 24);
    coin(cr, c.x + side * 40, c.y + 8, 20);
  }
  // a nail for each tag to hang on
  for (const auto& g : L::tags) {
    const Pt n = onBoard(g.x - L::tagSize.w / 2.0 + 30, g.y * L::kSY);
    cairo_new_path(cr);
    cairo_arc(cr, n.x, n.y, 6, 0, 2 * kPi);
    setColor(cr, darker(pal::woodLight, 0.45));
    cairo_fill(cr);
  }
}

void field(cairo_t* cr, layout::P grid, const char* caption, Color face) {
  const Pt c = onBoard(grid.x, grid.y * L::kSY);
  cairo_new_path(cr);
  roundedRect(cr, c.x - 125, c.y - 33, 250, 66, 16);
  fillShaded(cr, face, Shade::Vertical, 0.8);
  strokeOutline(cr, 3);
  TextStyle st;
  st.size = 30;
  st.fill = pal::white;
  drawText(cr, caption, c.x, c.y - 56, st);
}

void auctionBoard(cairo_t* cr) {
  boardFace(cr, "");
  TextStyle st;
  st.size = 50;
  st.fill = pal::yellow;
  const Pt t = onBoard(620, 655);
  drawText(cr, "Auction!", t.x, t.y, st);
  // where the gavel strikes: a little table for the sound block
  const Pt base = onBoard(L::hammerBase.x, L::hammerBase.y * L::kSY - 36);
  softShadow(cr, base.x, base.y, 100, 8, 0.25);
  field(cr, L::askedLabel, "Your price", rgb(0x3f6d5a));
  field(cr, L::soldLabel, "Sold for", pal::clayDark);
  // the pot's spotlight, round the middle of any cut-out pot
  const layout::P pot = L::cutOutPotCentre(L::screen(L::shopPot), L::shopPotScale);
  const Pt c = onBoard(pot.x, pot.y);
  cairo_new_path(cr);
  cairo_arc(cr, c.x, c.y, 198, 0, 2 * kPi);
  cairo_pattern_t* glow = cairo_pattern_create_radial(c.x, c.y - 30, 20, c.x, c.y, 198);
  cairo_pattern_add_color_stop_rgb(glow, 0, 1, 1, 0.97);
  cairo_pattern_add_color_stop_rgb(glow, 1, 0.93, 0.86, 0.72);
  cairo_set_source(cr, glow);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(glow);
  doubleStroke(cr, 16, 10, pal::yellow);
  // little stars round the frame
  for (int k = 0; k < 8; ++k) {
    const double a = kPi / 8 + k * kPi / 4;
    cairo_new_path(cr);
    starPath(cr, c.x + std::cos(a) * 198, c.y + std::sin(a) * 198, 13, 6, 5);
    setColor(cr, lighter(pal::yellow, 0.4));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
}

void tag(cairo_t* cr) {
  const double w = L::tagSize.w, h = L::tagSize.h;
  // the right edge stays clear of the board's frame for the right-hand column
  const double l = 6, r = w - 16, t = 8, b = h - 12, cut = 34;
  softShadow(cr, w / 2, h - 8, w * 0.42, 5, 0.3);
  polygon(cr, {{l + cut, t}, {r, t}, {r, b}, {l + cut, b}, {l, h / 2 + 24}, {l, h / 2 - 24}});
  fillShaded(cr, rgb(0xfff1b8), Shade::Vertical, 0.8);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, 3.5);
  // the hole, with its string
  cairo_new_path(cr);
  cairo_arc(cr, l + 26, h / 2, 9, 0, 2 * kPi);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, l + 26, h / 2 - 9);
  cairo_curve_to(cr, l + 20, t - 2, l + 34, 4, l + 24, 3);
  setColor(cr, pal::coral);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // a stitched border
  cairo_new_path(cr);
  roundedRect(cr, l + cut + 8, t + 10, r - l - cut - 18, b - t - 20, 8);
  const double dash[] = {8, 6};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, withAlpha(rgb(0x960a0a), 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  gloss(cr, w * 0.6, t + 16, w * 0.25, 5, 0.35);
}

// --- the gavel ---------------------------------------------------------------------
void soundBlock(cairo_t* cr) {
  const double w = L::hammerBaseSize.w, h = L::hammerBaseSize.h, cx = w / 2;
  softShadow(cr, cx, h - 10, w * 0.46, 7, 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, 12, 30);
  cairo_line_to(cr, 12, h - 26);
  ellipseArc(cr, cx, h - 26, cx - 12, 14, kPi, 0, true);
  cairo_line_to(cr, w - 12, 30);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, 30, cx - 12, 20);
  fillShaded(cr, lighter(pal::wood, 0.25), Shade::Vertical, 0.6);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, 30, (cx - 12) * 0.6, 11);
  setColor(cr, withAlpha(darker(pal::wood, 0.3), 0.35));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// At rotation 0 the head's face rests on the sound block.
void gavel(cairo_t* cr) {
  const double w = L::hammerSize.w, h = L::hammerSize.h;
  // where the block's top is, seen from the gavel's centre (window points, y up)
  const double dx = L::hammerBase.x - L::hammer.x;
  const double faceY = (L::hammerBase.y - L::hammer.y) * L::kSY + L::hammerBaseSize.h / 2.0 - 30;
  const double hx = w / 2 + dx, headLen = 84, headR = 28;
  const double faceV = h / 2 - faceY;  // image y of the striking face
  const double hy = faceV - headLen / 2;
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, 16, hy);
    cairo_line_to(c, hx, hy);
  }, 16, pal::woodLight);
  cairo_new_path(cr);
  cairo_arc(cr, 18, hy, 11, 0, 2 * kPi);
  fillShaded(cr, pal::wood, Shade::Dome);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  roundedRect(cr, hx - headR, hy - headLen / 2, headR * 2, headLen, 10);
  fillShaded(cr, pal::wood, Shade::Cylinder, 1.1);
  strokeOutline(cr);
  for (double y : {hy - headLen / 2 + 12, hy + headLen / 2 - 12}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, hx - headR, y - 4, headR * 2, 8);
    setColor(cr, pal::yellow);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
  gloss(cr, hx - 10, hy - 10, 6, 22, 0.45);
}

void soldStamp(cairo_t* cr) {
  const double w = L::soldOutSize.w, h = L::soldOutSize.h;
  const Color ink = rgb(0xd8342c);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, deg(-10));
  cairo_new_path(cr);
  roundedRect(cr, -145, -52, 290, 104, 16);
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_fill_preserve(cr);
  setColor(cr, ink);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_new_path(cr);
  roundedRect(cr, -131, -39, 262, 78, 10);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle st;
  st.size = 66;
  st.fill = ink;
  st.fillBottom = darker(ink, 0.15);
  st.outline = darker(ink, 0.35);
  st.outlineWidth = 2;
  st.shadow = false;
  st.tracking = 4;
  drawText(cr, "SOLD!", 0, 0, st);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(Level6) {
  set.add("L6_Arrow.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { guideArrow(cr, L::arrowSize.w, L::arrowSize.h, pal::yellow); });
  set.add("L6_PackBg.png", layout::kScreen.w, layout::kScreen.h, packingRoom);
  set.add("L6_Shop_Bg.png", layout::kScreen.w, layout::kScreen.h, shop, "L6_PackBg.png");
  set.add("L6_PopTitle.png", L::titleSize.w, L::titleSize.h, title);
  set.add("L6_Box_1.png", L::boxSize.w, L::boxSize.h, boxBody);
  set.add("L6_Box_2.png", L::frontSize.w, L::frontSize.h, boxFront);
  set.frames("L6_Box_3_%d.png", 1, 4, L::lidSize.w, L::lidSize.h, boxLid);
  set.add("L6_Tray_1.png", L::traySize[0].w, L::traySize[0].h, trayBack);
  set.add("L6_Tray_2.png", L::traySize[1].w, L::traySize[1].h, trayFront);
  set.add("L6_PricePop_1.png", L::boardSize.w, L::boardSize.h, priceBoard);
  set.add("L7_PriceDesidePop.png", L::boardSize.w, L::boardSize.h, auctionBoard, "L6_PricePop_1.png");
  set.add("Img_tag.png", L::tagSize.w, L::tagSize.h, tag);
  set.add("L6_hammer_1.png", L::hammerBaseSize.w, L::hammerBaseSize.h, soundBlock);
  set.add("L6_hammer_2.png", L::hammerSize.w, L::hammerSize.h, gavel);
  set.add("L6_SoldOut.png", L::soldOutSize.w, L::soldOutSize.h, soldStamp);
}
