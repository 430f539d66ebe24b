// Start screen: a warm splash with the game's icon, a sand timer that runs
// through six frames, "Loading" with three dots, and a progress bar.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::start;

namespace {

// Paints back to front, since later shapes cover earlier ones: sky, rays, clouds, hills, then
// pots. Cairo's y runs down from the top, while the layout's y runs up from the bottom, hence the
// 768 minus y where the icon's place is used.
void background(cairo_t* cr) {
  // soft sunrise colours; the icon and the bar carry the picture
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 768);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.85, 0.96);
  cairo_pattern_add_color_stop_rgb(p, 0.55, 0.97, 0.92, 0.84);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.93, 0.80, 0.64);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  // Cairo keeps its own reference to a pattern set as source, so ours can be dropped as soon as
  // the painting is done.
  cairo_pattern_destroy(p);
  // rays behind the icon
  cairo_save(cr);
  cairo_translate(cr, L::icon.x, 768 - L::icon.y);
  // The turns add up: 16 steps of 22.5 degrees bring the axes back to where they began. Each wedge
  // spans about 14.7 degrees, which leaves a gap of about 7.8 to the next. The wedges gather in
  // one path and are filled once, so they share one even transparency near the icon.
  for (int i = 0; i < 16; ++i) {
    cairo_rotate(cr, 2 * kPi / 16);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 700, -90);
    cairo_line_to(cr, 700, 90);
    cairo_close_path(cr);
  }
  // The white fades to nothing at radius 650, before the wedges end at 700, so their cut-off ends
  // never show. Keep the outer radius below the wedge length.
  cairo_pattern_t* r = cairo_pattern_create_radial(0, 0, 60, 0, 0, 650);
  cairo_pattern_add_color_stop_rgba(r, 0, 1, 1, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(r, 1, 1, 1, 1, 0);
  cairo_set_source(cr, r);
  cairo_fill(cr);
  cairo_pattern_destroy(r);
  cairo_restore(cr);
  cloud(cr, 140, 110, 0.9, 0.8);
  cloud(cr, 880, 170, 1.1, 0.8);
  cloud(cr, 760, 60, 0.6, 0.7);
  hills(cr, 0, 1024, 680, 24, 700, 0.4, 768, rgb(0xd9b48a), rgb(0xc99a6b));
  // little pots of every shape either side of the progress bar
  for (int i = 0; i < 12; ++i) {
    // Two mirrored groups of six: i 0 to 5 gives x 36 to 236, and i 6 to 11 gives x 788 to 988.
    // The middle stays free.
    double x = i < 6 ? 36 + i * 40 : 1024 - 36 - (11 - i) * 40;
    const auto& prof = pots::shape(i + 1);
    // Every second pot stands 14 lower. The boxes are 60 wide but only 40 apart, so neighbours may
    // overlap, and the stagger makes that look like two rows.
    double y = 700 + (i % 2) * 14;
    auto f = pots::fitInBox(prof, x - 30, y - 64, 60, 64);
    softShadow(cr, f.cx, f.baseY, 24, 5, 0.25);
    pots::draw(cr, prof, f, i % 2 ? pots::fired() : pots::glazed(i));
  }
}

void sandTimer(cairo_t* cr, int frame) {
  // sand runs from the top bulb to the bottom one over frames 1..6
  double w = L::timerSize.w, h = L::timerSize.h, cx = w / 2;
  // Maps frame 1 to 0, frame 3 to 0.4 and frame 6 to 1. The 5.0 is the frame count less one and
  // must change with it, as must the test for the last frame below.
  double t = (frame - 1) / 5.0;
  double top = 18, bottom = h - 18, mid = h / 2;
  // Adds the hourglass outline to the current path without starting a new one, so the caller
  // clears the path first. It is used twice, to clip the sand and later to draw the outline over
  // the sand's edges.
  auto glass = [&](cairo_t* c) {
    cairo_move_to(c, cx - 34, top);
    cairo_curve_to(c, cx - 34, mid - 22, cx - 6, mid - 8, cx - 6, mid);
    cairo_curve_to(c, cx - 6, mid + 8, cx - 34, mid + 22, cx - 34, bottom);
    cairo_line_to(c, cx + 34, bottom);
    cairo_curve_to(c, cx + 34, mid + 22, cx + 6, mid + 8, cx + 6, mid);
    cairo_curve_to(c, cx + 6, mid - 8, cx + 34, mid - 22, cx + 34, top);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  glass(cr);
  setColor(cr, rgb(0xe9f7fd, 0.9));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  Color sandC = rgb(0xf0b040);
  // top heap shrinks, bottom heap grows
  double topLevel = top + 8 + (mid - top - 10) * t;
  // The rectangle is as wide as the image and relies on the clip to take the bulb's shape. Its top
  // edge goes from 8 below the rim in frame 1 to 2 above the neck in frame 6.
  cairo_rectangle(cr, 0, topLevel, w, mid - topLevel);
  setColor(cr, sandC);
  cairo_fill(cr);
  // The heap starts 6 high, so the first frame already shows a little sand, and ends 8 short of
  // the neck.
  double heap = 6 + (mid - top - 14) * t;
  cairo_move_to(cr, cx - 40, bottom);
  cairo_line_to(cr, cx - 40, bottom - heap * 0.5);
  cairo_curve_to(cr, cx - 20, bottom - heap * 0.8, cx - 8, bottom - heap, cx, bottom - heap);
  cairo_curve_to(cr, cx + 8, bottom - heap, cx + 20, bottom - heap * 0.8, cx + 40, bottom - heap * 0.5);
  cairo_line_to(cr, cx + 40, bottom);
  cairo_close_path(cr);
  fillShaded(cr, sandC, Shade::Vertical);
  cairo_new_path(cr);
  // The falling stream starts 4 above the neck and reaches 2 into the heap, so no gap shows at
  // either end. The last frame leaves it out because the sand has run through.
  if (frame < 6) {
    cairo_rectangle(cr, cx - 2, mid - 4, 4, bottom - heap - mid + 6);
    setColor(cr, sandC);
    cairo_fill(cr);
  }
  gloss(cr, cx - 18, mid - 30, 6, 18, 0.7, 15);
  gloss(cr, cx - 18, mid + 30, 6, 18, 0.5, -15);
  cairo_restore(cr);
  cairo_new_path(cr);
  glass(cr);
  strokeOutline(cr);
  // wooden caps and posts
  for (double y : {4.0, h - 18.0}) plank(cr, cx - 48, y, 96, 14, pal::wood);
  // Both posts are 6 wide and lie 36 to 42 from the centre, just outside the glass, whose half
  // width is 34.
  for (double x : {cx - 42, cx + 36}) {
    cairo_new_path(cr);
    roundedRect(cr, x, 16, 6, h - 34, 3);
    fillShaded(cr, pal::woodLight, Shade::Cylinder);
    strokeOutline(cr, 2);
  }
}

void icon(cairo_t* cr) {
  // Only the width is read, so the drawing counts on a square icon.
  double s = L::iconSize.w;
  // a rounded tile with a pot on a little wheel and a sparkle
  softShadow(cr, s / 2, s - 14, s * 0.42, 12, 0.35);
  cairo_new_path(cr);
  roundedRect(cr, 14, 10, s - 28, s - 32, 54);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 10, 0, s - 22);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.56, 0.83, 0.96);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.95, 0.99);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_line_width(cr, 10);
  setColor(cr, pal::white);
  cairo_stroke_preserve(cr);
  strokeOutline(cr, 4);
  // ground
  cairo_save(cr);
  cairo_new_path(cr);
  roundedRect(cr, 14, 10, s - 28, s - 32, 54);
  // The clip keeps the hills inside the tile's rounded corners. It is undone straight after, so
  // that the wheel, pot and stars are not cut.
  cairo_clip(cr);
  hills(cr, 0, s, s - 80, 10, 260, 0.3, s, lighter(pal::grass, 0.2), pal::grass);
  cairo_restore(cr);
  // wheel: the side of a short drum, then its top
  double wy = s - 92, wr = 86, wt = 18;
  // The side is a band between two front arcs: down the left edge, along the lower arc, up the
  // right edge and back along the upper one. The full ellipse drawn next closes the drum's top.
  cairo_new_path(cr);
  cairo_move_to(cr, s / 2 - wr, wy);
  cairo_line_to(cr, s / 2 - wr, wy + 22);
  ellipseArc(cr, s / 2, wy + 22, wr, wt, kPi, 0, true);
  cairo_line_to(cr, s / 2 + wr, wy);
  ellipseArc(cr, s / 2, wy, wr, wt, 0, kPi);
  cairo_close_path(cr);
  fillShaded(cr, rgb(0x7f9eae), Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, s / 2, wy, wr, wt);
  fillShaded(cr, rgb(0xa9c3cf), Shade::Vertical);
  strokeOutline(cr);
  const auto& prof = pots::shape(2);
  // The box ends at wy + 4, a little in front of the centre of the wheel's top, so the pot appears
  // to stand on the disc and not behind it.
  auto f = pots::fitInBox(prof, s / 2 - 80, 40, 160, wy - 36);
  auto look = pots::glazed(0);
  pots::draw(cr, prof, f, look);
  drawIcon(cr, Icon::Star, s - 70, 66, 58);
  drawIcon(cr, Icon::Star, 62, 96, 34);
}

void progressBack(cairo_t* cr) {
  double w = L::progressBackSize.w, h = L::progressBackSize.h;
  // trough with clay knobs at both ends; the bar fills x 15..485
  cairo_new_path(cr);
  // The corner radius is half the trough's height, which makes the ends half circles whatever
  // height the layout gives.
  roundedRect(cr, 8, 4, w - 16, h - 8, (h - 8) / 2);
  setColor(cr, rgb(0x6d4a33));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  // Centred 13 in from the ends with radius 10, the knobs stay 3 inside the image and leave room
  // for their outline.
  for (double x : {13.0, w - 13.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, h / 2, 10, 0, 2 * kPi);
    fillShaded(cr, pal::clayLight, Shade::Dome);
    strokeOutline(cr);
  }
}

void progressFront(cairo_t* cr) {
  double w = L::progressFrontSize.w, h = L::progressFrontSize.h;
  cairo_new_path(cr);
  roundedRect(cr, 2, 3, w - 4, h - 6, (h - 6) / 2);
  fillShaded(cr, rgb(0xffc23a), Shade::Vertical, 1.6);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // candy stripes
  setColor(cr, withAlpha(pal::white, 0.25));
  for (double x = -h; x < w + h; x += 36) {
    cairo_move_to(cr, x, h);
    cairo_line_to(cr, x + 18, h);
    cairo_line_to(cr, x + 18 + h, 0);
    cairo_line_to(cr, x + h, 0);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  // A strip of light near the top edge: 7 high with radius 3.5, so its ends are round too.
  roundedRect(cr, 14, 8, w - 28, 7, 3.5);
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_fill(cr);
}

}  // namespace

SCENE_ART(StartScreen) {
  set.add("StartScreen_BG.png", layout::kScreen.w, layout::kScreen.h, background);
  // The frame numbers 1 to 6 are passed on to sandTimer, which has the same range built into its
  // sums.
  set.frames("StartScreen_Timer%d.png", 1, 6, L::timerSize.w, L::timerSize.h, sandTimer);
  set.add("Loading_loading.png", L::captionSize.w, L::captionSize.h, [](cairo_t* cr) {
    TextStyle t;
    t.size = 30;
    // the dots follow the word, so it sits a little left of the image centre
    drawText(cr, "Loading", L::captionSize.w / 2.0 - 4, L::captionSize.h / 2.0 - 3, t);
  });
  set.add("Loading_dot_animation.png", L::dotSize.w, L::dotSize.h, [](cairo_t* cr) {
    cairo_arc(cr, L::dotSize.w / 2.0, L::dotSize.h / 2.0, 3.6, 0, 2 * kPi);
    setColor(cr, pal::white);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.6);
  });
  set.add("StartScreen_Icon.png", L::iconSize.w, L::iconSize.h, icon);
  set.add("StartScreen_ProgressBack.png", L::progressBackSize.w, L::progressBackSize.h, progressBack);
  set.add("StartScreen_ProgressFront.png", L::progressFrontSize.w, L::progressFrontSize.h, progressFront);
}
