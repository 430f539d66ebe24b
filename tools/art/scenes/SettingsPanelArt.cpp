// Settings panel: back, more apps, skip / next, and the two watch-a-video
// pop-ups that the panel keeps closed.
#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::panel;

namespace {

void buttonImage(cairo_t* cr, layout::Sz s, Color c, Icon icon, double iconScale = 1.0) {
  double r = s.w / 2.0 - 4;
  roundButton(cr, s.w / 2.0, s.h / 2.0 - 3, r, c, icon, iconScale);
}

// The next button: the green arrow inside a golden ring, so that it stands
// out when it grows at the end of a level, over sky, trees or walls alike.
void nextButtonImage(cairo_t* cr, layout::Sz s) {
  const double cx = s.w / 2.0, cy = s.h / 2.0 - 1, ring = s.w / 2.0 - 9;
  softShadow(cr, cx, cy + ring + 2, ring * 0.85, 5, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, ring, 0, 2 * kPi);
  doubleStroke(cr, 13, 7, lighter(pal::yellow, 0.1));
  roundButton(cr, cx, cy - 1, ring - 5, pal::green, Icon::ArrowRight, 1.25);
}

// A card in the middle of a dimmed screen: the offer, in pictures.
void watchBoard(cairo_t* cr, bool next) {
  veil(cr, 1024, 768, 0.5);
  double w = 560, h = 400, x = 512 - w / 2 - 60, y = 384 - h / 2;
  board(cr, x, y, w, h);
  TextStyle t;
  t.size = 52;
  if (next) {
    drawText(cr, "Well done!", x + w / 2, y + 80, t);
    for (int i = 0; i < 3; ++i) drawIcon(cr, Icon::Star, x + w / 2 + (i - 1) * 110, y + 200 - (i == 1 ? 20 : 0), 100);
    drawIcon(cr, Icon::ArrowRight, x + w / 2, y + 315, 90, pal::green);
  } else {
    drawText(cr, "Skip ahead?", x + w / 2, y + 80, t);
    drawIcon(cr, Icon::Video, x + w / 2 - 80, y + 220, 150);
    drawIcon(cr, Icon::Skip, x + w / 2 + 110, y + 220, 110, pal::yellow);
  }
}

void videoBoard(cairo_t* cr) {
  auto s = L::videoBoardSize;
  board(cr, 0, 0, s.w, s.h);
  // film strip behind a screen with a play sign: "watch a video"
  cairo_new_path(cr);
  roundedRect(cr, 130, 42, 340, 150, 16);
  setColor(cr, rgb(0x4a3b33));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  for (int i = 0; i < 9; ++i)
    for (double yy : {52.0, 170.0}) {
      cairo_new_path(cr);
      roundedRect(cr, 146 + i * 36, yy, 18, 12, 3);
      setColor(cr, pal::cream);
      cairo_fill(cr);
    }
  cairo_new_path(cr);
  roundedRect(cr, 165, 72, 270, 90, 10);
  setColor(cr, pal::blue);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  drawIcon(cr, Icon::Play, 300, 117, 80);
}

}  // namespace

SCENE_ART(SettingsPanel) {
  set.add("BackBtn.png", L::buttonSize.w, L::buttonSize.h,
          [](cairo_t* cr) { buttonImage(cr, L::buttonSize, pal::coral, Icon::ArrowLeft); });
  set.add("Setting_4.png", L::buttonSize.w, L::buttonSize.h,
          [](cairo_t* cr) { buttonImage(cr, L::buttonSize, pal::blue, Icon::Apps, 0.9); });
  // Only ever seen as the decoration level's done button, which takes the
  // photo (the panel's button turns into "btnnext.png" before it grows).
  set.add("btnskip.png", L::buttonSize.w, L::buttonSize.h,
          [](cairo_t* cr) { buttonImage(cr, L::buttonSize, pal::yellow, Icon::Camera, 0.95); }, "panel next button");
  set.add("btnnext.png", L::buttonSize.w, L::buttonSize.h,
          [](cairo_t* cr) { nextButtonImage(cr, L::buttonSize); }, "panel next button");

  set.add("watchvidpop.png", layout::kScreen.w, layout::kScreen.h, [](cairo_t* cr) { watchBoard(cr, false); }, "watch-video board");
  set.add("watchvidpopnext.png", layout::kScreen.w, layout::kScreen.h, [](cairo_t* cr) { watchBoard(cr, true); }, "watch-video board");
  auto wb = L::watchButtonSize;
  set.add("watchvidBtn_1.png", wb.w, wb.h, [wb](cairo_t* cr) { buttonImage(cr, wb, pal::green, Icon::ArrowRight); });
  set.add("watchvidBtn_2.png", wb.w, wb.h, [wb](cairo_t* cr) { buttonImage(cr, wb, pal::coral, Icon::Cross, 0.85); });

  auto vb = L::videoBoardSize;
  set.add("VidPop_Land_Bg2.png", vb.w, vb.h, videoBoard);
  auto bs = L::videoButtonSize;
  set.add("VidPop_Btn_1.png", bs.w, bs.h,
          [bs](cairo_t* cr) { pillButton(cr, bs.w / 2.0, bs.h / 2.0, bs.w, bs.h, pal::coral, Icon::Cross); });
  set.add("VidPop_Btn_2.png", bs.w, bs.h,
          [bs](cairo_t* cr) { pillButton(cr, bs.w / 2.0, bs.h / 2.0, bs.w, bs.h, pal::green, Icon::Play); });
}

// The level select screen's closed pop-up uses the same board.
SCENE_ART(LevelScreenPopup) {
  auto vb = L::videoBoardSize;
  set.add("VidPop_Land_Bg.png", vb.w, vb.h, videoBoard);
}
