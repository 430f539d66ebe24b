// Exit popup: a dimmed screen, the question at the bottom, and a column of
// three buttons on the right: leave (door), stay (tick), more apps.
#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::exitpopup;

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
  set.add("exit_yes.png", b.w, b.h, button(pal::coral, Icon::Door, 0.95));
  set.add("exit_no.png", b.w, b.h, button(pal::green, Icon::Tick, 1.0));
  set.add("exit_more.png", b.w, b.h, button(pal::blue, Icon::Apps, 0.85));
}
