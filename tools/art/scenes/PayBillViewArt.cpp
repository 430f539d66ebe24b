// The cash payment, seen from the shopkeeper's side: the counter top with a
// green mat where the money lies, the cash drawer that slides out under it
// with three round coin wells and three tall note wells, the slate that shows
// what is still to pay, and the six kinds of money, each showing its value
// in big figures.
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level9Layout.h"

using namespace art;
namespace L = layout::paybill;

namespace {

const Flip kScreen{0, 768};
const Color kDrawerWood = rgb(0xb8774a);

// Cash board picture: the back wall above, the cupboard under the counter.
void cashBoard(cairo_t* cr) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 768);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.87, 0.75);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.92, 0.79, 0.64);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
  // the cupboard front the drawer comes out of
  const double top = kScreen.y(L::table.y - L::tableSize.h / 2.0) - 10;
  cairo_new_path(cr);
  cairo_rectangle(cr, 60, top, 904, 768 - top + 10);
  fillShaded(cr, darker(pal::wood, 0.1), Shade::Vertical, 0.8);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, 120, top, 784, 60);
  setColor(cr, withAlpha(rgb(0x2a1a10), 0.7));
  cairo_fill(cr);
  // wood panels either side of the drawer's way
  for (double x : {76.0, 878.0}) {
    cairo_new_path(cr);
    roundedRect(cr, x, top + 80, 70, 768 - top - 100, 8);
    setColor(cr, withAlpha(darker(pal::wood, 0.3), 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // the slate that shows the amount still to pay, with a coin beside it
  const Pt slate{L::amountLabel.x - 32, kScreen.y(L::amountLabel.y)};
  cairo_new_path(cr);
  roundedRect(cr, slate.x - 80, slate.y - 32, 170, 64, 12);
  fillShaded(cr, pal::woodLight, Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, slate.x - 72, slate.y - 25, 154, 50, 8);
  setColor(cr, rgb(0x2f4a3a));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, slate.x - 48, slate.y, 15, 0, 2 * kPi);
  fillShaded(cr, pal::yellow, Shade::Dome);
  strokeOutline(cr, 2);
}

void table(cairo_t* cr) {
  const double w = L::tableSize.w, h = L::tableSize.h;
  const Flip f = Flip::centred(L::table.x, L::table.y, w, h);
  // the counter top, its front edge toward the shopkeeper
  cairo_new_path(cr);
  roundedRect(cr, 6, 6, w - 12, h - 30, 14);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 0.9);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setColor(cr, withAlpha(darker(pal::woodLight, 0.3), 0.35));
  cairo_set_line_width(cr, 1.5);
  for (double y = 40; y < h - 30; y += 44) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, 6, h - 40, w - 12, 30, 10);
  fillShaded(cr, pal::wood, Shade::Vertical, 1.2);
  strokeOutline(cr);
  // a green mat under the money: this is where the money is
  const double x0 = f.x(L::money[0].x - 62), x1 = f.x(L::money[5].x + 62);
  const double y0 = f.y(L::money[0].y + 84), y1 = h - 44;
  cairo_new_path(cr);
  roundedRect(cr, x0, y0, x1 - x0, y1 - y0, 16);
  fillShaded(cr, rgb(0x5aa06a), Shade::Vertical, 0.6);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  roundedRect(cr, x0 + 8, y0 + 8, x1 - x0 - 16, y1 - y0 - 16, 10);
  const double dash[] = {10, 8};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, withAlpha(pal::white, 0.5));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

// Drawer picture coordinates (y down) of a point of the cash board, with the
// drawer at its open place.
Flip drawerFlip() { return Flip::centred(L::drawer.x, L::drawer.y, L::drawerSize.w, L::drawerSize.h); }

void drawer(cairo_t* cr) {
  const double w = L::drawerSize.w, h = L::drawerSize.h;
  const Flip f = drawerFlip();
  softShadow(cr, w / 2, h - 10, w * 0.46, 6, 0.3);
  // the tray
  cairo_new_path(cr);
  roundedRect(cr, 6, 6, w - 12, h - 60, 16);
  fillShaded(cr, kDrawerWood, Shade::Vertical, 0.8);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, 20, 18, w - 40, h - 84, 10);
  setColor(cr, darker(kDrawerWood, 0.25));
  cairo_fill(cr);
  // one well per kind, round-cornered, around the place its piece goes
  for (int k = 0; k < 6; ++k) {
    const auto& d = L::drop[k];
    const double sx = L::slots[k].x, areaX = f.x(d.x + d.w / 2);
    const double cx = (sx + areaX) / 2, half = k < 3 ? 44 : 54;
    // note wells stop short of the top, so the faint note sits near their middle
    const double top = k < 3 ? f.y(d.y + d.h) - 2 : f.y(d.y + d.h - 50), bottom = std::min(h - 74, f.y(d.y) + 2);
    cairo_new_path(cr);
    roundedRect(cr, cx - half, top, 2 * half, bottom - top, k < 3 ? 30 : 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    Color in = rgb(0x6e3f22);
    cairo_pattern_add_color_stop_rgb(g, 0, in.r * 0.7, in.g * 0.7, in.b * 0.7);
    cairo_pattern_add_color_stop_rgb(g, 1, in.r, in.g, in.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    strokeOutline(cr, 2.5);
  }
  // the front, with its handle
  cairo_new_path(cr);
  roundedRect(cr, 6, h - 74, w - 12, 60, 12);
  fillShaded(cr, lighter(kDrawerWood, 0.05), Shade::Vertical, 1.2);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, w / 2 - 60, h - 56, 120, 22, 11);
  fillShaded(cr, pal::metal, Shade::Cylinder, 1.3);
  strokeOutline(cr, 2.5);
}

// --- money -------------------------------------------------------------------

void coin(cairo_t* cr, int kind) {
  const double w = L::coinSize.w, h = L::coinSize.h, cx = w / 2, cy = h / 2 - 2, r = w / 2 - 7;
  const Color face[] = {rgb(0xd98a4e), rgb(0xcfd8dc), rgb(0xf5c542)};
  const Color c = face[kind - 1];
  softShadow(cr, cx, cy + r * 0.9, r * 0.8, 4, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  setColor(cr, darker(c, 0.25));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - 1, r * 0.84, 0, 2 * kPi);
  fillShaded(cr, c, Shade::Dome, 1.2);
  setColor(cr, withAlpha(darker(c, 0.3), 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // a ring of little dots near the rim
  for (int i = 0; i < 16; ++i) {
    const double a = 2 * kPi * i / 16;
    cairo_new_path(cr);
    cairo_arc(cr, cx + std::cos(a) * r * 0.72, cy - 1 + std::sin(a) * r * 0.72, 1.6, 0, 2 * kPi);
    setColor(cr, withAlpha(darker(c, 0.35), 0.6));
    cairo_fill(cr);
  }
  gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.13, 0.5, -25);
  TextStyle t;
  const int value = L::values[kind - 1];
  t.size = value >= 10 ? 40 : 48;
  t.fill = pal::white;
  drawText(cr, std::to_string(value), cx, cy, t);
}

void note(cairo_t* cr, int kind) {
  const double w = L::noteSize.w, h = L::noteSize.h;
  const Color paper[] = {rgb(0x8bcf7a), rgb(0x7cc3ee), rgb(0xc5a3e8)};
  const Color c = paper[kind - 4];
  softShadow(cr, w / 2, h - 8, w * 0.42, 4, 0.3);
  cairo_new_path(cr);
  roundedRect(cr, 5, 4, w - 10, h - 14, 8);
  fillShaded(cr, c, Shade::Vertical, 0.8);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, 12, 11, w - 24, h - 28, 5);
  setColor(cr, withAlpha(darker(c, 0.35), 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // a round window with a pot in the middle, the value above and below it
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h / 2 - 5, 24, 0, 2 * kPi);
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, w / 2 - 18, h / 2 - 27);
  cairo_push_group(cr);
  pots::silhouette(cr, pots::shape(6), pots::fitInBox(pots::shape(6), 0, 0, 36, 42), 0);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.45);
  cairo_restore(cr);
  TextStyle t;
  const int value = L::values[kind - 1];
  t.size = 30;
  t.fill = pal::white;
  drawText(cr, std::to_string(value), w / 2, 30, t);
  t.size = 22;
  drawText(cr, std::to_string(value), w / 2, h - 36, t);
}

}  // namespace

SCENE_ART(PayBillView) {
  set.add("Cash_Bg.png", layout::kScreen.w, layout::kScreen.h, cashBoard);
  set.add("CashTable.png", L::tableSize.w, L::tableSize.h, table);
  set.add("CashDrawer.png", L::drawerSize.w, L::drawerSize.h, drawer);
  for (int k = 1; k <= 3; ++k)
    set.add(formatName("paycash_money_%d.png", k), L::coinSize.w, L::coinSize.h, [k](cairo_t* cr) { coin(cr, k); });
  for (int k = 4; k <= 6; ++k)
    set.add(formatName("paycash_money_%d.png", k), L::noteSize.w, L::noteSize.h, [k](cairo_t* cr) { note(cr, k); });
}
