// The finale after the statue: a festive meadow with bunting, the picture
// frames the journey's four moments are shown in, the big play-again
// button, and the gold star the level select puts on every finished station.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"

using namespace art;

namespace {

constexpr int kFrameW = 220, kFrameH = 250;

void bunting(cairo_t* cr, double x0, double x1, double y, double sag) {
  const Color flags[] = {pal::coral, pal::yellow, pal::blue, pal::green};
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y);
  cairo_curve_to(cr, x0 + (x1 - x0) * 0.3, y + sag, x0 + (x1 - x0) * 0.7, y + sag, x1, y);
  setColor(cr, pal::outline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  const int n = 14;
  for (int i = 0; i < n; ++i) {
    const double t = (i + 0.5) / n;
    // a point on the curve (near enough for flags)
    const double x = x0 + (x1 - x0) * t;
    const double yy = y + sag * 4 * t * (1 - t) * 0.75;
    auto flag = [=](cairo_t* c) {
      cairo_move_to(c, x - 18, yy);
      cairo_line_to(c, x + 18, yy);
      cairo_line_to(c, x, yy + 40);
      cairo_close_path(c);
    };
    shape(cr, flag, flags[i % 4], Shade::Vertical, 2.5);
  }
}

void background(cairo_t* cr) {
  sky(cr, 1024, 768, 470);
  sun(cr, 900, 110, 50);
  cloud(cr, 160, 150, 1.0);
  cloud(cr, 640, 110, 0.8);
  hills(cr, 0, 1024, 470, 28, 780, 0.5, 768, rgb(0xa9d98c), rgb(0x8cc96b));
  hills(cr, 0, 1024, 560, 18, 980, 1.9, 768, rgb(0x95d06a), rgb(0x7cc242));
  grassTufts(cr, 0, 1024, 600, 760, 40, 29, rgb(0x6fb339));
  for (int i = 0; i < 7; ++i) flower(cr, 60 + i * 150 + (i % 2) * 40, 700 + (i % 3) * 18, 10, i % 2 ? pal::coral : pal::yellow);
  bunting(cr, -10, 1034, 92, 60);
  // the road the pictures stand along: stepping stones from left to right
  for (int i = 0; i < 13; ++i) {
    const double x = 70 + i * 74;
    const double y = 560 + 16 * std::sin(i * 0.9);
    stone(cr, x, y, 26, 11, rgb(0xe8dcc8));
  }
}

void frame(cairo_t* cr) {
  softShadow(cr, kFrameW / 2.0, kFrameH - 12, kFrameW * 0.42, 9);
  raisedCard(cr, 8, 6, kFrameW - 16, kFrameH - 26, 18, pal::woodLight, Shade::Vertical);
  cairo_new_path(cr);
  roundedRect(cr, 24, 22, kFrameW - 48, kFrameH - 58, 12);
  setColor(cr, pal::cream);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  // a small nail and string on top
  cairo_new_path(cr);
  cairo_arc(cr, kFrameW / 2.0, 14, 5, 0, 2 * kPi);
  setColor(cr, pal::metal);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
}

}  // namespace

SCENE_ART(FinaleScreen) {
  set.add("FinaleScreen_Bg.png", 1024, 768, background);
  set.add("FinaleScreen_Frame.png", kFrameW, kFrameH, frame);
  // Play again: big, green, the play triangle a child knows.
  set.add("FinaleScreen_Play.png", 190, 190, [](cairo_t* cr) { roundButton(cr, 95, 90, 84, pal::green, Icon::Play, 1.1); });
  // The finished station's star on the level select.
  set.add("levelStar.png", 96, 96, [](cairo_t* cr) {
    softShadow(cr, 48, 86, 30, 6, 0.22);
    drawIcon(cr, Icon::Star, 48, 46, 88, pal::yellow);
  });
}
