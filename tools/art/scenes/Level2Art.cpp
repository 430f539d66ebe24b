// Level 2, the wheel: the pot forming on the wheel for each of the twelve
// shapes, the wet hand and the water drop (the kiln, packing and statue
// levels show some of these too).
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Pots.h"
#include "layout/Level2Layout.h"

using namespace art;
namespace L = layout::level2;

namespace {

void waterDrop(cairo_t* cr) {
  const double w = L::waterDropSize.w, h = L::waterDropSize.h, cx = w / 2;
  auto drop = [&](cairo_t* c) {
    cairo_move_to(c, cx, 3);
    cairo_curve_to(c, cx + 4, 14, cx + w / 2 - 3, h * 0.45, cx + w / 2 - 3, h * 0.64);
    cairo_curve_to(c, cx + w / 2 - 3, h - 10, cx + 8, h - 3, cx, h - 3);
    cairo_curve_to(c, cx - 8, h - 3, cx - w / 2 + 3, h - 10, cx - w / 2 + 3, h * 0.64);
    cairo_curve_to(c, cx - w / 2 + 3, h * 0.45, cx - 4, 14, cx, 3);
    cairo_close_path(c);
  };
  shape(cr, drop, pal::blue, Shade::Dome, 2.5);
  gloss(cr, cx - 5, h * 0.62, 3.5, 6, 0.8);
}

// An open hand, palm down, fingers to the left, dripping with water.
void wetHand(cairo_t* cr) {
  const double w = L::wetHandSize.w, h = L::wetHandSize.h;
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2 - 6);
  auto hand = [](cairo_t* c) {
    cairo_move_to(c, 62, -30);
    cairo_curve_to(c, 40, -44, 0, -46, -22, -40);
    cairo_curve_to(c, -50, -44, -74, -40, -74, -30);
    cairo_curve_to(c, -74, -22, -56, -20, -30, -22);
    cairo_curve_to(c, -62, -18, -80, -10, -78, 0);
    cairo_curve_to(c, -76, 8, -58, 6, -30, 0);
    cairo_curve_to(c, -60, 8, -74, 16, -70, 26);
    cairo_curve_to(c, -66, 32, -50, 28, -28, 18);
    cairo_curve_to(c, -46, 30, -54, 40, -48, 46);
    cairo_curve_to(c, -40, 52, -24, 42, -8, 30);
    cairo_curve_to(c, 10, 34, 24, 40, 40, 40);
    cairo_line_to(c, 62, 30);
    cairo_close_path(c);
  };
  shape(cr, hand, pal::skin, Shade::Vertical, 3);
  // sleeve cuff
  roundedRect(cr, 58, -38, 22, 76, 8);
  fillShaded(cr, pal::blue, Shade::Cylinder);
  strokeOutline(cr, 3);
  // shine of water on the back of the hand
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, -12, -30);
  cairo_curve_to(cr, 4, -34, 20, -34, 34, -28);
  cairo_stroke(cr);
  cairo_restore(cr);
  // drops falling from the fingertips
  const double drops[][3] = {{40, 128, 7}, {58, 150, 6}, {30, 160, 5}, {76, 134, 5}};
  for (const auto& d : drops) {
    ellipsePath(cr, d[0], d[1], d[2] * 0.8, d[2]);
    setColor(cr, withAlpha(pal::blue, 0.9));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::outline, 0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

}  // namespace

SCENE_ART(Level2) {
  // The last five frames of the forming animation: the ball of clay rising
  // into shape n; frame 5 is the finished pot, still wet from the wheel.
  for (int n = 1; n <= pots::kShapes; ++n) {
    const std::string pattern = "L2_Pot" + std::to_string(n) + "_%d.png";
    set.frames(pattern, 1, 5, L::potFrameSize.w, L::potFrameSize.h, [n](cairo_t* cr, int k) {
      pots::renderForming(cr, n, k / 5.0, L::potFrameSize.w, L::potFrameSize.h, k < 5 ? 0.2 * k : -1);
    });
  }
  set.add("L2_water_1.png", L::waterDropSize.w, L::waterDropSize.h, waterDrop);
  set.add("L2_Hand_2.png", L::wetHandSize.w, L::wetHandSize.h, wetHand);
}
