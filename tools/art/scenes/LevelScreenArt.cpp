// Level select: one long meadow, 4096 wide, cut into two backgrounds. A path
// winds through the nine stations in play order, each a small picture of its
// level with a numbered sign. The hit areas themselves are invisible images.
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::levelselect;

namespace {

// Height of the scene in picture units, without the bleed. Both the vertical flip and the ground
// drawing rest on it.
constexpr double kH = 768;
// Layout positions count y upward from the bottom edge while cairo counts it downward from the
// top, so heights taken from the layout pass through here: Y(300) gives 768 - 300 = 468.
double Y(double gy) { return kH - gy; }

// ---- the nine station pictures, each about 200 x 150 around (cx, cy) ----

void digging(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 58, 95, 14);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 95, cy + 58);
  cairo_curve_to(cr, cx - 70, cy - 10, cx + 60, cy - 18, cx + 95, cy + 58);
  cairo_close_path(cr);
  fillShaded(cr, pal::earth, Shade::Vertical);
  strokeOutline(cr);
  speckle(cr, cx - 70, cy + 10, 140, 40, 16, 2, 4, darker(pal::earth, 0.25), 5);
  for (auto [x, y] : {std::pair{-40.0, 40.0}, std::pair{-10.0, 46.0}, std::pair{30.0, 38.0}}) {
    cairo_new_path(cr);
    ellipsePath(cr, cx + x, cy + y, 16, 11);
    fillShaded(cr, pal::clay, Shade::Dome);
    strokeOutline(cr, 2);
  }
  // a spade stuck in the heap
  cairo_save(cr);
  // From here the spade is drawn around its own origin, a point on the heap. A positive angle
  // turns clockwise on screen, so the handle, which lies at negative y, leans to the right: its
  // top at (0, -70) ends up about 22 right of and 67 above the origin.
  cairo_translate(cr, cx + 40, cy - 10);
  cairo_rotate(cr, deg(18));
  tube(cr, [](cairo_t* c) { cairo_move_to(c, 0, 20); cairo_line_to(c, 0, -70); }, 9, pal::woodLight);
  tube(cr, [](cairo_t* c) { cairo_move_to(c, -14, -72); cairo_line_to(c, 14, -72); }, 8, pal::wood);
  cairo_new_path(cr);
  // The blade starts at y = 18 and the shaft reaches y = 20, so painting the blade second hides
  // the shaft's lower end.
  cairo_move_to(cr, -20, 18);
  cairo_line_to(cr, 20, 18);
  cairo_line_to(cr, 18, 52);
  cairo_curve_to(cr, 10, 62, -10, 62, -18, 52);
  cairo_close_path(cr);
  fillShaded(cr, pal::metal, Shade::Cylinder);
  strokeOutline(cr);
  cairo_restore(cr);
}

// Here top is the upper face of the board. The legs start 10 below it, inside the 16 thick board,
// and are painted first so that the board covers the joints. The offsets 16 and 24 differ because
// x is a leg's left edge: with the leg 8 wide, both stand 16 in from the ends.
void table(cairo_t* cr, double cx, double top, double w) {
  for (double x : {cx - w / 2 + 16, cx + w / 2 - 24}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, top + 10, 8, 52);
    fillShaded(cr, pal::wood, Shade::Cylinder);
    strokeOutline(cr, 2);
  }
  plank(cr, cx - w / 2, top, w, 16, pal::woodLight);
}

void preparing(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 64, 95, 12);
  table(cr, cx, cy + 4, 190);
  // a slab of clay being kneaded and a bowl of water
  cairo_new_path(cr);
  // The slab's two ends sit at cy + 4, the height passed to table above, and closing the path
  // gives it the flat base that rests on the board.
  cairo_move_to(cr, cx - 80, cy + 4);
  cairo_curve_to(cr, cx - 80, cy - 30, cx - 10, cy - 34, cx + 6, cy + 4);
  cairo_close_path(cr);
  fillShaded(cr, pal::clay, Shade::Dome);
  strokeOutline(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 20, cy - 16);
  cairo_curve_to(cr, cx + 24, cy + 8, cx + 76, cy + 8, cx + 80, cy - 16);
  // The arc starts at cx + 50 + 30, just where the curve before it ended, and runs back to cx +
  // 20. Change the bowl's width in the curve and in both ellipses together, or a stray edge
  // appears.
  ellipseArc(cr, cx + 50, cy - 16, 30, 8, 0, kPi, true);
  cairo_close_path(cr);
  fillShaded(cr, pal::woodLight, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx + 50, cy - 16, 26, 6);
  setColor(cr, pal::blue);
  // The preserve form keeps the path after filling; a plain cairo_fill would clear it and leave
  // the outline with nothing to stroke.
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  // drops of water
  for (auto [x, y] : {std::pair{40.0, -44.0}, std::pair{58.0, -56.0}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + x, cy + y - 10);
    cairo_curve_to(cr, cx + x + 8, cy + y, cx + x + 6, cy + y + 6, cx + x, cy + y + 6);
    cairo_curve_to(cr, cx + x - 6, cy + y + 6, cx + x - 8, cy + y, cx + x, cy + y - 10);
    setColor(cr, pal::blue);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
}

// Painted from back to front: the pan's outer wall, its dark opening, the wheel head, then the
// pot. The opening covers the upper edge of the wall, so a different order would lose the hollow
// look.
void wheel(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 62, 90, 12);
  Color pan = rgb(0x8fb0bf);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 78, cy + 12);
  cairo_line_to(cr, cx - 64, cy + 56);
  ellipseArc(cr, cx, cy + 56, 64, 10, kPi, 0, true);
  cairo_line_to(cr, cx + 78, cy + 12);
  ellipseArc(cr, cx, cy + 12, 78, 14, 0, kPi);
  cairo_close_path(cr);
  fillShaded(cr, pan, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy + 12, 78, 14);
  setColor(cr, darker(pan, 0.4));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy + 10, 44, 8);
  setColor(cr, rgb(0xc9d3d9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  const auto& prof = pots::shape(2);
  // The box ends at cy - 82 + 96 = cy + 14, within the head's disc, which spans cy + 2 to cy + 18.
  // That makes the pot stand on the wheel; move the two together.
  auto f = pots::fitInBox(prof, cx - 50, cy - 82, 100, 96);
  pots::draw(cr, prof, f, pots::wet());
}

void kiln(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 62, 100, 12);
  // smoke
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    // The puffs grow, drift right and fade as they rise: i = 0 has radius 10 and alpha 0.7, i = 2
    // has radius 18 and alpha 0.4. The lowest one dips 4 below the chimney's top, which is painted
    // later and hides that part.
    cairo_arc(cr, cx + 34 + i * 10, cy - 92 - i * 18, 10 + i * 4, 0, 2 * kPi);
    setColor(cr, withAlpha(rgb(0xb0a8a0), 0.7 - i * 0.15));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, cx + 20, cy - 86, 26, 40);
  fillShaded(cr, rgb(0xb8553a), Shade::Cylinder);
  strokeOutline(cr);
  // brick dome
  auto dome = [&](cairo_t* c) {
    // Kept as a lambda because the same outline is needed twice, once to fill and clip and once
    // more for the line around it.
    cairo_move_to(c, cx - 90, cy + 60);
    cairo_curve_to(c, cx - 92, cy - 70, cx + 92, cy - 70, cx + 90, cy + 60);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  dome(cr);
  fillShaded(cr, rgb(0xc7603f), Shade::Dome);
  cairo_save(cr);
  // Holds the brick lines inside the dome. The clip uses the path still current after fillShaded
  // and then clears it, so the brick lines begin with an empty path. The save before it lets the
  // restore lift the clip again.
  cairo_clip(cr);
  setColor(cr, withAlpha(rgb(0x8a3b26), 0.6));
  cairo_set_line_width(cr, 2);
  // Six courses, 20 high, from the foot upward, with upright joints 30 apart. Odd courses shift by
  // 15, half a brick: course 0 has its first joint at cx - 90, course 1 at cx - 75.
  for (int r = 0; r < 6; ++r) {
    double y = cy + 60 - r * 20;
    cairo_move_to(cr, cx - 100, y);
    cairo_line_to(cr, cx + 100, y);
    for (int k = 0; k < 7; ++k) {
      double x = cx - 90 + k * 30 + (r % 2) * 15;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y - 20);
    }
  }
  // One stroke for the whole pattern: where lines cross, the half transparent colour is laid down
  // once and does not darken.
  cairo_stroke(cr);
  cairo_restore(cr);
  // The outline comes after the restore because the clip would cut away the outer half of its
  // width, and after the bricks so that they don't run over it.
  cairo_new_path(cr);
  dome(cr);
  strokeOutline(cr);
  // glowing mouth with flames
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 36, cy + 60);
  cairo_curve_to(cr, cx - 38, cy - 4, cx + 38, cy - 4, cx + 36, cy + 60);
  cairo_close_path(cr);
  setColor(cr, rgb(0x4a2318));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Painted in list order, so the shortest flame comes last and stands in front of the two taller
  // ones. The fields are the offset from the centre, the height and the colour.
  for (auto [x, h, c] : {std::tuple{-14.0, 42.0, rgb(0xff7a2a)}, std::tuple{10.0, 50.0, rgb(0xff9a2a)},
                         std::tuple{-2.0, 34.0, rgb(0xffd23a)}}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + x - 14, cy + 60);
    cairo_curve_to(cr, cx + x - 16, cy + 60 - h * 0.6, cx + x - 2, cy + 60 - h * 0.8, cx + x, cy + 60 - h);
    cairo_curve_to(cr, cx + x + 4, cy + 60 - h * 0.7, cx + x + 16, cy + 60 - h * 0.5, cx + x + 14, cy + 60);
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
  }
}

void decorating(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx - 20, cy + 62, 60, 10);
  const auto& prof = pots::shape(6);
  // The box runs from cx - 80 to cx + 40, so its middle is cx - 20, where the shadow is centred.
  // This leaves the right side free for the brush.
  auto f = pots::fitInBox(prof, cx - 80, cy - 70, 120, 136);
  auto look = pots::glazed(4);
  pots::draw(cr, prof, f, look);
  // brush and paint splodges
  cairo_save(cr);
  cairo_translate(cr, cx + 62, cy - 12);
  // Turning by 30 degrees swings the bristles down and to the left, toward the pot: their tip at
  // (0, 48) lands near cx + 38, cy + 30, just inside the right edge of the pot's box.
  cairo_rotate(cr, deg(30));
  tube(cr, [](cairo_t* c) { cairo_move_to(c, 0, -50); cairo_line_to(c, 0, 20); }, 8, pal::woodLight);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 20);
  cairo_line_to(cr, 6, 20);
  cairo_curve_to(cr, 8, 34, 2, 44, 0, 48);
  cairo_curve_to(cr, -2, 44, -8, 34, -6, 20);
  cairo_close_path(cr);
  setColor(cr, pal::coral);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  cairo_restore(cr);
  Color dabs[] = {pal::coral, pal::yellow, pal::blue, pal::grass};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + 40 + i * 16, cy + 56 - (i % 2) * 6, 8, 0, 2 * kPi);
    setColor(cr, dabs[i]);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
}

void packing(cairo_t* cr, double cx, double cy) {
  // a packed pot and the auction hammer
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 140, 150);
  // The boxed pot is rendered into its own 140 by 150 image and then pasted in. Unlike the shapes
  // around it, it is already pixels when strip enlarges the station.
  cairo_t* c = cairo_create(s);
  pots::renderBoxed(c, 4, 3, 140, 150);
  cairo_destroy(c);
  cairo_set_source_surface(cr, s, cx - 100, cy - 80);
  cairo_paint(cr);
  // The source set on cr holds its own reference to the surface; this drops the one made by the
  // create call, which would otherwise leak each time the station is drawn.
  cairo_surface_destroy(s);
  cairo_save(cr);
  cairo_translate(cr, cx + 62, cy + 10);
  cairo_rotate(cr, deg(-35));
  tube(cr, [](cairo_t* k) { cairo_move_to(k, 0, -10); cairo_line_to(k, 0, 60); }, 10, pal::woodLight);
  cairo_new_path(cr);
  roundedRect(cr, -30, -34, 60, 28, 8);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  cairo_restore(cr);
}

void shop(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 62, 100, 12);
  // counter
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 92, cy + 4, 184, 56);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  plank(cr, cx - 98, cy - 6, 196, 14, pal::woodLight);
  // posts and a striped awning
  for (double x : {cx - 86, cx + 80}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, cy - 86, 6, 82);
    fillShaded(cr, pal::woodLight, Shade::Cylinder);
    strokeOutline(cr, 2);
  }
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 104, cy - 66);
  cairo_line_to(cr, cx - 90, cy - 96);
  cairo_line_to(cr, cx + 90, cy - 96);
  cairo_line_to(cr, cx + 104, cy - 66);
  cairo_close_path(cr);
  // Cuts the stripes to the awning's slanted sides while keeping the path for the white fill that
  // follows.
  cairo_clip_preserve(cr);
  setColor(cr, pal::white);
  cairo_fill(cr);
  // Stepping by two paints stripes 0, 2, 4 and 6 and lets the white show between them. The last
  // runs from cx + 76 to cx + 106, which is 2 past the awning's corner, and the clip trims it.
  for (int i = 0; i < 7; i += 2) {
    cairo_rectangle(cr, cx - 104 + i * 30, cy - 100, 30, 40);
  }
  setColor(cr, pal::coral);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The fill used up the first path, so the same corners are given again, now without the clip so
  // that the line keeps its full width. Change both lists together.
  cairo_move_to(cr, cx - 104, cy - 66);
  cairo_line_to(cr, cx - 90, cy - 96);
  cairo_line_to(cr, cx + 90, cy - 96);
  cairo_line_to(cr, cx + 104, cy - 66);
  cairo_close_path(cr);
  strokeOutline(cr);
  for (int i = 0; i < 3; ++i) {
    const auto& prof = pots::shape(i == 0 ? 7 : i == 1 ? 2 : 9);
    // Three slots 58 apart for boxes 52 wide, which leaves gaps of 6. The boxes end at cy - 4,
    // just inside the counter's board that starts at cy - 6.
    auto f = pots::fitInBox(prof, cx - 86 + i * 58, cy - 60, 52, 56);
    pots::draw(cr, prof, f, pots::glazed(i + 1));
  }
}

void house(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 62, 96, 12);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 76, cy - 20, 152, 80);
  fillShaded(cr, rgb(0xf6e7c8), Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  // The eaves reach 4 below the top of the wall and 20 past either side, so the roof has to be
  // painted after the wall to cover its upper edge.
  cairo_move_to(cr, cx - 96, cy - 16);
  cairo_line_to(cr, cx, cy - 92);
  cairo_line_to(cr, cx + 96, cy - 16);
  cairo_close_path(cr);
  fillShaded(cr, pal::coral, Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, cx - 58, cy + 6, 34, 54, 6);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  // a window with the sold pot on its sill
  cairo_new_path(cr);
  cairo_rectangle(cr, cx + 2, cy - 6, 58, 46);
  setColor(cr, rgb(0xcfeefc));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  const auto& prof = pots::shape(2);
  // The pot's box ends at cy + 40, the lower edge of the window, where the sill begins. The sill
  // is painted last and closes that joint.
  auto f = pots::fitInBox(prof, cx + 12, cy - 6, 38, 46);
  pots::draw(cr, prof, f, pots::glazed(0));
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 2, cy + 40, 66, 7);
  fillShaded(cr, pal::woodLight, Shade::Flat);
  strokeOutline(cr, 2);
}

void statue(cairo_t* cr, double cx, double cy) {
  softShadow(cr, cx, cy + 62, 70, 12);
  // plinth
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 52, cy + 24, 104, 38);
  fillShaded(cr, rgb(0xd8d0c4), Shade::Vertical);
  strokeOutline(cr);
  // a chubby clay figure waving
  Color c = pal::clayLight;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 34, cy + 24);
  cairo_curve_to(cr, cx - 40, cy - 20, cx + 40, cy - 20, cx + 34, cy + 24);
  cairo_close_path(cr);
  fillShaded(cr, c, Shade::Dome);
  strokeOutline(cr);
  tube(cr, [&](cairo_t* k) { cairo_move_to(k, cx + 26, cy - 4); cairo_line_to(k, cx + 46, cy - 36); }, 12, c);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - 38, 26, 0, 2 * kPi);
  fillShaded(cr, c, Shade::Dome);
  strokeOutline(cr);
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    cairo_arc(cr, cx + s * 9, cy - 42, 3.5, 0, 2 * kPi);
    setColor(cr, pal::outline);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 9, cy - 30);
  cairo_curve_to(cr, cx - 4, cy - 24, cx + 4, cy - 24, cx + 9, cy - 30);
  strokeOutline(cr, 2.5);
  drawIcon(cr, Icon::Star, cx + 58, cy - 64, 34);
}

using StationFn = void (*)(cairo_t*, double, double);
// Play order. Index i ties a picture to L::spots[i] and L::badges[i], and its sign shows i + 1, so
// moving an entry changes which station gets the picture but not the place or the number.
constexpr StationFn kStations[9] = {digging, preparing, wheel, kiln, decorating, packing, shop, house, statue};

void sign(cairo_t* cr, double cx, double cy, int n) {
  // wooden post with a round plate and the number
  cairo_new_path(cr);
  // The post is painted first and reaches cy + 34; the plate covers it down to cy + 24, so 10
  // units stay in sight.
  cairo_rectangle(cr, cx - 5, cy, 10, 34);
  fillShaded(cr, pal::wood, Shade::Cylinder);
  strokeOutline(cr, 2);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - 4, 28, 0, 2 * kPi);
  fillShaded(cr, pal::yellow, Shade::Dome);
  strokeOutline(cr);
  TextStyle t;
  t.size = 34;
  t.outlineWidth = 3.5;
  t.shadow = false;
  drawText(cr, std::to_string(n), cx, cy - 4, t);
}

// Draws the entire meadow in its own coordinates and lets offset slide the wanted half into the
// image. Both backgrounds run the same code with the same seeds, so hills, path and flowers meet
// at the seam. Nothing here may depend on offset apart from the shift itself, or the halves would
// no longer match.
void strip(cairo_t* cr, double offset) {
  cairo_save(cr);
  cairo_translate(cr, -offset, L::bgBleed);
  const double W = 2 * L::bgSize.w;
  // The shift above puts y = 0 below the top bleed, so the bleed lies at negative y and gets a
  // plain band of sky colour.
  cairo_rectangle(cr, 0, -L::bgBleed, W, L::bgBleed);
  setColor(cr, pal::skyTop);
  cairo_fill(cr);
  sky(cr, W, kH, 180);
  for (int i = 0; i < 12; ++i) cloud(cr, 150 + i * 340 + (i % 3) * 40, 50 + (i % 2) * 50, 0.7 + 0.2 * (i % 3), 0.9);
  hills(cr, 0, W, 150, 26, 820, 0.3, kH, rgb(0xb3dd95), rgb(0x9ad07a));
  for (int i = 0; i < 14; ++i) tree(cr, 90 + i * 300 + (i % 2) * 70, 175 + (i % 3) * 8, 110 + (i % 3) * 20, rgb(0x6fb545));
  // The near meadow goes down to kH + bgBleed to cover the lower bleed as well; the hills behind
  // it can stop at kH.
  hills(cr, 0, W, 214, 14, 1300, 1.7, kH + L::bgBleed, rgb(0xa8da84), rgb(0x8fcb67));
  grassTufts(cr, 0, W, 230, 760, 260, 21, rgb(0x74b446));
  // the path: through each station and its sign, in play order
  std::vector<Pt> path{{-60, Y(300)}};
  for (int i = 0; i < 9; ++i) {
    path.push_back({L::badges[i].x, Y(L::badges[i].y) + 40});
    // The path passes below the sign first, then 70 below the station's centre. The side shift
    // alternates, 40 left for i = 0 and 40 right for i = 1, which adds to the winding.
    path.push_back({L::spots[i].x + (i % 2 ? 40 : -40), Y(L::spots[i].y) + 70});
  }
  path.push_back({2300, Y(260)});
  path.push_back({2700, Y(300)});
  path.push_back({W + 60, Y(300)});
  cairo_new_path(cr);
  smoothPath(cr, path, false);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, withAlpha(pal::outline, 0.35));
  cairo_set_line_width(cr, 50);
  // The path is kept for two more strokes. The road laid on top is 44 wide against 50 here, so 3
  // units of the darker edge remain on either side.
  cairo_stroke_preserve(cr);
  setColor(cr, rgb(0xf0dcb4));
  cairo_set_line_width(cr, 44);
  cairo_stroke_preserve(cr);
  setColor(cr, withAlpha(rgb(0xe2c795), 0.8));
  const double dash[] = {6, 34};
  // The round cap set above adds 4 to both ends of a dash at width 8, so the marks come out 14
  // long with gaps of 26.
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // The dash pattern is part of the drawing state and would carry over to later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
  // flowers along the way, away from the stations
  Rng rng(9);
  const Color petals[] = {pal::coral, pal::yellow, pal::white, rgb(0xc99be8)};
  for (int i = 0; i < 70; ++i) {
    // A spot near a station is skipped before a size is drawn from rng, so moving a station also
    // changes the flowers that come after it. The loop count is thus the number of tries, not of
    // flowers.
    double x = rng.range(0, W), y = rng.range(250, 750);
    bool nearStation = false;
    for (int k = 0; k < 9; ++k)
      if (std::abs(x - L::spots[k].x) < 140 && std::abs(y - Y(L::spots[k].y)) < 130) nearStation = true;
    if (!nearStation) flower(cr, x, y, rng.range(5, 8), petals[i % 4]);
  }
  for (int i = 0; i < 9; ++i) {
    // pictures drawn about 200 wide, shown a little larger to fill their spot
    cairo_save(cr);
    // Moving first and drawing at (0, 0) makes the scale work around the station's centre.
    // Enlarged, a picture is about 224 by 168, which stays inside the box of 280 by 260 kept free
    // of flowers. The sign comes after the restore and keeps its size.
    cairo_translate(cr, L::spots[i].x, Y(L::spots[i].y));
    cairo_scale(cr, 1.12, 1.12);
    kStations[i](cr, 0, 0);
    cairo_restore(cr);
    sign(cr, L::badges[i].x, Y(L::badges[i].y), i + 1);
  }
  // past the last station: a finish flag
  double fx = 2200, fy = Y(300);
  tube(cr, [&](cairo_t* c) { cairo_move_to(c, fx, fy); cairo_line_to(c, fx, fy - 130); }, 7, pal::woodLight);
  cairo_new_path(cr);
  cairo_move_to(cr, fx + 3, fy - 128);
  cairo_curve_to(cr, fx + 40, fy - 140, fx + 60, fy - 110, fx + 90, fy - 118);
  cairo_line_to(cr, fx + 90, fy - 76);
  cairo_curve_to(cr, fx + 60, fy - 68, fx + 40, fy - 98, fx + 3, fy - 86);
  cairo_close_path(cr);
  fillShaded(cr, pal::coral, Shade::Vertical);
  strokeOutline(cr);
  drawIcon(cr, Icon::Star, fx + 46, fy - 104, 30, pal::white);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(LevelScreen) {
  // Adds the bleed above and below; strip relies on the same amount when it shifts the scene down.
  const int h = L::bgSize.h + 2 * L::bgBleed;
  set.add("LevelScreen_Bg1.png", L::bgSize.w, h, [](cairo_t* cr) { strip(cr, 0); });
  set.add("LevelScreen_Bg2.png", L::bgSize.w, h, [](cairo_t* cr) { strip(cr, L::bgSize.w); });
  // invisible hit areas: only their size matters
  set.add("LS_Click.png", L::spotSize.w, L::spotSize.h, [](cairo_t*) {});
  // Empty as well, since sign has already painted the numbers into the background.
  set.add("LevelScreen_Number.png", L::badgeSize.w, L::badgeSize.h, [](cairo_t*) {});
  set.add("Setting_2.png", L::buttonSize.w, L::buttonSize.h, [](cairo_t* cr) {
    auto s = L::buttonSize;
    // With a square size the circle leaves 6 free at the sides, 2 above and 10 below.
    roundButton(cr, s.w / 2.0, s.h / 2.0 - 4, s.w / 2.0 - 6, pal::yellow, Icon::Home, 0.9);
  });
}
