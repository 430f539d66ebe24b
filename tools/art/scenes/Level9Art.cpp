// The pot shop: a warm shop wall with two long shelves, twelve glazed pots
// standing on them (the pot kit's shapes), the price tag they share with
// the billing counter, the popup board with its arrow from the pot to the
// box, and the box whose back closes over the pot (frames 1-4) while its
// front (frame 5) hides the pot inside.
#include <cmath>
#include <vector>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level9Layout.h"

using namespace art;
namespace L = layout::level9;

namespace {

const Flip kScreen{0, 768};
const Color kCard = rgb(0xd2a36c);  // the boxes' cardboard, as the pot kit's boxed pots

// A long shelf: its top face (where the pots stand), its front edge and two
// brackets under it. `surface` is the game y of the shelf line.
void shelf(cairo_t* cr, double surface, bool brackets) {
  const double top = kScreen.y(surface + 20), front = kScreen.y(surface), edge = 24;
  for (double bx : {70.0, 512.0, 954.0}) {
    if (!brackets) break;
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 14, front + edge);
    cairo_line_to(cr, bx + 14, front + edge);
    cairo_line_to(cr, bx + 14, front + edge + 46);
    cairo_curve_to(cr, bx + 4, front + edge + 46, bx - 14, front + edge + 30, bx - 14, front + edge + 10);
    cairo_close_path(cr);
    fillShaded(cr, darker(pal::wood, 0.1), Shade::Cylinder);
    strokeOutline(cr, 2.5);
  }
  // a soft shadow the shelf throws on the wall
  cairo_new_path(cr);
  cairo_rectangle(cr, 10, front + edge, 1004, 18);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, front + edge, 0, front + edge + 18);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.35, 0.22, 0.12, 0.25);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.35, 0.22, 0.12, 0);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_new_path(cr);
  cairo_move_to(cr, 4, front);
  cairo_line_to(cr, 22, top);
  cairo_line_to(cr, 1002, top);
  cairo_line_to(cr, 1020, front);
  cairo_close_path(cr);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 0.8);
  strokeOutline(cr, 2.5);
  plank(cr, 4, front, 1016, edge, pal::wood);
}

void background(cairo_t* cr) {
  shopWall(cr, 1024, 768);
  // the wooden frame of the shelves: two posts and a top board
  for (double x : {4.0, 996.0}) {
    cairo_new_path(cr);
    roundedRect(cr, x, 60, 24, 708, 4);
    fillShaded(cr, pal::wood, Shade::Cylinder, 1.1);
    strokeOutline(cr, 2.5);
  }
  shelf(cr, L::topShelf, true);
  shelf(cr, L::bottomShelf, false);
  // the cupboard under the bottom shelf
  const double under = kScreen.y(L::bottomShelf) + 24;
  cairo_new_path(cr);
  cairo_rectangle(cr, 4, under, 1016, 768 - under);
  fillShaded(cr, darker(pal::wood, 0.15), Shade::Vertical);
  cairo_new_path(cr);
  for (double x = 4; x < 1020; x += 254) {
    cairo_move_to(cr, x, under);
    cairo_line_to(cr, x, 768);
  }
  setColor(cr, withAlpha(pal::outline, 0.6));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void title(cairo_t* cr) {
  const double w = L::titleSize.w, h = L::titleSize.h;
  ribbon(cr, w / 2, h / 2 - 2, w - 120, h - 40, pal::coral);
  TextStyle t;
  t.size = 52;
  drawText(cr, "Pot Shop", w / 2, h / 2 - 6, t);
}

void pot(cairo_t* cr, int i) {
  pots::renderShop(cr, L::potShape[i - 1], L::potVariant[i - 1], L::potSize[i - 1].w, L::potSize[i - 1].h);
}

// A luggage tag tied on with a red string, turned like the price on it.
void tag(cairo_t* cr) {
  const double w = L::tagSize.w, h = L::tagSize.h;
  cairo_save(cr);
  cairo_translate(cr, w / 2 + 2, h / 2 + 1);
  cairo_rotate(cr, deg(L::tagTextTurn));
  const double cw = 70, ch = 36, x0 = -cw / 2, y0 = -ch / 2, cut = 12;
  // the string: from the hole up and off to the left, as if tied round the pot
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, x0 + 9, 0);
    cairo_curve_to(c, x0 - 2, -4, x0 - 6, -10, x0 - 4, -18);
  }, 3, pal::coral, 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + cut, y0);
  cairo_line_to(cr, x0 + cw, y0);
  cairo_line_to(cr, x0 + cw, y0 + ch);
  cairo_line_to(cr, x0 + cut, y0 + ch);
  cairo_line_to(cr, x0, y0 + ch / 2 + 6);
  cairo_line_to(cr, x0, y0 + ch / 2 - 6);
  cairo_close_path(cr);
  fillShaded(cr, rgb(0xfffbe8), Shade::Vertical, 0.6);
  strokeOutline(cr, 2.5);
  // a yellow band where the price goes
  cairo_new_path(cr);
  roundedRect(cr, x0 + 20, y0 + 5, cw - 25, ch - 10, 5);
  setColor(cr, withAlpha(pal::yellow, 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x0 + 9, 0, 3.5, 0, 2 * kPi);
  setColor(cr, withAlpha(pal::outline, 0.8));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Game point of the popup, in the popup picture (shown at 1.2 round the centre).
Pt inPopBg(double gx, double gy) {
  return {512 + (gx - 512) / L::popBgScale, 384 - (gy - 384) / L::popBgScale};
}

void popBg(cairo_t* cr) {
  veil(cr, L::popBgSize.w, L::popBgSize.h, 0.5);
  const double bw = L::popBoardSize.w, bh = L::popBoardSize.h;
  board(cr, 512 - bw / 2, 384 - bh / 2, bw, bh, pal::cream, pal::woodLight);
  // a dashed arrow from the pot to the box
  Pt a = inPopBg(L::sellPot.x + 120, L::sellPot.y + 70), b = inPopBg(L::box.x - 150, L::sellPot.y + 70);
  const double dash[] = {18, 14};
  cairo_new_path(cr);
  cairo_move_to(cr, a.x, a.y);
  cairo_curve_to(cr, a.x + 40, a.y - 50, b.x - 60, b.y - 50, b.x - 18, b.y - 6);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 10);
  setColor(cr, withAlpha(pal::clayLight, 0.75));
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
  cairo_move_to(cr, b.x + 6, b.y + 8);
  cairo_line_to(cr, b.x - 30, b.y + 4);
  cairo_line_to(cr, b.x - 8, b.y - 28);
  cairo_close_path(cr);
  setColor(cr, withAlpha(pal::clayLight, 0.85));
  cairo_fill(cr);
}

// --- the box -----------------------------------------------------------------
// Seen a little from above: the front panel, the opening behind its top edge,
// a lid hinged at the back and a flap at each side.
constexpr double kFL = L::boxFrontLeft, kFR = L::boxFrontRight, kFT = L::boxFrontTop, kFB = L::boxFrontBottom;
constexpr double kBackY = kFT - 44, kInset = 22;  // the opening's back edge

void cardShape(cairo_t* cr, const std::vector<Pt>& pts, Color c, double shade = 1.0) {
  cairo_new_path(cr);
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (size_t k = 1; k < pts.size(); ++k) cairo_line_to(cr, pts[k].x, pts[k].y);
  cairo_close_path(cr);
  fillShaded(cr, c, Shade::Vertical, shade);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, 2.5);
}

// Frame 1 open, 2 side flaps rising, 3 side flaps in and the lid coming down,
// 4 closed and taped.
void boxBack(cairo_t* cr, int frame) {
  softShadow(cr, (kFL + kFR) / 2, kFB - 3, (kFR - kFL) * 0.56, 5, 0.3);
  const Pt bl{kFL + kInset, kBackY}, br{kFR - kInset, kBackY}, fl{kFL, kFT}, fr{kFR, kFT};
  // the box's body behind the front panel, and its dark inside
  cardShape(cr, {{kFL, kFT}, {bl.x, bl.y}, {br.x, br.y}, {kFR, kFT}, {kFR, kFB - 20}, {kFL, kFB - 20}},
            darker(kCard, 0.1));
  cardShape(cr, {fl, bl, br, fr}, darker(kCard, 0.55), 0.4);
  const Color flap = lighter(kCard, 0.08);
  if (frame == 1) {
    // lid standing up at the back, side flaps folded out
    cardShape(cr, {bl, br, {br.x + 14, 14}, {bl.x - 14, 14}}, flap);
    cardShape(cr, {fl, bl, {bl.x - 56, bl.y - 30}, {fl.x - 44, fl.y - 16}}, flap);
    cardShape(cr, {fr, br, {br.x + 56, br.y - 30}, {fr.x + 44, fr.y - 16}}, flap);
  } else if (frame == 2) {
    cardShape(cr, {bl, br, {br.x + 10, 18}, {bl.x - 10, 18}}, flap);
    cardShape(cr, {fl, bl, {bl.x + 4, bl.y - 50}, {fl.x + 10, fl.y - 52}}, darker(flap, 0.05));
    cardShape(cr, {fr, br, {br.x - 4, br.y - 50}, {fr.x - 10, fr.y - 52}}, darker(flap, 0.05));
  } else {
    // side flaps lying in over the opening
    const double mx = (kFL + kFR) / 2;
    cardShape(cr, {fl, bl, {mx - 6, bl.y + 4}, {mx - 6, fl.y - 4}}, darker(flap, 0.08));
    cardShape(cr, {fr, br, {mx + 6, br.y + 4}, {mx + 6, fr.y - 4}}, darker(flap, 0.08));
    if (frame == 3) {
      // the lid half-way down, seen edge-on
      cardShape(cr, {bl, br, {br.x + 4, bl.y - 34}, {bl.x - 4, bl.y - 34}}, flap);
    } else {
      cardShape(cr, {fl, bl, br, fr}, flap);
      // tape across the lid and a heart on it: sold and packed
      cairo_new_path(cr);
      cairo_move_to(cr, mx - 16, bl.y);
      cairo_line_to(cr, mx + 16, bl.y);
      cairo_line_to(cr, mx + 20, fl.y);
      cairo_line_to(cr, mx - 20, fl.y);
      cairo_close_path(cr);
      setColor(cr, withAlpha(rgb(0xf3e0b8), 0.9));
      cairo_fill_preserve(cr);
      strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.5));
    }
  }
}

void boxFront(cairo_t* cr) {
  cardShape(cr, {{kFL, kFT}, {kFR, kFT}, {kFR, kFB}, {kFL, kFB}}, kCard, 1.2);
  const double mx = (kFL + kFR) / 2;
  // tape down the middle
  cairo_new_path(cr);
  cairo_rectangle(cr, mx - 20, kFT, 40, 70);
  setColor(cr, withAlpha(rgb(0xf3e0b8), 0.85));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.5));
  // a printed pot on the front says what is inside
  cairo_save(cr);
  cairo_translate(cr, mx - 45, kFT + 95);
  cairo_push_group(cr);
  pots::silhouette(cr, pots::shape(2), pots::fitInBox(pots::shape(2), 0, 0, 90, 110), 0);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.3);
  cairo_restore(cr);
  // "this way up" arrows at the top corners
  for (double x : {kFL + 30, kFR - 30}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, kFT + 20);
    cairo_line_to(cr, x + 10, kFT + 34);
    cairo_line_to(cr, x + 4, kFT + 34);
    cairo_line_to(cr, x + 4, kFT + 50);
    cairo_line_to(cr, x - 4, kFT + 50);
    cairo_line_to(cr, x - 4, kFT + 34);
    cairo_line_to(cr, x - 10, kFT + 34);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::outline, 0.35));
    cairo_fill(cr);
  }
  gloss(cr, kFL + 60, kFT + 22, 36, 6, 0.25);
}

}  // namespace

SCENE_ART(Level9) {
  set.add("PotterySelling_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  set.add("PotterySelling_Title.png", L::titleSize.w, L::titleSize.h, title);
  for (int i = 1; i <= L::kPots; ++i)
    set.add(formatName("PotterySelling_Pot_%d.png", i), L::potSize[i - 1].w, L::potSize[i - 1].h,
            [i](cairo_t* cr) { pot(cr, i); });
  set.add("PotterySelling_Tag.png", L::tagSize.w, L::tagSize.h, tag);
  set.add("PotterySelling_PopBg.png", L::popBgSize.w, L::popBgSize.h, popBg);
  // one animation on the box's back; the front shares its size and place
  set.frames("SellingPot_box_%d.png", 1, 4, L::boxSize.w, L::boxSize.h, boxBack);
  set.add("SellingPot_box_5.png", L::boxSize.w, L::boxSize.h, boxFront, "SellingPot_box_%d.png");
}
