/*
 * Measures and draws outlined text with cairo, using one font file per role. The paths are shared
 * by all threads, while each thread opens its own faces the first time it needs a role. Paths must
 * therefore be set before drawing starts: a later change does not reach a thread that has already
 * tried that role. Measuring and drawing go through the same font setup and width sum, so text is
 * centred by the width it is drawn with.
 */
#include "Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>

namespace art {
namespace {

std::string g_files[2];

// FreeType libraries are not shared between threads: every drawing thread
// opens its own faces.
struct ThreadFonts {
  FT_Library lib = nullptr;
  cairo_font_face_t* faces[2] = {nullptr, nullptr};
  // Set before the attempt, so a missing or broken file is tried only once per thread and the null
  // face then stands for the fallback font.
  bool tried[2] = {false, false};
  ~ThreadFonts() {
    for (auto* f : faces)
      if (f) cairo_font_face_destroy(f);
    // FT_Done_FreeType would free faces cairo may still cache; the tool exits soon after.
  }
};

thread_local ThreadFonts t_fonts;
// Cairo identifies user data by the key's address, so its contents do not matter.
const cairo_user_data_key_t kFaceKey{};

cairo_font_face_t* face(FontRole role) {
  int i = static_cast<int>(role);
  ThreadFonts& tf = t_fonts;
  if (!tf.tried[i]) {
    tf.tried[i] = true;
    if (!tf.lib) FT_Init_FreeType(&tf.lib);
    FT_Face ft = nullptr;
    if (tf.lib && !g_files[i].empty() && FT_New_Face(tf.lib, g_files[i].c_str(), 0, &ft) == 0) {
      cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(ft, 0);
      // Cairo does not own the FT_Face. Tying its release to the cairo face keeps it open until
      // the last cairo reference is gone.
      cairo_font_face_set_user_data(cf, &kFaceKey, ft, [](void* p) { FT_Done_Face(static_cast<FT_Face>(p)); });
      tf.faces[i] = cf;
    }
  }
  return tf.faces[i];
}

// Changes the context's font state, so callers wrap it in save and restore.
void useFont(cairo_t* cr, const TextStyle& st) {
  if (cairo_font_face_t* f = face(st.role))
    cairo_set_font_face(cr, f);
  else
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, st.size);
  // Fixed options: no hinting, so the same letters come out on every machine.
  cairo_font_options_t* o = cairo_font_options_create();
  cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
  // Unrounded advances let text width grow in step with font size, which fitTextSize relies on.
  cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, o);
  cairo_font_options_destroy(o);
}

// Lays the glyph outlines of `text` into the current path at (x, baseline).
void textPath(cairo_t* cr, std::string_view text, double x, double y, double tracking) {
  // A string_view need not end in a null byte, which cairo requires, hence the copy.
  std::string s(text);
  if (tracking == 0) {
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    return;
  }
  // Letter by letter for tracking (ASCII text only in our images).
  for (char ch : s) {
    char one[2] = {ch, 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, one, &e);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, one);
    x += e.x_advance + tracking;
  }
}

// Counts tracking only between letters. Three letters of advance 10 with tracking 2 give 30 + 4 =
// 34. The font must already be set on `cr`.
double advance(cairo_t* cr, std::string_view text, double tracking) {
  std::string s(text);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  return e.x_advance + tracking * (s.size() > 0 ? s.size() - 1 : 0);
}

}  // namespace

void setFontFile(FontRole role, const std::string& path) { g_files[static_cast<int>(role)] = path; }

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style) {
  cairo_save(cr);
  useFont(cr, style);
  double w = advance(cr, text, style.tracking);
  cairo_restore(cr);
  return w;
}

// Only ever shrinks: size 40 measuring 300 against a limit of 240 becomes 32. Text that fits keeps
// its size.
double fitTextSize(cairo_t* cr, std::string_view text, double maxWidth, TextStyle style) {
  double w = textWidth(cr, text, style);
  if (w > maxWidth && w > 0) style.size *= maxWidth / w;
  return style.size;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& st) {
  cairo_save(cr);
  useFont(cr, st);
  cairo_text_extents_t cap;
  cairo_text_extents(cr, "H", &cap);
  double w = advance(cr, text, st.tracking);
  // y_bearing is negative, measured from the baseline up to the top of the H. With -20 and cy =
  // 100 the baseline lands at 110 and capitals span 90 to 110. Using a fixed letter keeps the
  // baseline the same whatever the text says.
  double x = cx - w / 2, y = cy - (cap.y_bearing / 2);
  // A negative width asks for the default, 11% of the size, and zero means no outline.
  double ow = st.outlineWidth >= 0 ? st.outlineWidth : st.size * 0.11;
  // Pointed joins would stick out as spikes at sharp letter corners.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (st.shadow) {
    cairo_new_path(cr);
    textPath(cr, text, x, y + st.size * 0.07, st.tracking);
    setColor(cr, withAlpha(st.outline, 0.35));
    cairo_set_line_width(cr, 2 * ow);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  textPath(cr, text, x, y, st.tracking);
  if (ow > 0) {
    setColor(cr, st.outline);
    cairo_set_line_width(cr, 2 * ow);
    // Keeps the path for the fill below, which covers the inner half of the stroke and leaves `ow`
    // showing outside the letters.
    cairo_stroke_preserve(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + cap.y_bearing, 0, y);
  cairo_pattern_add_color_stop_rgba(p, 0, st.fill.r, st.fill.g, st.fill.b, st.fill.a);
  // Negative alpha marks the lower colour as not given, so one is mixed from the main fill.
  Color bottom = st.fillBottom.a < 0 ? mix(st.fill, rgb(0xf0d2ae), 0.4) : st.fillBottom;
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace art
