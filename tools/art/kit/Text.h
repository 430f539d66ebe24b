// Text inside images: one rounded bold family for titles and labels, drawn
// white with the warm outline, through cairo and FreeType from font files.
#pragma once

#include <string>
#include <string_view>

#include "Kit.h"

namespace art {

enum class FontRole { Title, Plain };

// Set once, before any drawing starts (paths to .ttf files). Missing files
// fall back to cairo's own sans font so a picture is still made.
void setFontFile(FontRole role, const std::string& path);

struct TextStyle {
  double size = 48;
  FontRole role = FontRole::Title;
  Color fill = pal::white;
  Color fillBottom = {0, 0, 0, -1};  // alpha < 0: a warm shade of `fill`
  Color outline = pal::outline;
  double outlineWidth = -1;  // < 0: a share of the size
  bool shadow = true;
  double tracking = 0;  // extra space between letters, in pixels
};

// Draws `text` centred on (cx, cy): horizontally on its advance, vertically on
// its cap height, so words with and without descenders line up.
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);
// Width of the text in pixels at the style's size.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);
// Largest size <= style.size whose width fits `maxWidth`.
double fitTextSize(cairo_t* cr, std::string_view text, double maxWidth, TextStyle style);

}  // namespace art
