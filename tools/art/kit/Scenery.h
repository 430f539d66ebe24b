// Calm scenery for backgrounds: sky, sun, clouds, hills, grass, trees.
// Softer outlines and colours than the things a child touches.
#pragma once

#include "Kit.h"

namespace art {

inline constexpr double kSceneryOutline = 2.0;
inline const Color kSceneryLine = withAlpha(pal::outline, 0.45);

// Sky gradient from the top of the image down to `horizon`, then pale.
void sky(cairo_t* cr, double w, double h, double horizon);
void sun(cairo_t* cr, double cx, double cy, double r);
void cloud(cairo_t* cr, double cx, double cy, double scale, double alpha = 0.95);
// A band of rolling hills across [x0, x1] whose top wobbles around `y`; filled down to `bottom`.
void hills(cairo_t* cr, double x0, double x1, double y, double amp, double wavelength, double phase, double bottom,
           Color top, Color low);
void grassTufts(cairo_t* cr, double x0, double x1, double y0, double y1, int count, uint64_t seed, Color c);
void flower(cairo_t* cr, double cx, double cy, double r, Color petal);
void bush(cairo_t* cr, double cx, double baseY, double r, Color c);
void tree(cairo_t* cr, double cx, double baseY, double h, Color leaves);
void stone(cairo_t* cr, double cx, double cy, double rx, double ry, Color c = rgb(0xb9b1a6));
// A little cartoon bird, facing left; wings up or down.
void bird(cairo_t* cr, double cx, double cy, double s, bool wingsUp, Color body = pal::blue);
// The pot shop's wall, w x h, that both shop scenes stand in front of: a warm
// gradient, soft wallpaper stripes and little clay flowers along the top.
void shopWall(cairo_t* cr, double w, double h);
// Wooden plank (shelf, table top) with grain.
void plank(cairo_t* cr, double x, double y, double w, double h, Color c = pal::wood);

}  // namespace art
