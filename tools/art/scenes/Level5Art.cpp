// Level 5, decorating the pot: a calm studio wall with a soft light where
// the pot floats, the twelve pale pots (their alpha is exactly the pot's
// outline, the masker's hole), the paged panel with its arrows, category
// tiles and item tiles, ten each of textures, patterns, designs and band
// lines, the colour wheel with its dots, the size slider and the buttons.
//
// Whatever the game tints (designs, lines, dots) is drawn white with the
// warm outline, since a tint multiplies colours. Textures and patterns keep
// gaps and a light ground so that the pot's own colour still shows.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "layout/Level5Layout.h"

using namespace art;
namespace L = layout::level5;

namespace {

// Pictures in each numbered family. The drawing functions below take numbers from 1 to 10; their
// switches name cases 1 to 9 and let 10 fall to the default, so a larger count would repeat the
// default motif.
constexpr int kItems = 10;

const Color kBright[] = {rgb(0xff5a5f), rgb(0xffb400), rgb(0x2fb5e8), rgb(0x5cc93b),
                         rgb(0xa566e0), rgb(0xff8fb8), rgb(0x00b3a4), rgb(0xff7f2a)};
// The second remainder keeps the index in range for negative numbers, which the candy stripes
// pass: -14 % 8 is -6, plus 8 gives 2, so bright(-14) is the third colour.
Color bright(int i) { return kBright[((i % 8) + 8) % 8]; }

// Appends a full circle to the current path. The new sub-path stops cairo from drawing a straight
// line from an earlier point to the start of the arc; callers clear the path themselves when they
// want the circle alone.
void circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Fills the current path and outlines it (the path is consumed).
void fillOutlined(cairo_t* cr, Color c, double ow = kOutline) {
  // The fill has to preserve the path, because the outline strokes the same one. Filling first
  // also leaves the inner half of the outline visible on top of the colour.
  setColor(cr, c);
  cairo_fill_preserve(cr);
  strokeOutline(cr, ow);
}

// Two mirrored curves, starting and ending at the lower tip. The tip lies 0.85 s below the centre
// and the notch 0.38 s above it, so s = 15 puts them 12.75 below and 5.7 above.
void heartPath(cairo_t* cr, double cx, double cy, double s) {
  cairo_move_to(cr, cx, cy + s * 0.85);
  cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.38);
  cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.85);
  cairo_close_path(cr);
}

// Bands go round a round body seen a little from above: their middle
// hangs lower than their ends.
double sag(double x, double w, double depth) {
  // u runs from -1 at the left edge through 0 in the middle to 1 at the right, so the drop is 0 at
  // both ends and the full depth halfway. With depth 9, a quarter of the way along gives u = -0.5
  // and a drop of 6.75. Outside 0 to w the result turns negative and the curve simply carries on
  // upwards.
  double u = (x - w / 2) / (w / 2);
  return depth * (1 - u * u);
}

// Adds an open curve from x0 to x1 to the path, in steps of 6 with the last point clamped to x1.
// From 0 to 20 the points are 0, 6, 12, 18 and 20. The sag is measured over the whole width w, so
// a short piece still lies on the same curve as a full band.
void bandPath(cairo_t* cr, double w, double y, double depth, double x0 = 0, double x1 = -1) {
  // A negative x1 stands for the full width, so the default argument draws from edge to edge.
  if (x1 < 0) x1 = w;
  cairo_move_to(cr, x0, y + sag(x0, w, depth));
  for (double x = x0 + 6; x < x1 + 6; x += 6) cairo_line_to(cr, std::min(x, x1), y + sag(std::min(x, x1), w, depth));
}

// ---- textures: all over the pot, with gaps -------------------------------

void texture(cairo_t* cr, int i, double w, double h) {
  // The seed depends on the texture number alone, so the small picture on an item tile gets the
  // same scatter as the full-size one. The cases draw from one running sequence: an added or
  // removed call shifts the values after it.
  Rng rng(500 + static_cast<uint64_t>(i));
  cairo_save(cr);
  // A clear rim: the picture is bigger than any pot, so none of it shows.
  cairo_rectangle(cr, 2, 2, w - 4, h - 4);
  // The clip lasts until the restore at the end of the function, so shapes in the cases may run
  // over the edges freely.
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (i) {
    case 1:  // confetti
      for (int k = 0; k < 240; ++k) {
        cairo_new_path(cr);
        circle(cr, rng.range(0, w), rng.range(0, h), rng.range(4, 8));
        setColor(cr, bright(rng.pick(8)));
        cairo_fill(cr);
      }
      break;
    case 2: {  // candy stripes
      cairo_translate(cr, w / 2, h / 2);
      cairo_rotate(cr, deg(-30));
      // The origin now sits at the picture's centre, so k counts stripes to both sides of it.
      // Stripes are 24 wide and start 40 apart, which leaves 16 clear for the pot's colour; the 29
      // of them reach 572 to either side.
      for (int k = -14; k <= 14; ++k) {
        cairo_new_path(cr);
        // Twice the picture's height, centred on the origin, so that the tilted stripes still
        // reach beyond the top and bottom edges.
        cairo_rectangle(cr, k * 40 - 12, -h, 24, 2 * h);
        setColor(cr, withAlpha(bright(k), 0.7));
        cairo_fill(cr);
      }
      break;
    }
    case 3:  // white polka dots
      for (int row = 0; row * 46 < h + 46; ++row)
        for (int col = 0; col * 46 < w + 46; ++col) {
          cairo_new_path(cr);
          // Odd rows move right by half the spacing of 46. The loops run one step past the picture
          // so that dots cut by the far edges are drawn too.
          circle(cr, col * 46 + (row % 2) * 23, row * 46, 14);
          setColor(cr, withAlpha(pal::white, 0.92));
          cairo_fill_preserve(cr);
          strokeOutline(cr, 2, withAlpha(pal::outline, 0.35));
        }
      break;
    case 4:  // soft checks
      for (int row = 0; row * 42 < h; ++row)
        for (int col = 0; col * 42 < w; ++col) {
          // Squares with an odd sum of row and column stay empty for the pot's colour. The ones
          // that remain share a colour along a row: yellow in even rows, blue in odd ones.
          if ((row + col) % 2) continue;
          cairo_new_path(cr);
          cairo_rectangle(cr, col * 42, row * 42, 42, 42);
          setColor(cr, withAlpha(row % 2 ? pal::blue : pal::yellow, 0.55));
          cairo_fill(cr);
        }
      break;
    case 5:  // stars
      for (int row = 0; row * 58 < h + 40; ++row)
        for (int col = 0; col * 62 < w + 40; ++col) {
          // A staggered grid with up to 6 pixels of jitter in each direction, so the rows look
          // scattered by hand while the stars keep their distance.
          double x = col * 62 + (row % 2) * 31 + rng.range(-6, 6), y = row * 58 + rng.range(-6, 6);
          cairo_new_path(cr);
          roundStarPath(cr, x, y, 17, 8, 5, 0.25);
          fillOutlined(cr, pal::yellow, 2);
        }
      break;
    case 6:  // hearts
      for (int row = 0; row * 56 < h + 40; ++row)
        for (int col = 0; col * 60 < w + 40; ++col) {
          double x = col * 60 + (row % 2) * 30 + rng.range(-5, 5), y = row * 56 + rng.range(-5, 5);
          cairo_new_path(cr);
          heartPath(cr, x, y, 15);
          fillOutlined(cr, row % 2 ? rgb(0xff8fb8) : pal::coral, 2);
        }
      break;
    case 7:  // mosaic tiles, the pot's colour as the grout
      for (int row = 0; row * 38 < h; ++row)
        for (int col = 0; col * 38 < w + 38; ++col) {
          cairo_new_path(cr);
          // A tile of 32 inset by 3 in a cell of 38 leaves 6 clear between neighbours. Odd rows
          // shift left by half a cell, which is why the column loop runs one cell further than the
          // width.
          roundedRect(cr, col * 38 - (row % 2) * 19 + 3, row * 38 + 3, 32, 32, 7);
          setColor(cr, withAlpha(lighter(bright(rng.pick(8)), 0.25), 0.8));
          cairo_fill(cr);
        }
      break;
    case 8:  // swirls
      for (int row = 0; row * 80 < h + 60; ++row)
        for (int col = 0; col * 84 < w + 60; ++col) {
          double cx = col * 84 + (row % 2) * 42, cy = row * 80;
          cairo_new_path(cr);
          for (int s = 0; s <= 60; ++s) {
            // t goes from 0 to 1 over 61 points, while the angle grows to 3.2 pi, a little over
            // one and a half turns, and the radius from 3 to 27.
            double t = s / 60.0, a = t * 3.2 * kPi, r = 3 + 24 * t;
            double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
            if (s == 0)
              cairo_move_to(cr, x, y);
            else
              cairo_line_to(cr, x, y);
          }
          cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
          doubleStroke(cr, 9, 5, pal::white, withAlpha(pal::outline, 0.5));
        }
      break;
    case 9:  // rainbow pinstripes
      for (int k = 0; k * 22 < w + 22; ++k) {
        cairo_new_path(cr);
        // Stripes of 10 in steps of 22 leave 12 clear, so more of the pot shows than is covered.
        cairo_rectangle(cr, k * 22, 0, 10, h);
        setColor(cr, withAlpha(bright(k), 0.65));
        cairo_fill(cr);
      }
      break;
    default:  // bubbles
      for (int k = 0; k < 70; ++k) {
        // Position and size are drawn once and kept, because the highlight below is placed from
        // the same x, y and r.
        double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(8, 22);
        cairo_new_path(cr);
        circle(cr, x, y, r);
        setColor(cr, withAlpha(rgb(0xbfe9ff), 0.35));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(pal::white, 0.95));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_new_path(cr);
        // The glint sits up and to the left. Its centre is about 0.5 r from the bubble's and its
        // radius is 0.22 r, so it stays inside the rim whatever the size.
        circle(cr, x - r * 0.35, y - r * 0.35, r * 0.22);
        setColor(cr, pal::white);
        cairo_fill(cr);
      }
      break;
  }
  cairo_restore(cr);
}

// ---- patterns: a painted band round the belly ----------------------------

void pattern(cairo_t* cr, int i, double w, double h) {
  // The band takes the middle 46 per cent of the height. For h = 100 it would run from 27 to 73,
  // with mid at 50 and band 46; motif sizes given as a share of band follow when the picture's
  // height changes.
  const double d = 9, top = h * 0.27, bottom = h * 0.73, mid = h / 2, band = bottom - top;
  // Drops a height by the sag at x. The motifs below take their heights through this, so that they
  // follow the curve of the band instead of a straight row.
  auto sy = [&](double x, double y) { return y + sag(x, w, d); };
  const Color grounds[] = {pal::cream, rgb(0xe9f7ff), rgb(0xfff4d6), rgb(0xf1ffe8), rgb(0xfdeaff)};
  // Five grounds serve ten patterns, so numbers five apart share one: 1 and 6 are both the pale
  // blue, 5 and 10 both cream.
  const Color ground = grounds[i % 5];
  cairo_save(cr);
  // The band ends past the widest pot, in a clear margin.
  cairo_rectangle(cr, 3, 0, w - 6, h);
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // the band's ground, so that it reads on any pot colour
  cairo_new_path(cr);
  // The outline runs along the top edge from left to right and returns along the bottom from right
  // to left. Walking both edges in the same direction would make the shape cross itself.
  bandPath(cr, w, top, d);
  for (double x = w; x >= 0; x -= 6) cairo_line_to(cr, x, sy(x, bottom));
  cairo_close_path(cr);
  setColor(cr, withAlpha(ground, 0.95));
  cairo_fill(cr);
  // clip the motifs to the band
  cairo_new_path(cr);
  // The fill above used up the path, so the same outline is built again for the clip.
  bandPath(cr, w, top, d);
  for (double x = w; x >= 0; x -= 6) cairo_line_to(cr, x, sy(x, bottom));
  cairo_close_path(cr);
  // The path is not part of what cairo saves, so it survives this call and can still be clipped.
  // Saving here lets the matching restore drop the band clip alone, keeping the side margins and
  // the round joins for the edge lines.
  cairo_save(cr);
  cairo_clip(cr);
  // Two colours three places apart in the list, so a pattern never gets the same one twice;
  // pattern 1 takes amber and violet.
  const Color a = bright(i), b = bright(i + 3);
  const double p = 56;  // one motif every p pixels: a narrow pot still shows a few
  switch (i) {
    case 1:  // zigzag
      cairo_new_path(cr);
      // Starts one motif to the left and ends beyond the right edge, so that the line's rounded
      // ends are cut away by the clip. Comparing x with -p below is exact, since x starts as that
      // very value.
      for (double x = -p; x <= w + p; x += p / 2) {
        // Rounding recovers the step number from x, from -2 upwards. Odd steps, also -1, go to the
        // top of the band and even ones to the bottom.
        int k = static_cast<int>(std::lround(x / (p / 2)));
        double y = sy(x, (k % 2) ? top + 12 : bottom - 12);
        if (x == -p) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
      doubleStroke(cr, 16, 10, a);
      break;
    case 2:  // waves
      for (int row = 0; row < 2; ++row) {
        cairo_new_path(cr);
        for (double x = 0; x <= w; x += 3) {
          // One wave is 56 long. The second row is shifted by half a wave, so the two mirror each
          // other: their centre lines are 28 apart on average and come as close as 10, nearer than
          // the stroke width, so the crests touch there.
          double y = sy(x, mid + (row ? 14 : -14) + 9 * std::sin(x / p * 2 * kPi + row * kPi));
          if (x == 0) cairo_move_to(cr, x, y);
          else cairo_line_to(cr, x, y);
        }
        doubleStroke(cr, 13, 8, row ? b : a);
      }
      break;
    case 3:  // triangles
      for (double x = 0; x <= w + p; x += p / 2) {
        int k = static_cast<int>(std::lround(x / (p / 2)));
        cairo_new_path(cr);
        // The base is p / 2 wide, equal to the step, so neighbours meet corner to corner. Each
        // corner takes the sag at its own x, which tilts the triangles along with the band.
        cairo_move_to(cr, x - p / 4, sy(x, bottom - 6));
        cairo_line_to(cr, x, sy(x, top + 8));
        cairo_line_to(cr, x + p / 4, sy(x, bottom - 6));
        cairo_close_path(cr);
        fillOutlined(cr, k % 2 ? a : b, 2.5);
      }
      break;
    case 4:  // big and little dots
      // Starting at half a motif makes x / p come out as 0.5, 1.5, 2.5, so cutting off the
      // fraction gives 0, 1, 2 and the colours alternate reliably.
      for (double x = p / 2; x <= w + p; x += p) {
        cairo_new_path(cr);
        circle(cr, x, sy(x, mid), band * 0.3);
        fillOutlined(cr, static_cast<int>(x / p) % 2 ? a : b, 2.5);
        cairo_new_path(cr);
        // The little dot goes halfway to the next big one and takes the sag at that spot, not the
        // big dot's.
        circle(cr, x + p / 2, sy(x + p / 2, mid), band * 0.11);
        fillOutlined(cr, pal::white, 2);
      }
      break;
    case 5:  // diamonds
      for (double x = 0; x <= w + p; x += p) {
        cairo_new_path(cr);
        double y = sy(x, mid);
        // Half a diamond is 0.45 of the spacing, so neighbours stay 5.6 apart. The whole shape
        // uses the sag at its middle and therefore stays symmetrical.
        cairo_move_to(cr, x - p * 0.45, y);
        cairo_line_to(cr, x, y - band * 0.42);
        cairo_line_to(cr, x + p * 0.45, y);
        cairo_line_to(cr, x, y + band * 0.42);
        cairo_close_path(cr);
        fillOutlined(cr, a, 2.5);
        cairo_new_path(cr);
        circle(cr, x, y, 6);
        fillOutlined(cr, pal::white, 2);
      }
      break;
    case 6:  // flowers
      for (double x = p / 2; x <= w + p; x += p) {
        double y = sy(x, mid);
        Color petal = static_cast<int>(x / p) % 2 ? a : b;
        for (int k = 0; k < 5; ++k) {
          // Five petals at steps of 72 degrees. With y pointing down, -90 puts the first one at
          // the top; the yellow centre comes last to cover the place where they overlap.
          double ang = deg(k * 72 - 90);
          cairo_new_path(cr);
          circle(cr, x + 11 * std::cos(ang), y + 11 * std::sin(ang), 9);
          fillOutlined(cr, petal, 2);
        }
        cairo_new_path(cr);
        circle(cr, x, y, 7);
        fillOutlined(cr, pal::yellow, 2);
      }
      break;
    case 7:  // scallops
      // The step of p / 1.5 is twice the radius p / 3, so the half circles stand side by side
      // without a gap.
      for (double x = 0; x <= w + p; x += p / 1.5) {
        double y = sy(x, top);
        cairo_new_path(cr);
        cairo_arc_negative(cr, x, y, p / 3, 0, kPi);
        cairo_close_path(cr);
        cairo_new_path(cr);
        // With y pointing down, the angles from 0 to pi pass through the bottom, so the half
        // circle hangs from the top edge.
        cairo_arc(cr, x, y + 4, p / 3, 0, kPi);
        cairo_close_path(cr);
        fillOutlined(cr, a, 2.5);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + 4, p / 6, 0, kPi);
        cairo_close_path(cr);
        fillOutlined(cr, pal::white, 2);
      }
      break;
    case 8:  // chevrons
      for (double x = 0; x <= w + p; x += p / 2) {
        double y = sy(x, mid);
        cairo_new_path(cr);
        cairo_move_to(cr, x - 10, y - band * 0.32);
        cairo_line_to(cr, x + 8, y);
        cairo_line_to(cr, x - 10, y + band * 0.32);
        doubleStroke(cr, 14, 8, static_cast<int>(x / (p / 2)) % 2 ? a : b);
      }
      break;
    case 9:  // hearts
      for (double x = p / 2; x <= w + p; x += p) {
        cairo_new_path(cr);
        heartPath(cr, x, sy(x, mid + 2), band * 0.33);
        fillOutlined(cr, static_cast<int>(x / p) % 2 ? pal::coral : rgb(0xff8fb8), 2.5);
      }
      break;
    default:  // stars
      for (double x = p / 2; x <= w + p; x += p) {
        cairo_new_path(cr);
        roundStarPath(cr, x, sy(x, mid + 2), band * 0.4, band * 0.18, 5, 0.2);
        fillOutlined(cr, static_cast<int>(x / p) % 2 ? pal::yellow : a, 2.5);
      }
      break;
  }
  // Ends the band clip before the edge lines are drawn. They are centred on the band's edges, and
  // the clip would cut away their outer half.
  cairo_restore(cr);
  // two edge lines
  for (double y : {top, bottom}) {
    cairo_new_path(cr);
    bandPath(cr, w, y, d);
    doubleStroke(cr, 9, 5, a);
  }
  cairo_restore(cr);
}

// ---- designs: one motif, white for the tint ------------------------------

void design(cairo_t* cr, int i, double w, double h) {
  // The motifs are drawn on a grid of 160 by 160 around the centre, and s turns grid units into
  // pixels: in an 80 pixel picture s is 0.5 and an offset of 34 becomes 17. The outline width
  // scales as well, so the proportions hold at other sizes.
  const double cx = w / 2, cy = h / 2, s = std::min(w, h) / 160.0;
  // Under a multiplying tint, white becomes the tint itself and the grey about nine tenths of it,
  // which is how a single tint yields two tones.
  const Color white = rgb(0xffffff), shade = rgb(0xe6e6e6);
  const double ow = 4 * s;
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto dot = [&](double x, double y, double r, Color c) {
    cairo_new_path(cr);
    circle(cr, x, y, r);
    fillOutlined(cr, c, ow * 0.7);
  };
  switch (i) {
    case 1:  // flower
      for (int k = 0; k < 6; ++k) {
        double a = deg(k * 60);
        cairo_new_path(cr);
        // The transform is undone before the stroke. The path keeps its squashed shape, but the
        // outline is drawn with an even width; stroking inside the scale would thin it on two
        // sides.
        cairo_save(cr);
        cairo_translate(cr, cx + 34 * s * std::cos(a), cy + 34 * s * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, 28 * s, 0, 2 * kPi);
        cairo_restore(cr);
        fillOutlined(cr, white, ow);
      }
      dot(cx, cy, 22 * s, shade);
      break;
    case 2: {  // butterfly
      // side mirrors each wing about the centre line. The body is drawn after both pairs so that
      // it covers their inner edges.
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        ellipsePath(cr, cx + side * 34 * s, cy - 20 * s, 32 * s, 38 * s);
        fillOutlined(cr, white, ow);
        cairo_new_path(cr);
        ellipsePath(cr, cx + side * 28 * s, cy + 30 * s, 24 * s, 26 * s);
        fillOutlined(cr, white, ow);
        dot(cx + side * 36 * s, cy - 22 * s, 10 * s, shade);
      }
      cairo_new_path(cr);
      ellipsePath(cr, cx, cy + 4 * s, 9 * s, 48 * s);
      fillOutlined(cr, shade, ow);
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 3 * s, cy - 40 * s);
        cairo_curve_to(cr, cx + side * 8 * s, cy - 60 * s, cx + side * 20 * s, cy - 66 * s, cx + side * 26 * s, cy - 64 * s);
        strokeOutline(cr, ow);
      }
      break;
    }
    case 3: {  // fish
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 58 * s, cy);
      cairo_curve_to(cr, cx - 30 * s, cy - 44 * s, cx + 30 * s, cy - 40 * s, cx + 42 * s, cy);
      cairo_curve_to(cr, cx + 30 * s, cy + 40 * s, cx - 30 * s, cy + 44 * s, cx - 58 * s, cy);
      cairo_close_path(cr);
      fillOutlined(cr, white, ow);
      cairo_new_path(cr);
      // The tail begins at 36, inside the body, which ends at 42. Drawn second, it overlaps the
      // body, so no gap can open between them.
      cairo_move_to(cr, cx + 36 * s, cy);
      cairo_line_to(cr, cx + 70 * s, cy - 28 * s);
      cairo_line_to(cr, cx + 64 * s, cy);
      cairo_line_to(cr, cx + 70 * s, cy + 28 * s);
      cairo_close_path(cr);
      fillOutlined(cr, shade, ow);
      dot(cx - 30 * s, cy - 8 * s, 7 * s, pal::outline);
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        // Three arcs bulging to the right, 14 apart. The last reaches 40, just short of the body's
        // end.
        cairo_arc(cr, cx - 2 * s + k * 14 * s, cy, 14 * s, deg(-60), deg(60));
        strokeOutline(cr, ow * 0.7);
      }
      break;
    }
    case 4:  // sun
      for (int k = 0; k < 12; ++k) {
        double a = deg(k * 30);
        cairo_new_path(cr);
        // Each ray spans 0.16 radians to either side of its direction, with its base at the disc's
        // radius of 44. The disc comes afterwards and covers the base edges.
        cairo_move_to(cr, cx + 44 * s * std::cos(a - 0.16), cy + 44 * s * std::sin(a - 0.16));
        cairo_line_to(cr, cx + 70 * s * std::cos(a), cy + 70 * s * std::sin(a));
        cairo_line_to(cr, cx + 44 * s * std::cos(a + 0.16), cy + 44 * s * std::sin(a + 0.16));
        cairo_close_path(cr);
        fillOutlined(cr, shade, ow * 0.8);
      }
      dot(cx, cy, 44 * s, white);
      dot(cx - 14 * s, cy - 8 * s, 5 * s, pal::outline);
      dot(cx + 14 * s, cy - 8 * s, 5 * s, pal::outline);
      cairo_new_path(cr);
      // With y pointing down, 20 to 160 degrees runs along the lower side of the circle, which
      // makes a smile.
      cairo_arc(cr, cx, cy + 4 * s, 18 * s, deg(20), deg(160));
      strokeOutline(cr, ow);
      break;
    case 5:  // heart
      cairo_new_path(cr);
      heartPath(cr, cx, cy + 6 * s, 62 * s);
      fillOutlined(cr, white, ow);
      gloss(cr, cx - 26 * s, cy - 22 * s, 12 * s, 8 * s, 0.8, -30);
      break;
    case 6:  // star
      cairo_new_path(cr);
      roundStarPath(cr, cx, cy + 6 * s, 72 * s, 32 * s, 5, 0.22);
      fillOutlined(cr, white, ow);
      cairo_new_path(cr);
      roundStarPath(cr, cx, cy + 8 * s, 30 * s, 14 * s, 5, 0.2);
      fillOutlined(cr, shade, ow * 0.6);
      break;
    case 7: {  // bird
      cairo_new_path(cr);
      ellipsePath(cr, cx - 6 * s, cy + 10 * s, 50 * s, 34 * s);
      fillOutlined(cr, white, ow);
      dot(cx + 40 * s, cy - 18 * s, 26 * s, white);
      cairo_new_path(cr);
      // The beak starts at 62 while the head reaches 66, so the two overlap. It has to follow the
      // head in drawing order, or the head would hide its base.
      cairo_move_to(cr, cx + 62 * s, cy - 24 * s);
      cairo_line_to(cr, cx + 80 * s, cy - 16 * s);
      cairo_line_to(cr, cx + 62 * s, cy - 10 * s);
      cairo_close_path(cr);
      fillOutlined(cr, shade, ow * 0.7);
      dot(cx + 46 * s, cy - 24 * s, 5 * s, pal::outline);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 30 * s, cy + 4 * s);
      cairo_curve_to(cr, cx - 20 * s, cy - 40 * s, cx + 10 * s, cy - 30 * s, cx + 12 * s, cy + 4 * s);
      cairo_close_path(cr);
      fillOutlined(cr, shade, ow * 0.8);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 52 * s, cy + 4 * s);
      cairo_line_to(cr, cx - 78 * s, cy - 14 * s);
      cairo_line_to(cr, cx - 72 * s, cy + 18 * s);
      cairo_close_path(cr);
      fillOutlined(cr, white, ow * 0.8);
      break;
    }
    case 8: {  // leaf
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 60 * s, cy + 50 * s);
      cairo_curve_to(cr, cx - 60 * s, cy - 30 * s, cx + 10 * s, cy - 64 * s, cx + 62 * s, cy - 60 * s);
      cairo_curve_to(cr, cx + 62 * s, cy + 4 * s, cx + 10 * s, cy + 56 * s, cx - 60 * s, cy + 50 * s);
      cairo_close_path(cr);
      fillOutlined(cr, white, ow);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 70 * s, cy + 62 * s);
      cairo_curve_to(cr, cx - 20 * s, cy + 10 * s, cx + 20 * s, cy - 30 * s, cx + 50 * s, cy - 50 * s);
      strokeOutline(cr, ow);
      for (int k = 0; k < 3; ++k) {
        // t is 0.25, 0.47 and 0.69 along the straight line from (-60, 50) to (50, -50). From each
        // of these points one vein goes up and another to the right.
        double t = 0.25 + k * 0.22;
        double x = cx - 60 * s + 110 * s * t, y = cy + 50 * s - 100 * s * t;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 4 * s, y - 26 * s);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 24 * s, y + 6 * s);
        strokeOutline(cr, ow * 0.7);
      }
      break;
    }
    case 9:  // moon and a star
      cairo_new_path(cr);
      cairo_arc(cr, cx - 8 * s, cy, 56 * s, 0, 2 * kPi);
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx + 18 * s, cy - 14 * s, 48 * s, 2 * kPi, 0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      fillOutlined(cr, white, ow);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_new_path(cr);
      roundStarPath(cr, cx + 46 * s, cy + 30 * s, 24 * s, 10 * s, 5, 0.2);
      fillOutlined(cr, white, ow * 0.8);
      break;
    default: {  // cat face
      // The ears come first, so that the face drawn next covers their lower corners.
      for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx + side * 56 * s, cy - 14 * s);
        cairo_line_to(cr, cx + side * 50 * s, cy - 70 * s);
        cairo_line_to(cr, cx + side * 14 * s, cy - 42 * s);
        cairo_close_path(cr);
        fillOutlined(cr, white, ow);
      }
      cairo_new_path(cr);
      ellipsePath(cr, cx, cy + 6 * s, 62 * s, 52 * s);
      fillOutlined(cr, white, ow);
      dot(cx - 22 * s, cy - 4 * s, 8 * s, pal::outline);
      dot(cx + 22 * s, cy - 4 * s, 8 * s, pal::outline);
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 7 * s, cy + 14 * s);
      cairo_line_to(cr, cx + 7 * s, cy + 14 * s);
      cairo_line_to(cr, cx, cy + 22 * s);
      cairo_close_path(cr);
      fillOutlined(cr, rgb(0xffb0c0), ow * 0.6);
      for (int side : {-1, 1})
        for (int k = -1; k <= 1; ++k) {
          cairo_new_path(cr);
          // The three whiskers start 7 apart and end 16 apart, so they fan out; the tips stop at
          // 78 of the 80 units available.
          cairo_move_to(cr, cx + side * 24 * s, cy + (22 + k * 7) * s);
          cairo_line_to(cr, cx + side * 78 * s, cy + (20 + k * 16) * s);
          strokeOutline(cr, ow * 0.6);
        }
      break;
    }
  }
  cairo_restore(cr);
}

// ---- band lines: white for the tint --------------------------------------

void line(cairo_t* cr, int i, double w, double h) {
  // Fixed pixel sizes, unlike the designs: d is the sag, t the thickness of the broad band and ow
  // the outline. A change in the height of the picture moves the line but does not thicken it.
  const double mid = h / 2, d = 6, t = 18, ow = 3;
  // Taking off half the sag centres the curve on the picture: the ends lie 3 above the middle and
  // the lowest point 3 below. Calls to bandPath pass mid - d / 2 to land on this same curve.
  auto y = [&](double x) { return mid + sag(x, w, d) - d / 2; };
  const Color white = rgb(0xffffff);
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Adds the outline on both sides of the given width, so the broad band of 18 takes up 24 in all.
  auto stroke = [&](double width) { doubleStroke(cr, width + 2 * ow, width, white); };
  // The widest stroke is 24, so its round cap reaches 12 beyond the end of the path and still
  // leaves 4 clear. A thicker line needs a larger margin.
  const double m = 16;  // ends, round caps and all, stay inside the picture
  switch (i) {
    case 1:  // one broad band
      cairo_new_path(cr);
      bandPath(cr, w, mid - d / 2, d, m, w - m);
      stroke(t);
      break;
    case 2:  // two thin bands
      // Each band is 12 thick with its outline and the two centres are 16 apart, which leaves a
      // gap of 4.
      for (double off : {-8.0, 8.0}) {
        cairo_new_path(cr);
        bandPath(cr, w, mid - d / 2 + off, d, m, w - m);
        stroke(6);
      }
      break;
    case 3:  // wave
      cairo_new_path(cr);
      for (double x = m; x <= w - m; x += 3) {
        // Measuring from m makes the wave begin on the centre curve; one full wave takes 40.
        double yy = y(x) + 8 * std::sin((x - m) / 40 * 2 * kPi);
        if (x == m) cairo_move_to(cr, x, yy);
        else cairo_line_to(cr, x, yy);
      }
      stroke(9);
      break;
    case 4:  // zigzag
      cairo_new_path(cr);
      for (double x = m; x <= w - m; x += 14) {
        double yy = y(x) + ((static_cast<int>((x - m) / 14) % 2) ? 9 : -9);
        if (x == m) cairo_move_to(cr, x, yy);
        else cairo_line_to(cr, x, yy);
      }
      stroke(7);
      break;
    case 5:  // beads
      // Beads of radius 9 with an outline of 3 are 21 across, so a step of 22 keeps them just
      // apart.
      for (double x = m + 8; x <= w - m - 8; x += 22) {
        cairo_new_path(cr);
        circle(cr, x, y(x), 9);
        fillOutlined(cr, white, ow);
      }
      break;
    case 6:  // dashes
      for (double x = m; x + 24 <= w - m; x += 36) {
        cairo_new_path(cr);
        // The path is 18 long, but the round caps add 9 at either end once the outline is counted.
        // The dash then covers x - 3 to x + 33, exactly where the next one begins.
        bandPath(cr, w, mid - d / 2, d, x + 6, x + 24);
        stroke(12);
      }
      break;
    case 7:  // scallops
      // The step equals the diameter of 24, so the half circles join into one fringe.
      for (double x = m + 12; x <= w - m - 12; x += 24) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y(x) - 4, 12, 0, kPi);
        cairo_close_path(cr);
        fillOutlined(cr, white, ow);
      }
      break;
    case 8:  // rope
      for (double x = m + 6; x <= w - m - 6; x += 14) {
        cairo_new_path(cr);
        // The tilted ellipses are about 22 wide and follow each other every 14, so each overlaps
        // the one before and they read as twisted strands. Restoring before the stroke keeps the
        // outline even.
        cairo_save(cr);
        cairo_translate(cr, x, y(x));
        cairo_rotate(cr, deg(35));
        cairo_scale(cr, 1, 0.45);
        cairo_arc(cr, 0, 0, 13, 0, 2 * kPi);
        cairo_restore(cr);
        fillOutlined(cr, white, 2.5);
      }
      break;
    case 9:  // chevrons
      for (double x = m + 10; x <= w - m - 10; x += 22) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 7, y(x) - 10);
        cairo_line_to(cr, x + 5, y(x));
        cairo_line_to(cr, x - 7, y(x) + 10);
        stroke(6);
      }
      break;
    default:  // little stars
      for (double x = m + 11; x <= w - m - 11; x += 26) {
        cairo_new_path(cr);
        roundStarPath(cr, x, y(x), 13, 6, 5, 0.2);
        fillOutlined(cr, white, 2.5);
      }
      break;
  }
  cairo_restore(cr);
}

// ---- the background ------------------------------------------------------

void background(cairo_t* cr) {
  // The scene is composed for this size, with many fixed coordinates below; a different
  // layout::kScreen would need them moved by hand.
  const double W = 1024, H = 768;
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, H);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.99, 0.93, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 0.8, 0.96, 0.86, 0.75);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.93, 0.82, 0.70);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  // The context holds its own reference while the gradient is the source, so this gives back only
  // the one from the create call.
  cairo_pattern_destroy(g);
  // quiet wallpaper stripes
  for (double x = 0; x < W; x += 64) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, 0, 26, H - 80);
    setColor(cr, withAlpha(pal::white, 0.16));
    cairo_fill(cr);
  }
  // a soft light where the pot stands
  {
    // The layout counts y upwards from the bottom and cairo downwards from the top, hence the
    // flip. Leaving it out would put the light at the mirrored height.
    const double cx = L::pot.x, cy = H - L::pot.y;
    cairo_pattern_t* r = cairo_pattern_create_radial(cx, cy, 40, cx, cy, 330);
    cairo_pattern_add_color_stop_rgba(r, 0, 1, 1, 0.97, 0.8);
    cairo_pattern_add_color_stop_rgba(r, 0.6, 1, 0.99, 0.95, 0.45);
    // The last stop is fully transparent, and a cairo gradient extends its end stop outwards, so
    // painting the whole picture leaves everything beyond 330 unchanged.
    cairo_pattern_add_color_stop_rgba(r, 1, 1, 1, 1, 0);
    cairo_set_source(cr, r);
    cairo_paint(cr);
    cairo_pattern_destroy(r);
  }
  // bunting across the top
  {
    cairo_new_path(cr);
    cairo_move_to(cr, 300, 30);
    cairo_curve_to(cr, 450, 78, 620, 78, 770, 30);
    strokeOutline(cr, 2.5, withAlpha(pal::outline, 0.6));
    for (int k = 0; k < 8; ++k) {
      // Places a flag in the middle of each of eight equal parts, from x of about 329 to about
      // 741. The factor 4 t (1 - t) is 1 at the centre and falls towards both ends.
      double t = (k + 0.5) / 8, x = 300 + 470 * t;
      double yy = 30 + 48 * 4 * t * (1 - t) * 0.95;
      cairo_new_path(cr);
      cairo_move_to(cr, x - 20, yy - 2);
      cairo_line_to(cr, x + 20, yy - 2);
      cairo_line_to(cr, x, yy + 40);
      cairo_close_path(cr);
      setColor(cr, withAlpha(bright(k), 0.75));
      cairo_fill_preserve(cr);
      strokeOutline(cr, 2, withAlpha(pal::outline, 0.55));
    }
  }
  // the floor boards under everything
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, H - 80, W, 80);
  setColor(cr, lighter(pal::woodLight, 0.15));
  cairo_fill(cr);
  for (double yy : {H - 80.0, H - 42.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, yy);
    cairo_line_to(cr, W, yy);
    setColor(cr, withAlpha(pal::outline, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // paint pots and brushes on the floor, bottom right
  const double px[] = {880, 930, 978};
  for (int k = 0; k < 3; ++k) {
    double x = px[k], base = H - 22;
    softShadow(cr, x, base, 24, 5, 0.18);
    cairo_new_path(cr);
    roundedRect(cr, x - 20, base - 40, 40, 40, 6);
    // Doubling k picks every second bright colour. The pot's body takes a lighter version and the
    // ellipse on top the full one, so the paint stands out from its container.
    fillShaded(cr, withAlpha(lighter(bright(k * 2), 0.35), 0.9), Shade::Cylinder, 0.8);
    strokeOutline(cr, 2, withAlpha(pal::outline, 0.55));
    cairo_new_path(cr);
    ellipsePath(cr, x, base - 40, 20, 5);
    setColor(cr, withAlpha(bright(k * 2), 0.85));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, withAlpha(pal::outline, 0.55));
  }
  // a pinboard with a child's drawings, right of the pot
  cairo_new_path(cr);
  roundedRect(cr, 842, 250, 150, 120, 8);
  setColor(cr, withAlpha(rgb(0xd9b48a), 0.8));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5, withAlpha(pal::outline, 0.5));
  for (int k = 0; k < 2; ++k) {
    // Sheets 56 wide in steps of 68 leave 12 between them, and both stay within the board, which
    // runs from 842 to 992.
    double x = 858 + k * 68, y = 262;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y, 56, 70);
    setColor(cr, withAlpha(pal::white, 0.9));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.35));
    // a green hill under a sun; a house with a red roof
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, y + 68);
    cairo_curve_to(cr, x + 14, y + 44, x + 42, y + 44, x + 54, y + 68);
    cairo_close_path(cr);
    setColor(cr, withAlpha(pal::grass, 0.85));
    cairo_fill(cr);
    if (k == 0) {
      sun(cr, x + 40, y + 20, 9);
    } else {
      cairo_new_path(cr);
      // The house ends at y + 50, the height of the hill's crest, so it stands on the ground;
      // moving one means moving the other.
      cairo_rectangle(cr, x + 17, y + 30, 22, 20);
      setColor(cr, pal::yellow);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x + 13, y + 31);
      cairo_line_to(cr, x + 28, y + 16);
      cairo_line_to(cr, x + 43, y + 31);
      cairo_close_path(cr);
      setColor(cr, pal::coral);
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    circle(cr, x + 28, y + 2, 4);
    setColor(cr, pal::coral);
    cairo_fill(cr);
  }
}

// ---- panel pieces --------------------------------------------------------

void panelBoard(cairo_t* cr) {
  const double w = L::panelSize.w, h = L::panelSize.h;
  raisedCard(cr, 5, 5, w - 10, h - 12, 26, pal::woodLight, Shade::Vertical, 0.6, 4, 0.22);
  cairo_new_path(cr);
  // These insets leave a wooden rim of 12 on all four sides. The odd-looking heights follow from
  // the card itself, which ends 7 above the bottom of the picture.
  roundedRect(cr, 17, 17, w - 34, h - 36, 18);
  fillShaded(cr, pal::cream, Shade::Vertical, 0.5);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
}

void pageArrow(cairo_t* cr, bool up) {
  const double w = L::arrowSize.w, h = L::arrowSize.h;
  raisedCard(cr, 6, 5, w - 12, h - 12, (h - 12) / 2, pal::yellow, Shade::Dome, 1.0, 3);
  gloss(cr, w * 0.38, h * 0.3, w * 0.22, h * 0.1, 0.5);
  // The chevron is written pointing down, since y grows downwards. For the up arrow s is -1, which
  // flips the three heights about cy.
  const double cx = w / 2, cy = (h - 7) / 2, s = up ? -1 : 1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 24, cy - 9 * s);
  cairo_line_to(cr, cx, cy + 11 * s);
  cairo_line_to(cr, cx + 24, cy - 9 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  doubleStroke(cr, 16, 9, pal::white);
}

// A tile of the panel; `content` draws into the face (x, y, w, h).
void tile(cairo_t* cr, Color rim, const std::function<void(double, double, double, double)>& content) {
  const double w = L::buttonSize.w, h = L::buttonSize.h;
  raisedCard(cr, 4, 4, w - 8, h - 10, 18, rim, Shade::Vertical, 0.7);
  // The face leaves a rim of 8 all round the card, whose lower edge is 6 above the bottom of the
  // picture. These four numbers are what content receives as its box.
  const double fx = 12, fy = 12, fw = w - 24, fh = h - 26;
  cairo_new_path(cr);
  roundedRect(cr, fx, fy, fw, fh, 11);
  setColor(cr, pal::cream);
  cairo_fill_preserve(cr);
  // The preserved path is still there after the save and becomes the clip, so content may paint
  // without limits and still end at the rounded corners.
  cairo_save(cr);
  cairo_clip(cr);
  content(fx, fy, fw, fh);
  cairo_restore(cr);
  cairo_new_path(cr);
  // Clipping used up the path, so it is made again. The line is drawn after the clip is gone, at
  // full width, and covers the edge of the content.
  roundedRect(cr, fx, fy, fw, fh, 11);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.7));
}

// A small pot with something laid over it, inside (x, y, w, h).
void miniPot(cairo_t* cr, double x, double y, double w, double h, Color body,
             const std::function<void(double, double, double, double)>& over) {
  const pots::Profile& p = pots::shape(6);
  pots::Fit f = pots::fitInBox(p, x, y, w, h, pots::Align::Centre);
  pots::Look look = pots::pale();
  look.body = body;
  look.outline = 2.5;
  pots::draw(cr, p, f, look);
  cairo_save(cr);
  cairo_new_path(cr);
  // The overlay is drawn into a group of its own, so that it can be cut to the pot as a whole. It
  // gets the full box rather than the pot's fitted outline, and the mask does the trimming.
  cairo_push_group(cr);
  over(x, y, w, h);
  cairo_pattern_t* overPic = cairo_pop_group(cr);
  cairo_push_group(cr);
  // Only the alpha of this shape counts for the mask; the colour needs to be opaque, not white.
  setColor(cr, pal::white);
  pots::silhouette(cr, p, f, 0);
  cairo_pattern_t* shape = cairo_pop_group(cr);
  cairo_set_source(cr, overPic);
  cairo_mask(cr, shape);
  // Popping a group hands its pattern to the caller, so both must be released here.
  cairo_pattern_destroy(overPic);
  cairo_pattern_destroy(shape);
  cairo_restore(cr);
}

// Draws fn(cr, i, w, h) scaled into the box (x, y, bw, bh), centred.
void scaledInto(cairo_t* cr, double x, double y, double bw, double bh, double w, double h, double scale,
                const std::function<void(cairo_t*, double, double)>& fn) {
  cairo_save(cr);
  // The shift is worked out in unscaled units and so has to precede the scale. A picture of 400 at
  // scale 0.25 is 100 wide and, in a box of 140, starts 20 from its left edge. Nothing is clipped
  // here: a larger picture runs over the box unless the caller limits it.
  cairo_translate(cr, x + bw / 2 - w * scale / 2, y + bh / 2 - h * scale / 2);
  cairo_scale(cr, scale, scale);
  // fn gets the original width and height, so it makes the same drawing as at full size, merely
  // shrunk.
  fn(cr, w, h);
  cairo_restore(cr);
}

void categoryTile(cairo_t* cr, int c) {
  // Indexed by c - 1, so c must be 1 to 5. itemTile keeps the same list, which gives the items the
  // rim of their category; change both together.
  const Color rims[] = {pal::coral, pal::blue, pal::green, rgb(0xa566e0), pal::yellow};
  tile(cr, rims[c - 1], [&](double x, double y, double w, double h) {
    if (c == 1) {
      // a painter's palette full of colours
      const double cx = x + w / 2, cy = y + h / 2;
      cairo_new_path(cr);
      cairo_save(cr);
      cairo_translate(cr, cx, cy);
      cairo_scale(cr, 1.35, 1);
      cairo_arc(cr, 0, 0, 28, 0, 2 * kPi);
      // Back to the plain scale before the outline, so that only the shape is stretched to an
      // ellipse.
      cairo_restore(cr);
      cairo_new_sub_path(cr);
      // The thumb hole lies wholly inside the palette, so under the even-odd rule its area counts
      // as crossed twice and stays empty. The rule is set back afterwards for the dabs of paint.
      cairo_arc_negative(cr, cx + 20, cy + 12, 7, 2 * kPi, 0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      fillOutlined(cr, pal::woodLight, 2.5);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      const Color paints[] = {rgb(0xff5a5f), rgb(0xffcc00), rgb(0x2fb5e8), rgb(0x5cc93b), rgb(0xa566e0)};
      const Pt at[] = {{-22, -8}, {-6, -17}, {12, -15}, {-24, 10}, {-5, 8}};
      for (int k = 0; k < 5; ++k) {
        cairo_new_path(cr);
        circle(cr, cx + at[k].x, cy + at[k].y, 7.5);
        fillOutlined(cr, paints[k], 2);
      }
      return;
    }
    const Color bodies[] = {rgb(0xffffff), rgb(0x8fd3f4), rgb(0xffb0a8), rgb(0xb8e68c), rgb(0xffd66b)};
    // Category 1 has already returned, so the first body colour only keeps the index in step with
    // c. The samples on the other tiles show item number 1 of their family.
    miniPot(cr, x, y + 2, w, h - 4, bodies[c - 1], [&](double bx, double by, double bw, double bh) {
      switch (c) {
        case 2: scaledInto(cr, bx, by, bw, bh, L::textureSize.w, L::textureSize.h, 0.25,
                           [](cairo_t* k, double tw, double th) { texture(k, 1, tw, th); }); break;
        case 3: scaledInto(cr, bx, by + 4, bw, bh, L::patternSize.w, L::patternSize.h, 0.24,
                           [](cairo_t* k, double tw, double th) { pattern(k, 1, tw, th); }); break;
        case 4: scaledInto(cr, bx, by + 4, bw, bh, L::designSize.w, L::designSize.h, 0.24,
                           [](cairo_t* k, double tw, double th) { design(k, 1, tw, th); }); break;
        default:
          for (double dy : {-8.0, 8.0})
            scaledInto(cr, bx, by + dy, bw, bh, L::lineSize.w, L::lineSize.h, 0.3,
                       [](cairo_t* k, double tw, double th) { line(k, 1, tw, th); });
          break;
      }
    });
  });
}

void itemTile(cairo_t* cr, int c, int i) {
  const Color rims[] = {pal::coral, pal::blue, pal::green, rgb(0xa566e0), pal::yellow};
  tile(cr, rims[c - 1], [&](double x, double y, double w, double h) {
    // the item, shrunk into the tile's face over a plain ground
    auto item = [&](Color ground, layout::Sz size, double scale, void (*draw)(cairo_t*, int, double, double)) {
      // The paint call fills whatever the tile's clip allows, which is just the face.
      setColor(cr, ground);
      cairo_paint(cr);
      scaledInto(cr, x, y, w, h, size.w, size.h, scale,
                 [i, draw](cairo_t* k, double tw, double th) { draw(k, i, tw, th); });
    };
    switch (c) {
      case 2:  // the texture on the pot's own pale colour
        item(rgb(0xf7f2ec), L::textureSize, 0.5, texture);
        break;
      case 3:
        item(rgb(0xf7f2ec), L::patternSize, 0.42, pattern);
        break;
      case 4:
        item(rgb(0xbfe3f7), L::designSize, 0.38, design);
        break;
      default:
        setColor(cr, rgb(0xbfe3f7));
        cairo_paint(cr);
        // A line is far wider than tall, so two copies are shown, 13 above and 13 below the
        // middle.
        for (double dy : {-13.0, 13.0})
          scaledInto(cr, x, y + dy, w, h, L::lineSize.w, L::lineSize.h, 0.55,
                     [i](cairo_t* k, double tw, double th) { line(k, i, tw, th); });
        break;
    }
  });
}

// ---- the colour wheel and its dots ----------------------------------------

void wheel(cairo_t* cr) {
  // Both centre coordinates come from the width, so the wheel's picture has to be square.
  const double W = L::wheelSize.w, cx = W / 2, cy = W / 2, R = W / 2 - 6;
  softShadow(cr, cx, cy + 8, R, R, 0.2);
  cairo_new_path(cr);
  circle(cr, cx, cy, R);
  fillShaded(cr, pal::woodLight, Shade::Dome, 0.6);
  strokeOutline(cr);
  cairo_new_path(cr);
  circle(cr, cx, cy, R - 16);
  setColor(cr, pal::cream);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
  // a faint rainbow ring under the dots: this is where the colours are
  for (int k = 0; k < 24; ++k) {
    double a0 = deg(k * 15), a1 = deg(k * 15 + 15);
    cairo_new_path(cr);
    // Out along the outer arc and back along the inner one in the opposite direction, which closes
    // a ring segment of 15 degrees without crossing lines.
    cairo_arc(cr, cx, cy, R - 22, a0, a1);
    cairo_arc_negative(cr, cx, cy, 112, a1, a0);
    cairo_close_path(cr);
    // The three formulas below are clamped ramps over hue * 6. At k = 0 they give red 1 and the
    // others 0; at k = 8 the value is 2 and only green is 1; at k = 16 it is 4 and only blue is 1.
    double hue = k / 24.0;
    // a simple hue wheel
    double r = std::clamp(std::fabs(hue * 6 - 3) - 1, 0.0, 1.0), g = std::clamp(2 - std::fabs(hue * 6 - 2), 0.0, 1.0),
           b = std::clamp(2 - std::fabs(hue * 6 - 4), 0.0, 1.0);
    cairo_set_source_rgba(cr, r, g, b, 0.28);
    cairo_fill(cr);
  }
  // a well under each dot (wheel space is y up)
  for (const auto& d : L::dots) {
    cairo_new_path(cr);
    // The well is 3 larger in radius than the dot's picture, and the disc in that picture is 5
    // smaller again, so a ring of 8 shows around a dot.
    circle(cr, d.x, W - d.y, L::dotSize.w / 2.0 + 3);
    setColor(cr, withAlpha(darker(pal::cream, 0.18), 0.9));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, withAlpha(pal::outline, 0.45));
  }
  // the hub, with arrows that say "turn me"
  cairo_new_path(cr);
  circle(cr, cx, cy, 64);
  fillShaded(cr, pal::woodLight, Shade::Dome, 0.8);
  strokeOutline(cr);
  for (int k = 0; k < 2; ++k) {
    // Two arcs of 130 degrees, half a turn apart. The 50 degrees left between them make room for
    // the arrow heads.
    double a0 = deg(k * 180 + 20), a1 = deg(k * 180 + 150);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 40, a0, a1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    doubleStroke(cr, 13, 7, pal::white);
    double hx = cx + 40 * std::cos(a1), hy = cy + 40 * std::sin(a1);
    // The tangent is the derivative of (cos, sin), so it points towards growing angles, the way
    // the arc was drawn. Together with the outward normal below it turns the head to fit: the tip
    // is 16 ahead, the corners 13 to either side and 2 back.
    double tx = -std::sin(a1), ty = std::cos(a1);  // along the turn
    double nx = std::cos(a1), ny = std::sin(a1);
    cairo_new_path(cr);
    cairo_move_to(cr, hx + tx * 16, hy + ty * 16);
    cairo_line_to(cr, hx + nx * 13 - tx * 2, hy + ny * 13 - ty * 2);
    cairo_line_to(cr, hx - nx * 13 - tx * 2, hy - ny * 13 - ty * 2);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillOutlined(cr, pal::white, 2.5);
  }
}

void dotImage(cairo_t* cr) {
  // The disc stops 5 short of the picture's edge, which leaves room for the outer half of the
  // outline.
  const double w = L::dotSize.w, c = w / 2, r = w / 2 - 5;
  cairo_new_path(cr);
  circle(cr, c, c, r);
  // The inner circle sits up and to the left of the disc's centre, so the brightest spot does too.
  // The stops are pure greys, so a tint sets the hue while the shading stays.
  cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.3, c - r * 0.35, r * 0.1, c, c, r);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.7, 0.95, 0.95, 0.95);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.8, 0.8, 0.8);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  strokeOutline(cr, 3.5);
}

void dotHighlight(cairo_t* cr) {
  // The same centre and radius as in dotImage, so that the glint falls within the dot's disc; keep
  // the two in step.
  const double w = L::dotSize.w, c = w / 2, r = w / 2 - 5;
  gloss(cr, c - r * 0.32, c - r * 0.4, r * 0.42, r * 0.26, 0.9, -30);
  cairo_new_path(cr);
  // With y pointing down, 20 to 110 degrees is the lower right of the disc, opposite the main
  // glint.
  cairo_arc(cr, c, c, r - 5, deg(20), deg(110));
  setColor(cr, withAlpha(pal::white, 0.55));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// ---- slider, back, camera ------------------------------------------------

void sliderTrack(cairo_t* cr, bool filled) {
  const double w = L::sliderSize.w, h = L::sliderSize.h, th = h / 3;
  cairo_new_path(cr);
  // The empty and the filled track share this bar, so one covers the other exactly. It is a third
  // of the height, centred, with fully rounded ends.
  roundedRect(cr, 8, (h - th) / 2, w - 16, th, th / 2);
  if (filled) {
    // The gradient spans the bar from end to end, 8 from each side, so the colour at a point
    // depends on its place along the track.
    cairo_pattern_t* g = cairo_pattern_create_linear(8, 0, w - 8, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.8, 0.0);
    cairo_pattern_add_color_stop_rgb(g, 1, 1.0, 0.44, 0.38);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  } else {
    fillShaded(cr, darker(pal::cream, 0.12), Shade::Vertical, -0.8);
  }
  strokeOutline(cr);
  if (!filled) {
    // small to big: what the slider does
    for (int k = 0; k < 5; ++k) {
      // Marks at 60, 180, 300, 420 and 540 with radii from 3 to 7.8. The positions are fixed and
      // do not follow the slider's width.
      double x = 60 + k * 120, r = 3 + k * 1.2;
      cairo_new_path(cr);
      circle(cr, x, h / 2, r);
      setColor(cr, withAlpha(pal::outline, 0.35));
      cairo_fill(cr);
    }
  }
}

void backImage(cairo_t* cr) {
  const double w = L::backSize.w, h = L::backSize.h;
  raisedCard(cr, 6, 5, w - 12, h - 12, 18, pal::blue, Shade::Dome);
  gloss(cr, w * 0.36, h * 0.26, w * 0.2, h * 0.09, 0.5);
  // a curved arrow: back to where we were
  const double cx = w / 2 + 4, cy = h / 2 + 2;
  cairo_new_path(cr);
  // Going backwards from 90 to -90 degrees passes through 0, the right-hand side, so the arc rises
  // from the bottom round to the top. The line then carries on to the left, up to the base of the
  // arrow head.
  cairo_arc_negative(cr, cx, cy, 16, deg(90), deg(-90));
  cairo_line_to(cr, cx - 12, cy - 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  doubleStroke(cr, 14, 8, pal::white);
  cairo_new_path(cr);
  // The base of the head stands where the shaft ends and spans 14 above and below it. Drawn last,
  // it hides the shaft's rounded end.
  cairo_move_to(cr, cx - 30, cy - 16);
  cairo_line_to(cr, cx - 12, cy - 30);
  cairo_line_to(cr, cx - 12, cy - 2);
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  fillOutlined(cr, pal::white, 2.5);
}

// ---- review: every pot with decorations, masked as the game masks ---------

void decoratedPot(cairo_t* cr, int n, double x, double y, double scale, int k) {
  const double pw = L::potSize.w, ph = L::potSize.h;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, scale, scale);
  // the pot, tinted as a dot of the first wheel would tint it
  const auto& c = L::dotColours[(n + k) % 11];
  // The plain pot is kept as a pattern because it serves twice: as the first layer of the picture
  // and, at the end, as the mask.
  cairo_push_group(cr);
  pots::renderDecoration(cr, n, static_cast<int>(pw), static_cast<int>(ph));
  cairo_pattern_t* pot = cairo_pop_group(cr);
  cairo_push_group(cr);
  cairo_set_source(cr, pot);
  cairo_paint(cr);
  // Multiplying tints the pale pot and keeps its shading. Where the group is still transparent the
  // colour is laid down as it is, so the whole area fills up until the mask cuts it back to the
  // pot.
  cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
  cairo_set_source_rgb(cr, c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
  cairo_paint(cr);
  // Back to normal drawing; otherwise the decorations would be multiplied into the pot as well.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // decorations at their game positions, relative to the pot's box
  auto at = [&](layout::P p, double w, double h, double s, const std::function<void(cairo_t*, double, double)>& fn) {
    cairo_save(cr);
    // Places the picture's centre at p, measured from the pot's centre. The y part is subtracted
    // because the layout counts upwards: a point 10 above the pot lands at ph / 2 - 10.
    cairo_translate(cr, pw / 2 + (p.x - L::pot.x) - w * s / 2, ph / 2 - (p.y - L::pot.y) - h * s / 2);
    cairo_scale(cr, s, s);
    fn(cr, w, h);
    cairo_restore(cr);
  };
  // Yields 1 to 10, the range the drawing functions expect: n + k = 9 gives 10, and 10 wraps round
  // to 1.
  const int t = (n + k) % kItems + 1;
  // k chooses the mix, so four rows cover the combinations: texture with pattern, pattern alone,
  // texture with design, design alone. The lines are added in each case, on top.
  if (k % 2 == 0)
    at(L::texture, L::textureSize.w, L::textureSize.h, L::textureScale,
       [t](cairo_t* q, double w, double h) { texture(q, t, w, h); });
  if (k < 2)
    at(L::pattern, L::patternSize.w, L::patternSize.h, 1, [t](cairo_t* q, double w, double h) { pattern(q, t, w, h); });
  else
    at(L::design, L::designSize.w, L::designSize.h, 1, [t](cairo_t* q, double w, double h) { design(q, t, w, h); });
  for (const auto& lp : L::lines)
    at(lp, L::lineSize.w, L::lineSize.h, 0.6, [t](cairo_t* q, double w, double h) { line(q, t, w, h); });
  cairo_pattern_t* all = cairo_pop_group(cr);
  // kept only where the pot is: the masked background hides the rest
  cairo_set_source(cr, all);
  // The mask uses the alpha of the pot. It has to run under the same transform as when the group
  // was popped, which holds because each placement above restores its own.
  cairo_mask(cr, pot);
  cairo_pattern_destroy(all);
  cairo_pattern_destroy(pot);
  cairo_restore(cr);
}

}  // namespace

SCENE_ART(Level5) {
  // The file names, numbers and sizes below are the contract with whoever loads the pictures. The
  // sizes come from the shared layout, so the art and the positions change together.
  set.add("Bg_1.png", layout::kScreen.w, layout::kScreen.h, background);
  set.frames("L5_Pot%d.png", 1, pots::kShapes, L::potSize.w, L::potSize.h,
             [](cairo_t* cr, int n) { pots::renderDecoration(cr, n, L::potSize.w, L::potSize.h); });

  set.add("L5_panel.png", L::panelSize.w, L::panelSize.h, panelBoard);
  // Next carries the arrow that points up and Prev the one that points down.
  set.add("L5_Next.png", L::arrowSize.w, L::arrowSize.h, [](cairo_t* cr) { pageArrow(cr, true); }, "panel arrows");
  set.add("L5_Prev.png", L::arrowSize.w, L::arrowSize.h, [](cairo_t* cr) { pageArrow(cr, false); }, "panel arrows");
  set.frames("panel_obj_%d.png", 1, 5, L::buttonSize.w, L::buttonSize.h, categoryTile);
  // Category 1, the palette, has no item tiles, so the count starts at 2. The category goes into
  // the name and the item number replaces %d, as in panel_obj2_7.png.
  for (int c = 2; c <= 5; ++c)
    set.frames("panel_obj" + std::to_string(c) + "_%d.png", 1, kItems, L::buttonSize.w, L::buttonSize.h,
               [c](cairo_t* cr, int i) { itemTile(cr, c, i); });

  // The full-size pictures come from the same functions as the tiles and the review sheet, so a
  // change to a motif shows in all three.
  set.frames("panel_texture_%d.png", 1, kItems, L::textureSize.w, L::textureSize.h,
             [](cairo_t* cr, int i) { texture(cr, i, L::textureSize.w, L::textureSize.h); });
  set.frames("pattern_%d.png", 1, kItems, L::patternSize.w, L::patternSize.h,
             [](cairo_t* cr, int i) { pattern(cr, i, L::patternSize.w, L::patternSize.h); });
  set.frames("design_%d.png", 1, kItems, L::designSize.w, L::designSize.h,
             [](cairo_t* cr, int i) { design(cr, i, L::designSize.w, L::designSize.h); });
  set.frames("line_%d.png", 1, kItems, L::lineSize.w, L::lineSize.h,
             [](cairo_t* cr, int i) { line(cr, i, L::lineSize.w, L::lineSize.h); });

  set.add("color_Box.png", L::wheelSize.w, L::wheelSize.h, wheel);
  set.add("dot.png", L::dotSize.w, L::dotSize.h, dotImage);
  set.add("topColor.png", L::dotSize.w, L::dotSize.h, dotHighlight);
  set.add("sliderProgress.png", L::sliderSize.w, L::sliderSize.h, [](cairo_t* cr) { sliderTrack(cr, false); },
          "slider");
  set.add("sliderProgress2.png", L::sliderSize.w, L::sliderSize.h, [](cairo_t* cr) { sliderTrack(cr, true); },
          "slider");
  set.add("Img_Back.png", L::backSize.w, L::backSize.h, backImage);
  set.add("camera.png", L::cameraSize.w, L::cameraSize.h, [](cairo_t* cr) {
    roundButton(cr, L::cameraSize.w / 2.0, L::cameraSize.h / 2.0 - 4, L::cameraSize.w / 2.0 - 6, pal::blue,
                Icon::Camera);
  });

  // Every pot with a few decorations, masked to its outline as in the game.
  set.review("level5-decorated-pots.png", 12 * 170, 4 * 210, [](cairo_t* cr) {
    // An opaque ground, so that stray pixels outside a pot's outline would be easy to see.
    setColor(cr, rgb(0xfdf0e0));
    cairo_paint(cr);
    // One row for each mix of decorations and one column for each pot. The steps of 170 and 210
    // must agree with the sheet size given above, which allows for 12 columns and 4 rows.
    for (int k = 0; k < 4; ++k)
      for (int n = 1; n <= pots::kShapes; ++n) decoratedPot(cr, n, (n - 1) * 170 + 5, k * 210 + 5, 0.4, k);
  });
}
