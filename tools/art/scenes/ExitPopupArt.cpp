// Exit popup: a dimmed screen, the question at the bottom, and a column of
// three buttons on the right: leave (an arrow out of a dark doorway), stay
// (play on), more apps. The two answers read without the question: a tick
// would read as "yes, leave".
#include <algorithm>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::exitpopup;

namespace {

// A dark open doorway with a bold white arrow leaving through it, on a
// button face of radius r centred on (cx, cy).
void leaveIcon(cairo_t* cr, double cx, double cy, double r) {
  const double ow = std::max(2.0, r * 0.05);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // the doorway: a wooden frame round a dark opening
  const double dw = r * 0.62, dh = r * 1.04, dx = cx - r * 0.56, dy = cy - dh / 2;
  cairo_new_path(cr);
  roundedRect(cr, dx, dy, dw, dh, r * 0.1);
  setColor(cr, rgb(0xfff5e4));
  cairo_fill_preserve(cr);
  strokeOutline(cr, ow);
  cairo_new_path(cr);
  roundedRect(cr, dx + r * 0.09, dy + r * 0.09, dw - r * 0.18, dh - r * 0.09, r * 0.06);
  setColor(cr, rgb(0x3d2a1e));
  cairo_fill(cr);
  // the arrow, from inside the doorway out to the right
  const double ax0 = cx - r * 0.42, ax1 = cx + r * 0.66, neck = cx + r * 0.2;
  const double shaft = r * 0.15, head = r * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, ax0, cy - shaft);
  cairo_line_to(cr, neck, cy - shaft);
  cairo_line_to(cr, neck, cy - head);
  cairo_line_to(cr, ax1, cy);
  cairo_line_to(cr, neck, cy + head);
  cairo_line_to(cr, neck, cy + shaft);
  cairo_line_to(cr, ax0, cy + shaft);
  cairo_close_path(cr);
  setColor(cr, pal::outline);
  cairo_set_line_width(cr, ow * 2 + r * 0.06);
  cairo_stroke_preserve(cr);
  setColor(cr, pal::white);
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(ExitPopup) {
  // translucent: the paused level stays in sight behind the question
  set.add("loading_LandScape_background.png", 1024, 768, [](cairo_t* cr) { veil(cr, 1024, 768, 0.55); });
  set.add("exit_LandsacpeBg.png", L::boardSize.w, L::boardSize.h,
          [](cairo_t* cr) { board(cr, 0, 0, L::boardSize.w, L::boardSize.h); });
  set.add("exit_title_3_2.png", L::titleSize.w, L::titleSize.h, [](cairo_t* cr) {
    double w = L::titleSize.w, h = L::titleSize.h;
    ribbon(cr, w / 2, h / 2 - 2, w - 120, h - 40, pal::coral);
    TextStyle t;
    t.size = 44;
    drawText(cr, "Leave this level?", w / 2, h / 2 - 6, t);
  });
  auto b = L::buttonSize;
  auto button = [b](Color c, Icon icon, double iconScale) {
    return [=](cairo_t* cr) { roundButton(cr, b.w / 2.0, b.h / 2.0 - 4, b.w / 2.0 - 6, c, icon, iconScale); };
  };
  set.add("exit_yes.png", b.w, b.h, [b](cairo_t* cr) {
    const double r = b.w / 2.0 - 6, cx = b.w / 2.0, cy = b.h / 2.0 - 4;
    roundButton(cr, cx, cy, r, pal::coral, Icon::None);
    leaveIcon(cr, cx, cy - r * 0.02, r * 0.86);
  });
  set.add("exit_no.png", b.w, b.h, button(pal::green, Icon::Play, 1.15));
  set.add("exit_more.png", b.w, b.h, button(pal::blue, Icon::Apps, 0.85));
}
