// Celebration and hints: the ring and the pointing hand, and the small
// textures of the particle files. Particle textures are near white, since
// the particle colours multiply them.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::hints;

namespace {

void pointingHand(cairo_t* cr) {
  // a white cartoon glove; the fingertip is the image centre, so the hint
  // points exactly where it is placed
  cairo_save(cr);
  cairo_translate(cr, L::handSize.w / 2.0, L::handSize.h / 2.0);
  cairo_rotate(cr, deg(-28));
  cairo_scale(cr, 0.84, 0.84);
  auto glove = [](cairo_t* c) {
    cairo_move_to(c, -9, 0);
    cairo_curve_to(c, -9, -6, 9, -6, 9, 0);  // fingertip
    cairo_line_to(c, 10, 44);
    cairo_curve_to(c, 16, 38, 30, 40, 30, 50);   // middle finger knuckle
    cairo_curve_to(c, 36, 46, 48, 50, 47, 60);   // ring finger
    cairo_curve_to(c, 54, 58, 62, 64, 60, 74);   // little finger
    cairo_curve_to(c, 62, 96, 50, 116, 28, 120);  // palm edge
    cairo_line_to(c, -6, 120);
    cairo_curve_to(c, -22, 112, -30, 96, -32, 80);  // thumb side
    cairo_curve_to(c, -44, 70, -42, 56, -30, 56);   // thumb
    cairo_line_to(c, -10, 62);
    cairo_close_path(c);
  };
  softShadow(cr, 14, 126, 40, 8, 0.25);
  shape(cr, glove, pal::white, Shade::Vertical, 4);
  // finger creases and a cuff
  setColor(cr, withAlpha(pal::outline, 0.7));
  cairo_set_line_width(cr, 2.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 11, 58);
  cairo_curve_to(cr, 14, 66, 16, 72, 14, 80);
  cairo_move_to(cr, 30, 60);
  cairo_curve_to(cr, 32, 68, 34, 74, 32, 82);
  cairo_move_to(cr, -10, 62);
  cairo_curve_to(cr, -12, 70, -12, 76, -10, 82);
  cairo_stroke(cr);
  cairo_new_path(cr);
  roundedRect(cr, -12, 112, 46, 18, 7);
  fillShaded(cr, pal::blue, Shade::Vertical);
  strokeOutline(cr, 3);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(Celebration) {
  set.add("RoundHint.png", L::roundSize.w, L::roundSize.h, [](cairo_t* cr) {
    double c = L::roundSize.w / 2.0;
    // a glowing double ring; shown at 0.4 to 0.5 scale, so lines are thick
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, c * 0.55, c, c, c);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 1, 0.9, 0.4, 0.5);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.4, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (auto [r, w, col] : {std::tuple{c * 0.78, 22.0, pal::yellow}, std::tuple{c * 0.5, 14.0, pal::white}}) {
      cairo_new_path(cr);
      cairo_arc(cr, c, c, r, 0, 2 * kPi);
      doubleStroke(cr, w + 10, w, col);
    }
  });
  set.add("HandHint.png", L::handSize.w, L::handSize.h, pointingHand);

  set.add("ParticleStar.png", 64, 64, [](cairo_t* cr) {
    // Drawn pale, for the particle file's golden tint: a light face with a
    // clear darker rim, so each star keeps its shape where many overlap, and
    // only a small glow behind it.
    cairo_pattern_t* g = cairo_pattern_create_radial(32, 33, 8, 32, 33, 31);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    roundStarPath(cr, 32, 34, 27, 12, 5, 0.16);
    cairo_pattern_t* face = cairo_pattern_create_linear(20, 10, 44, 58);
    cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(face, 1, 1, 0.93, 0.78);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setColor(cr, rgb(0xdcb878));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    gloss(cr, 26, 27, 9, 5, 0.95, -30);
  });
  set.add("ParticleSpark.png", 64, 64, [](cairo_t* cr) {
    // A spark, not a blob: a small hot core, four long rays and four short
    // ones between them, and only a faint glow, so that a burst of them reads
    // as sharp points of light. Drawn white: the particle file tints it.
    const double c = 32;
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, 0, c, c, 22);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 0.4, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    for (int k = 0; k < 8; ++k) {
      const double len = k % 2 == 0 ? 30 : 17, half = k % 2 == 0 ? 2.6 : 1.8;
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, k * kPi / 4);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -half);
      cairo_line_to(cr, len, 0);
      cairo_line_to(cr, 0, half);
      cairo_close_path(cr);
      cairo_pattern_t* ray = cairo_pattern_create_linear(0, 0, len, 0);
      cairo_pattern_add_color_stop_rgba(ray, 0, 1, 1, 1, 1);
      cairo_pattern_add_color_stop_rgba(ray, 1, 1, 1, 1, 0.1);
      cairo_set_source(cr, ray);
      cairo_fill(cr);
      cairo_pattern_destroy(ray);
      cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, c, c, 6.5, 0, 2 * kPi);
    setColor(cr, pal::white);
    cairo_fill(cr);
  });
  set.add("ParticleConfetti.png", 32, 24, [](cairo_t* cr) {
    cairo_new_path(cr);
    roundedRect(cr, 3, 4, 26, 16, 5);
    setColor(cr, rgb(0xf4f1ea));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0xd6d0c4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    gloss(cr, 12, 9, 8, 3, 0.9);
  });
}
