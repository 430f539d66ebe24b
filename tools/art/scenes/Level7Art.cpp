// The house display level: five rooms of one house, each with flat tops
// where the sold pot looks at home (a low cabinet, shelves, sills, a bench,
// a stump), calm enough that the glazed pot stands out; the yellow buttons
// that page to the next or the previous room (a house with an arrow, unlike
// the panel's round green next button); and the size slider's thumb.
#include <cmath>
#include <string>
#include <vector>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Scenery.h"
#include "layout/Level7Layout.h"

using namespace art;
namespace L = layout::level7;

namespace {

// Game y (up, 768 grid) to image y (down).
double Y(double gy) { return 768 - gy; }

// Softer than the full outline colour, so furniture edges recede behind the pot. Line widths other
// than kLineW are also stroked with this colour, as on the curtain rod's neighbour, the cup
// handles and the lamp cord.
const Color kLine = withAlpha(pal::outline, 0.6);
constexpr double kLineW = 2.5;

// Fills the current path with a gentle shade and the furniture's soft outline.
void soft(cairo_t* cr, Color c, Shade shade = Shade::Vertical, double strength = 1.0) {
  // Fill and stroke share the one path the caller has built, so the fill must come first: painted
  // second, it would cover the inner half of the outline. Callers begin with cairo_new_path so
  // that an earlier shape is not filled again.
  fillShaded(cr, c, shade, strength);
  strokeOutline(cr, kLineW, kLine);
}

// A rectangle given by its lower-left game corner.
void rectG(cairo_t* cr, double x, double gy, double w, double h) { cairo_rectangle(cr, x, Y(gy + h), w, h); }
// The rounded twin of rectG, with the same corner rule. For gy = 10 and h = 20 the shape covers
// image rows 738 to 758, because Y is taken at the upper edge, gy + h.
void roundedG(cairo_t* cr, double x, double gy, double w, double h, double r) { roundedRect(cr, x, Y(gy + h), w, h, r); }

// Unlike the helpers ending in G, this takes image rows, with y0 above y1, so callers wrap game
// heights in Y() and pass the higher one first. It spans the full 1024 width, and anything
// narrower needs a clip set beforehand.
void paintGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  // The rectangle joins whatever path is current, so leftovers from an earlier shape would be
  // filled with the gradient too.
  cairo_rectangle(cr, 0, y0, 1024, y1 - y0);
  cairo_fill(cr);
  // The context holds its own reference to the pattern through cairo_set_source, so this releases
  // just the local one.
  cairo_pattern_destroy(g);
}

// The flat top of a piece of furniture seen a little from above: the front
// edge at gyFront, the back edge `depth` higher and `inset` narrower.
void topFace(cairo_t* cr, double x0, double x1, double gyFront, double depth, double inset, Color c) {
  // The trapezoid narrows on both sides: with x0 = 100, x1 = 300 and inset = 4, the back edge runs
  // from 104 to 296. The front edge lies exactly at gyFront, which is why callers hang their front
  // boards directly below that height.
  cairo_new_path(cr);
  cairo_move_to(cr, x0, Y(gyFront));
  cairo_line_to(cr, x1, Y(gyFront));
  cairo_line_to(cr, x1 - inset, Y(gyFront + depth));
  cairo_line_to(cr, x0 + inset, Y(gyFront + depth));
  cairo_close_path(cr);
  fillShaded(cr, lighter(c, 0.15), Shade::Vertical, -0.6);
  strokeOutline(cr, kLineW, kLine);
}

// A shelf on the wall: its top, the front board and two brackets.
void wallShelf(cairo_t* cr, const L::Surface& s, Color c) {
  // The board sticks out 8 beyond the surface on both sides, so something placed at the very end
  // of the surface still has wood under it.
  const double x0 = s.x0 - 8, x1 = s.x1 + 8;
  // Brackets go first and start at the underside of the board, 10 below the surface. Their centres
  // sit 30 in from the ends, and the curve thins them towards a tip 50 below the surface.
  for (double bx : {x0 + 30, x1 - 30}) {
    cairo_new_path(cr);
    cairo_move_to(cr, bx - 7, Y(s.y - 10));
    cairo_line_to(cr, bx + 7, Y(s.y - 10));
    cairo_line_to(cr, bx + 7, Y(s.y - 50));
    cairo_curve_to(cr, bx, Y(s.y - 44), bx - 7, Y(s.y - 30), bx - 7, Y(s.y - 18));
    cairo_close_path(cr);
    soft(cr, darker(c, 0.15), Shade::Cylinder);
  }
  // its shadow on the wall
  cairo_new_path(cr);
  // Painted after the brackets, so the shade falls across their upper part as well. It fills the
  // 14 units right under the board and stops 6 short of both ends.
  rectG(cr, x0 + 6, s.y - 24, x1 - x0 - 12, 14);
  setColor(cr, withAlpha(pal::outline, 0.12));
  cairo_fill(cr);
  topFace(cr, x0, x1, s.y, s.depth, 4, c);
  cairo_new_path(cr);
  // The front board takes up the 10 units below s.y and meets the front edge of the top, so the
  // surface height is the line where the two faces join.
  roundedG(cr, x0, s.y - 10, x1 - x0, 10, 3);
  soft(cr, c);
}

// A window of panes: what lies outside (day or night), its frame and sill.
void windowG(cairo_t* cr, double x, double gy, double w, double h, bool night, Color frame, const L::Surface* sill) {
  // The view is painted inside a clip of the opening, because the gradient is 1024 wide and the
  // hills start 20 outside the window on both sides. The matching restore removes the clip before
  // the frame, which lies outside the opening.
  cairo_save(cr);
  cairo_new_path(cr);
  rectG(cr, x, gy, w, h);
  cairo_clip(cr);
  if (night) {
    paintGradient(cr, Y(gy + h), Y(gy), rgb(0x3f5d8f), rgb(0x8fa6cf));
    cairo_new_path(cr);
    cairo_arc(cr, x + w * 0.7, Y(gy + h * 0.72), 20, 0, 2 * kPi);
    // Without a new sub-path cairo would join the end of the first circle to the start of the
    // second with a straight line. Under the even-odd rule the area the circles share stays
    // unpainted and shows the night gradient.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w * 0.7 + 10, Y(gy + h * 0.72) - 6, 17, 0, 2 * kPi);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, rgb(0xfff2b0));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Rng rng(7);
    for (int i = 0; i < 9; ++i) {
      cairo_new_path(cr);
      // Star heights start a quarter of the way up the opening, and 10 units are kept free at the
      // top and both sides. For the bedroom window, 182 high, that gives 45.5 to 172 above its
      // lower edge.
      starPath(cr, x + rng.range(10, w - 10), Y(gy + rng.range(h * 0.25, h - 10)), 5, 2, 4);
      setColor(cr, withAlpha(pal::white, 0.9));
      cairo_fill(cr);
    }
  } else {
    paintGradient(cr, Y(gy + h), Y(gy), pal::skyTop, pal::skyBottom);
    cloud(cr, x + w * 0.35, Y(gy + h * 0.75), 0.45);
    hills(cr, x - 20, x + w + 20, Y(gy + h * 0.28), 10, 160, 0.7, Y(gy) + 5, lighter(pal::grass, 0.25),
          lighter(pal::grass, 0.05));
  }
  cairo_restore(cr);
  // the frame and the bars
  cairo_new_path(cr);
  // Two nested rectangles form the frame, 10 wide all round. The kitchen opening of 412 to 628 by
  // 350 to 550 gets an outer edge of 402 to 638 by 340 to 560.
  rectG(cr, x - 10, gy - 10, w + 20, h + 20);
  rectG(cr, x, gy, w, h);
  // Both rectangles run in the same direction, so the default winding rule would fill the opening
  // too and hide the view. Even-odd turns the inner one into a hole, while the stroke still
  // outlines both edges.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  soft(cr, frame);
  // No save surrounds the frame, so the rule has to be put back by hand. The bars below depend on
  // it: they overlap in one path, and even-odd would punch a hole where they cross.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  rectG(cr, x + w / 2 - 4, gy, 8, h);
  rectG(cr, x, gy + h * 0.55 - 4, w, 8);
  soft(cr, frame, Shade::Flat);
  // A null sill gives a window without one. The sill comes last so that it covers any part of the
  // frame it overlaps, and it follows the layout's surface, not the window's own x and width.
  if (sill) {
    topFace(cr, sill->x0, sill->x1, sill->y, sill->depth, 3, frame);
    cairo_new_path(cr);
    roundedG(cr, sill->x0, sill->y - 10, sill->x1 - sill->x0, 10, 3);
    soft(cr, darker(frame, 0.05));
  }
}

// A curtain hanging from gyTop, gathered towards its outer side.
void curtain(cairo_t* cr, double x, double gyTop, double w, double h, Color c) {
  // The cloth is w wide at the rail and draws in to the span from 0.1w to 0.9w at the hem. The
  // living room curtain at x = 130 with w = 52 ends between 135.2 and 176.8. The shape is not
  // mirrored, so left and right curtains look alike.
  cairo_new_path(cr);
  cairo_move_to(cr, x, Y(gyTop));
  cairo_line_to(cr, x + w, Y(gyTop));
  cairo_curve_to(cr, x + w * 0.8, Y(gyTop - h * 0.4), x + w * 1.05, Y(gyTop - h * 0.8), x + w * 0.9, Y(gyTop - h));
  cairo_line_to(cr, x + w * 0.1, Y(gyTop - h));
  cairo_curve_to(cr, x - w * 0.05, Y(gyTop - h * 0.8), x + w * 0.2, Y(gyTop - h * 0.4), x, Y(gyTop));
  cairo_close_path(cr);
  soft(cr, c, Shade::Cylinder, 0.8);
  cairo_set_line_width(cr, 2);
  setColor(cr, withAlpha(darker(c, 0.3), 0.35));
  // Fold lines start 4 below the rail and stop 6 above the hem, so they stay clear of the outline
  // at both ends.
  for (double f : {0.33, 0.66}) {
    cairo_move_to(cr, x + w * f, Y(gyTop - 4));
    cairo_curve_to(cr, x + w * f - 4, Y(gyTop - h * 0.5), x + w * f + 4, Y(gyTop - h * 0.7), x + w * f, Y(gyTop - h + 6));
    cairo_stroke(cr);
  }
}

// A box of furniture standing on the floor, with its flat top.
void cabinet(cairo_t* cr, const L::Surface& top, double gyFoot, Color c, int doors, bool drawers) {
  // The body height is whatever lies between the feet and the layout surface, so moving the
  // surface stretches the doors or drawers with it.
  const double x0 = top.x0, x1 = top.x1, h = top.y - gyFoot;
  softShadow(cr, (x0 + x1) / 2, Y(gyFoot - 4), (x1 - x0) * 0.55, 12, 0.22);
  // Both feet are 12 wide and inset 14, hence x1 - 26 on the right. They are drawn before the
  // body, which hides their top 4 units and leaves no gap at the joint.
  for (double fx : {x0 + 14, x1 - 26}) {
    cairo_new_path(cr);
    roundedG(cr, fx, gyFoot - 10, 12, 14, 3);
    soft(cr, darker(c, 0.35));
  }
  cairo_new_path(cr);
  roundedG(cr, x0, gyFoot, x1 - x0, h, 4);
  soft(cr, c);
  // The fronts share the width left after a margin of 8 on both sides. A body 216 wide with two
  // doors gives pw = 100: slots start at x0 + 8 and x0 + 108, and the panels are 94 wide with a
  // gap of 6 between them.
  const double pw = (x1 - x0 - 16) / doors;
  for (int d = 0; d < doors; ++d) {
    const double px = x0 + 8 + d * pw;
    if (drawers) {
      for (int r = 0; r < 2; ++r) {
        // Two drawers with gaps of 6 below, between and above add up to h, hence the 18. For h =
        // 98 a drawer is 40 high, and the two start at 6 and 52 above the foot.
        const double ph = (h - 18) / 2;
        cairo_new_path(cr);
        roundedG(cr, px + 3, gyFoot + 6 + r * (ph + 6), pw - 6, ph, 4);
        soft(cr, lighter(c, 0.08), Shade::Vertical, 0.6);
        cairo_new_path(cr);
        cairo_arc(cr, px + pw / 2, Y(gyFoot + 6 + r * (ph + 6) + ph / 2), 5, 0, 2 * kPi);
        soft(cr, darker(c, 0.3), Shade::Dome);
      }
    } else {
      cairo_new_path(cr);
      roundedG(cr, px + 3, gyFoot + 6, pw - 6, h - 12, 4);
      soft(cr, lighter(c, 0.08), Shade::Vertical, 0.6);
      // Even doors carry the knob on the right and odd ones on the left, so a pair opens from the
      // middle. With pw = 100 the two knobs are 32 apart.
      const double kx = d % 2 == 0 ? px + pw - 16 : px + 16;
      cairo_new_path(cr);
      cairo_arc(cr, kx, Y(gyFoot + h * 0.6), 5, 0, 2 * kPi);
      soft(cr, darker(c, 0.3), Shade::Dome);
    }
  }
  // Drawn last, the top overhangs the body by 6 on both sides and covers its upper outline. The
  // wide inset of 14 narrows its back edge more than on the shelves.
  topFace(cr, x0 - 6, x1 + 6, top.y, top.depth, 14, lighter(c, 0.1));
}

// Boards running across a floor (or a deck) between two game heights.
void boards(cairo_t* cr, double gy0, double gy1, Color c, uint64_t seed) {
  // The gradient covers the full image width between the two heights, so a floor that fills less
  // than that has to be clipped by the caller.
  paintGradient(cr, Y(gy1), Y(gy0), lighter(c, 0.1), darker(c, 0.08));
  Rng rng(seed);
  setColor(cr, withAlpha(darker(c, 0.4), 0.35));
  cairo_set_line_width(cr, 2);
  // lines closer together further away
  double gy = gy0, step = 44;
  std::vector<double> lines;
  // Spacing shrinks by 0.72 a row from 44. With gy0 = 0 the lines fall at 0, 44, 75.7, 98.5, 114.9
  // and then 12 apart. Stopping 6 short of gy1 avoids a sliver of a last row.
  while (gy < gy1 - 6) {
    lines.push_back(gy);
    gy += step;
    // The minimum of 12 is what lets the loop end on a deep floor. Shrinking steps alone would add
    // up to no more than 44 / 0.28, about 157, and would never reach the 194 needed for a floor
    // 200 high.
    step = std::max(12.0, step * 0.72);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    cairo_move_to(cr, 0, Y(lines[i]));
    cairo_line_to(cr, 1024, Y(lines[i]));
    cairo_stroke(cr);
    // The last row has no line above it, so its joints run up to the far edge gy1.
    const double top = i + 1 < lines.size() ? lines[i + 1] : gy1;
    // A fresh random start for the row staggers the joints against the row below. Gaps of 200 to
    // 320 keep the boards long, and the seed lets two floors differ in their pattern.
    for (double jx = rng.range(40, 220); jx < 1024; jx += rng.range(200, 320)) {
      cairo_move_to(cr, jx, Y(lines[i]));
      cairo_line_to(cr, jx, Y(top));
      cairo_stroke(cr);
    }
  }
}

// A little framed picture of hills.
void picture(cairo_t* cr, double x, double gy, double w, double h) {
  // Built like windowG: the scene is clipped to the opening, then the frame is laid around it
  // after the restore, when it can reach 8 beyond the picture.
  cairo_save(cr);
  cairo_new_path(cr);
  rectG(cr, x, gy, w, h);
  cairo_clip(cr);
  paintGradient(cr, Y(gy + h), Y(gy), pal::skyTop, pal::skyBottom);
  sun(cr, x + w * 0.75, Y(gy + h * 0.72), 9);
  hills(cr, x - 10, x + w + 10, Y(gy + h * 0.35), 8, 80, 0.3, Y(gy) + 4, pal::grass, darker(pal::grass, 0.1));
  cairo_restore(cr);
  cairo_new_path(cr);
  rectG(cr, x - 8, gy - 8, w + 16, h + 16);
  rectG(cr, x, gy, w, h);
  // Even-odd leaves the picture visible inside the frame. The rule is reset afterwards because
  // later shapes share the same context.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  soft(cr, pal::woodLight);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Draws a book standing at height gy, with x as its left edge before tilting.
void book(cairo_t* cr, double x, double gy, double w, double h, Color c, double tilt = 0) {
  cairo_save(cr);
  // The origin moves to the middle of the book's foot so that the tilt turns it about the point
  // where it stands. Image y grows downwards, so the cover extends to -h and a negative tilt leans
  // it left.
  cairo_translate(cr, x + w / 2, Y(gy));
  cairo_rotate(cr, deg(tilt));
  cairo_new_path(cr);
  roundedRect(cr, -w / 2, -h, w, h, 2);
  soft(cr, c, Shade::Cylinder);
  cairo_new_path(cr);
  // A pale band across the spine, four fifths of the way up. It is drawn in the turned coordinates
  // and so tilts with the book.
  cairo_rectangle(cr, -w / 2 + 2, -h * 0.8, w - 4, 4);
  setColor(cr, withAlpha(pal::white, 0.6));
  cairo_fill(cr);
  cairo_restore(cr);
}

// ---- the five rooms -------------------------------------------------------

void livingRoom(cairo_t* cr) {
  // The indices must match the layout's order: 0 is the low cabinet, 1 the shelf, 2 the side table
  // and 3 the window sill. These tops follow the layout, while most decoration sits at fixed
  // coordinates and has to be moved by hand if a surface moves.
  const auto& S = L::rooms[0].surfaces;
  // striped wallpaper down to the skirting board
  paintGradient(cr, 0, Y(200), rgb(0xf5e2cc), rgb(0xedd3b8));
  setColor(cr, withAlpha(pal::white, 0.22));
  for (double x = 10; x < 1024; x += 72) {
    cairo_rectangle(cr, x, 0, 26, Y(200));
    cairo_fill(cr);
  }
  boards(cr, 0, 200, rgb(0xd9ae80), 3);
  cairo_new_path(cr);
  // The skirting board spans 196 to 216 and hides the seam between wall and floor at 200. It
  // starts at -4 and is 1032 wide, so its end outlines fall outside the image; the other
  // full-width strips use the same trick.
  rectG(cr, -4, 196, 1032, 20);
  soft(cr, rgb(0xf7ecdc));
  // a round rug in front of the sofa
  cairo_new_path(cr);
  // The rug and its inner ring share one centre. The floor boards are already down, and the sofa
  // comes later so that it stands over the rug's far edge.
  ellipsePath(cr, 610, Y(88), 300, 56);
  soft(cr, rgb(0xe3a596), Shade::Flat);
  cairo_new_path(cr);
  ellipsePath(cr, 610, Y(88), 250, 40);
  setColor(cr, withAlpha(rgb(0xf6d7c7), 0.8));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);

  // the window with its curtains, the sill a place for the pot
  windowG(cr, 170, 348, 170, 216, false, rgb(0xfaf4ea), &S[3]);
  cairo_new_path(cr);
  roundedG(cr, 122, 584, 270, 10, 5);
  soft(cr, pal::wood, Shade::Vertical);
  curtain(cr, 130, 586, 52, 250, rgb(0x8fc1b8));
  curtain(cr, 330, 586, 52, 250, rgb(0x8fc1b8));

  // the sofa, with the shelf above it
  wallShelf(cr, S[1], rgb(0xd7a679));
  // The books stand at a fixed 452 although the shelf follows S[1], so the two have to be changed
  // together. The last one leans left by 14 degrees, towards its neighbours.
  book(cr, 702, 452, 16, 62, rgb(0xc87f6e));
  book(cr, 720, 452, 14, 70, rgb(0x8fb0c6));
  book(cr, 736, 452, 18, 56, rgb(0xd9c27a));
  book(cr, 758, 452, 14, 60, rgb(0x9fc08e), -14);
  // The sofa is built from back to front: backrest, cushions, base, seats, arms, feet. Swapping
  // these steps would put hidden edges on show.
  const Color sofa = rgb(0x94b6cb);
  softShadow(cr, 605, Y(104), 210, 14, 0.25);
  cairo_new_path(cr);
  roundedG(cr, 450, 190, 310, 168, 30);
  soft(cr, darker(sofa, 0.05));
  for (double px : {470.0, 712.0}) {
    cairo_new_path(cr);
    roundedG(cr, px, 232, 66, 66, 14);
    soft(cr, px < 600 ? rgb(0xf0c987) : rgb(0xe7a598), Shade::Dome);
  }
  cairo_new_path(cr);
  roundedG(cr, 440, 112, 330, 70, 12);
  soft(cr, darker(sofa, 0.1));
  for (double cx : {460.0, 606.0}) {
    cairo_new_path(cr);
    // The seats meet at 606 and span 460 to 752. The arms, drawn next, cover 12 units of the left
    // end and 8 of the right, so no seam shows there.
    roundedG(cr, cx, 170, 146, 44, 14);
    soft(cr, lighter(sofa, 0.12), Shade::Vertical);
  }
  for (double ax : {408.0, 744.0}) {
    cairo_new_path(cr);
    roundedG(cr, ax, 110, 64, 150, 24);
    soft(cr, sofa, Shade::Cylinder, 0.8);
  }
  for (double lx : {430.0, 776.0}) {
    cairo_new_path(cr);
    // The feet reach from 98 to 114 and overlap the arms, which start at 110, by 4.
    roundedG(cr, lx, 98, 14, 16, 3);
    soft(cr, pal::wood);
  }

  // a framed picture and the round side table on the right
  picture(cr, 846, 330, 96, 70);
  const L::Surface& t = S[2];
  const double tx = (t.x0 + t.x1) / 2;
  softShadow(cr, tx, Y(150), 56, 9, 0.25);
  cairo_new_path(cr);
  // The column goes first, so the table top painted later hides its upper end.
  cairo_move_to(cr, tx - 9, Y(t.y - 4));
  cairo_line_to(cr, tx + 9, Y(t.y - 4));
  cairo_line_to(cr, tx + 12, Y(160));
  cairo_line_to(cr, tx - 12, Y(160));
  cairo_close_path(cr);
  soft(cr, pal::wood, Shade::Cylinder);
  cairo_new_path(cr);
  ellipsePath(cr, tx, Y(156), 44, 10);
  soft(cr, pal::wood, Shade::Vertical);
  cairo_new_path(cr);
  // A darker disc set 6 lower becomes the rim of the table. The lighter top covers all but a
  // crescent, which is 8 deep at the front: 6 from the shift and 2 from the larger radius.
  ellipsePath(cr, tx, Y(t.y + t.depth / 2) + 6, (t.x1 - t.x0) / 2 + 6, t.depth / 2 + 6);
  soft(cr, darker(pal::woodLight, 0.15));
  cairo_new_path(cr);
  ellipsePath(cr, tx, Y(t.y + t.depth / 2), (t.x1 - t.x0) / 2 + 6, t.depth / 2 + 4);
  soft(cr, pal::woodLight, Shade::Vertical, -0.6);

  // the low cabinet where the pot first stands
  cabinet(cr, S[0], 26, rgb(0xcf9f72), 2, false);
}

void kitchen(cairo_t* cr) {
  // Surface order here: 0 is the counter, 1 the jar shelf, 2 the window sill and 3 the cup shelf.
  const auto& S = L::rooms[1].surfaces;
  paintGradient(cr, 0, Y(330), rgb(0xf8f0d4), rgb(0xf2e6c0));
  // a band of tiles behind the counter
  paintGradient(cr, Y(330), Y(150), rgb(0xd9efe6), rgb(0xcde8dc));
  setColor(cr, withAlpha(pal::white, 0.9));
  cairo_set_line_width(cr, 3);
  // The whole grid is collected into one path and stroked once. With a see-through white, separate
  // strokes would show brighter dots at the crossings. The rows are 45 high, so four of them fill
  // the band from 150 to 330 exactly.
  for (double x = 0; x <= 1024; x += 48) {
    cairo_move_to(cr, x, Y(330));
    cairo_line_to(cr, x, Y(150));
  }
  for (double gy = 150; gy <= 330; gy += 45) {
    cairo_move_to(cr, 0, Y(gy));
    cairo_line_to(cr, 1024, Y(gy));
  }
  cairo_stroke(cr);
  cairo_new_path(cr);
  rectG(cr, -4, 326, 1032, 8);
  soft(cr, rgb(0xbfded2), Shade::Flat);

  // the window over the sink, with a chequered half curtain
  windowG(cr, 412, 350, 216, 200, false, rgb(0xfaf4ea), &S[2]);
  // The clip is needed twice: cairo_paint would otherwise flood the whole image, and the top row
  // of squares, which starts at 422, would reach 446 instead of ending at 428.
  cairo_save(cr);
  cairo_new_path(cr);
  rectG(cr, 412, 350, 216, 78);
  cairo_clip(cr);
  setColor(cr, rgb(0xf7e3dc));
  cairo_paint(cr);
  setColor(cr, withAlpha(rgb(0xd9847a), 0.55));
  // Squares are coloured where column plus row is even, so column 1, row 1 is painted and column
  // 1, row 0 keeps the pale ground. The cloth is nine columns wide, 216 / 24.
  for (double x = 412; x < 628; x += 24)
    for (double gy = 350; gy < 428; gy += 24)
      if (int((x - 412) / 24 + (gy - 350) / 24) % 2 == 0) {
        cairo_rectangle(cr, x, Y(gy + 24), 24, 24);
        cairo_fill(cr);
      }
  cairo_restore(cr);
  cairo_new_path(cr);
  // The outline waits until the clip is gone, because the clip would cut off the outer half of the
  // stroke.
  rectG(cr, 412, 350, 216, 78);
  strokeOutline(cr, 2, kLine);
  cairo_new_path(cr);
  roundedG(cr, 406, 424, 228, 8, 4);
  soft(cr, pal::metal, Shade::Flat);

  // the open shelf with jars, and the shelf of cups
  wallShelf(cr, S[1], rgb(0xd7a679));
  for (int j = 0; j < 2; ++j) {
    // Jars move sideways with the shelf, but their foot at 424 is a fixed height and must be kept
    // level with S[1] by hand.
    const double jx = S[1].x0 + 6 + j * 40;
    cairo_new_path(cr);
    roundedG(cr, jx, 424, 32, 48 - j * 8, 8);
    soft(cr, withAlpha(rgb(0xe9f4f6), 0.9), Shade::Cylinder);
    cairo_new_path(cr);
    roundedG(cr, jx + 4, 426, 24, 24 - j * 6, 6);
    setColor(cr, j == 0 ? rgb(0xe8b86a) : rgb(0xc98e63));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The second jar is 8 shorter and its lid drops by the same amount. The glass ends at 472 and
    // 464 and the lids start at 470 and 462, so both overlap by 2.
    roundedG(cr, jx - 2, 470 - j * 8, 36, 8, 3);
    soft(cr, j == 0 ? pal::coral : pal::blue, Shade::Flat);
  }
  wallShelf(cr, S[3], rgb(0xd7a679));
  for (int c = 0; c < 3; ++c) {
    const double cx = 720 + c * 50;
    cairo_new_path(cr);
    // The hook starts at the underside of the shelf board, 10 below the surface, and the cup's rim
    // hangs 2 below the hook. Heights follow S[3], while the cups' x positions are fixed.
    cairo_move_to(cr, cx + 14, Y(S[3].y - 10));
    cairo_line_to(cr, cx + 14, Y(S[3].y - 20));
    setColor(cr, pal::metal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_new_path(cr);
    roundedG(cr, cx, S[3].y - 56, 28, 34, 7);
    soft(cr, c == 1 ? rgb(0xf0c987) : rgb(0xf4f1ea), Shade::Cylinder);
    cairo_new_path(cr);
    cairo_arc(cr, cx + 30, Y(S[3].y - 40), 8, deg(-90), deg(90));
    strokeOutline(cr, 3.5, kLine);
  }
  for (int p = 0; p < 2; ++p) {
    cairo_new_path(cr);
    // The plates' centre is as high above the shelf as their vertical radius, 28, so their lower
    // edge touches the surface. The second stands 12 to the right and overlaps the first.
    ellipsePath(cr, S[3].x1 - 26 + p * 12, Y(S[3].y + 28), 24, 28);
    soft(cr, p == 0 ? rgb(0xf4f1ea) : rgb(0xbfd9e6), Shade::Dome);
  }

  // a lamp hanging over the middle
  cairo_new_path(cr);
  cairo_move_to(cr, 520, 0);
  cairo_line_to(cr, 520, Y(660));
  setColor(cr, kLine);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 490, Y(610));
  cairo_curve_to(cr, 492, Y(650), 548, Y(650), 550, Y(610));
  cairo_close_path(cr);
  soft(cr, rgb(0xe7a598), Shade::Dome);

  // the counter: cabinets, an oven, the sink and the tap
  const L::Surface& c = S[0];
  cairo_new_path(cr);
  rectG(cr, -4, 0, 1032, 12);
  setColor(cr, darker(rgb(0xa9c3a2), 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The cabinet front overlaps the dark plinth by 2 and ends at c.y - 14, exactly where the
  // worktop's front edge begins.
  rectG(cr, -4, 10, 1032, c.y - 24);
  soft(cr, rgb(0xb2cbab));
  for (int d = 0; d < 6; ++d) {
    // Six doors 100 wide stand 112 apart, from 14 to 674, which leaves room for the oven at 700.
    // Changing the count or the spacing would run them into it.
    const double x = 14 + d * 112;
    cairo_new_path(cr);
    roundedG(cr, x, 18, 100, c.y - 40, 6);
    soft(cr, rgb(0xbdd4b6), Shade::Vertical, 0.5);
    cairo_new_path(cr);
    // Handles alternate between right and left, so neighbouring doors form pairs.
    roundedG(cr, d % 2 == 0 ? x + 80 : x + 10, 50, 10, 26, 4);
    soft(cr, pal::metal, Shade::Cylinder);
  }
  cairo_new_path(cr);
  roundedG(cr, 700, 16, 300, c.y - 36, 8);
  soft(cr, rgb(0xe9e4dc));
  cairo_new_path(cr);
  roundedG(cr, 730, 26, 240, 40, 8);
  soft(cr, rgb(0x5d5a60), Shade::Vertical, -1);
  cairo_new_path(cr);
  roundedG(cr, 740, 72, 220, 8, 4);
  soft(cr, pal::metal, Shade::Cylinder);
  cairo_new_path(cr);
  roundedG(cr, -4, c.y - 14, 1032, 14, 4);
  soft(cr, darker(pal::woodLight, 0.15));
  // No inset is used because the worktop runs out of the image on both sides, where slanted ends
  // would look wrong.
  topFace(cr, -4, 1028, c.y, c.depth, 0, pal::woodLight);
  setColor(cr, withAlpha(darker(pal::woodLight, 0.3), 0.3));
  cairo_set_line_width(cr, 2);
  for (double x = 60; x < 1024; x += 86) {
    cairo_move_to(cr, x, Y(c.y + 2));
    cairo_line_to(cr, x, Y(c.y + c.depth - 2));
  }
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The basin is centred at half the worktop's depth and moves with it. The tap below uses fixed
  // heights from 166 upwards, so the two need adjusting together.
  ellipsePath(cr, 520, Y(c.y + c.depth * 0.5), 82, 20);
  soft(cr, darker(pal::metal, 0.1), Shade::Vertical, -1.2);
  tube(cr, [](cairo_t* q) {
    cairo_move_to(q, 520, Y(166));
    cairo_line_to(q, 520, Y(214));
    cairo_curve_to(q, 520, Y(236), 556, Y(236), 556, Y(210));
  }, 9, pal::metal, 2);
}

void bedroom(cairo_t* cr) {
  // Surface order here: 0 is the chest of drawers, 1 the teddy's shelf, 2 the headboard and 3 the
  // window sill.
  const auto& S = L::rooms[2].surfaces;
  paintGradient(cr, 0, Y(190), rgb(0xe9e0f3), rgb(0xdfd4ec));
  Rng rng(11);
  for (int i = 0; i < 70; ++i) {
    cairo_new_path(cr);
    starPath(cr, rng.range(0, 1024), rng.range(0, Y(200)), 7, 3, 4, 0);
    setColor(cr, withAlpha(pal::white, 0.55));
    cairo_fill(cr);
  }
  // a soft carpet
  paintGradient(cr, Y(190), 768, rgb(0xeadfcb), rgb(0xdccdb4));
  // The clip holds the specks to the carpet, so none that fall near its far edge spill onto the
  // wall.
  cairo_save(cr);
  cairo_rectangle(cr, 0, Y(190), 1024, 190);
  cairo_clip(cr);
  speckle(cr, 0, Y(190), 1024, 190, 500, 0.8, 1.8, withAlpha(darker(rgb(0xdccdb4), 0.25), 0.5), 5);
  cairo_restore(cr);
  cairo_new_path(cr);
  // The strip from 186 to 204 covers the line at 190 where wallpaper and carpet meet.
  rectG(cr, -4, 186, 1032, 18);
  soft(cr, rgb(0xf7f3fb));

  // the night window over the bed
  windowG(cr, 480, 402, 176, 182, true, rgb(0xfaf4ea), &S[3]);
  cairo_new_path(cr);
  roundedG(cr, 440, 598, 256, 10, 5);
  soft(cr, pal::wood);
  curtain(cr, 446, 600, 44, 200, rgb(0xf1c6d3));
  curtain(cr, 646, 600, 44, 200, rgb(0xf1c6d3));

  // the bed: a headboard with a flat top, pillows and the quilt
  const L::Surface& hb = S[2];
  cairo_new_path(cr);
  // The headboard reaches down to 150, well below the quilt's upper edge at 236, so no wall shows
  // through behind the bedding.
  roundedG(cr, hb.x0, 150, hb.x1 - hb.x0, hb.y - 150, 8);
  soft(cr, rgb(0xc99c72));
  cairo_new_path(cr);
  roundedG(cr, hb.x0 + 20, 200, hb.x1 - hb.x0 - 40, hb.y - 220, 10);
  soft(cr, rgb(0xd4aa80), Shade::Vertical, 0.5);
  topFace(cr, hb.x0 - 8, hb.x1 + 8, hb.y, hb.depth, 4, rgb(0xd8b088));
  softShadow(cr, 665, Y(40), 250, 14, 0.25);
  for (double px : {540.0, 790.0}) {
    cairo_new_path(cr);
    // The pillows span 218 to 286 and are drawn before the quilt, which tucks in everything below
    // 236.
    ellipsePath(cr, px, Y(252), 92, 34);
    soft(cr, rgb(0xfbf8f2), Shade::Dome);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 470, Y(236));
  cairo_line_to(cr, 860, Y(236));
  cairo_curve_to(cr, 880, Y(160), 900, Y(90), 910, Y(44));
  cairo_line_to(cr, 420, Y(44));
  cairo_curve_to(cr, 430, Y(90), 450, Y(160), 470, Y(236));
  cairo_close_path(cr);
  soft(cr, rgb(0xeab5b2));
  cairo_save(cr);
  cairo_new_path(cr);
  // The quilt's outline is traced a second time to serve as a clip for the patches. Both copies
  // must stay identical, or patches would spill over the edge or stop short of it.
  cairo_move_to(cr, 470, Y(236));
  cairo_line_to(cr, 860, Y(236));
  cairo_curve_to(cr, 880, Y(160), 900, Y(90), 910, Y(44));
  cairo_line_to(cr, 420, Y(44));
  cairo_curve_to(cr, 430, Y(90), 450, Y(160), 470, Y(236));
  cairo_clip(cr);
  setColor(cr, withAlpha(pal::white, 0.35));
  for (int k = 0; k < 6; ++k) {
    for (int r = 0; r < 3; ++r) {
      // Skipping the odd sums gives a chequer pattern. Three rows of 64 fill the height from 44 to
      // 236 exactly, and six columns of 82 reach 912, just past the quilt's widest point at 910;
      // the clip trims the slanted sides.
      if ((k + r) % 2) continue;
      cairo_rectangle(cr, 420 + k * 82, Y(44 + (r + 1) * 64), 82, 64);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 462, Y(196));
  cairo_line_to(cr, 868, Y(196));
  strokeOutline(cr, 5, withAlpha(pal::white, 0.8));

  // the chest of drawers, and a shelf with a teddy
  wallShelf(cr, S[1], rgb(0xd7a679));
  {
    // The teddy sits 20 in from the shelf's right end. by is already an image row, so subtracting
    // from it moves up, and the whole figure follows the surface.
    const double bx = S[1].x1 - 20, by = Y(S[1].y);
    const Color bear = rgb(0xc9935f);
    for (double ex : {-16.0, 16.0}) {
      cairo_new_path(cr);
      // Ears come before the head, which covers their inner parts. The head in turn comes after
      // the body and overlaps it by 6, which makes the neck.
      cairo_arc(cr, bx + ex, by - 74, 9, 0, 2 * kPi);
      soft(cr, bear, Shade::Dome);
    }
    cairo_new_path(cr);
    ellipsePath(cr, bx, by - 22, 24, 24);
    soft(cr, bear, Shade::Dome);
    cairo_new_path(cr);
    cairo_arc(cr, bx, by - 60, 20, 0, 2 * kPi);
    soft(cr, bear, Shade::Dome);
    cairo_new_path(cr);
    ellipsePath(cr, bx, by - 54, 9, 7);
    soft(cr, rgb(0xf1d9bb), Shade::Flat);
    for (double ex : {-7.0, 7.0}) {
      cairo_new_path(cr);
      cairo_arc(cr, bx + ex, by - 64, 2.6, 0, 2 * kPi);
      setColor(cr, pal::outline);
      cairo_fill(cr);
    }
  }
  // The chest is painted after the bed so that it stands in front wherever the two meet.
  cabinet(cr, S[0], 24, rgb(0xefd7a0), 2, true);
}

void garden(cairo_t* cr) {
  // Surface order here: 0 is the stone wall, 1 the bench and 2 the stump. The scene is painted
  // from the sky forwards, and later layers cover the lower ends of earlier ones.
  const auto& S = L::rooms[3].surfaces;
  sky(cr, 1024, Y(240), Y(300));
  sun(cr, 560, Y(662), 36);
  cloud(cr, 260, Y(690), 0.7);
  cloud(cr, 860, Y(700), 0.6);
  hills(cr, -40, 1064, Y(330), 16, 520, 0.4, Y(200), lighter(pal::grass, 0.35), lighter(pal::grass, 0.2));
  tree(cr, 250, Y(300), 250, rgb(0x86c45a));
  // the lawn
  paintGradient(cr, Y(250), 768, lighter(pal::grass, 0.2), pal::grass);
  grassTufts(cr, 0, 1024, Y(240), 760, 70, 9, darker(pal::grass, 0.15));
  // a white picket fence with flowers along it
  for (double x = 6; x < 1024; x += 42) {
    cairo_new_path(cr);
    // A picket is 28 wide with a pointed tip at 326, and the next starts 42 further on, which
    // leaves gaps of 14 for the garden behind.
    cairo_move_to(cr, x, Y(238));
    cairo_line_to(cr, x, Y(310));
    cairo_line_to(cr, x + 14, Y(326));
    cairo_line_to(cr, x + 28, Y(310));
    cairo_line_to(cr, x + 28, Y(238));
    cairo_close_path(cr);
    soft(cr, rgb(0xfbf7ef), Shade::Cylinder, 0.6);
  }
  for (double gy : {256.0, 296.0}) {
    cairo_new_path(cr);
    rectG(cr, -4, gy, 1032, 12);
    soft(cr, rgb(0xf1ebe0), Shade::Flat);
  }
  for (double x = 20; x < 1024; x += 38) {
    bush(cr, x, Y(228), 16, darker(pal::grass, 0.05));
    // The colour switches at the middle of the image: coral to the left of 512 and pink from there
    // on.
    flower(cr, x + 8, Y(258), 8, x < 512 ? withAlpha(pal::coral, 0.85) : withAlpha(rgb(0xf4a6d7), 0.9));
  }
  // stepping stones from the front to the fence
  for (int k = 0; k < 5; ++k) {
    // Stones shrink with distance. The scale s runs 1, 0.87, 0.74, 0.61, 0.48 while gy climbs from
    // 28 to 196, so the first stone has a half-width of 40 and the last 19.2. Odd and even stones
    // sit 10 to either side of 372.
    const double gy = 28 + k * 42, s = 1 - k * 0.13;
    stone(cr, 372 + (k % 2 ? 10 : -10), Y(gy), 40 * s, 14 * s, rgb(0xcfc7ba));
  }

  // the bench
  const L::Surface& b = S[1];
  const Color wood = rgb(0xc48a5e);
  softShadow(cr, (b.x0 + b.x1) / 2, Y(112), 150, 12, 0.25);
  // Both legs are 14 wide and inset 20, hence x1 - 34. The lower part stops at the seat's front
  // edge and the upper post starts at its back edge, so the seat appears to lie between them.
  for (double lx : {b.x0 + 20, b.x1 - 34}) {
    cairo_new_path(cr);
    roundedG(cr, lx, 108, 14, b.y - 108, 3);
    soft(cr, darker(wood, 0.2), Shade::Cylinder);
    cairo_new_path(cr);
    roundedG(cr, lx, b.y + b.depth, 14, 110, 3);
    soft(cr, darker(wood, 0.2), Shade::Cylinder);
  }
  for (double gy : {220.0, 252.0, 284.0}) {
    cairo_new_path(cr);
    // The backrest boards have fixed heights while the posts and seat follow b.y, so a change of
    // bench height in the layout needs these three numbers changed too.
    roundedG(cr, b.x0 - 4, gy, b.x1 - b.x0 + 8, 22, 5);
    soft(cr, wood);
  }
  topFace(cr, b.x0 - 8, b.x1 + 8, b.y, b.depth, 6, wood);
  cairo_new_path(cr);
  roundedG(cr, b.x0 - 8, b.y - 10, b.x1 - b.x0 + 16, 10, 3);
  soft(cr, darker(wood, 0.1));

  // the tree stump
  const L::Surface& t = S[2];
  const double tx = (t.x0 + t.x1) / 2, rx = (t.x1 - t.x0) / 2;
  softShadow(cr, tx, Y(106), rx + 26, 12, 0.28);
  cairo_new_path(cr);
  // The trunk's sides start at half the depth of the top, the level where the oval is widest, so
  // bark and cut face meet without a step. The oval is drawn afterwards and hides the trunk's
  // straight upper edge.
  cairo_move_to(cr, tx - rx, Y(t.y + t.depth / 2));
  cairo_line_to(cr, tx - rx - 4, Y(118));
  cairo_curve_to(cr, tx - rx - 20, Y(104), tx - rx + 10, Y(100), tx, Y(102));
  cairo_curve_to(cr, tx + rx - 10, Y(100), tx + rx + 20, Y(104), tx + rx + 4, Y(118));
  cairo_line_to(cr, tx + rx, Y(t.y + t.depth / 2));
  cairo_close_path(cr);
  soft(cr, rgb(0x9b6a45), Shade::Cylinder);
  cairo_new_path(cr);
  ellipsePath(cr, tx, Y(t.y + t.depth / 2), rx, t.depth / 2 + 2);
  soft(cr, rgb(0xe3c08f), Shade::Flat);
  for (double f : {0.7, 0.42, 0.16}) {
    cairo_new_path(cr);
    // The rings shrink both radii by the same factor, which keeps them in the perspective of the
    // cut face.
    ellipsePath(cr, tx, Y(t.y + t.depth / 2), rx * f, (t.depth / 2) * f);
    strokeOutline(cr, 1.8, withAlpha(rgb(0x9b6a45), 0.6));
  }

  // the low stone wall where the pot first stands
  const L::Surface& w = S[0];
  softShadow(cr, (w.x0 + w.x1) / 2, Y(22), 150, 10, 0.25);
  cairo_new_path(cr);
  roundedG(cr, w.x0, 20, w.x1 - w.x0, w.y - 20, 6);
  soft(cr, rgb(0xc9bfae));
  // Stones are laid across the wall's full length and cut by the clip at both ends, as masonry
  // would be.
  cairo_save(cr);
  cairo_new_path(cr);
  rectG(cr, w.x0, 20, w.x1 - w.x0, w.y - 20);
  cairo_clip(cr);
  Rng rng(4);
  for (int row = 0; row < 3; ++row) {
    const double gy = 22 + row * 26;
    // Odd rows start 30 further left, half of the 60 spacing, so the joints do not line up. A
    // stone is 54 wide and set 3 in, which leaves 6 of mortar between neighbours.
    for (double x = w.x0 - (row % 2) * 30; x < w.x1; x += 60) {
      cairo_new_path(cr);
      roundedG(cr, x + 3, gy, 54, 22, 8);
      soft(cr, mix(rgb(0xd8cfbf), rgb(0xbdb19d), rng.next()), Shade::Dome, 0.6);
    }
  }
  cairo_restore(cr);
  // The cap goes on after the restore because it overhangs the wall by 8 and would be cut off by
  // the stones' clip.
  topFace(cr, w.x0 - 8, w.x1 + 8, w.y, w.depth, 12, rgb(0xd6cdbd));
}

void porch(cairo_t* cr) {
  // Surface order here: 0 is the deck, 1 the bench and 2 the window sill. Of the deck just the
  // height and depth are used, since it is drawn across the whole image.
  const auto& S = L::rooms[4].surfaces;
  // the house front: clapboards under the porch roof
  const Color board = rgb(0xcfe2ec);
  paintGradient(cr, 0, Y(160), lighter(board, 0.1), board);
  // The clapboard seams run on to 680, and the beam at 690 then closes off the wall above them.
  for (double gy = 170; gy < 700; gy += 30) {
    cairo_new_path(cr);
    rectG(cr, 0, gy, 1024, 5);
    setColor(cr, withAlpha(darker(board, 0.3), 0.35));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  rectG(cr, -4, 690, 1032, 40);
  soft(cr, rgb(0xf6f2ea));
  cairo_new_path(cr);
  // The roof overlaps the beam by 2 and runs to 772, past the image's upper edge at 768, so its
  // top outline stays out of sight.
  rectG(cr, -4, 728, 1032, 44);
  soft(cr, rgb(0xb96f5c));

  // the front door with its frame, a round window and a lamp beside it
  cairo_new_path(cr);
  rectG(cr, 426, 170, 172, 318);
  soft(cr, rgb(0xf6f2ea));
  cairo_new_path(cr);
  // The door leaf leaves 16 of the frame visible at the left, right and top, and both start at
  // 170.
  roundedG(cr, 442, 170, 140, 302, 6);
  soft(cr, rgb(0xd98b74));
  for (int k = 0; k < 2; ++k) {
    cairo_new_path(cr);
    roundedG(cr, 462 + k * 54, 196, 46, 120, 6);
    soft(cr, rgb(0xdf9985), Shade::Vertical, 0.5);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 512, Y(404), 34, 0, 2 * kPi);
  soft(cr, rgb(0xf6f2ea), Shade::Flat);
  cairo_new_path(cr);
  cairo_arc(cr, 512, Y(404), 26, 0, 2 * kPi);
  soft(cr, pal::skyBottom, Shade::Dome);
  cairo_new_path(cr);
  cairo_arc(cr, 566, Y(330), 8, 0, 2 * kPi);
  soft(cr, pal::yellow, Shade::Dome);
  {
    // The lamp is placed in image rows, so adding moves down. Its parts are offsets from this one
    // point, and changing lx and ly moves the lamp as a whole.
    const double lx = 372, ly = Y(430);
    cairo_new_path(cr);
    roundedRect(cr, lx - 6, ly - 8, 26, 8, 3);
    soft(cr, rgb(0x5d5a60));
    gloss(cr, lx - 14, ly + 22, 34, 34, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, lx - 16, ly);
    cairo_line_to(cr, lx + 4, ly - 14);
    cairo_line_to(cr, lx + 24, ly);
    cairo_close_path(cr);
    soft(cr, rgb(0x5d5a60));
    cairo_new_path(cr);
    roundedRect(cr, lx - 12, ly, 32, 42, 4);
    soft(cr, rgb(0xfff1b8), Shade::Dome);
    cairo_new_path(cr);
    roundedRect(cr, lx - 14, ly + 42, 36, 7, 3);
    soft(cr, rgb(0x5d5a60));
  }

  // the window with its shutters and sill, and a flower box under it
  const L::Surface& sill = S[2];
  windowG(cr, 710, 256, 180, 186, false, rgb(0xf6f2ea), &sill);
  for (double sx : {668.0, 902.0}) {
    cairo_new_path(cr);
    roundedG(cr, sx, 250, 34, 198, 4);
    soft(cr, rgb(0x93b99a));
    setColor(cr, withAlpha(darker(rgb(0x93b99a), 0.3), 0.5));
    cairo_set_line_width(cr, 2);
    // The louvre lines of one shutter are gathered here and stroked together after the loop.
    for (double gy = 262; gy < 440; gy += 16) {
      cairo_move_to(cr, sx + 6, Y(gy));
      cairo_line_to(cr, sx + 28, Y(gy));
    }
    cairo_stroke(cr);
  }
  // The plants are drawn before the box at 166 to 196, so the box hides the undersides of the
  // bushes and they seem to grow out of it.
  for (double fx = 730; fx < 880; fx += 26) {
    bush(cr, fx + 12, Y(194), 10, darker(pal::grass, 0.05));
    flower(cr, fx, Y(206), 8, fx < 800 ? withAlpha(pal::coral, 0.9) : withAlpha(rgb(0xf4a6d7), 0.9));
  }
  cairo_new_path(cr);
  roundedG(cr, 712, 166, 176, 30, 6);
  soft(cr, rgb(0xc48a5e));

  // the bench against the wall
  const L::Surface& b = S[1];
  const Color wood = rgb(0xc48a5e);
  for (double gy : {262.0, 292.0}) {
    cairo_new_path(cr);
    // The backrest goes in before the legs and seat, which lie nearer to the viewer. As in the
    // garden, its heights are fixed while the seat follows the layout.
    roundedG(cr, b.x0 - 6, gy, b.x1 - b.x0 + 12, 22, 5);
    soft(cr, wood);
  }
  for (double lx : {b.x0 + 14, b.x1 - 28}) {
    cairo_new_path(cr);
    roundedG(cr, lx, 164, 14, b.y - 164, 3);
    soft(cr, darker(wood, 0.2), Shade::Cylinder);
  }
  topFace(cr, b.x0 - 8, b.x1 + 8, b.y, b.depth, 6, wood);
  cairo_new_path(cr);
  roundedG(cr, b.x0 - 8, b.y - 10, b.x1 - b.x0 + 16, 10, 3);
  soft(cr, darker(wood, 0.1));

  // the deck, its front edge, the lattice and the steps down to the path
  const L::Surface& deck = S[0];
  // The clip cuts the deck to its exact depth. The first board line lies right on the front edge,
  // and half of its width would otherwise fall outside.
  cairo_save(cr);
  cairo_new_path(cr);
  rectG(cr, 0, deck.y, 1024, deck.depth);
  cairo_clip(cr);
  boards(cr, deck.y, deck.y + deck.depth, rgb(0xdcb991), 8);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, Y(deck.y + deck.depth));
  cairo_line_to(cr, 1024, Y(deck.y + deck.depth));
  strokeOutline(cr, kLineW, kLine);
  cairo_new_path(cr);
  roundedG(cr, -4, deck.y - 18, 1032, 18, 3);
  soft(cr, rgb(0xf6f2ea));
  paintGradient(cr, Y(deck.y - 18), 768, rgb(0x9fd27a), pal::grass);
  // Two lattice panels, 0 to 404 and 620 to 1024, leave a gap in the middle for the steps.
  for (double x0 : {0.0, 620.0}) {
    const double x1 = x0 == 0 ? 404 : 1024;
    cairo_save(cr);
    cairo_new_path(cr);
    rectG(cr, x0, 10, x1 - x0, deck.y - 28);
    // Preserving the path lets the same rectangle be filled as the dark space behind the lattice.
    cairo_clip_preserve(cr);
    setColor(cr, rgb(0x8c6a55));
    cairo_fill(cr);
    setColor(cr, rgb(0xf1ebe0));
    cairo_set_line_width(cr, 7);
    // The slats cross the whole image for both panels, so the pattern runs on behind the steps
    // without a shift, and the clip trims it to the current panel. Starting at -200 makes sure the
    // left edge is covered.
    for (double d = -200; d < 1224; d += 36) {
      cairo_move_to(cr, d, Y(10));
      cairo_line_to(cr, d + 80, Y(deck.y - 18));
      cairo_move_to(cr, d + 80, Y(10));
      cairo_line_to(cr, d, Y(deck.y - 18));
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    rectG(cr, x0, 10, x1 - x0, deck.y - 28);
    strokeOutline(cr, kLineW, kLine);
  }
  for (int k = 0; k < 3; ++k) {
    // Steps go down 24 at a time and widen by 16: the first spans 406 to 618, the last 390 to 634.
    // The lower ones overlap the lattice panels, so they have to be painted after them.
    const double gy = deck.y - 18 - (k + 1) * 24;
    const double grow = (k + 1) * 8;
    cairo_new_path(cr);
    rectG(cr, 414 - grow, gy, 196 + 2 * grow, 24);
    soft(cr, k % 2 ? rgb(0xe6c9a4) : rgb(0xdcb991));
  }
  grassTufts(cr, 0, 1024, Y(12), 766, 30, 3, darker(pal::grass, 0.15));
  // a welcome mat in front of the door
  cairo_new_path(cr);
  cairo_move_to(cr, 440, Y(deck.y + 10));
  cairo_line_to(cr, 584, Y(deck.y + 10));
  cairo_line_to(cr, 574, Y(deck.y + 48));
  cairo_line_to(cr, 450, Y(deck.y + 48));
  cairo_close_path(cr);
  soft(cr, rgb(0xc98e63), Shade::Flat);
  // the posts that hold the porch roof
  for (double px : {4.0, 982.0}) {
    cairo_new_path(cr);
    // The posts end at 690, the underside of the beam, and start 40 above the deck's front edge.
    // Being last, they stand in front of everything else on the porch.
    roundedG(cr, px, deck.y + 40, 38, 690 - deck.y - 40, 4);
    soft(cr, rgb(0xfbf8f2), Shade::Cylinder, 0.8);
  }
}

// ---- buttons and the slider's thumb ---------------------------------------

// A yellow button with a little white house and a fat arrow beside it: on
// to the next room, or back to the one before.
void pageButton(cairo_t* cr, bool next) {
  // From here on coordinates are image rows with y pointing down, and Y() is not used. The radius
  // comes from the width and leaves a margin of 8, and the centre is raised by 4 to make room for
  // the shadow. A 100 by 100 button would get r = 42 around (50, 46).
  const double w = L::pageButtonSize.w, h = L::pageButtonSize.h;
  const double cx = w / 2, cy = h / 2 - 4, r = w / 2 - 8;
  softShadow(cr, cx, cy + r * 0.92, r * 0.85, r * 0.18, 0.3);
  cairo_new_path(cr);
  // This darker block is the button's side. It sits 4 lower than the centre while the face above
  // it is shorter, so with r = 42 about 12 units show at the bottom and almost none at the top,
  // which makes the button look raised.
  roundedRect(cr, cx - r, cy - r + 4, 2 * r, 2 * r, r * 0.45);
  setColor(cr, darker(pal::yellow, 0.3));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, cx - r * 0.88, cy - r * 0.9, 2 * r * 0.88, 2 * r * 0.86, r * 0.38);
  fillShaded(cr, pal::yellow, Shade::Dome);
  cairo_new_path(cr);
  gloss(cr, cx - r * 0.3, cy - r * 0.55, r * 0.42, r * 0.16, 0.55, -10);
  // the house, and the arrow pointing away from it
  const double dir = next ? 1 : -1;
  // The house moves to the side opposite the arrow: with r = 42 and cx = 50 it is centred at 32.4
  // for next and 67.6 for previous. Its shape is symmetrical, so just the position depends on dir.
  const double hx = cx - dir * r * 0.42, hy = cy + r * 0.08, s = r * 0.62;
  cairo_new_path(cr);
  cairo_move_to(cr, hx - s * 0.42, hy - s * 0.02);
  cairo_line_to(cr, hx, hy - s * 0.42);
  cairo_line_to(cr, hx + s * 0.42, hy - s * 0.02);
  cairo_line_to(cr, hx + s * 0.3, hy - s * 0.02);
  cairo_line_to(cr, hx + s * 0.3, hy + s * 0.36);
  cairo_line_to(cr, hx - s * 0.3, hy + s * 0.36);
  cairo_line_to(cr, hx - s * 0.3, hy - s * 0.02);
  cairo_close_path(cr);
  setColor(cr, pal::white);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  // The door starts at 0.1s and is 0.26s high, so it ends at 0.36s, level with the foot of the
  // walls.
  roundedRect(cr, hx - s * 0.08, hy + s * 0.1, s * 0.16, s * 0.26, 2);
  setColor(cr, pal::coral);
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2);
  const double ax = cx + dir * r * 0.3, ay = cy + r * 0.02, as = r * 0.62;
  cairo_new_path(cr);
  // dir scales the horizontal offsets alone, which mirrors the arrow without a transform. For next
  // with r = 42 the shaft starts at about 49.6 and the tip lands at 78.2, inside the face's edge
  // at 87.
  cairo_move_to(cr, ax - dir * as * 0.5, ay - as * 0.22);
  cairo_line_to(cr, ax, ay - as * 0.22);
  cairo_line_to(cr, ax, ay - as * 0.56);
  cairo_line_to(cr, ax + dir * as * 0.6, ay);
  cairo_line_to(cr, ax, ay + as * 0.56);
  cairo_line_to(cr, ax, ay + as * 0.22);
  cairo_line_to(cr, ax - dir * as * 0.5, ay + as * 0.22);
  cairo_close_path(cr);
  setColor(cr, pal::coral);
  cairo_fill_preserve(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, 3);
}

// A round knob to hold: white with a yellow ring.
void thumb(cairo_t* cr) {
  // The radius leaves 10 free on both sides, and the centre sits 3 above the middle so the shadow
  // fits underneath.
  const double w = L::thumbSize.w, h = L::thumbSize.h, cx = w / 2, cy = h / 2 - 3, r = w / 2 - 10;
  softShadow(cr, cx, cy + r * 0.9, r * 0.8, r * 0.2, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  fillShaded(cr, pal::yellow, Shade::Dome);
  strokeOutline(cr);
  cairo_new_path(cr);
  // The white disc has 0.62 of the radius, so the yellow left around it forms a ring 0.38r wide.
  cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
  fillShaded(cr, pal::white, Shade::Dome, 0.5);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.6));
  gloss(cr, cx - r * 0.3, cy - r * 0.4, r * 0.3, r * 0.15, 0.6, -25);
  // grip lines
  setColor(cr, withAlpha(pal::outline, 0.45));
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Three upright lines, 9 apart, go into one path and are stroked together, so the see-through
  // colour stays even.
  for (double dx : {-9.0, 0.0, 9.0}) {
    cairo_move_to(cr, cx + dx, cy - r * 0.28);
    cairo_line_to(cr, cx + dx, cy + r * 0.28);
  }
  cairo_stroke(cr);
}

}  // namespace

// Registers the images with their sizes from the layout, so a picture and the space the level
// reserves for it come from the same numbers.
SCENE_ART(Level7) {
  using Draw = void (*)(cairo_t*);
  // The order must follow L::rooms, because each painter reads its own fixed index there. Fewer
  // than five houses in kHouses would stop this from compiling, and more would leave null entries
  // that need a painter.
  const Draw rooms[L::kHouses] = {livingRoom, kitchen, bedroom, garden, porch};
  // File names count from 1 and the array from 0, so L7_House_1.png is the living room and
  // L7_House_5.png the porch.
  for (int i = 1; i <= L::kHouses; ++i)
    set.add(formatName("L7_House_%d.png", i), L::houseSize.w, L::houseSize.h, rooms[i - 1]);
  // pageButton takes a direction as well, so a small lambda fixes it and gives the one-argument
  // form that thumb and the rooms already have.
  set.add("NextBtn.png", L::pageButtonSize.w, L::pageButtonSize.h, [](cairo_t* cr) { pageButton(cr, true); },
          "page buttons");
  set.add("PrevBtn.png", L::pageButtonSize.w, L::pageButtonSize.h, [](cairo_t* cr) { pageButton(cr, false); },
          "page buttons");
  // The slider's thumb is stored under the name dot2.png, so look for that name when tracing the
  // image.
  set.add("dot2.png", L::thumbSize.w, L::thumbSize.h, thumb);
}
