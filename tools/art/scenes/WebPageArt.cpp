// The web page's own pictures: the home-screen icons (a glazed pot under a
// sky, full bleed so that a launcher may round or mask it), the "turn the
// device" picture shown while a phone or tablet is held upright, and the
// "no network" picture shown while the game waits for files that cannot come.
#include <algorithm>
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"

using namespace art;

namespace {

void appIcon(cairo_t* cr, double s) {
  const double k = s / 512.0;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  sky(cr, 512, 512, 380);
  sun(cr, 400, 110, 46);
  cloud(cr, 130, 120, 0.7, 0.9);
  hills(cr, 0, 512, 390, 18, 360, 0.2, 512, rgb(0x9fd36a), pal::grass);
  // the pot stays inside the middle 80 %, where a round mask keeps it
  const auto& prof = pots::shape(2);
  auto f = pots::fitInBox(prof, 146, 120, 220, 300);
  softShadow(cr, f.cx, f.baseY, 100, 16, 0.3);
  pots::draw(cr, prof, f, pots::glazed(1));
  cairo_restore(cr);
}

// A tablet of w x h centred on (cx, cy), turned by `angle` degrees.
void tablet(cairo_t* cr, double cx, double cy, double w, double h, double angle, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, deg(angle));
  cairo_push_group(cr);
  shape(cr, [&](cairo_t* c) { roundedRect(c, -w / 2, -h / 2, w, h, 26); }, rgb(0x4a5560), Shade::Vertical, 5);
  // its screen: a little sky, hill and pot, the game in miniature
  cairo_save(cr);
  roundedRect(cr, -w / 2 + 16, -h / 2 + 16, w - 32, h - 32, 10);
  cairo_clip(cr);
  cairo_translate(cr, -w / 2 + 16, -h / 2 + 16);
  const double sw = w - 32, sh = h - 32;
  sky(cr, sw, sh, sh * 0.7);
  hills(cr, 0, sw, sh * 0.72, 8, sw * 0.8, 0.3, sh, rgb(0x9fd36a), pal::grass);
  const auto& prof = pots::shape(3);
  // the same pot in both, sized by the screen's short side
  const double side = std::min(sw, sh) * 0.55;
  auto f = pots::fitInBox(prof, sw / 2 - side / 2, sh * 0.74 - side, side, side);
  pots::draw(cr, prof, f, pots::glazed(2));
  cairo_restore(cr);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void turnDevice(cairo_t* cr) {
  // upright and faint, then sideways and bright, with a curved arrow between
  tablet(cr, 150, 230, 170, 250, 0, 0.45);
  tablet(cr, 300, 270, 250, 170, 0, 1.0);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 240, 230, 150, deg(-150), deg(-50));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  doubleStroke(cr, 30, 20, pal::yellow);
  // the arrow head at the end of the arc
  const double a = deg(-50), ex = 240 + 150 * std::cos(a), ey = 230 + 150 * std::sin(a);
  cairo_translate(cr, ex, ey);
  cairo_rotate(cr, a + deg(90));
  shape(cr, [](cairo_t* c) {
    cairo_move_to(c, 34, 0);
    cairo_line_to(c, -22, -30);
    cairo_line_to(c, -22, 30);
    cairo_close_path(c);
  }, pal::yellow, Shade::Flat, 5);
  cairo_restore(cr);
}

// The wireless sign everyone knows, greyed and struck through, over the
// tablet with the game: the connection is what is missing, not the game.
void offline(cairo_t* cr) {
  tablet(cr, 230, 300, 260, 180, 0, 1.0);
  const double cx = 230, cy = 190;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 1; i <= 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 38.0 * i, deg(-135), deg(-45));
    doubleStroke(cr, 26, 16, rgb(0xb8c4cc));
  }
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy - 4, 14, 0, 2 * kPi);
  shape(cr, [&](cairo_t* c) { cairo_arc(c, cx, cy - 4, 14, 0, 2 * kPi); }, rgb(0xb8c4cc), Shade::Flat, 5);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 120, cy - 150);
  cairo_line_to(cr, cx + 115, cy - 5);
  doubleStroke(cr, 30, 20, pal::coral);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(WebPage) {
  set.add("web-offline.png", 460, 420, offline);
  set.add("web-icon-192.png", 192, 192, [](cairo_t* cr) { appIcon(cr, 192); });
  set.add("web-icon-512.png", 512, 512, [](cairo_t* cr) { appIcon(cr, 512); });
  set.add("web-turn-device.png", 460, 420, turnDevice);
}
