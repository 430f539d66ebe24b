// Review sheet of the pot kit: every shape in every form, so a new shape or
// a new renderer can be judged in one picture. Not a game asset.
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Pots.h"
#include "../kit/Text.h"

using namespace art;

namespace {

// Lays out a contact sheet with one column per pot shape and one row per form. The scene function
// paints the paper and the labels, then hands each form to cell, which draws it on a surface of
// its own and copies that to its place. Labels and cells both compute their positions from these
// four sizes, so changing one moves them together.
constexpr int kCellW = 150, kCellH = 170, kLabelW = 150, kHeadH = 40;

void cell(cairo_t* cr, int col, int row, int w, int h, const std::function<void(cairo_t*)>& drawForm,
          bool checker = false) {
  // Centres the form in its cell: a 120 x 140 icon in column 0, row 0 lands at x 150 + 15 = 165, y
  // 40 + 15 = 55.
  double x = kLabelW + col * kCellW + (kCellW - w) / 2.0, y = kHeadH + row * kCellH + (kCellH - h) / 2.0;
  if (checker) {
    for (int cy = 0; cy < h; cy += 10)
      for (int cx = 0; cx < w; cx += 10) {
        cairo_rectangle(cr, x + cx, y + cy, 10, 10);
        double v = ((cx / 10 + cy / 10) % 2) ? 0.82 : 0.92;
        cairo_set_source_rgb(cr, v, v, v);
        cairo_fill(cr);
      }
  }
  // The surface starts transparent and is exactly w x h, so whatever a form draws beyond its box
  // is cut off here instead of running into the next cell.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* c = cairo_create(s);
  drawForm(c);
  cairo_destroy(c);
  cairo_set_source_surface(cr, s, x, y);
  cairo_paint(cr);
  cairo_surface_destroy(s);
}

}  // namespace

SCENE_ART(PotKit) {
  // The order must match the row numbers passed to cell below; a new label makes the sheet taller
  // but still needs its own cell call.
  const char* rows[] = {"icon", "forming 1/4", "forming 3/4", "on the wheel", "fired", "over-fired", "decoration",
                        "shop", "boxed"};
  int nRows = sizeof rows / sizeof rows[0];
  set.review("pot-kit.png", kLabelW + pots::kShapes * kCellW, kHeadH + nRows * kCellH, [=](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.97, 0.95, 0.92);
    cairo_paint(cr);
    TextStyle label;
    label.size = 18;
    label.role = FontRole::Plain;
    label.fill = pal::outline;
    label.outlineWidth = 0;
    label.shadow = false;
    for (int n = 1; n <= pots::kShapes; ++n)
      drawText(cr, std::to_string(n) + " " + pots::shape(n).name, kLabelW + (n - 0.5) * kCellW, kHeadH / 2.0, label);
    for (int r = 0; r < nRows; ++r) drawText(cr, rows[r], kLabelW / 2.0, kHeadH + (r + 0.5) * kCellH, label);
    for (int n = 1; n <= pots::kShapes; ++n) {
      cell(cr, n - 1, 0, 120, 140, [n](cairo_t* c) { pots::renderIcon(c, n, 120, 140); });
      cell(cr, n - 1, 1, 140, 150, [n](cairo_t* c) { pots::renderForming(c, n, 0.25, 140, 150); });
      cell(cr, n - 1, 2, 140, 150, [n](cairo_t* c) { pots::renderForming(c, n, 0.75, 140, 150); });
      cell(cr, n - 1, 3, 140, 150, [n](cairo_t* c) { pots::renderForming(c, n, 1.0, 140, 150, 0.1); });
      cell(cr, n - 1, 4, 140, 150, [n](cairo_t* c) { pots::renderFired(c, n, 140, 150); });
      cell(cr, n - 1, 5, 140, 150, [n](cairo_t* c) { pots::renderOverFired(c, n, 140, 150); });
      cell(cr, n - 1, 6, 140, 150, [n](cairo_t* c) { pots::renderDecoration(c, n, 140, 150); }, true);
      cell(cr, n - 1, 7, 140, 150, [n](cairo_t* c) { pots::renderShop(c, n, n - 1, 140, 150); });
      cell(cr, n - 1, 8, 140, 150, [n](cairo_t* c) { pots::renderBoxed(c, n, n - 1, 140, 150); });
    }
  });
}
