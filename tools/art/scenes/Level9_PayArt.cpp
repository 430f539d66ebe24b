// The billing counter: the shop's wall behind a long wooden counter, the
// twelve pots packed in their boxes, the billing machine with a pale green
// display that the 7-segment digits sit in, the keypad whose thirteen keys
// stand on the game's key places, and the glow that flashes on a pressed key.
#include <cmath>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level9Layout.h"

using namespace art;
namespace L = layout::level9pay;
namespace Shop = layout::level9;

namespace {

const Flip kScreen{0, 768};
const Color kMachine = rgb(0x4fa8d8), kDisplay = rgb(0xcfe8b0);
// Top and front of the counter (game y).
constexpr double kCounterBack = 215, kCounterFront = 42;

void background(cairo_t* cr) {
  shopWall(cr, 1024, 768);
  // a shelf of pots on the wall behind, quiet so the counter leads
  const double shelfY = kScreen.y(560);
  cairo_push_group(cr);
  plank(cr, 150, shelfY, 724, 20, pal::wood);
  const int shapes[] = {2, 6, 9, 4, 1, 11, 5};
  for (int k = 0; k < 7; ++k) {
    const double x = 190 + k * 100;
    cairo_save(cr);
    cairo_translate(cr, x - 40, shelfY - 96);
    pots::renderShop(cr, shapes[k], k + 2, 80, 100);
    cairo_restore(cr);
  }
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.55);
  // the counter: a deep wooden top, then its front
  const double back = kScreen.y(kCounterBack), front = kScreen.y(kCounterFront);
  cairo_new_path(cr);
  cairo_move_to(cr, -10, front);
  cairo_line_to(cr, 30, back);
  cairo_line_to(cr, 994, back);
  cairo_line_to(cr, 1034, front);
  cairo_close_path(cr);
  fillShaded(cr, pal::woodLight, Shade::Vertical, 0.9);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setColor(cr, withAlpha(darker(pal::woodLight, 0.3), 0.35));
  cairo_set_line_width(cr, 1.5);
  for (double y = back + 28; y < front; y += 34) {
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, -10, front, 1044, 768 - front + 10);
  fillShaded(cr, pal::wood, Shade::Vertical, 1.1);
  strokeOutline(cr, 2.5);
}

void boxed(cairo_t* cr, int i) {
  pots::renderBoxed(cr, Shop::potShape[i - 1], Shop::potVariant[i - 1], L::boxedSize.w, L::boxedSize.h);
}

// Machine picture coordinates (y down) of a point of the machine's space (y up).
Pt inMachine(double x, double y) { return {x, L::machineSize.h - y}; }

void machine(cairo_t* cr) {
  const double w = L::machineSize.w, h = L::machineSize.h;
  // the base's sides: narrower than the keypad, which hides the base once docked
  const double bl = 40, br = w - 36;
  softShadow(cr, (bl + br) / 2, h - 10, (br - bl) * 0.56, 7, 0.3);
  // receipt paper coming out of the top
  cairo_new_path(cr);
  cairo_move_to(cr, w - 110, 46);
  cairo_line_to(cr, w - 108, 10);
  cairo_line_to(cr, w - 58, 12);
  cairo_line_to(cr, w - 60, 46);
  cairo_close_path(cr);
  fillShaded(cr, pal::white, Shade::Vertical, 0.5);
  strokeOutline(cr, 2);
  setColor(cr, withAlpha(pal::outline, 0.35));
  cairo_set_line_width(cr, 2);
  for (double y : {20.0, 28.0, 36.0}) {
    cairo_move_to(cr, w - 100, y);
    cairo_line_to(cr, w - 70, y);
  }
  cairo_stroke(cr);
  // the head that holds the display
  cairo_new_path(cr);
  roundedRect(cr, 6, 40, w - 12, 150, 22);
  fillShaded(cr, kMachine, Shade::Vertical, 1.2);
  strokeOutline(cr);
  gloss(cr, 70, 56, 50, 8, 0.4);
  // the display: right edge a little past the digits' anchor
  const Pt anchor = inMachine(L::displayAnchor.x, L::displayAnchor.y);
  const double dx0 = 16, dx1 = anchor.x + 16, dy0 = anchor.y - 30, dy1 = anchor.y + 30;
  cairo_new_path(cr);
  roundedRect(cr, dx0 - 6, dy0 - 6, dx1 - dx0 + 12, dy1 - dy0 + 12, 12);
  setColor(cr, darker(kMachine, 0.45));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  roundedRect(cr, dx0, dy0, dx1 - dx0, dy1 - dy0, 8);
  fillShaded(cr, kDisplay, Shade::Vertical, 0.5);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.7));
  // the base under the head, with a slot where the keypad docks and a cash drawer below
  cairo_new_path(cr);
  cairo_move_to(cr, bl, 180);
  cairo_line_to(cr, br, 180);
  cairo_line_to(cr, br, h - 16);
  cairo_line_to(cr, bl, h - 16);
  cairo_close_path(cr);
  fillShaded(cr, darker(kMachine, 0.12), Shade::Vertical, 1.0);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, bl + 14, 200, br - bl - 28, 100, 12);
  setColor(cr, darker(kMachine, 0.4));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  // the dock's little rows of dots: keys will come here
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      cairo_new_path(cr);
      cairo_arc(cr, (bl + br) / 2 + (c - 1.5) * 44, 226 + r * 26, 5, 0, 2 * kPi);
      setColor(cr, withAlpha(lighter(kMachine, 0.3), 0.6));
      cairo_fill(cr);
    }
  cairo_new_path(cr);
  roundedRect(cr, bl + 8, 316, br - bl - 16, 42, 8);
  fillShaded(cr, lighter(kMachine, 0.1), Shade::Vertical);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  roundedRect(cr, (bl + br) / 2 - 30, 330, 60, 12, 6);
  setColor(cr, darker(kMachine, 0.5));
  cairo_fill(cr);
}

// Keypad picture coordinates (y down) of a key's game place.
Pt keyInPad(int key) {
  const auto& k = L::keys[key - 1];
  return {k.x - (L::keypad.x - L::keypadSize.w / 2.0), (L::keypad.y + L::keypadSize.h / 2.0) - k.y};
}

void key(cairo_t* cr, Pt c, Color base, const std::string& text, double textSize, Color ink) {
  const double w = L::keySize.w, h = L::keySize.h;
  cairo_new_path(cr);
  roundedRect(cr, c.x - w / 2, c.y - h / 2 + 3, w, h - 2, 10);
  setColor(cr, darker(base, 0.35));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  roundedRect(cr, c.x - w / 2 + 3, c.y - h / 2, w - 6, h - 8, 8);
  fillShaded(cr, base, Shade::Vertical, 1.0);
  gloss(cr, c.x - 10, c.y - h / 2 + 8, 12, 3, 0.5);
  TextStyle t;
  t.size = textSize;
  t.fill = ink;
  t.fillBottom = ink;
  t.outlineWidth = 0;
  t.shadow = false;
  drawText(cr, text, c.x, c.y - 4, t);
}

void keypad(cairo_t* cr) {
  const double w = L::keypadSize.w, h = L::keypadSize.h;
  softShadow(cr, w / 2, h - 8, w * 0.46, 6, 0.3);
  cairo_new_path(cr);
  roundedRect(cr, 4, 4, w - 8, h - 14, 18);
  fillShaded(cr, rgb(0x4b5b6a), Shade::Vertical, 1.0);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, 12, 12, w - 24, h - 30, 12);
  setColor(cr, rgb(0x3a4753));
  cairo_fill(cr);
  // the two places without a key: a little shop badge top right
  const Pt a = keyInPad(13);
  cairo_new_path(cr);
  roundedRect(cr, a.x - 26, 20, 52, a.y - 52, 10);
  setColor(cr, rgb(0x56687a));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
  cairo_save(cr);
  cairo_translate(cr, a.x - 20, 34);
  pots::renderShop(cr, 6, 2, 40, 56);
  cairo_restore(cr);
  const Color digit = rgb(0xfff5e4), ink = pal::outline;
  for (int k = 1; k <= 10; ++k) key(cr, keyInPad(k), digit, std::to_string(k % 10), 30, ink);
  key(cr, keyInPad(11), rgb(0xffa63d), "=", 36, pal::white);
  key(cr, keyInPad(12), pal::green, "PAY", 18, pal::white);
  key(cr, keyInPad(13), pal::coral, "C", 30, pal::white);
}

// The flash on a pressed key: a bright rim with a soft glow inside.
void keyHighlight(cairo_t* cr) {
  const double w = L::keyHighlightSize.w, h = L::keyHighlightSize.h;
  cairo_new_path(cr);
  roundedRect(cr, 4, 4, w - 8, h - 8, 12);
  setColor(cr, withAlpha(pal::yellow, 0.35));
  cairo_fill_preserve(cr);
  doubleStroke(cr, 5, 2.5, pal::yellow, withAlpha(pal::white, 0.95));
}

}  // namespace

SCENE_ART(Level9_Pay) {
  set.add("PotSelling_Pay_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  for (int i = 1; i <= Shop::kPots; ++i)
    set.add(formatName("SellingPayPot_box_%d.png", i), L::boxedSize.w, L::boxedSize.h,
            [i](cairo_t* cr) { boxed(cr, i); });
  set.add("PotSelling_Pay_Option2.png", L::machineSize.w, L::machineSize.h, machine);
  set.add("PotSelling_Pay_Opt2_Keypad.png", L::keypadSize.w, L::keypadSize.h, keypad);
  set.add("PotSelling_Pay_Opt2_KeypadClick.png", L::keyHighlightSize.w, L::keyHighlightSize.h, keyHighlight);
}
