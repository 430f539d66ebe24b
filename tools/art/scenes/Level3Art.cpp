// Level 3, preparing the clay in the workshop: a pestle crushes the dry soil
// on a sieve over a blue bowl and the fine soil piles up in the bowl; a jug
// pours water and two hands knead the wet soil into clay; in a puff the clay
// becomes a block, and a cutter slices it into six pieces.
#include <algorithm>
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Scenery.h"
#include "layout/Level3Layout.h"

using namespace art;
namespace L = layout::level3;

namespace {

// Image space of a picture centred on a game point.
Flip frameOf(layout::P at, layout::Sz size) { return Flip::centred(at.x, at.y, size.w, size.h); }

const Color kSoil = rgb(0x9a6b45);
const Color kSoilFine = rgb(0xb8895c);
const Color kClod = rgb(0x85573a);
const Color kWetClay = rgb(0x8c4f30);
const Color kClay = mix(pal::wetClay, pal::clayLight, 0.3);
const Color kCutFace = rgb(0xd89a6c);
const Color kBowl = rgb(0x4c9fc7);
const Color kBowlInside = rgb(0xcfe9f3);
const Color kWater = rgb(0x6ccbf2);

// A lump with a wobbly outline round (cx, cy), seen a little from above.
void lump(cairo_t* cr, double cx, double cy, double rx, double ry, Color c, uint64_t seed, double outline = 2.5) {
  Rng rng(seed);
  std::vector<Pt> pts;
  const int n = 9;
  for (int i = 0; i < n; ++i) {
    double a = 2 * kPi * i / n + rng.range(-0.15, 0.15);
    double k = rng.range(0.82, 1.08);
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  cairo_new_path(cr);
  smoothPath(cr, pts, true);
  fillShaded(cr, c, Shade::Dome, 1.2);
  strokeOutline(cr, outline);
}

// --- the workshop ------------------------------------------------------------

void background(cairo_t* cr) {
  const Flip f{0, 768};
  // plastered wall, warm and calm
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, f.y(300));
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.98, 0.92, 0.82);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.95, 0.85, 0.72);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, 0, 0, 1024, f.y(300));
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  Rng rng(33);
  for (int i = 0; i < 40; ++i) {
    double x = rng.range(0, 1024), y = rng.range(0, f.y(390));
    cairo_new_path(cr);
    ellipsePath(cr, x, y, rng.range(20, 60), rng.range(8, 20));
    setColor(cr, withAlpha(rgb(0xe7cfae), 0.25));
    cairo_fill(cr);
  }
  // wooden wainscot along the foot of the wall
  cairo_rectangle(cr, 0, f.y(392), 1024, 92);
  fillShaded(cr, rgb(0xc99a6b), Shade::Vertical, 0.8);
  cairo_new_path(cr);
  setColor(cr, withAlpha(darker(rgb(0xc99a6b), 0.3), 0.5));
  cairo_set_line_width(cr, 2);
  for (double x = 40; x < 1024; x += 96) {
    cairo_move_to(cr, x, f.y(386));
    cairo_line_to(cr, x, f.y(306));
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, f.y(396), 1024, 10);
  fillShaded(cr, rgb(0xa8764b), Shade::Flat);
  cairo_new_path(cr);
  // tiled floor
  cairo_rectangle(cr, 0, f.y(300), 1024, 300);
  cairo_pattern_t* floor = cairo_pattern_create_linear(0, f.y(300), 0, 768);
  cairo_pattern_add_color_stop_rgb(floor, 0, 0.80, 0.55, 0.40);
  cairo_pattern_add_color_stop_rgb(floor, 1, 0.72, 0.46, 0.32);
  cairo_set_source(cr, floor);
  cairo_fill(cr);
  cairo_pattern_destroy(floor);
  setColor(cr, withAlpha(rgb(0x8a5236), 0.35));
  cairo_set_line_width(cr, 2);
  for (double y : {260.0, 205.0, 135.0, 50.0}) {
    cairo_move_to(cr, 0, f.y(y));
    cairo_line_to(cr, 1024, f.y(y));
  }
  for (int i = -6; i <= 6; ++i) {
    cairo_move_to(cr, 512 + i * 110, f.y(300));
    cairo_line_to(cr, 512 + i * 210, 768);
  }
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, f.y(306), 1024, 8);
  setColor(cr, rgb(0x8f5d3b));
  cairo_fill(cr);

  // a window onto a sunny garden
  const double wx = 560, wy = f.y(690), ww = 230, wh = 240;
  cairo_save(cr);
  cairo_new_path(cr);
  roundedRect(cr, wx, wy, ww, wh, 10);
  cairo_clip(cr);
  cairo_pattern_t* skyp = cairo_pattern_create_linear(0, wy, 0, wy + wh);
  cairo_pattern_add_color_stop_rgb(skyp, 0, pal::skyTop.r, pal::skyTop.g, pal::skyTop.b);
  cairo_pattern_add_color_stop_rgb(skyp, 1, pal::skyBottom.r, pal::skyBottom.g, pal::skyBottom.b);
  cairo_set_source(cr, skyp);
  cairo_paint(cr);
  cairo_pattern_destroy(skyp);
  sun(cr, wx + 170, wy + 50, 24);
  cloud(cr, wx + 70, wy + 60, 0.45);
  hills(cr, wx - 20, wx + ww + 20, wy + 170, 10, 200, 0.5, wy + wh, rgb(0xaedb8f), rgb(0x96cd73));
  tree(cr, wx + 60, wy + 190, 80, rgb(0x6fb545));
  cairo_restore(cr);
  cairo_new_path(cr);
  roundedRect(cr, wx, wy, ww, wh, 10);
  setColor(cr, rgb(0xa0683f));
  cairo_set_line_width(cr, 14);
  cairo_stroke_preserve(cr);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
  cairo_new_path(cr);
  setColor(cr, rgb(0xa0683f));
  cairo_set_line_width(cr, 8);
  cairo_move_to(cr, wx + ww / 2, wy);
  cairo_line_to(cr, wx + ww / 2, wy + wh);
  cairo_move_to(cr, wx, wy + wh / 2);
  cairo_line_to(cr, wx + ww, wy + wh / 2);
  cairo_stroke(cr);
  plank(cr, wx - 20, wy + wh - 2, ww + 40, 16, rgb(0xb07a4c));

  // a shelf of finished pots on the right wall
  const double sy = f.y(468);
  plank(cr, 858, sy, 156, 16, rgb(0xb07a4c));
  auto pot = [&](double cx, double h, double r, Color c) {
    auto body = [&](cairo_t* k) {
      cairo_move_to(k, cx - r * 0.45, sy);
      cairo_curve_to(k, cx - r * 1.2, sy - h * 0.35, cx - r * 0.9, sy - h * 0.8, cx - r * 0.4, sy - h);
      cairo_line_to(k, cx + r * 0.4, sy - h);
      cairo_curve_to(k, cx + r * 0.9, sy - h * 0.8, cx + r * 1.2, sy - h * 0.35, cx + r * 0.45, sy);
      cairo_close_path(k);
    };
    shape(cr, body, c, Shade::Cylinder, 2.5);
    gloss(cr, cx - r * 0.35, sy - h * 0.5, r * 0.15, h * 0.18, 0.35);
  };
  pot(892, 58, 26, pal::terracotta);
  pot(940, 44, 30, rgb(0xd9a05b));
  pot(986, 64, 22, rgb(0x7fb3c8));
  // brackets
  for (double x : {876.0, 996.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, sy + 16);
    cairo_line_to(cr, x, sy + 40);
    cairo_line_to(cr, x + (x < 900 ? 18 : -18), sy + 16);
    cairo_close_path(cr);
    fillShaded(cr, rgb(0x8f5d3b), Shade::Flat);
    strokeOutline(cr, 2);
  }
}

// The workbench: a broad top seen a little from above, an apron and legs
// that run off the bottom of the screen.
void table(cairo_t* cr) {
  const Flip f = frameOf(L::table, L::tableSize);
  const double front = f.y(128), back = f.y(332), apron = f.y(88);
  softShadow(cr, f.x(332), f.y(-40), 330, 20, 0.2);
  for (double lx : {30.0, 612.0}) {
    cairo_new_path(cr);
    roundedRect(cr, f.x(lx), apron - 4, 40, f.y(-56) - apron, 6);
    fillShaded(cr, rgb(0x8d4a26), Shade::Cylinder);
    strokeOutline(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, f.x(-12), front - 2, 700, apron - front + 2);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  auto top = [&](cairo_t* c) {
    cairo_move_to(c, f.x(10), back);
    cairo_line_to(c, f.x(654), back);
    cairo_line_to(c, f.x(686), front);
    cairo_line_to(c, f.x(-20), front);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  top(cr);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 1.1);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  // planks and grain
  setColor(cr, withAlpha(darker(pal::woodLight, 0.35), 0.45));
  cairo_set_line_width(cr, 2);
  for (int i = 1; i < 4; ++i) {
    double y = back + (front - back) * i / 4.0;
    cairo_move_to(cr, f.x(-20), y);
    cairo_line_to(cr, f.x(690), y);
  }
  cairo_stroke(cr);
  Rng rng(5);
  setColor(cr, withAlpha(darker(pal::woodLight, 0.25), 0.35));
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 16; ++i) {
    double y = rng.range(back + 8, front - 8), x = rng.range(f.x(0), f.x(560));
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + 40, y - 3, x + 80, y + 3, x + rng.range(90, 150), y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  top(cr);
  strokeOutline(cr);
}

// A shallow wooden tray; `lo`..`hi` are its front and back edges (game y).
void tray(cairo_t* cr, int k) {
  const layout::P at = L::trays[k];
  const layout::Sz size = L::traySizes[k];
  const Flip f = frameOf(at, size);
  // the trays keep out of each other's way: each is drawn in its own band
  const double lo[3] = {98, 202, 142}, hi[3] = {138, 286, 204};
  const double y0 = f.y(hi[k]), y1 = f.y(lo[k]);
  const double x0 = 8, x1 = size.w - 8, inset = 16, rim = 12;
  softShadow(cr, (x0 + x1) / 2, y1 - 2, (x1 - x0) / 2, 8, 0.25);
  // front face
  cairo_new_path(cr);
  cairo_rectangle(cr, x0, y1 - rim, x1 - x0, rim);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr, 2.5);
  auto topFace = [&](cairo_t* c) {
    cairo_move_to(c, x0 + inset, y0);
    cairo_line_to(c, x1 - inset, y0);
    cairo_line_to(c, x1, y1 - rim);
    cairo_line_to(c, x0, y1 - rim);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  topFace(cr);
  fillShaded(cr, pal::woodLight, Shade::Vertical);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + inset + 8, y0 + 6);
  cairo_line_to(cr, x1 - inset - 8, y0 + 6);
  cairo_line_to(cr, x1 - 10, y1 - rim - 5);
  cairo_line_to(cr, x0 + 10, y1 - rim - 5);
  cairo_close_path(cr);
  fillShaded(cr, darker(pal::woodLight, 0.18), Shade::Vertical);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.7));
  // what each tray holds: dry clods, a few crumbs by the pestle, a sponge
  const double midY = (y0 + y1 - rim) / 2;
  if (k == 1) {
    for (int i = 0; i < 5; ++i)
      lump(cr, x0 + 44 + i * 38, midY + (i % 2 ? 4 : -3), 20, 14, kClod, 70 + i);
  } else if (k == 2) {
    for (int i = 0; i < 3; ++i) lump(cr, x1 - 34 - i * 22, midY + 4, 9, 6, kClod, 90 + i, 1.5);
  } else {
    cairo_new_path(cr);
    roundedRect(cr, (x0 + x1) / 2 - 34, midY - 12, 68, 24, 8);
    fillShaded(cr, pal::yellow, Shade::Vertical);
    strokeOutline(cr, 2.5);
    speckle(cr, (x0 + x1) / 2 - 28, midY - 8, 56, 16, 14, 1.2, 2.2, withAlpha(rgb(0xd9a400), 0.8), 12);
  }
}

// --- the bowl ------------------------------------------------------------------

// The bowl's outside, left rim to right rim round the foot, in image space.
void bowlBody(cairo_t* cr, const Flip& f, bool frontOnly) {
  const double cx = f.x(306), rimY = f.y(L::rimY), footY = f.y(L::footY);
  const double rx = L::rimRx, fx = L::footRx;
  cairo_move_to(cr, cx - rx, rimY);
  if (frontOnly) ellipseArc(cr, cx, rimY, rx, L::rimRy, kPi, 0, true);
  else cairo_line_to(cr, cx + rx, rimY);
  cairo_curve_to(cr, cx + rx + 4, rimY + 90, cx + fx + 40, footY - 6, cx + fx, footY);
  ellipseArc(cr, cx, footY, fx, 12, 0, kPi);
  cairo_curve_to(cr, cx - fx - 40, footY - 6, cx - rx - 4, rimY + 90, cx - rx, rimY);
  cairo_close_path(cr);
}

void bowlBack(cairo_t* cr) {
  const Flip f = frameOf(L::bowlBack, L::bowlSize);
  const double cx = f.x(306), rimY = f.y(L::rimY);
  softShadow(cr, cx, f.y(L::footY) + 4, L::footRx + 70, 16, 0.3);
  cairo_new_path(cr);
  bowlBody(cr, f, false);
  fillShaded(cr, kBowl, Shade::Cylinder);
  strokeOutline(cr);
  // the inside, darker towards the bottom
  cairo_new_path(cr);
  ellipsePath(cr, cx, rimY, L::rimRx, L::rimRy);
  cairo_pattern_t* in = cairo_pattern_create_linear(0, rimY - L::rimRy, 0, rimY + L::rimRy);
  cairo_pattern_add_color_stop_rgb(in, 0, 0.55, 0.72, 0.80);
  cairo_pattern_add_color_stop_rgb(in, 1, kBowlInside.r, kBowlInside.g, kBowlInside.b);
  cairo_set_source(cr, in);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(in);
  strokeOutline(cr);
}

void bowlFront(cairo_t* cr) {
  const Flip f = frameOf(L::bowlFront, L::bowlSize);
  const double cx = f.x(306), rimY = f.y(L::rimY);
  cairo_new_path(cr);
  bowlBody(cr, f, true);
  fillShaded(cr, kBowl, Shade::Cylinder);
  strokeOutline(cr);
  // a cheerful band and a white lip along the front rim
  cairo_save(cr);
  cairo_new_path(cr);
  bowlBody(cr, f, true);
  cairo_clip(cr);
  cairo_new_path(cr);
  ellipseArc(cr, cx, rimY + 62, L::rimRx + 2, L::rimRy + 6, kPi, 0, true);
  setColor(cr, withAlpha(pal::white, 0.85));
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  for (int i = 0; i < 9; ++i) {
    double a = kPi - kPi * (i + 0.5) / 9;
    double x = cx + std::cos(a) * (L::rimRx - 6), y = rimY + 62 + std::sin(a) * (L::rimRy + 6);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 4, 0, 2 * kPi);
    setColor(cr, pal::yellow);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  ellipseArc(cr, cx, rimY, L::rimRx, L::rimRy, kPi, 0, true);
  setColor(cr, pal::outline);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  cairo_new_path(cr);
  ellipseArc(cr, cx, rimY, L::rimRx, L::rimRy, kPi, 0, true);
  setColor(cr, lighter(kBowl, 0.45));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  gloss(cr, cx - 100, rimY + 50, 16, 34, 0.4, -20);
}

// --- what lies in the bowl: soil, wet clay, the kneaded clay ------------------

// The soil's surface inside the rim (`fill` 0..1 how high it stands) and a
// round heap rising `h` above it.
void heapPath(cairo_t* cr, const Flip& f, double h, double spread, double fill = 1, double lean = 0) {
  const double cx = f.x(306), sy = f.y(L::rimY - 14 + 10 * fill);
  const double rx = L::rimRx - 60 + 46 * fill, ry = L::rimRy - 14 + 8 * fill;
  const double w = std::min(spread, rx);
  cairo_move_to(cr, cx - rx, sy);
  cairo_curve_to(cr, cx - rx * 0.8, sy - 2, cx - w * 0.95 + lean, sy - h * 0.75, cx - w * 0.5 + lean, sy - h * 0.95);
  cairo_curve_to(cr, cx - w * 0.25 + lean, sy - h * 1.05, cx + w * 0.25 + lean, sy - h * 1.05, cx + w * 0.5 + lean,
                 sy - h * 0.95);
  cairo_curve_to(cr, cx + w * 0.95 + lean, sy - h * 0.75, cx + rx * 0.8, sy - 2, cx + rx, sy);
  ellipseArc(cr, cx, sy, rx, ry, 0, kPi);
  cairo_close_path(cr);
}

void soilHeap(cairo_t* cr, int k) {
  const Flip f = frameOf(L::soil, L::soilSize);
  const double fill = (k - 1) / 4.0, h = 4 + (k - 1) * 17.0, spread = 60 + k * 14.0;
  cairo_new_path(cr);
  heapPath(cr, f, h, spread, fill);
  fillShaded(cr, kSoilFine, Shade::Dome, 1.2);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  speckle(cr, 0, 0, L::soilSize.w, L::soilSize.h, 60 + k * 20, 1, 2.2, withAlpha(darker(kSoil, 0.2), 0.55), 300 + k);
  speckle(cr, 0, 0, L::soilSize.w, L::soilSize.h, 30, 1, 2, withAlpha(lighter(kSoilFine, 0.4), 0.6), 350 + k);
  cairo_restore(cr);
  strokeOutline(cr, 2.5);
  if (k > 1) gloss(cr, f.x(306) - 30, f.y(L::rimY - 4) - h * 0.7, 18, 6, 0.25, -15);
}

void wetClay(cairo_t* cr) {
  const Flip f = frameOf(L::soil, L::soilSize);
  const double cx = f.x(306), sy = f.y(L::rimY - 4);
  // a shallow puddle round the heap, then the glossy heap itself
  cairo_new_path(cr);
  ellipsePath(cr, cx, sy, L::rimRx - 14, L::rimRy - 6);
  fillShaded(cr, mix(kWetClay, kWater, 0.45), Shade::Vertical);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  ellipsePath(cr, cx + 70, sy + 6, 30, 5);
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_fill(cr);
  cairo_new_path(cr);
  heapPath(cr, f, 70, 104);
  fillShaded(cr, kWetClay, Shade::Dome, 1.4);
  strokeOutline(cr, 2.5);
  gloss(cr, cx - 40, sy - 50, 28, 10, 0.75, -15);
  gloss(cr, cx + 40, sy - 26, 14, 5, 0.55);
}

// Four stages of kneading: pressed, flattened, folded, round and smooth.
void kneaded(cairo_t* cr, int k) {
  const Flip f = frameOf(L::soil, L::soilSize);
  const double cx = f.x(306), sy = f.y(L::rimY - 4);
  const double heights[4] = {64, 50, 68, 76}, spreads[4] = {110, 128, 100, 90}, leans[4] = {0, 0, -10, 0};
  const double h = heights[k - 1];
  const Color c = mix(kWetClay, kClay, 0.22 * k);
  cairo_new_path(cr);
  heapPath(cr, f, h, spreads[k - 1], 1, leans[k - 1]);
  fillShaded(cr, c, Shade::Dome, 1.3);
  strokeOutline(cr, 2.5);
  setColor(cr, withAlpha(darker(c, 0.35), 0.8));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  if (k == 1 || k == 2) {
    // finger dents where the hands pressed
    for (int side : {-1, 1})
      for (int i = 0; i < 3; ++i) {
        double x = cx + side * (30 + i * 13), y = sy - h * 0.6 + i * 6;
        cairo_move_to(cr, x - 5, y);
        cairo_curve_to(cr, x - 2, y + 4, x + 2, y + 4, x + 5, y);
      }
    cairo_stroke(cr);
  } else if (k == 3) {
    cairo_move_to(cr, cx - 64, sy - 22);
    cairo_curve_to(cr, cx - 24, sy - 56, cx + 20, sy - 48, cx + 62, sy - 16);
    cairo_stroke(cr);
  }
  gloss(cr, cx - 34, sy - h * 0.72, 24, 8, 0.6, -15);
}

// --- the sieve -----------------------------------------------------------------

// Crumbs of soil on the mesh: `amount` 0..1 of a full heap, `big` for clods.
void sieveSoil(cairo_t* cr, const Flip& f, double amount, bool big, uint64_t seed) {
  const double cx = f.x(305), cy = f.y(L::sieveRingY - 6);
  if (big) {
    const double clods[][3] = {{-70, 6, 24}, {-20, 10, 30}, {36, 4, 26}, {80, 10, 20}, {-44, -10, 22}, {10, -12, 24},
                               {58, -10, 18}};
    int i = 0;
    for (const auto& c : clods) lump(cr, cx + c[0], cy + c[1] - 6, c[2], c[2] * 0.75, kClod, seed + i++);
    return;
  }
  if (amount <= 0) return;
  // a low heap of crumbs, smaller as it falls through
  const double rx = 30 + 90 * amount, h = 6 + 26 * amount;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - rx, cy + 8);
  cairo_curve_to(cr, cx - rx * 0.6, cy - h, cx + rx * 0.6, cy - h, cx + rx, cy + 8);
  cairo_curve_to(cr, cx + rx * 0.5, cy + 14, cx - rx * 0.5, cy + 14, cx - rx, cy + 8);
  cairo_close_path(cr);
  fillShaded(cr, kSoil, Shade::Dome, 1.1);
  strokeOutline(cr, 2);
  Rng rng(seed);
  const int crumbs = static_cast<int>(4 + 14 * amount);
  for (int i = 0; i < crumbs; ++i) {
    double x = cx + rng.range(-rx * 0.8, rx * 0.8), y = cy + 4 - rng.range(0, h * 0.8);
    lump(cr, x, y, rng.range(5, 9), rng.range(4, 7), kClod, seed * 31 + i, 1.5);
  }
}

// The sieve: a wooden ring with a mesh. `frame` 0 is the plate of clods,
// 1 the crushed soil, 2..8 the soil falling through.
void sieve(cairo_t* cr, int frame) {
  const Flip f = frameOf(L::sieve, L::sieveSize);
  const double cx = f.x(305), top = f.y(L::sieveRingY), bottom = top + L::sieveDepth;
  const double rx = L::sieveRx, ry = L::sieveRy;
  const Color wood = rgb(0xd29a5e);
  // fine soil falling through the mesh into the bowl
  if (frame >= 2 && frame <= 7) {
    Rng rng(500 + frame);
    setColor(cr, withAlpha(darker(kSoilFine, 0.1), 0.9));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double amount = 1.0 - (frame - 2) / 6.0;
    const int streaks = static_cast<int>(8 + 14 * amount);
    for (int i = 0; i < streaks; ++i) {
      double x = cx + rng.range(-rx * 0.7, rx * 0.7), y = bottom + ry * 0.6 + rng.range(0, 10);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + rng.range(6, 16));
    }
    cairo_stroke(cr);
  }
  // the far half of the ring's inside
  cairo_new_path(cr);
  ellipsePath(cr, cx, top, rx, ry);
  fillShaded(cr, darker(wood, 0.25), Shade::Vertical);
  // the mesh, a little lower
  cairo_save(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, top + 8, rx - 8, ry - 5);
  cairo_clip_preserve(cr);
  setColor(cr, withAlpha(rgb(0x6d5a4a), 0.55));
  cairo_fill(cr);
  setColor(cr, withAlpha(rgb(0xe9e2d6), 0.9));
  cairo_set_line_width(cr, 1.6);
  for (double d = -rx; d <= rx; d += 9) {
    cairo_move_to(cr, cx + d, top - ry);
    cairo_line_to(cr, cx + d, top + ry + 10);
  }
  for (double d = -ry; d <= ry + 10; d += 6) {
    cairo_move_to(cr, cx - rx, top + d);
    cairo_line_to(cr, cx + rx, top + d);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // the soil on it
  if (frame == 0) sieveSoil(cr, f, 1, true, 40);
  else if (frame == 1) sieveSoil(cr, f, 1, false, 41);
  else sieveSoil(cr, f, frame == 8 ? 0 : 1.0 - (frame - 1) / 7.0, false, 41);
  if (frame == 8) speckle(cr, cx - 60, top, 120, 12, 8, 1.2, 2.4, withAlpha(kSoil, 0.9), 58);
  // the ring's near side and its rim
  cairo_new_path(cr);
  ellipseArc(cr, cx, top, rx, ry, kPi, 0, true);
  cairo_line_to(cr, cx + rx, bottom);
  ellipseArc(cr, cx, bottom, rx, ry, 0, kPi);
  cairo_close_path(cr);
  fillShaded(cr, wood, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, top, rx, ry);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipseArc(cr, cx, top, rx - 3, ry - 2, kPi * 0.15, kPi * 0.85);
  setColor(cr, withAlpha(pal::white, 0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// --- the pestle --------------------------------------------------------------------

// Lying on a slant: the head at the lower left, the handle up and right.
void pestle(cairo_t* cr, bool dusty) {
  const double hx = 56, hy = 181, ex = 178, ey = 40;
  const double a = std::atan2(ey - hy, ex - hx), len = std::hypot(ex - hx, ey - hy);
  cairo_save(cr);
  cairo_translate(cr, hx, hy);
  cairo_rotate(cr, a);
  // a club: broad round head, a waist, a handle with a knob
  auto club = [&](cairo_t* c) {
    cairo_move_to(c, 0, -32);
    cairo_curve_to(c, 34, -34, 60, -18, 96, -12);
    cairo_line_to(c, len - 24, -10);
    cairo_curve_to(c, len - 12, -16, len + 6, -14, len + 6, 0);
    cairo_curve_to(c, len + 6, 14, len - 12, 16, len - 24, 10);
    cairo_line_to(c, 96, 12);
    cairo_curve_to(c, 60, 18, 34, 34, 0, 32);
    cairo_curve_to(c, -44, 30, -44, -30, 0, -32);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  club(cr);
  fillShaded(cr, rgb(0xe2b27a), Shade::Vertical, 1.3);
  strokeOutline(cr);
  // a red band where the hand holds it
  cairo_new_path(cr);
  cairo_rectangle(cr, len - 62, -11, 14, 22);
  fillShaded(cr, pal::coral, Shade::Vertical);
  strokeOutline(cr, 2);
  gloss(cr, 40, -16, 26, 6, 0.5);
  if (dusty) {
    cairo_save(cr);
    cairo_new_path(cr);
    club(cr);
    cairo_clip(cr);
    cairo_new_path(cr);
    ellipsePath(cr, -16, 0, 34, 40);
    setColor(cr, withAlpha(kSoil, 0.85));
    cairo_fill(cr);
    speckle(cr, -40, -34, 56, 68, 26, 1.5, 3, withAlpha(darker(kSoil, 0.3), 0.8), 17);
    cairo_restore(cr);
    cairo_new_path(cr);
    club(cr);
    strokeOutline(cr);
  }
  cairo_restore(cr);
}

// --- the jug -------------------------------------------------------------------------

// The jug's pivot in its picture: chosen so that, poured from the pouring
// position, the water lands on the soil (see L::streamEnd).
constexpr double kJugPivotX = 170, kJugPivotY = 106, kJugScale = 1.12;

void jugShape(cairo_t* cr) {
  // upright, centred on the pivot: spout at the upper left, handle at the right
  auto body = [](cairo_t* c) {
    cairo_move_to(c, -36, -70);
    cairo_line_to(c, 30, -70);
    cairo_curve_to(c, 30, -50, 24, -40, 30, -26);
    cairo_curve_to(c, 58, 0, 58, 50, 40, 70);
    cairo_line_to(c, -40, 70);
    cairo_curve_to(c, -58, 50, -58, 0, -30, -26);
    cairo_curve_to(c, -24, -40, -34, -52, -52, -78);
    cairo_curve_to(c, -44, -80, -40, -76, -36, -70);
    cairo_close_path(c);
  };
  tube(cr, [](cairo_t* c) {
    cairo_move_to(c, 26, -50);
    cairo_curve_to(c, 78, -56, 86, 20, 46, 34);
  }, 12, rgb(0xd9962c));
  cairo_new_path(cr);
  body(cr);
  fillShaded(cr, rgb(0xf2b84b), Shade::Cylinder);
  strokeOutline(cr);
  // water showing in the mouth and a wavy white band
  cairo_new_path(cr);
  ellipsePath(cr, -3, -70, 33, 6);
  setColor(cr, kWater);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  cairo_save(cr);
  cairo_new_path(cr);
  body(cr);
  cairo_clip(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -60, 16);
  for (int i = 0; i < 6; ++i) cairo_curve_to(cr, -52 + i * 20, 6, -44 + i * 20, 26, -40 + i * 20, 16);
  setColor(cr, withAlpha(pal::white, 0.9));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  cairo_restore(cr);
  gloss(cr, -26, 10, 9, 28, 0.5);
}

// Frame 0: upright (the jug at rest); 1..6 the pour: tilting, then water.
void jug(cairo_t* cr, int frame) {
  const double tilts[7] = {0, 20, 42, 58, 68, 72, 72};
  const double tilt = tilts[frame];
  const double a = -deg(tilt);
  // the spout's tip, upright (-52, -78), turned with the jug
  const double sx = kJugPivotX + kJugScale * ((-52) * std::cos(a) - (-78) * std::sin(a));
  const double sy = kJugPivotY + kJugScale * ((-52) * std::sin(a) + (-78) * std::cos(a));
  const Flip f = frameOf(L::jugPour, L::jugSize);
  const double ex = f.x(L::streamEnd.x), ey = f.y(L::streamEnd.y);
  if (frame >= 2) {
    // the stream: a thin trickle first, then a full pour that splashes
    const double w = frame == 2 ? 6 : frame == 3 ? 12 : 18;
    cairo_new_path(cr);
    cairo_move_to(cr, sx - w / 2, sy);
    cairo_curve_to(cr, sx - 30, sy + 6, ex - w * 0.4, ey - 40, ex - w * 0.5, ey);
    cairo_line_to(cr, ex + w * 0.5, ey);
    cairo_curve_to(cr, ex + w * 0.4, ey - 40, sx - 10, sy + 4, sx + w / 2, sy);
    cairo_close_path(cr);
    setColor(cr, withAlpha(kWater, 0.9));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, withAlpha(darker(kWater, 0.4), 0.8));
    cairo_new_path(cr);
    cairo_move_to(cr, sx - 12, sy + 6);
    cairo_curve_to(cr, sx - 26, sy + 14, ex - 4, ey - 40, ex - 2, ey - 16);
    setColor(cr, withAlpha(pal::white, 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (frame >= 4) {
      // a splash where it lands, different in the two last frames
      Rng rng(frame);
      for (int i = 0; i < 6; ++i) {
        double ang = kPi + kPi * (i + 0.5) / 6;
        double r = rng.range(14, 26) + (frame == 6 ? 6 : 0);
        cairo_new_path(cr);
        ellipsePath(cr, ex + std::cos(ang) * r, ey + std::sin(ang) * r * 0.6, 4, 5);
        setColor(cr, kWater);
        cairo_fill_preserve(cr);
        strokeOutline(cr, 1.5, withAlpha(darker(kWater, 0.4), 0.8));
      }
    }
  }
  cairo_save(cr);
  cairo_translate(cr, kJugPivotX, kJugPivotY);
  cairo_rotate(cr, a);
  cairo_scale(cr, kJugScale, kJugScale);
  jugShape(cr);
  cairo_restore(cr);
}

// --- the hands -----------------------------------------------------------------------

// A hand pressing down, seen from the back: cuff at the top, four fingers
// hanging down with a little clay on their tips, the thumb towards the clay.
void hand(cairo_t* cr, bool left) {
  const double w = L::handSize.w;
  cairo_save(cr);
  if (!left) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  struct Finger {
    double x0, y0, x1, y1;
  };
  // from the knuckle to the tip, little finger first
  const Finger fingers[5] = {{52, 112, 47, 170}, {72, 116, 71, 186}, {94, 116, 95, 188}, {114, 112, 119, 178},
                             {124, 80, 150, 134}};
  const double widths[5] = {20, 22, 22, 22, 22};
  auto palm = [](cairo_t* c) { roundedRect(c, 40, 40, 92, 86, 26); };
  auto fingerPath = [&](cairo_t* c, int i) {
    cairo_move_to(c, fingers[i].x0, fingers[i].y0);
    cairo_line_to(c, fingers[i].x1, fingers[i].y1);
  };
  // outline everything first, then fill, so the hand reads as one shape
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColor(cr, pal::outline);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    fingerPath(cr, i);
    cairo_set_line_width(cr, widths[i] + 2 * kOutline);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  palm(cr);
  cairo_set_line_width(cr, 2 * kOutline);
  cairo_stroke(cr);
  const Color skin = pal::skin, tip = mix(pal::skin, kWetClay, 0.85);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    fingerPath(cr, i);
    setColor(cr, i == 4 ? darker(skin, 0.04) : skin);
    cairo_set_line_width(cr, widths[i]);
    cairo_stroke(cr);
    // clay on the tip
    const double dx = fingers[i].x1 - fingers[i].x0, dy = fingers[i].y1 - fingers[i].y0, len = std::hypot(dx, dy);
    cairo_new_path(cr);
    cairo_move_to(cr, fingers[i].x1 - dx / len * 10, fingers[i].y1 - dy / len * 10);
    cairo_line_to(cr, fingers[i].x1, fingers[i].y1);
    setColor(cr, tip);
    cairo_set_line_width(cr, widths[i]);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  palm(cr);
  fillShaded(cr, skin, Shade::Vertical, 0.8);
  cairo_new_path(cr);
  // knuckle dimples
  setColor(cr, withAlpha(darker(skin, 0.3), 0.8));
  cairo_set_line_width(cr, 2.5);
  for (int i = 0; i < 4; ++i) {
    cairo_move_to(cr, fingers[i].x0 - 5, fingers[i].y0 - 4);
    cairo_curve_to(cr, fingers[i].x0 - 2, fingers[i].y0, fingers[i].x0 + 2, fingers[i].y0, fingers[i].x0 + 5,
                   fingers[i].y0 - 4);
  }
  cairo_stroke(cr);
  gloss(cr, 74, 74, 22, 16, 0.35);
  // sleeve cuff over the wrist
  cairo_new_path(cr);
  roundedRect(cr, 36, 6, 100, 44, 14);
  fillShaded(cr, pal::blue, Shade::Cylinder);
  strokeOutline(cr);
  cairo_restore(cr);
}

// --- clay plates: the puff in which the kneaded clay becomes a block ------------

void clayPuff(cairo_t* cr) {
  const layout::Sz s = L::clayPlateSizes[0];
  const double cx = s.w / 2.0, cy = s.h / 2.0;
  Rng rng(77);
  for (int i = 0; i < 14; ++i) {
    double a = 2 * kPi * i / 14, r = rng.range(120, 150);
    double x = cx + std::cos(a) * r * 1.35, y = cy + std::sin(a) * r * 0.75;
    cairo_new_path(cr);
    cairo_arc(cr, x, y, rng.range(36, 52), 0, 2 * kPi);
    setColor(cr, withAlpha(lighter(pal::sand, 0.35), 0.85));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, withAlpha(pal::outline, 0.35));
  }
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, 200, 110);
  setColor(cr, withAlpha(lighter(pal::sand, 0.5), 0.9));
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) {
    double a = 2 * kPi * i / 6 + 0.4;
    cairo_new_path(cr);
    roundStarPath(cr, cx + std::cos(a) * 250, cy + std::sin(a) * 140, 16, 7, 4);
    fillShaded(cr, pal::yellow, Shade::Flat);
    strokeOutline(cr, 2);
  }
}

// The rough slab of kneaded clay, patted flat.
void claySlab(cairo_t* cr) {
  const layout::Sz s = L::clayPlateSizes[1];
  auto slab = [&](cairo_t* c) {
    cairo_move_to(c, 26, 70);
    cairo_curve_to(c, 40, 36, 110, 30, 150, 34);
    cairo_curve_to(c, 200, 30, 262, 38, 276, 72);
    cairo_curve_to(c, 288, 110, 270, 140, 230, 142);
    cairo_line_to(c, 70, 144);
    cairo_curve_to(c, 30, 142, 14, 110, 26, 70);
    cairo_close_path(c);
  };
  softShadow(cr, s.w / 2.0, 146, 130, 12, 0.3);
  shape(cr, slab, kClay, Shade::Dome);
  gloss(cr, 100, 62, 40, 10, 0.45, -5);
}

// Crumbs and sparkles round the foot of the slab.
void clayCrumbs(cairo_t* cr) {
  const layout::Sz s = L::clayPlateSizes[2];
  Rng rng(88);
  for (int i = 0; i < 10; ++i) {
    double x = rng.range(20, s.w - 20.0), y = rng.range(30, s.h - 20.0);
    lump(cr, x, y, rng.range(5, 9), rng.range(4, 6), kClay, 600 + i, 1.5);
  }
  for (double x : {40.0, s.w - 40.0}) {
    cairo_new_path(cr);
    roundStarPath(cr, x, 28, 14, 6, 4);
    fillShaded(cr, pal::white, Shade::Flat);
    strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
  }
}

// --- the block and its pieces ----------------------------------------------------------

// A block of clay from game x `left` to `right`: its front, its top seen a
// little from above, and its right end (a fresh, smooth cut after a stroke).
void clayBrick(cairo_t* cr, const Flip& f, double left, double right, double bottom, double top, bool freshCut,
               uint64_t seed) {
  const double d = L::blockDepth, skew = d * 0.6, r = std::min(18.0, (f.y(bottom) - f.y(top)) / 3);
  const double x0 = f.x(left), x1 = f.x(right), y0 = f.y(top), y1 = f.y(bottom);
  softShadow(cr, (x0 + x1) / 2 + 8, y1 + 2, (x1 - x0) / 2 + 18, 10, 0.32);
  auto whole = [&](cairo_t* c) {
    cairo_move_to(c, x0, y1 - r);
    cairo_line_to(c, x0, y0 + r * 0.5);
    cairo_curve_to(c, x0, y0 - d * 0.5, x0 + skew * 0.4, y0 - d, x0 + skew + r, y0 - d);
    cairo_line_to(c, x1 + skew - r, y0 - d);
    cairo_curve_to(c, x1 + skew - 2, y0 - d, x1 + skew, y0 - d + 2, x1 + skew, y0 - d + r);
    cairo_line_to(c, x1 + skew, y1 - d);
    cairo_curve_to(c, x1 + skew, y1 - d * 0.3, x1 + 6, y1, x1 - r, y1);
    cairo_line_to(c, x0 + r, y1);
    cairo_curve_to(c, x0 + 4, y1, x0, y1 - 4, x0, y1 - r);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  whole(cr);
  fillShaded(cr, kClay, Shade::Vertical, 1.2);
  cairo_save(cr);
  cairo_clip(cr);
  // the top, lighter, with its front edge rounded off
  cairo_new_path(cr);
  cairo_move_to(cr, x0 - 2, y0 + 4);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 - 2, x0 + (x1 - x0) * 0.7, y0 - 2, x1 + 2, y0 + 4);
  cairo_line_to(cr, x1 + skew + 2, y0 - d - 2);
  cairo_line_to(cr, x0 + skew, y0 - d - 2);
  cairo_close_path(cr);
  setColor(cr, withAlpha(lighter(kClay, 0.25), 0.95));
  cairo_fill(cr);
  // the end: a smooth cut face, or the rounded end of the untouched block
  cairo_new_path(cr);
  cairo_move_to(cr, x1, y0 + 3);
  cairo_line_to(cr, x1 + skew + 2, y0 - d - 2);
  cairo_line_to(cr, x1 + skew + 2, y1 + 2);
  cairo_line_to(cr, x1, y1 + 2);
  cairo_close_path(cr);
  setColor(cr, freshCut ? kCutFace : darker(kClay, 0.1));
  cairo_fill(cr);
  if (freshCut) gloss(cr, x1 + skew * 0.5, (y0 + y1) / 2 - d * 0.4, skew * 0.3, (y1 - y0) * 0.3, 0.45);
  // soft marks where fingers smoothed the clay
  Rng rng(seed);
  setColor(cr, withAlpha(lighter(kClay, 0.35), 0.5));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const int marks = std::max(1, static_cast<int>((x1 - x0) / 90));
  for (int i = 0; i < marks; ++i) {
    double mx = x0 + (x1 - x0) * (i + 0.5) / marks + rng.range(-8, 8), my = y0 + (y1 - y0) * rng.range(0.45, 0.7);
    cairo_move_to(cr, mx - 14, my);
    cairo_curve_to(cr, mx - 6, my - 6, mx + 6, my - 6, mx + 14, my);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // the two edges between the faces, soft
  setColor(cr, withAlpha(darker(kClay, 0.3), 0.55));
  cairo_set_line_width(cr, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + 6, y0 + 3);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y0 - 3, x0 + (x1 - x0) * 0.7, y0 - 3, x1, y0 + 3);
  cairo_line_to(cr, x1 + skew - 2, y0 - d + 4);
  cairo_move_to(cr, x1, y0 + 3);
  cairo_line_to(cr, x1, y1 - 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  whole(cr);
  strokeOutline(cr);
  if (x1 - x0 > 40) gloss(cr, x0 + 20 + (x1 - x0) * 0.2, y0 - d * 0.45, std::min(70.0, (x1 - x0) * 0.25), 5, 0.55);
}

// Stage 1 is the whole block; each cut takes the right-hand slice away;
// stage 7 leaves a few crumbs.
void block(cairo_t* cr, int stage) {
  const Flip f = frameOf(L::block, L::blockSize);
  if (stage == 7) {
    Rng rng(7);
    for (int i = 0; i < 7; ++i)
      lump(cr, f.x(rng.range(L::blockLeft + 10, 300)), f.y(rng.range(L::blockBottom - 6, L::blockBottom + 16)),
           rng.range(4, 7), rng.range(3, 5), kClay, 700 + i, 1.5);
    return;
  }
  const double right = stage == 1 ? L::blockRight : L::cutX[stage - 2];
  clayBrick(cr, f, L::blockLeft, right, L::blockBottom, L::blockTop, stage > 1, 40);
}

// One cut piece, a soft chunk with its cut face to the right.
void piece(cairo_t* cr) {
  const double w = L::pieceSize.w, h = L::pieceSize.h;
  const Flip f = Flip::centred(w / 2, h / 2, w, h);
  clayBrick(cr, f, w / 2 - 36, w / 2 + 20, h / 2 - 34, h / 2 + 14, true, 41);
}

// --- the cutter ----------------------------------------------------------------------

// A friendly chopper: a broad blade whose edge sits just below the
// picture's centre, and a round handle up to the right.
void cutter(cairo_t* cr) {
  const double w = L::cutterSize.w, h = L::cutterSize.h;
  const double edge = h / 2 - L::cutterEdge, cx = w / 2, half = 40, top = edge - 84;
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, cx + half - 14, top + 14);
    cairo_curve_to(c, cx + half + 2, top - 4, cx + half + 10, top - 18, cx + half + 16, top - 28);
  }, 20, pal::coral);
  cairo_new_path(cr);
  cairo_arc(cr, cx + half + 16, top - 28, 5, 0, 2 * kPi);
  setColor(cr, withAlpha(pal::white, 0.5));
  cairo_fill(cr);
  auto blade = [&](cairo_t* c) {
    cairo_move_to(c, cx - half, edge - 8);
    cairo_line_to(c, cx - half, top + 12);
    cairo_curve_to(c, cx - half, top + 2, cx - half + 6, top, cx - half + 14, top);
    cairo_line_to(c, cx + half - 12, top);
    cairo_curve_to(c, cx + half - 4, top, cx + half, top + 4, cx + half, top + 12);
    cairo_line_to(c, cx + half, edge - 8);
    cairo_curve_to(c, cx + half, edge - 2, cx + half - 4, edge, cx + half - 10, edge);
    cairo_line_to(c, cx - half + 10, edge);
    cairo_curve_to(c, cx - half + 4, edge, cx - half, edge - 2, cx - half, edge - 8);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  blade(cr);
  fillShaded(cr, pal::metal, Shade::Cylinder, 1.3);
  strokeOutline(cr);
  // the sharp edge catches the light; a hole to hang it up by
  cairo_new_path(cr);
  cairo_move_to(cr, cx - half + 8, edge - 7);
  cairo_line_to(cr, cx + half - 8, edge - 7);
  setColor(cr, withAlpha(pal::white, 0.95));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx - half + 16, top + 16, 6, 0, 2 * kPi);
  setColor(cr, rgb(0x7d8c94));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  gloss(cr, cx - 6, top + 40, 22, 8, 0.55, -10);
}

}  // namespace

SCENE_ART(Level3) {
  set.add("Level3_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  set.add("L3_Table.png", L::tableSize.w, L::tableSize.h, table);
  for (int k = 0; k < 3; ++k)
    set.add(formatName("L3_Tray_%d.png", k + 1), L::traySizes[k].w, L::traySizes[k].h,
            [k](cairo_t* cr) { tray(cr, k); });
  set.add("l3_Bowl_1.png", L::bowlSize.w, L::bowlSize.h, bowlBack);
  set.add("l3_Bowl_2.png", L::bowlSize.w, L::bowlSize.h, bowlFront);
  set.add("hand1_1.png", L::handSize.w, L::handSize.h, [](cairo_t* cr) { hand(cr, true); });
  set.add("hand2_1.png", L::handSize.w, L::handSize.h, [](cairo_t* cr) { hand(cr, false); });
  set.frames("l3_Clay_Tool_%d.png", 1, 2, L::toolSize.w, L::toolSize.h,
             [](cairo_t* cr, int k) { pestle(cr, k == 1); });

  // everything the soil sprite shows: one size, one registration
  const std::string soilGroup = "l3_MatiAnim_%d.png";
  set.frames(soilGroup, 1, 5, L::soilSize.w, L::soilSize.h, soilHeap);
  set.add("l3_Clay_1.png", L::soilSize.w, L::soilSize.h, wetClay, soilGroup);
  for (int k = 1; k <= 4; ++k)
    set.add(formatName("l3_HandAnim_%d.png", k), L::soilSize.w, L::soilSize.h, [k](cairo_t* cr) { kneaded(cr, k); },
            soilGroup);

  const std::string plateGroup = "l3_PlateAnim_%d.png";
  set.add("l3_MatiPlate.png", L::sieveSize.w, L::sieveSize.h, [](cairo_t* cr) { sieve(cr, 0); }, plateGroup);
  for (int k = 1; k <= 8; ++k)
    set.add(formatName(plateGroup, k), L::sieveSize.w, L::sieveSize.h, [k](cairo_t* cr) { sieve(cr, k); },
            plateGroup);

  const std::string jugGroup = "l3_WaterAnim_%d.png";
  set.add("l3_jug_1.png", L::jugSize.w, L::jugSize.h, [](cairo_t* cr) { jug(cr, 0); }, jugGroup);
  for (int k = 1; k <= 6; ++k)
    set.add(formatName(jugGroup, k), L::jugSize.w, L::jugSize.h, [k](cairo_t* cr) { jug(cr, k); }, jugGroup);

  set.add("l3_ClayPlate_1.png", L::clayPlateSizes[0].w, L::clayPlateSizes[0].h, clayPuff);
  set.add("l3_ClayPlate_2.png", L::clayPlateSizes[1].w, L::clayPlateSizes[1].h, claySlab);
  set.add("l3_ClayPlate_3.png", L::clayPlateSizes[2].w, L::clayPlateSizes[2].h, clayCrumbs);
  set.frames("l3_ClayAnim_%d.png", 1, 7, L::blockSize.w, L::blockSize.h, block);
  set.add("l3_Clay_3.png", L::pieceSize.w, L::pieceSize.h, piece);
  set.add("l3_Cutter.png", L::cutterSize.w, L::cutterSize.h, cutter);
}
