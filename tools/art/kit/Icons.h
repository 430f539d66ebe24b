// Buttons, icons a child understands without words, and pop-up boards.
#pragma once

#include "Kit.h"

namespace art {

enum class Icon {
  None,
  ArrowRight,  // next
  ArrowLeft,   // back
  Home,
  Cross,       // close
  Tick,        // stay / ok
  Door,        // leave
  Apps,        // more apps: four coloured tiles
  Play,
  Skip,        // skip ahead
  Video,       // watch a video
  Star,
  Camera,
  Pause,
};

// Icon centred on (cx, cy), fitting a size x size square.
void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, Color fill = pal::white);
// Round button with rim, shading, highlight and a soft shadow below it.
// The shadow needs about r * 0.12 of room under the button.
void roundButton(cairo_t* cr, double cx, double cy, double r, Color base, Icon icon, double iconScale = 1.0);
// Rounded-rectangle button (w x h) with an icon on the left part, or centred without text.
void pillButton(cairo_t* cr, double cx, double cy, double w, double h, Color base, Icon icon);
// Pop-up board: wooden frame, cream face, soft shadow.
void board(cairo_t* cr, double x, double y, double w, double h, Color face = pal::cream, Color frame = pal::woodLight);
// Ribbon banner behind a title (tails folded behind the ends).
void ribbon(cairo_t* cr, double cx, double cy, double w, double h, Color base);
// The bobbing arrow that points down at what to touch, filling a w x h image.
void guideArrow(cairo_t* cr, double w, double h, Color fill);
// Full-size translucent veil with a soft vignette, for modal screens.
void veil(cairo_t* cr, double w, double h, double alpha);

}  // namespace art
