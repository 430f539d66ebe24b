// Level 9, the clay statue: a sculptor's room with a modelling table, the
// lump dry and wet, six clay statues (cat, owl, elephant, rabbit, bear,
// turtle) as full statues and as board cards, the board with its title and
// arrows, the water bowl and drop, the tool board and six modelling tools
// (wire loop, wooden modeller, fettling knife, needle, ball stylus, brush).
// The lump and the statues share one frame and one base, and every statue
// fits the lump's outline, so that the lump fading out while the statue
// fades in reads as the statue being carved out of it.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Level8Layout.h"

using namespace art;
namespace L = layout::level8;

namespace {

// Turns layout positions into image pixels for the 768-high room picture. background() reads the
// places of the statue, the table top and the water bowl through it, so the drawn furniture moves
// along when those layout values change.
const Flip kScreen{0, 768};

// Statue clay: a warm, freshly worked terracotta; the dry lump is paler.
const Color kStatueClay = rgb(0xb06a40);
// The lump's two colours. lump() passes the chosen one to plinth() as well, so that the base
// changes from dry to wet together with the lump. The statues use kStatueClay instead.
const Color kWetClay = rgb(0xa95a30);
const Color kDryClay = rgb(0xd49462);
const Color kClayLine = rgb(0x5e3420);

// ---- clay helpers (image space of a 400 x 460 statue frame) -----------------

void clayShape(cairo_t* cr, const PathFn& path, Color base = kStatueClay, double strength = 1.0) {
  // A path left over from earlier drawing would be filled along with this one, so it is dropped
  // first. The path is then built once and serves two calls: fillShaded has to leave it in place,
  // because strokeOutline is given no path of its own.
  cairo_new_path(cr);
  path(cr);
  fillShaded(cr, base, Shade::Dome, strength);
  strokeOutline(cr, kOutline, kClayLine);
}

// The lambda captures its numbers by reference, which works because clayShape runs the path
// function before it returns. A path function that was kept for later use would have to capture by
// value.
void clayEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Color base = kStatueClay) {
  clayShape(cr, [&](cairo_t* c) { ellipsePath(c, cx, cy, rx, ry); }, base);
}

// Strokes one path three times, from wide to narrow: a dark line at width + 2 * kOutline, the clay
// at width, and a pale line at 0.28 of the width. The dark line therefore shows kOutline wide on
// both sides of the roll. The first two strokes preserve the path and the last one uses it up. The
// round caps reach half a width past the ends of the path, so a roll of width 30 is 15 longer at
// each end.
void clayTube(cairo_t* cr, const PathFn& path, double width, Color base = kStatueClay) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path(cr);
  setColor(cr, kClayLine);
  cairo_set_line_width(cr, width + 2 * kOutline);
  cairo_stroke_preserve(cr);
  setColor(cr, base);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
  // a lit ridge along the top of the roll
  cairo_translate(cr, -width * 0.12, -width * 0.18);
  setColor(cr, withAlpha(lighter(base, 0.35), 0.6));
  cairo_set_line_width(cr, width * 0.28);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A line pressed into the clay: a dark groove with a lit lower lip.
void groove(cairo_t* cr, const PathFn& path, double width = 4) {
  // Draws the path twice: first the pale copy, shifted and narrower, then the dark groove over it,
  // so that just a sliver of the pale line shows below and to the right. Both colours come from
  // kStatueClay whatever the clay beneath, which is why lump() draws its folds itself in shades of
  // its own base.
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  // The shift has to come before path(cr). Cairo fixes each point with the transform in force when
  // the point is added, so moving the origin afterwards would leave the pale line exactly under
  // the dark one.
  cairo_translate(cr, 0.8, 1.6);
  path(cr);
  setColor(cr, withAlpha(lighter(kStatueClay, 0.45), 0.7));
  cairo_set_line_width(cr, width * 0.7);
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  path(cr);
  setColor(cr, withAlpha(darker(kStatueClay, 0.5), 0.9));
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void grooveLine(cairo_t* cr, double x0, double y0, double x1, double y1, double width = 4) {
  groove(cr, [&](cairo_t* c) { cairo_move_to(c, x0, y0); cairo_line_to(c, x1, y1); }, width);
}

// Presses an open curve through the points. The false passed to smoothPath is what the pressed
// lines and folds use, while the outlines that get filled pass true.
void grooveCurve(cairo_t* cr, std::vector<Pt> pts, double width = 4) {
  groove(cr, [pts](cairo_t* c) { smoothPath(c, pts, false); }, width);
}

// A carved eye: a deep pupil with a sparkle, so it reads from afar.
void clayEye(cairo_t* cr, double cx, double cy, double r) {
  // The pupil is a little taller than wide, and the sparkle sits up and to the left of its centre.
  // With r = 18 the sparkle is 6.3 left and 7.2 up, with a radius of 5.76.
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, r, r * 1.1);
  setColor(cr, darker(kStatueClay, 0.62));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, kClayLine);
  // Without a fresh path, cairo_arc would first draw a line from any current point to the start of
  // the arc, and that line would become part of the sparkle.
  cairo_new_path(cr);
  cairo_arc(cr, cx - r * 0.35, cy - r * 0.4, r * 0.32, 0, 2 * kPi);
  setColor(cr, withAlpha(pal::white, 0.85));
  cairo_fill(cr);
}

// The flat clay base that every statue and the lump stand on.
void plinth(cairo_t* cr, Color base = kStatueClay) {
  // The side of the base is drawn first and its top disc after it, so the disc hides the side's
  // straight upper edge. The arc runs from kPi back to 0, which in image space, where y grows
  // downwards, passes through the lowest point. The base thus reaches down to y + 4 (y - 6 plus
  // the radius of 10) and spans 158 to either side of the centre.
  const double cx = L::statueSize.w / 2.0, y = L::statueBaseY;
  clayShape(cr, [&](cairo_t* c) {
    cairo_move_to(c, cx - 158, y - 16);
    cairo_line_to(c, cx - 158, y - 6);
    ellipseArc(c, cx, y - 6, 158, 10, kPi, 0, true);
    cairo_line_to(c, cx + 158, y - 16);
    cairo_close_path(c);
  }, darker(base, 0.12));
  // A strength of 0.6 instead of the default 1.0 keeps the dome shading weak, so the top of the
  // base looks flat and not like a ball.
  clayShape(cr, [&](cairo_t* c) { ellipsePath(c, cx, y - 16, 158, 14); }, base, 0.6);
}

// ---- the six statues ------------------------------------------------------

void catStatue(cairo_t* cr) {
  // tail, behind the body, curling up on the right
  clayTube(cr, [](cairo_t* c) {
    // Statues are painted from back to front, and later shapes cover earlier ones. The tail starts
    // at x = 270, inside the body's outline, so the body drawn next hides where it begins. Moving
    // this call below the body would show the round end of the roll.
    cairo_move_to(c, 270, 428);
    cairo_curve_to(c, 350, 430, 372, 360, 352, 300);
    cairo_curve_to(c, 342, 270, 322, 262, 312, 276);
  }, 30);
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 182}, {262, 212}, {298, 300}, {312, 392}, {292, 440}, {200, 446}, {108, 440}, {88, 392},
                   {102, 300}, {138, 212}},
               true);
  });
  grooveCurve(cr, {{150, 250}, {165, 300}, {160, 350}});
  grooveCurve(cr, {{250, 250}, {235, 300}, {240, 350}});
  // front legs and paws
  for (double x : {172.0, 228.0}) {
    clayShape(cr, [x](cairo_t* c) {
      // Each leg is 52 wide at its broadest, x - 26 to x + 26. With x at 172 and 228 the legs span
      // 146 to 198 and 202 to 254, which leaves a gap of 4 between them.
      smoothPath(c, {{x - 20, 300}, {x + 20, 300}, {x + 26, 400}, {x + 24, 438}, {x - 24, 438}, {x - 26, 400}}, true);
    });
    grooveLine(cr, x - 8, 426, x - 8, 437, 3);
    grooveLine(cr, x + 8, 426, x + 8, 437, 3);
  }
  // head with pointed ears
  for (double side : {-1.0, 1.0}) {
    clayShape(cr, [side](cairo_t* c) {
      // Pairs are mirrored about x = 200, the middle of the frame, by writing each x as 200 + side
      // * distance. The ear tip at distance 82 lands at 118 for side -1 and at 282 for side 1. The
      // owl, elephant, rabbit and bear do the same, so a change to one distance moves both halves.
      cairo_move_to(c, 200 + side * 30, 96);
      cairo_curve_to(c, 200 + side * 58, 70, 200 + side * 72, 52, 200 + side * 82, 34);
      cairo_curve_to(c, 200 + side * 94, 62, 200 + side * 96, 100, 200 + side * 86, 128);
      cairo_close_path(c);
    });
    groove(cr, [side](cairo_t* c) {
      cairo_move_to(c, 200 + side * 50, 100);
      cairo_curve_to(c, 200 + side * 64, 84, 200 + side * 74, 70, 200 + side * 80, 58);
      cairo_curve_to(c, 200 + side * 86, 80, 200 + side * 86, 98, 200 + side * 80, 114);
    }, 3);
  }
  clayShape(cr, [](cairo_t* c) {
    // The head comes after the ears and covers their lower edges, so the ears seem to grow out of
    // it.
    smoothPath(c, {{200, 92}, {262, 104}, {290, 150}, {274, 200}, {200, 222}, {126, 200}, {110, 150}, {138, 104}},
               true);
  });
  gloss(cr, 160, 120, 34, 16, 0.3, -20);
  // almond eyes, nose, mouth and whiskers
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    double ex = 200 + side * 36, ey = 146;
    cairo_move_to(cr, ex - 18, ey);
    cairo_curve_to(cr, ex - 8, ey - 14, ex + 8, ey - 14, ex + 18, ey);
    cairo_curve_to(cr, ex + 8, ey + 14, ex - 8, ey + 14, ex - 18, ey);
    cairo_close_path(cr);
    setColor(cr, darker(kStatueClay, 0.55));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2, kClayLine);
    cairo_new_path(cr);
    ellipsePath(cr, ex, ey, 4, 10);
    setColor(cr, darker(kStatueClay, 0.8));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, ex - 6, ey - 5, 3, 0, 2 * kPi);
    setColor(cr, withAlpha(pal::white, 0.85));
    cairo_fill(cr);
    // Three whiskers a side that fan outwards: their inner ends are 8 apart, at y = 176, 184 and
    // 192, and their outer ends 16 apart, at 162, 178 and 194.
    for (int k = -1; k <= 1; ++k)
      grooveLine(cr, 200 + side * 42, 184 + k * 8, 200 + side * 100, 178 + k * 16, 2.5);
  }
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 188, 170);
    cairo_line_to(c, 212, 170);
    cairo_line_to(c, 200, 184);
    cairo_close_path(c);
  }, darker(kStatueClay, 0.25));
  groove(cr, [](cairo_t* c) {
    cairo_move_to(c, 200, 184);
    cairo_curve_to(c, 198, 196, 186, 198, 180, 190);
    // The second half of the mouth starts again from the point under the nose. Both halves are
    // parts of one path, so groove() strokes them together and the transparent colours do not
    // darken where they meet.
    cairo_move_to(c, 200, 184);
    cairo_curve_to(c, 202, 196, 214, 198, 220, 190);
  }, 3);
}

// The branch goes first, then the body over its middle, and the toes last. That order is what
// makes the owl seem to perch: the branch passes behind the body while the toes lie in front of
// both.
void owlStatue(cairo_t* cr) {
  // the branch it perches on
  clayTube(cr, [](cairo_t* c) { cairo_move_to(c, 70, 418); cairo_line_to(c, 330, 418); }, 30, darker(kStatueClay, 0.1));
  // Covers the round cap at the right end of the branch with a darker oval, as a cut end. Its half
  // height of 15 matches half the branch's width of 30, so the two need changing together.
  clayEllipse(cr, 330, 418, 10, 15, darker(kStatueClay, 0.2));
  grooveCurve(cr, {{110, 412}, {150, 416}, {180, 412}}, 3);
  grooveCurve(cr, {{240, 424}, {280, 420}, {310, 424}}, 3);
  // body and ear tufts
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 96}, {268, 108}, {318, 170}, {330, 270}, {308, 360}, {252, 408}, {200, 414}, {148, 408},
                   {92, 360}, {70, 270}, {82, 170}, {132, 108}},
               true);
  });
  for (double side : {-1.0, 1.0}) {
    clayShape(cr, [side](cairo_t* c) {
      cairo_move_to(c, 200 + side * 58, 104);
      cairo_curve_to(c, 200 + side * 80, 86, 200 + side * 96, 70, 200 + side * 104, 50);
      cairo_curve_to(c, 200 + side * 118, 84, 200 + side * 116, 118, 200 + side * 106, 140);
      cairo_close_path(c);
    });
  }
  // wings folded on the sides, with feather lines
  for (double side : {-1.0, 1.0}) {
    clayShape(cr, [side](cairo_t* c) {
      smoothPath(c, {{200 + side * 116, 220}, {200 + side * 136, 280}, {200 + side * 128, 350}, {200 + side * 98, 396},
                     {200 + side * 88, 330}, {200 + side * 96, 260}},
                 true);
    }, darker(kStatueClay, 0.06));
    for (int k = 0; k < 3; ++k)
      grooveCurve(cr, {{200 + side * 100, 270.0 + k * 36}, {200 + side * 118, 290.0 + k * 36},
                       {200 + side * 126, 300.0 + k * 36}}, 3);
  }
  // feather scallops on the chest
  for (int row = 0; row < 3; ++row)
    for (int k = -2 + (row % 2); k <= 2; k += 2) {
      // Rows alternate between three scallops and two, staggered like roof tiles. Row 0 has k =
      // -2, 0, 2, giving x = 156, 200, 244; row 1 has k = -1, 1, giving 178 and 222; row 2 repeats
      // row 0, 60 lower.
      double x = 200 + k * 22, y = 296 + row * 30;
      // Going backwards from 0.9 to 0.1 of kPi passes through kPi / 2, the lowest point in image
      // space, so each scallop is a cup open at the top. cairo_arc with the same angles would draw
      // nearly the same lower curve, but from right to left only if its angles were swapped too.
      groove(cr, [x, y](cairo_t* c) { cairo_arc_negative(c, x, y - 10, 14, kPi * 0.9, kPi * 0.1); }, 3);
    }
  // face: two rings round big eyes, and the beak
  for (double side : {-1.0, 1.0}) {
    // The left disc spans x = 106 to 202 and the right one 198 to 294, so they overlap by 4 in the
    // middle. The beak is drawn after them and covers the lower part of that join.
    clayEllipse(cr, 200 + side * 46, 190, 48, 46, lighter(kStatueClay, 0.08));
    groove(cr, [side](cairo_t* c) { cairo_arc(c, 200 + side * 46, 190, 36, 0, 2 * kPi); }, 3);
    clayEye(cr, 200 + side * 46, 190, 18);
  }
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 186, 222);
    cairo_curve_to(c, 192, 214, 208, 214, 214, 222);
    cairo_curve_to(c, 212, 240, 204, 254, 200, 262);
    cairo_curve_to(c, 196, 254, 188, 240, 186, 222);
    cairo_close_path(c);
  }, darker(kStatueClay, 0.2));
  // toes round the branch
  for (double x : {168.0, 232.0})
    for (int k = -1; k <= 1; ++k) clayEllipse(cr, x + k * 13, 404, 7, 12, darker(kStatueClay, 0.08));
}

// The order sets the depth: body, ears, legs, head, tusks, and then the trunk, which must follow
// the legs and tusks because it hangs in front of them. The eyes come last.
void elephantStatue(cairo_t* cr) {
  // body behind, then the big ears
  clayEllipse(cr, 200, 340, 130, 92);
  for (double side : {-1.0, 1.0}) {
    clayShape(cr, [side](cairo_t* c) {
      smoothPath(c, {{200 + side * 50, 120}, {200 + side * 120, 92}, {200 + side * 170, 130}, {200 + side * 176, 210},
                     {200 + side * 150, 280}, {200 + side * 96, 284}, {200 + side * 60, 240}},
                 true);
    });
    groove(cr, [side](cairo_t* c) {
      smoothPath(c, {{200 + side * 74, 134}, {200 + side * 124, 118}, {200 + side * 152, 160},
                     {200 + side * 148, 226}, {200 + side * 112, 256}}, false);
    }, 3);
  }
  // legs, front pair, with toenails
  for (double x : {140.0, 260.0}) {
    clayShape(cr, [x](cairo_t* c) {
      smoothPath(c, {{x - 36, 438}, {x - 40, 390}, {x - 30, 352}, {x, 338}, {x + 30, 352}, {x + 40, 390},
                     {x + 36, 438}, {x, 442}},
                 true);
    });
    grooveCurve(cr, {{x - 22, 392}, {x, 398}, {x + 22, 392}}, 3);
    for (int k = -1; k <= 1; ++k)
      groove(cr, [x, k](cairo_t* c) { cairo_arc_negative(c, x + k * 16, 438, 8, kPi * 0.95, kPi * 0.05); }, 3);
  }
  // head
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 96}, {258, 112}, {282, 170}, {262, 232}, {200, 252}, {138, 232}, {118, 170}, {142, 112}},
               true);
  });
  gloss(cr, 168, 130, 30, 14, 0.3, -20);
  // tusks
  for (double side : {-1.0, 1.0}) {
    clayShape(cr, [side](cairo_t* c) {
      cairo_move_to(c, 200 + side * 30, 234);
      cairo_curve_to(c, 200 + side * 40, 262, 200 + side * 56, 276, 200 + side * 72, 272);
      cairo_curve_to(c, 200 + side * 56, 262, 200 + side * 48, 248, 200 + side * 46, 230);
      cairo_close_path(c);
    }, lighter(kStatueClay, 0.3));
  }
  // the trunk hangs down between the legs and curls out at the tip
  clayTube(cr, [](cairo_t* c) {
    cairo_move_to(c, 200, 210);
    cairo_curve_to(c, 196, 280, 192, 350, 210, 392);
    cairo_curve_to(c, 222, 420, 262, 412, 264, 384);
  }, 40);
  // The wrinkles sit 26 apart from y = 262 to 366. They stop before the trunk bends into its curl
  // at y = 392, because their x range of 184 to 212 fits just the hanging part.
  for (int k = 0; k < 5; ++k) {
    double y = 262 + k * 26;
    grooveLine(cr, 184, y, 212, y + 2, 3);
  }
  for (double side : {-1.0, 1.0}) clayEye(cr, 200 + side * 40, 168, 10);
}

void rabbitStatue(cairo_t* cr) {
  // long ears first, a little apart
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    // Each ear is drawn about its own origin, then placed and tilted by the transform. A positive
    // angle turns clockwise on screen, so side 1 leans right and side -1 leans left: the tip at
    // (0, -78) lands near (256, 30) and (144, 30). The save and restore keep the first ear's tilt
    // from adding to the second's. The head, drawn later, hides the lower ends.
    cairo_translate(cr, 200 + side * 40, 106);
    cairo_rotate(cr, deg(side * 12));
    clayShape(cr, [](cairo_t* c) {
      smoothPath(c, {{0, -78}, {26, -50}, {28, 20}, {14, 70}, {-14, 70}, {-28, 20}, {-26, -50}}, true);
    });
    groove(cr, [](cairo_t* c) { smoothPath(c, {{0, -56}, {10, -20}, {8, 30}, {0, 52}}, false); }, 5);
    cairo_restore(cr);
  }
  // big hind feet, body, front paws
  for (double side : {-1.0, 1.0}) clayEllipse(cr, 200 + side * 84, 430, 56, 18);
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 210}, {268, 240}, {304, 330}, {298, 410}, {250, 436}, {150, 436}, {102, 410}, {96, 330},
                   {132, 240}},
               true);
  });
  gloss(cr, 160, 300, 26, 40, 0.25, 10);
  grooveCurve(cr, {{160, 300}, {200, 316}, {240, 300}}, 3);
  for (double side : {-1.0, 1.0}) {
    clayEllipse(cr, 200 + side * 30, 392, 24, 30);
    grooveLine(cr, 200 + side * 30 - 6, 410, 200 + side * 30 - 6, 420, 3);
    grooveLine(cr, 200 + side * 30 + 6, 410, 200 + side * 30 + 6, 420, 3);
  }
  // round head with cheeks
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 150}, {258, 162}, {282, 212}, {258, 262}, {200, 276}, {142, 262}, {118, 212}, {142, 162}},
               true);
  });
  gloss(cr, 170, 180, 26, 12, 0.3, -20);
  for (double side : {-1.0, 1.0}) clayEye(cr, 200 + side * 32, 200, 11);
  // nose, mouth, teeth, whiskers
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 190, 226);
    cairo_curve_to(c, 196, 222, 204, 222, 210, 226);
    cairo_curve_to(c, 208, 234, 204, 236, 200, 238);
    cairo_curve_to(c, 196, 236, 192, 234, 190, 226);
    cairo_close_path(c);
  }, darker(kStatueClay, 0.3));
  groove(cr, [](cairo_t* c) {
    cairo_move_to(c, 200, 238);
    cairo_line_to(c, 200, 246);
    cairo_curve_to(c, 194, 252, 184, 250, 182, 244);
    cairo_move_to(c, 200, 246);
    cairo_curve_to(c, 206, 252, 216, 250, 218, 244);
  }, 3);
  clayShape(cr, [](cairo_t* c) { roundedRect(c, 192, 248, 16, 14, 3); }, lighter(kStatueClay, 0.35));
  // Splits the tooth shape, which spans x = 192 to 208 and y = 248 to 262, into two teeth. The
  // line stops 1 short of its top and bottom edges.
  grooveLine(cr, 200, 249, 200, 261, 1.5);
  for (double side : {-1.0, 1.0})
    for (int k = -1; k <= 1; ++k) grooveLine(cr, 200 + side * 26, 238 + k * 6, 200 + side * 80, 230 + k * 14, 2.5);
}

void bearStatue(cairo_t* cr) {
  // sitting teddy: legs forward, arms at the sides
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 216}, {276, 240}, {312, 320}, {300, 400}, {240, 432}, {160, 432}, {100, 400}, {88, 320},
                   {124, 240}},
               true);
  });
  clayEllipse(cr, 200, 340, 62, 58, lighter(kStatueClay, 0.12));
  for (double side : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, 200 + side * 108, 302);
    // The sign is the opposite of the rabbit's ears, because here the upper end has to lean
    // inwards to the shoulder. For side 1 the arm's top lands near x = 284 and its bottom near x =
    // 332.
    cairo_rotate(cr, deg(-side * 24));
    clayShape(cr, [](cairo_t* c) { ellipsePath(c, 0, 0, 30, 60); });
    cairo_restore(cr);
    // legs with foot pads facing us
    clayEllipse(cr, 200 + side * 74, 410, 54, 36);
    clayEllipse(cr, 200 + side * 74, 412, 26, 22, lighter(kStatueClay, 0.15));
    for (int k = -1; k <= 1; ++k) clayEllipse(cr, 200 + side * 74 + k * 18, 384, 7, 6, lighter(kStatueClay, 0.15));
  }
  // head, ears, muzzle
  for (double side : {-1.0, 1.0}) {
    clayEllipse(cr, 200 + side * 70, 78, 34, 32);
    clayEllipse(cr, 200 + side * 70, 80, 18, 16, lighter(kStatueClay, 0.15));
  }
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{200, 62}, {266, 76}, {292, 140}, {270, 206}, {200, 228}, {130, 206}, {108, 140}, {134, 76}},
               true);
  });
  gloss(cr, 164, 100, 32, 14, 0.3, -20);
  // The muzzle has to follow the head and come before the nose and mouth, which are placed on it
  // and would otherwise be covered.
  clayEllipse(cr, 200, 178, 46, 34, lighter(kStatueClay, 0.15));
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 184, 160);
    cairo_curve_to(c, 190, 152, 210, 152, 216, 160);
    cairo_curve_to(c, 214, 172, 206, 176, 200, 178);
    cairo_curve_to(c, 194, 176, 186, 172, 184, 160);
    cairo_close_path(c);
  }, darker(kStatueClay, 0.45));
  groove(cr, [](cairo_t* c) {
    cairo_move_to(c, 200, 178);
    cairo_line_to(c, 200, 188);
    cairo_curve_to(c, 194, 198, 182, 196, 178, 188);
    cairo_move_to(c, 200, 188);
    cairo_curve_to(c, 206, 198, 218, 196, 222, 188);
  }, 3);
  for (double side : {-1.0, 1.0}) clayEye(cr, 200 + side * 38, 128, 10);
  // a stitched seam down the tummy
  for (int k = 0; k < 4; ++k) grooveLine(cr, 194, 300 + k * 22, 206, 306 + k * 22, 2.5);
}

// Drawn from the side, so unlike the other statues it is not mirrored about x = 200. The shell
// goes on after the tail, neck and legs and hides where they join it: the neck starts at (290,
// 300), inside the shell, and the near legs start at y = 320, behind the rim that spans 306 to
// 332.
void turtleStatue(cairo_t* cr) {
  // the rock it stands on
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{60, 436}, {70, 390}, {130, 368}, {210, 362}, {290, 370}, {336, 392}, {342, 436}}, true);
  }, darker(kStatueClay, 0.12));
  grooveCurve(cr, {{110, 410}, {150, 400}, {200, 406}}, 3);
  grooveCurve(cr, {{240, 416}, {280, 404}, {310, 410}}, 3);
  // far legs, tail, near legs
  clayEllipse(cr, 150, 352, 22, 24, darker(kStatueClay, 0.15));
  clayEllipse(cr, 290, 352, 22, 24, darker(kStatueClay, 0.15));
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 80, 320);
    cairo_line_to(c, 46, 338);
    cairo_line_to(c, 84, 340);
    cairo_close_path(c);
  });
  // neck and head, raised and looking out
  clayTube(cr, [](cairo_t* c) {
    cairo_move_to(c, 290, 300);
    cairo_curve_to(c, 320, 290, 330, 250, 334, 222);
  }, 42);
  clayShape(cr, [](cairo_t* c) {
    smoothPath(c, {{322, 176}, {362, 184}, {380, 214}, {366, 244}, {326, 250}, {300, 226}, {302, 192}}, true);
  });
  clayEye(cr, 346, 204, 9);
  groove(cr, [](cairo_t* c) { cairo_move_to(c, 336, 232); cairo_curve_to(c, 350, 240, 366, 234, 372, 224); }, 3);
  for (double x : {110.0, 270.0}) {
    clayShape(cr, [x](cairo_t* c) {
      smoothPath(c, {{x - 26, 320}, {x + 26, 320}, {x + 30, 364}, {x + 22, 376}, {x - 22, 376}, {x - 30, 364}}, true);
    });
    for (int k = -1; k <= 1; ++k) grooveLine(cr, x + k * 12, 366, x + k * 12, 374, 3);
  }
  // the domed shell with its rim and plates
  clayShape(cr, [](cairo_t* c) {
    cairo_move_to(c, 54, 318);
    cairo_curve_to(c, 56, 200, 130, 132, 200, 132);
    cairo_curve_to(c, 270, 132, 328, 200, 330, 318);
    cairo_close_path(c);
  });
  clayShape(cr, [](cairo_t* c) { roundedRect(c, 46, 306, 294, 26, 13); }, darker(kStatueClay, 0.1));
  // The rim is 294 wide, and 294 / 8 = 36.75, so seven lines cut it into eight equal parts; the
  // fourth falls on its middle, x = 193. The loop leaves out 0 and 8, which would lie on the rim's
  // rounded ends.
  for (int k = 1; k < 8; ++k) grooveLine(cr, 46 + k * 36.75, 308, 46 + k * 36.75, 330, 3);
  // plates: a middle hexagon and its neighbours
  auto hex = [](cairo_t* c, double cx, double cy, double r) {
    // The first corner is at angle 0, so the hexagon has corners at its left and right and flat
    // edges above and below. Heights are squeezed to 0.8. With a radius of 44 the middle plate is
    // 88 wide and about 61 high.
    for (int i = 0; i < 6; ++i) {
      double a = deg(60.0 * i);
      double x = cx + r * std::cos(a), y = cy + r * 0.8 * std::sin(a);
      if (i == 0)
        cairo_move_to(c, x, y);
      else
        cairo_line_to(c, x, y);
    }
    cairo_close_path(c);
  };
  groove(cr, [&](cairo_t* c) { hex(c, 192, 236, 44); }, 4);
  groove(cr, [&](cairo_t* c) { hex(c, 108, 268, 34); }, 4);
  groove(cr, [&](cairo_t* c) { hex(c, 276, 268, 34); }, 4);
  groove(cr, [&](cairo_t* c) { hex(c, 150, 176, 30); }, 4);
  groove(cr, [&](cairo_t* c) { hex(c, 238, 176, 30); }, 4);
  gloss(cr, 150, 180, 40, 16, 0.28, -25);
}

using StatueFn = void (*)(cairo_t*);
// The order is a contract: entry n - 1 is the statue in image n, both in the full pictures and on
// the cards. kCardColours is matched by position too, so reordering this table also changes which
// colour a statue gets.
const StatueFn kStatues[6] = {catStatue, owlStatue, elephantStatue, rabbitStatue, bearStatue, turtleStatue};

// The full statue on its base, in the statue frame.
void statue(cairo_t* cr, int n) {
  // n counts from 1 to 6 and is used as an index without a check, so the ranges given to
  // set.frames have to agree with the size of kStatues. The shadow goes first, then the base, then
  // the figure standing on it.
  softShadow(cr, L::statueSize.w / 2.0, L::statueBaseY - 2, 170, 10, 0.3);
  plinth(cr);
  kStatues[n - 1](cr);
}

// ---- the lump ---------------------------------------------------------------

void lump(cairo_t* cr, bool wet) {
  // a plump kneaded lump with broad shoulders, big enough to hold any of
  // the statues
  const Color base = wet ? kWetClay : kDryClay;
  // The shadow and the base have to match those in statue(), in numbers and in order. Otherwise
  // the base would jump or its shadow change while the lump fades into the statue.
  softShadow(cr, L::statueSize.w / 2.0, L::statueBaseY - 2, 170, 10, 0.3);
  plinth(cr, base);
  // The outline is kept as a function because it is needed twice: once for filling and clipping,
  // and once more for the dark edge at the end, after the clip has used up the first path.
  auto body = [](cairo_t* c) {
    smoothPath(c, {{52, 440}, {42, 360}, {46, 250}, {62, 160}, {98, 102}, {160, 74}, {236, 72}, {298, 94},
                   {338, 148}, {354, 250}, {358, 360}, {348, 440}, {200, 450}},
               true);
  };
  cairo_new_path(cr);
  body(cr);
  fillShaded(cr, base, Shade::Dome, 1.2);
  cairo_save(cr);
  // Clips to the lump's own outline, using the path that fillShaded left in place. The folds,
  // cracks, water and beads below can then run up to the edge without spilling onto the
  // transparent part of the image.
  cairo_clip(cr);
  // kneading folds and thumb dents
  for (const auto& fold : {std::vector<Pt>{{90, 150}, {140, 128}, {200, 124}},
                           std::vector<Pt>{{250, 110}, {296, 130}, {318, 170}},
                           std::vector<Pt>{{60, 300}, {100, 318}, {150, 312}},
                           std::vector<Pt>{{240, 360}, {290, 352}, {336, 370}},
                           std::vector<Pt>{{130, 410}, {190, 420}, {250, 414}}}) {
    cairo_new_path(cr);
    smoothPath(cr, fold, false);
    setColor(cr, withAlpha(darker(base, 0.35), 0.5));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_save(cr);
    // The pale copy of the fold lies 4 lower than the dark one, so the crease looks lit from
    // above. It is moved inside its own save and restore, so the shift does not carry over to the
    // next fold.
    cairo_translate(cr, 0, 4);
    cairo_new_path(cr);
    smoothPath(cr, fold, false);
    setColor(cr, withAlpha(lighter(base, 0.4), 0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // A thumb dent: its centre, its two radii and its tilt in degrees. The tilt is applied about the
  // dent's own centre.
  struct Dent {
    double x, y, rx, ry, rot;
  } dents[] = {{120, 220, 20, 14, -20}, {270, 210, 18, 13, 15}, {200, 280, 22, 15, 5}, {110, 370, 16, 12, -5},
               {300, 300, 15, 11, 10},  {180, 180, 14, 10, 30}};
  for (const Dent& d : dents) {
    cairo_save(cr);
    cairo_translate(cr, d.x, d.y);
    cairo_rotate(cr, deg(d.rot));
    cairo_new_path(cr);
    ellipsePath(cr, 0, 0, d.rx, d.ry);
    setColor(cr, withAlpha(darker(base, 0.3), 0.3));
    cairo_fill(cr);
    cairo_new_path(cr);
    // The arc from 20 to 160 degrees passes through 90, the bottom in image space, so the pale
    // line marks the lower lip of the dent, where light from above would fall. The colours are
    // transparent and let the shaded clay show through.
    ellipseArc(cr, 0, 0, d.rx, d.ry, deg(20), deg(160));
    setColor(cr, withAlpha(lighter(base, 0.45), 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  speckle(cr, 50, 80, 310, 370, 70, 1.2, 2.4, withAlpha(darker(base, 0.35), 0.4), wet ? 31 : 17);
  if (!wet) {
    // dry clay: pale and matte, with fine cracks
    setColor(cr, withAlpha(darker(base, 0.4), 0.55));
    // Cairo keeps the colour and line width from one stroke to the next, so they are set once for
    // all the cracks.
    cairo_set_line_width(cr, 2);
    // Each row is one crack as three x, y pairs. The first runs from (70, 190) over (84, 210) to
    // (78, 236).
    const double cracks[][6] = {{70, 190, 84, 210, 78, 236},   {330, 200, 316, 220, 322, 244},
                                {170, 440, 186, 424, 182, 402}, {340, 360, 326, 374, 332, 396},
                                {56, 270, 70, 284, 66, 306},    {200, 80, 206, 96, 198, 110}};
    for (const auto& k : cracks) {
      cairo_new_path(cr);
      cairo_move_to(cr, k[0], k[1]);
      cairo_line_to(cr, k[2], k[3]);
      cairo_line_to(cr, k[4], k[5]);
      cairo_stroke(cr);
    }
  } else {
    // wet clay: darker, with a sheen, runs of water and beads
    gloss(cr, 130, 120, 54, 22, 0.55, -20);
    gloss(cr, 310, 250, 12, 60, 0.3, 3);
    gloss(cr, 80, 300, 12, 50, 0.3, -3);
    // runs of water down the sides, widening as they go
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each row is the start x, y and the end x, y of one run of water. Both control points lie at
    // half the height, pushed 4 right and 4 left, which gives a slight wave: for the first run
    // they are (174, 133) and (162, 133).
    const double runs[][4] = {{170, 96, 166, 170}, {236, 92, 240, 196}, {120, 210, 114, 280}, {290, 200, 296, 270}};
    for (const auto& r : runs) {
      cairo_new_path(cr);
      cairo_move_to(cr, r[0], r[1]);
      cairo_curve_to(cr, r[0] + 4, (r[1] + r[3]) / 2, r[2] - 4, (r[1] + r[3]) / 2, r[2], r[3]);
      doubleStroke(cr, 9, 2.5, withAlpha(pal::white, 0.35), withAlpha(lighter(pal::blue, 0.3), 0.3));
      cairo_new_path(cr);
      // A bead hangs at the lower end of the run, centred 4 below it so that it covers the end of
      // the stroke.
      ellipsePath(cr, r[2], r[3] + 4, 5, 7);
      setColor(cr, withAlpha(pal::blue, 0.45));
      cairo_fill(cr);
    }
    // The generator starts from a fixed number, so the beads fall in the same places whenever the
    // art is drawn. Each bead takes its x, y and radius in that order, and an extra draw in
    // between would change the beads that follow.
    Rng rng(5);
    for (int i = 0; i < 12; ++i) {
      double x = rng.range(80, 320), y = rng.range(110, 410), r = rng.range(3, 5.5);
      cairo_new_path(cr);
      ellipsePath(cr, x, y, r * 0.8, r);
      setColor(cr, withAlpha(pal::blue, 0.5));
      cairo_fill_preserve(cr);
      setColor(cr, withAlpha(pal::white, 0.7));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // Removes the clip before the outline is drawn. Under the clip the outer half of the stroke
  // would be cut off, and the lump's edge would look thinner than the statues' edges.
  cairo_restore(cr);
  cairo_new_path(cr);
  body(cr);
  strokeOutline(cr, kOutline, kClayLine);
}

// ---- the room ---------------------------------------------------------------

// A small finished figure for the shelves: a pot or a little statue.
void shelfThings(cairo_t* cr, double y) {
  // small pots from the pot kit, fired
  pots::draw(cr, pots::shape(2), {340, y, 56}, pots::fired());
  pots::draw(cr, pots::shape(6), {420, y, 44}, pots::glazed(1));
  // little statues made before: a cat and an owl
  for (auto [fn, x] : {std::pair{&catStatue, 470.0}, std::pair{&owlStatue, 600.0}}) {
    cairo_save(cr);
    // The figures are drawn at a fifth of their size straight from their own functions, without
    // the shadow and base that statue() adds. The cat's body ends at y = 446 in its frame, which
    // becomes 89.2, so an offset of 90 stands it on the shelf line y.
    cairo_translate(cr, x, y - 90);
    cairo_scale(cr, 0.2, 0.2);
    fn(cr);
    cairo_restore(cr);
  }
  pots::draw(cr, pots::shape(3), {560, y, 48}, pots::glazed(2));
  pots::draw(cr, pots::shape(1), {670, y, 30}, pots::glazed(3));
}

// Paints the room from back to front in image pixels: wall, window, shelf, pegboard, floor, and
// then the table and stool. The statue, lump, bowl and tools are separate images, so just the
// furniture under them belongs here.
void background(cairo_t* cr) {
  const double floorY = 560;  // where the wall meets the floor, image space
  // warm plaster wall
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, 0, 0, floorY);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.96, 0.9, 0.8);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.91, 0.82, 0.7);
  cairo_set_source(cr, wall);
  cairo_rectangle(cr, 0, 0, 1024, floorY);
  cairo_fill(cr);
  // Drops this function's own reference. Cairo holds another one for as long as the pattern is the
  // current source, so the order of fill and destroy is not critical, but leaving the call out
  // would leak the pattern.
  cairo_pattern_destroy(wall);
  // a wooden skirting and a picture rail
  plank(cr, 0, floorY - 26, 1024, 26, rgb(0xb98a5e));
  cairo_rectangle(cr, 0, 60, 1024, 10);
  setColor(cr, rgb(0xd9bf9c));
  cairo_fill(cr);

  // the window on the right: sky, a hill and a tree outside
  const double wx = 770, wy = 230, ww = 210, wh = 210;
  cairo_save(cr);
  cairo_rectangle(cr, wx, wy, ww, wh);
  // The clip cuts the outdoor scene to the window opening, and the move puts the window's top left
  // corner at the origin, so the calls below use window coordinates. The restore ends both before
  // the frame is drawn over the edges in room coordinates.
  cairo_clip(cr);
  cairo_translate(cr, wx, wy);
  sky(cr, ww, wh, wh * 0.7);
  sun(cr, 160, 50, 22);
  cloud(cr, 60, 56, 0.45);
  hills(cr, 0, ww, wh * 0.72, 14, 300, 0.4, wh, rgb(0xaedb8f), rgb(0x96cd73));
  tree(cr, 60, wh * 0.78, 80, rgb(0x6fb545));
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, wx, wy, ww, wh);
  doubleStroke(cr, 16, 2, withAlpha(pal::outline, 0.5), rgb(0xf7f1e6));
  for (int k = 0; k < 2; ++k) {
    cairo_new_path(cr);
    if (k == 0) {
      cairo_move_to(cr, wx + ww / 2, wy);
      cairo_line_to(cr, wx + ww / 2, wy + wh);
    } else {
      cairo_move_to(cr, wx, wy + wh / 2);
      cairo_line_to(cr, wx + ww, wy + wh / 2);
    }
    setColor(cr, rgb(0xf7f1e6));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
  }
  plank(cr, wx - 20, wy + wh + 6, ww + 40, 16, rgb(0xc9a47a));

  // a shelf of finished work in the middle of the wall
  const double shelfY = 176;
  plank(cr, 290, shelfY, 420, 16, rgb(0xb07a4c));
  for (double x : {320.0, 680.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, shelfY + 16);
    cairo_line_to(cr, x, shelfY + 36);
    // Both brackets taper towards the middle of the shelf: the left one goes from 320 to 340 and
    // the right one from 680 to 660. The test against 400 merely tells the two apart.
    cairo_line_to(cr, x + (x < 400 ? 20 : -20), shelfY + 16);
    cairo_close_path(cr);
    setColor(cr, rgb(0x9a6a40));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5, kSceneryLine);
  }
  shelfThings(cr, shelfY);

  // a pale pegboard behind the tool board on the left
  cairo_new_path(cr);
  roundedRect(cr, 10, 200, 250, 470, 12);
  setColor(cr, rgb(0xe2cda9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, 2, kSceneryLine);
  // The holes are 28 apart: 16 rows from y = 220 to 640 and 8 columns from x = 30 to 226, all
  // inside the board's edges.
  for (double y = 220; y < 660; y += 28)
    for (double x = 30; x < 250; x += 28) {
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 2.5, 0, 2 * kPi);
      setColor(cr, withAlpha(pal::outline, 0.25));
      cairo_fill(cr);
    }

  // wooden floor boards
  cairo_pattern_t* fl = cairo_pattern_create_linear(0, floorY, 0, 768);
  cairo_pattern_add_color_stop_rgb(fl, 0, 0.8, 0.64, 0.45);
  cairo_pattern_add_color_stop_rgb(fl, 1, 0.86, 0.7, 0.5);
  cairo_set_source(cr, fl);
  // The floor is painted after the pegboard and covers the part of it that runs below floorY.
  cairo_rectangle(cr, 0, floorY, 1024, 768 - floorY);
  cairo_fill(cr);
  cairo_pattern_destroy(fl);
  setColor(cr, withAlpha(pal::outline, 0.22));
  cairo_set_line_width(cr, 2);
  for (double y = floorY + 40; y < 768; y += 48) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, 1024, y);
    cairo_stroke(cr);
  }
  Rng rng(3);
  for (double y = floorY; y < 768; y += 48)
    for (int k = 0; k < 3; ++k) {
      double x = rng.range(0, 1024);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      // The last row of joints starts at y = 752 and would end at 792, so its end is held at the
      // image's lower edge, 768.
      cairo_line_to(cr, x, std::min(768.0, y + 40));
      cairo_stroke(cr);
    }

  // the modelling table: a round turntable on a sturdy bench
  const double cx = kScreen.x(L::statue.x), top = kScreen.y(L::tableTopY);
  // The table is built from back to front: shadow, legs, bench, the metal neck, and then the side
  // of the turntable and its top disc. The disc is centred on the layout's table top height, where
  // the statue images have to stand.
  softShadow(cr, cx, 752, 300, 18, 0.3);
  for (double x : {cx - 210, cx + 190}) {
    cairo_new_path(cr);
    // The leg starts at top + 40 and is 768 - top - 34 high, so it ends at 774. That is 6 below
    // the image, which keeps its lower outline out of sight. The stool's legs end at 774 in the
    // same way.
    cairo_rectangle(cr, x, top + 40, 20, 768 - top - 34);
    fillShaded(cr, rgb(0x8f5a32), Shade::Cylinder);
    strokeOutline(cr, 2.5);
  }
  cairo_new_path(cr);
  roundedRect(cr, cx - 250, top + 16, 500, 34, 6);
  fillShaded(cr, rgb(0xa86b3c), Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, cx - 30, top + 4, 60, 14);
  fillShaded(cr, pal::metal, Shade::Cylinder);
  strokeOutline(cr, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 180, top);
  cairo_line_to(cr, cx - 180, top + 8);
  ellipseArc(cr, cx, top + 8, 180, 12, kPi, 0, true);
  cairo_line_to(cr, cx + 180, top);
  cairo_close_path(cr);
  fillShaded(cr, darker(pal::metal, 0.25), Shade::Cylinder);
  strokeOutline(cr, 2.5);
  cairo_new_path(cr);
  ellipsePath(cr, cx, top, 180, 14);
  fillShaded(cr, pal::metal, Shade::Vertical);
  strokeOutline(cr, 2.5);

  // a little stool for the water bowl
  const double bx = kScreen.x(L::waterBowl.x), by = kScreen.y(L::waterBowl.y) + L::waterBowlSize.h / 2.0 - 8;
  for (double x : {bx - 70, bx + 56}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x, by + 10, 14, 768 - by - 4);
    fillShaded(cr, rgb(0x8f5a32), Shade::Cylinder);
    strokeOutline(cr, 2.5);
  }
  cairo_new_path(cr);
  // The bowl's image ends at by + 8 and its foot is drawn 14 above that edge, at by - 6, so it
  // rests close to the seat's upper edge at by - 4. If the foot in waterBowl() moves, the seat has
  // to follow.
  roundedRect(cr, bx - 90, by - 4, 180, 20, 6);
  fillShaded(cr, rgb(0xb07a4c), Shade::Vertical);
  strokeOutline(cr, 2.5);
}

// ---- board, title, arrows, cards ---------------------------------------------

void boardBackground(cairo_t* cr) {
  board(cr, 0, 0, L::boardSize.w, L::boardSize.h, pal::cream, pal::woodLight);
}

void title(cairo_t* cr) {
  const double w = L::boardTitleSize.w, h = L::boardTitleSize.h;
  ribbon(cr, w / 2, h / 2 - 4, w - 120, h - 40, pal::clayLight);
  TextStyle t;
  t.size = 46;
  // The text is fitted to w - 160 while the ribbon is w - 120 wide, which leaves at least 20 free
  // on each side. The fitting reads the style in t, so anything else that affects the width of the
  // letters has to be set before this line.
  t.size = fitTextSize(cr, "Pick a statue!", w - 160, t);
  drawText(cr, "Pick a statue!", w / 2, h / 2 - 8, t);
}

// The board's page arrows are arrow-shaped signs, so that they cannot be
// taken for the round back button above them.
void arrowButton(cairo_t* cr, bool right) {
  const double w = L::arrowSize.w, h = L::arrowSize.h;
  cairo_save(cr);
  if (!right) {
    // Turns x into w - x, so the left arrow is an exact mirror of the right one and the path is
    // written once, pointing right. The tip at w - 8 lands at 8. The move has to come before the
    // scale, or the picture would be flipped out of its frame.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  softShadow(cr, w / 2, h - 12, w * 0.38, 6, 0.3);
  auto arrow = [&](cairo_t* c) {
    // The shaft, the head and the tip share the middle height h / 2 - 4: the shaft spans h / 2 -
    // 18 to h / 2 + 10, and the head 12 to h - 20. The space left below is for the shadow.
    cairo_move_to(c, 10, h / 2 - 18);
    cairo_line_to(c, w / 2 - 2, h / 2 - 18);
    cairo_line_to(c, w / 2 - 2, 12);
    cairo_line_to(c, w - 8, h / 2 - 4);
    cairo_line_to(c, w / 2 - 2, h - 20);
    cairo_line_to(c, w / 2 - 2, h / 2 + 10);
    cairo_line_to(c, 10, h / 2 + 10);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  arrow(cr);
  fillShaded(cr, pal::yellow, Shade::Vertical, 1.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  strokeOutline(cr, 4);
  gloss(cr, w / 2 - 6, h / 2 - 12, 26, 4, 0.6);
  cairo_restore(cr);
}

// One background per card, matched by position to kStatues; card() reads entry n - 1.
const Color kCardColours[6] = {rgb(0x8fd3f4), rgb(0xb9e4a0), rgb(0xffd98a), rgb(0xf7b8c8), rgb(0xc9b8f0),
                               rgb(0x9fe0d0)};

void card(cairo_t* cr, int n) {
  const double w = L::choiceSize.w, h = L::choiceSize.h;
  softShadow(cr, w / 2, h - 12, w * 0.42, 8, 0.3);
  cairo_new_path(cr);
  roundedRect(cr, 6, 6, w - 12, h - 20, 26);
  fillShaded(cr, pal::white, Shade::Vertical, 0.5);
  strokeOutline(cr);
  cairo_new_path(cr);
  roundedRect(cr, 20, 20, w - 40, h - 48, 18);
  fillShaded(cr, lighter(kCardColours[n - 1], 0.25), Shade::Vertical, 0.8);
  strokeOutline(cr, 2, withAlpha(pal::outline, 0.5));
  // the statue, small, standing on the card's floor
  const double s = 0.66;
  cairo_save(cr);
  // Places the statue so that its centre falls on w / 2 and its base line on h - 36, just above
  // the inner panel's lower edge at h - 28. The move is made before the scale, so the statue's own
  // measures have to be multiplied by s here. With a frame 400 wide, its left edge lies 132 left
  // of the card's middle.
  cairo_translate(cr, w / 2 - L::statueSize.w / 2.0 * s, h - 36 - L::statueBaseY * s);
  cairo_scale(cr, s, s);
  statue(cr, n);
  cairo_restore(cr);
}

// ---- water ------------------------------------------------------------------

void waterBowl(cairo_t* cr) {
  const double w = L::waterBowlSize.w, h = L::waterBowlSize.h, cx = w / 2;
  const double rimY = 38, rx = w / 2 - 8, ry = 18;
  softShadow(cr, cx, h - 10, rx * 0.8, 6, 0.3);
  auto body = [&](cairo_t* c) {
    // The outline goes down the left side, across the foot and up the right side, then back along
    // the front edge of the rim. The rim's oval is drawn later and covers the opening.
    cairo_move_to(c, cx - rx, rimY);
    cairo_curve_to(c, cx - rx, rimY + 50, cx - rx * 0.6, h - 16, cx - rx * 0.35, h - 14);
    cairo_line_to(c, cx + rx * 0.35, h - 14);
    cairo_curve_to(c, cx + rx * 0.6, h - 16, cx + rx, rimY + 50, cx + rx, rimY);
    ellipseArc(c, cx, rimY, rx, ry, 0, kPi);
    cairo_close_path(c);
  };
  shape(cr, body, rgb(0x5fa8d3), Shade::Cylinder);
  // a band of glaze dots
  for (int k = -3; k <= 3; ++k) {
    cairo_new_path(cr);
    // The outer dots are raised a little to follow the round bowl: y is 72 for the middle dot and
    // 67.5 for the two at the ends.
    cairo_arc(cr, cx + k * 22, rimY + 34 + std::abs(k) * -1.5, 5, 0, 2 * kPi);
    setColor(cr, withAlpha(pal::white, 0.8));
    cairo_fill(cr);
  }
  gloss(cr, cx - rx * 0.5, rimY + 30, 14, 22, 0.4);
  // rim and water
  cairo_new_path(cr);
  ellipsePath(cr, cx, rimY, rx, ry);
  setColor(cr, lighter(rgb(0x5fa8d3), 0.4));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, cx, rimY + 2, rx - 10, ry - 5);
  fillShaded(cr, rgb(0x8fd3f4), Shade::Vertical, 1.2);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.4));
  setColor(cr, withAlpha(pal::white, 0.8));
  cairo_set_line_width(cr, 2.5);
  for (double r : {16.0, 30.0}) {
    cairo_new_path(cr);
    // From 200 to 330 degrees the arc passes through 270, the top in image space, so the ripples
    // are the far edges of flat ovals. The height is 0.28 of the width, to match the slanting view
    // into the bowl.
    ellipseArc(cr, cx + 14, rimY + 2, r, r * 0.28, deg(200), deg(330));
    cairo_stroke(cr);
  }
}

// ---- tools ------------------------------------------------------------------

// Tools lie flat in a 230 x 96 frame: handle on the left, working end on
// the right, around the middle line.
constexpr double kMid = L::toolSize.h / 2.0;
// The x of a tool's working point, taken from the layout. The drawn ends are placed relative to
// it, so they follow when toolTipX changes. Some curve points between handle and tip are fixed
// numbers, though, so a large change needs the shapes looked at again.
constexpr double kTip = L::toolSize.w / 2.0 + L::toolTipX;

// x0 and x1 are the handle's left and right ends, r0 and r1 its half heights there. The left end
// is a half circle around x0 + r0, and the right end is cut straight. For 12, 134, 15, 12 the
// circle is centred at x = 27, and the handle narrows from 30 high to 24.
void handle(cairo_t* cr, double x0, double x1, double r0, double r1, Color c) {
  auto path = [&](cairo_t* k) {
    cairo_move_to(k, x0 + r0, kMid - r0);
    cairo_line_to(k, x1, kMid - r1);
    cairo_line_to(k, x1, kMid + r1);
    cairo_line_to(k, x0 + r0, kMid + r0);
    cairo_arc(k, x0 + r0, kMid, r0, kPi / 2, kPi * 1.5);
    cairo_close_path(k);
  };
  shape(cr, path, c, Shade::Vertical);
  gloss(cr, (x0 + x1) / 2, kMid - r0 * 0.45, (x1 - x0) * 0.35, r0 * 0.22, 0.5);
}

void ferrule(cairo_t* cr, double x0, double x1, double r, Color c = pal::metal) {
  shape(cr, [&](cairo_t* k) { roundedRect(k, x0, kMid - r, x1 - x0, 2 * r, 3); }, c, Shade::Vertical);
  // The grooves keep clear of both ends. For a ferrule from 132 to 156 they fall at x = 137, 143
  // and 149; the next, at 155, is past the limit of 153.
  for (double x = x0 + 5; x < x1 - 3; x += 6) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, kMid - r + 2);
    cairo_line_to(cr, x, kMid + r - 2);
    setColor(cr, withAlpha(pal::outline, 0.35));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
}

void wireLoopTool(cairo_t* cr) {
  // a steel loop for shaving off clay, on a plain wooden handle
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  auto loop = [](cairo_t* c) {
    cairo_move_to(c, 150, kMid - 6);
    cairo_curve_to(c, 176, kMid - 30, kTip + 6, kMid - 28, kTip + 6, kMid);
    cairo_curve_to(c, kTip + 6, kMid + 28, 176, kMid + 30, 150, kMid + 6);
  };
  cairo_new_path(cr);
  loop(cr);
  setColor(cr, pal::outline);
  // The dark stroke of 9 under the metal one of 4 leaves an outline 2.5 wide on both sides of the
  // wire.
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_new_path(cr);
  loop(cr);
  setColor(cr, lighter(pal::metal, 0.2));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_restore(cr);
  // The ferrule goes over the open ends of the loop at x = 150, and the handle, which ends at 134,
  // over the start of the ferrule at 132. In the other order the joins would show.
  ferrule(cr, 132, 156, 11, rgb(0xd8b24a));
  handle(cr, 12, 134, 15, 12, pal::woodLight);
}

void woodenModeller(cairo_t* cr) {
  // one piece of boxwood: a round paddle at one end, a pointed blade at the other
  auto path = [](cairo_t* c) {
    // One closed outline: along the upper edge to the blade's point at kTip + 10, back along the
    // lower edge, and round the paddle. The paddle's control points at x = 8 pull the curve out as
    // far as x = 16.
    cairo_move_to(c, 40, kMid - 18);
    cairo_curve_to(c, 60, kMid - 18, 70, kMid - 8, 96, kMid - 7);
    cairo_line_to(c, 140, kMid - 7);
    cairo_curve_to(c, 170, kMid - 22, 200, kMid - 16, kTip + 10, kMid);
    cairo_curve_to(c, 200, kMid + 16, 170, kMid + 22, 140, kMid + 7);
    cairo_line_to(c, 96, kMid + 7);
    cairo_curve_to(c, 70, kMid + 8, 60, kMid + 18, 40, kMid + 18);
    cairo_curve_to(c, 8, kMid + 18, 8, kMid - 18, 40, kMid - 18);
    cairo_close_path(c);
  };
  shape(cr, path, rgb(0xdcae6e), Shade::Vertical);
  // grain lines and the blade's ridge
  setColor(cr, withAlpha(rgb(0x9a6a3a), 0.6));
  cairo_set_line_width(cr, 1.5);
  for (double dy : {-3.0, 3.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 70, kMid + dy);
    cairo_line_to(cr, 150, kMid + dy * 0.8);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 150, kMid);
  cairo_line_to(cr, kTip + 2, kMid);
  setColor(cr, withAlpha(pal::outline, 0.5));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  gloss(cr, 176, kMid - 7, 22, 4, 0.5);
  gloss(cr, 34, kMid - 8, 12, 5, 0.5);
}

void fettlingKnife(cairo_t* cr) {
  // a long thin blade for trimming
  auto blade = [](cairo_t* c) {
    cairo_move_to(c, 118, kMid - 9);
    cairo_line_to(c, 200, kMid - 7);
    cairo_curve_to(c, 214, kMid - 6, kTip + 6, kMid - 2, kTip + 10, kMid + 2);
    cairo_line_to(c, 200, kMid + 7);
    cairo_line_to(c, 118, kMid + 8);
    cairo_close_path(c);
  };
  shape(cr, blade, pal::metal, Shade::Vertical);
  gloss(cr, 160, kMid - 3, 30, 2.5, 0.7);
  // The handle ends at 122 and the blade starts at 118, so drawing the handle second hides the
  // blade's square end.
  handle(cr, 12, 122, 16, 14, pal::coral);
  for (double x : {50.0, 90.0}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, kMid, 3.5, 0, 2 * kPi);
    setColor(cr, pal::metal);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5);
  }
}

void needleTool(cairo_t* cr) {
  // a steel needle for fine lines and details
  tube(cr, [](cairo_t* c) { cairo_move_to(c, 150, kMid); cairo_line_to(c, kTip - 4, kMid); }, 4, pal::metal, 2);
  // The point starts at kTip - 8, 4 before the shaft ends, so the overlap hides the end of the
  // shaft.
  shape(cr, [](cairo_t* c) {
    cairo_move_to(c, kTip - 8, kMid - 3);
    cairo_line_to(c, kTip + 10, kMid);
    cairo_line_to(c, kTip - 8, kMid + 3);
    cairo_close_path(c);
  }, pal::metal, Shade::Flat, 2);
  ferrule(cr, 134, 156, 9);
  handle(cr, 12, 136, 15, 13, pal::blue);
  // grip rings
  for (double x = 40; x < 120; x += 14) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, kMid - 12);
    cairo_line_to(cr, x, kMid + 12);
    setColor(cr, withAlpha(darker(pal::blue, 0.4), 0.6));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void ballStylus(cairo_t* cr) {
  // a steel ball on a shaft, for dimples and eyes
  tube(cr, [](cairo_t* c) { cairo_move_to(c, 150, kMid); cairo_line_to(c, kTip - 8, kMid); }, 7, pal::metal, 2.5);
  cairo_new_path(cr);
  // The ball is centred exactly on the tool's working point. Its radius of 11 covers the end of
  // the shaft, which stops 8 short of that centre.
  cairo_arc(cr, kTip, kMid, 11, 0, 2 * kPi);
  fillShaded(cr, pal::metal, Shade::Dome, 1.4);
  strokeOutline(cr, 2.5);
  gloss(cr, kTip - 3, kMid - 4, 4, 3, 0.8);
  ferrule(cr, 134, 154, 10);
  handle(cr, 12, 136, 16, 13, pal::yellow);
}

void slipBrush(cairo_t* cr) {
  // a soft flat brush that smooths the finished statue
  auto bristles = [](cairo_t* c) {
    cairo_move_to(c, 164, kMid - 12);
    cairo_curve_to(c, 190, kMid - 18, 204, kMid - 22, kTip + 4, kMid - 20);
    cairo_curve_to(c, kTip + 10, kMid - 8, kTip + 10, kMid + 8, kTip + 4, kMid + 20);
    cairo_curve_to(c, 204, kMid + 22, 190, kMid + 18, 164, kMid + 12);
    cairo_close_path(c);
  };
  shape(cr, bristles, rgb(0xe8c98a), Shade::Vertical);
  setColor(cr, withAlpha(rgb(0x9a7440), 0.7));
  cairo_set_line_width(cr, 1.5);
  for (int k = -3; k <= 3; ++k) {
    cairo_new_path(cr);
    // The hairs fan out with the bristles: 3.2 apart at the ferrule and 5.6 apart at the tip. The
    // outermost end at 16.8 from the middle line, inside the bristles' edge at 20.
    cairo_move_to(cr, 172, kMid + k * 3.2);
    cairo_line_to(cr, kTip + 4, kMid + k * 5.6);
    cairo_stroke(cr);
  }
  ferrule(cr, 136, 168, 13);
  handle(cr, 12, 138, 13, 10, pal::green);
}

using ToolFn = void (*)(cairo_t*);
// The order is shared with the layout: entry i is painted on the board at L::tools[i] and becomes
// tool image i + 1. A tool that moves in one list has to move in the other.
const ToolFn kTools[6] = {wireLoopTool, woodenModeller, fettlingKnife, needleTool, ballStylus, slipBrush};

// The tool board: each tool's outline painted where it hangs, so that the
// empty place shows where the tool goes home.
void panel(cairo_t* cr) {
  const double w = L::panelSize.w, h = L::panelSize.h;
  board(cr, 0, 0, w, h, rgb(0xf0d9b0), pal::wood);
  const Flip f = Flip::centred(L::panel.x, L::panel.y, w, h);
  for (int i = 0; i < 6; ++i) {
    // The layout gives the middle of each tool, so half the frame's size is taken off to get the
    // corner from which kTools draws.
    const double tx = f.x(L::tools[i].x) - L::toolSize.w / 2.0, ty = f.y(L::tools[i].y) - L::toolSize.h / 2.0;
    cairo_save(cr);
    // The tool is drawn into a separate group, and the result then serves as a mask for one flat
    // brown. The outline on the board thus follows any change to the tool's drawing. The group
    // also ends the move to tx, ty, which is why the pegs below add them themselves.
    cairo_push_group(cr);
    cairo_translate(cr, tx, ty);
    kTools[i](cr);
    cairo_pattern_t* shapeOf = cairo_pop_group(cr);
    setColor(cr, withAlpha(rgb(0x8a6a48), 0.45));
    cairo_mask(cr, shapeOf);
    // cairo_pop_group hands over a pattern that the caller owns, so it has to be released once the
    // mask is painted.
    cairo_pattern_destroy(shapeOf);
    cairo_restore(cr);
    // two pegs that the tool rests on
    for (double px : {tx + 60, tx + 150}) {
      cairo_new_path(cr);
      cairo_arc(cr, px, ty + kMid + 18, 4, 0, 2 * kPi);
      setColor(cr, rgb(0x8f5a32));
      cairo_fill_preserve(cr);
      strokeOutline(cr, 1.5);
    }
  }
}

}  // namespace

// Lists each image with its name, its size and the function that draws it. The sizes come from the
// same layout values that the drawing functions measure by, so a size changed in the layout
// reaches both.
SCENE_ART(Level8) {
  set.add("Clay_Statue_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  // Frames 1 (as it comes) and 3 (watered) of the lump; the game shows no other.
  const std::string lumpGroup = "Clay_Statue_Clay_Anim_%d.png";
  set.add("Clay_Statue_Clay_Anim_1.png", L::statueSize.w, L::statueSize.h, [](cairo_t* cr) { lump(cr, false); },
          lumpGroup);
  set.add("Clay_Statue_Clay_Anim_3.png", L::statueSize.w, L::statueSize.h, [](cairo_t* cr) { lump(cr, true); },
          lumpGroup);
  set.frames("Clay_Statue_Statue_%d.png", 1, 6, L::statueSize.w, L::statueSize.h, statue);
  set.frames("Clay_Statue_Pop_Statue_%d.png", 1, 6, L::choiceSize.w, L::choiceSize.h, card);
  // The drawing function is empty on purpose: nothing is painted, and what the image carries is
  // the size of the drop target.
  set.add("Clay_Statue_Dummy.png", L::dropTargetSize.w, L::dropTargetSize.h, [](cairo_t*) {});
  set.add("Clay_Statue_Pop_Bg.png", L::boardSize.w, L::boardSize.h, boardBackground);
  set.add("Clay_Statue_Pop_Title.png", L::boardTitleSize.w, L::boardTitleSize.h, title);
  set.add("Clay_Statue_Pop_Next.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { arrowButton(cr, true); }, "Clay_Statue_Pop arrows");
  set.add("Clay_Statue_Pop_Prev.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { arrowButton(cr, false); }, "Clay_Statue_Pop arrows");
  set.add("Clay_Statue_WaterBowl.png", L::waterBowlSize.w, L::waterBowlSize.h, waterBowl);
  set.add("Clay_Statue_Water.png", L::waterDropSize.w, L::waterDropSize.h,
          [](cairo_t* cr) { waterDrop(cr, L::waterDropSize.w, L::waterDropSize.h, 2); });
  set.add("Clay_Statue_Panel.png", L::panelSize.w, L::panelSize.h, panel);
  // Image numbers start at 1 and the table at 0. The same table paints the outlines in panel(), so
  // a tool and its empty place on the board keep the same shape.
  set.frames("Clay_Statue_PanelObj_%d.png", 1, 6, L::toolSize.w, L::toolSize.h,
             [](cairo_t* cr, int i) { kTools[i - 1](cr); });
}
