// Level 1, digging clay: a field with a patch of bare earth, a marked spot,
// a spade and a scoop whose working end lands on the hole at the strike
// position, the hole deepening over five strokes, and a tray that fills.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::level1;

namespace {

// Layout positions have y growing upwards, while cairo's y grows downwards; this converts one to
// the other for a screen 768 high.
const Flip kScreen{0, 768};

void background(cairo_t* cr) {
  // Everything is painted from back to front, so the order of these calls decides what covers
  // what. The trees come between the two bands of hills, which lets the nearer band cover whatever
  // reaches into it.
  sky(cr, 1024, 768, 340);
  sun(cr, 300, 92, 42);
  cloud(cr, 560, 80, 0.9);
  cloud(cr, 820, 250, 0.7);
  cloud(cr, 120, 270, 0.6, 0.85);
  hills(cr, 0, 1024, 300, 22, 700, 1.0, 768, rgb(0xaedb8f), rgb(0x96cd73));
  for (double x : {60.0, 250.0, 930.0}) tree(cr, x, 330, x > 900 ? 170 : 130, rgb(0x6fb545));
  hills(cr, 0, 1024, 352, 12, 1100, 2.5, 768, rgb(0x9fd672), rgb(0x86c957));
  grassTufts(cr, 0, 1024, 370, 760, 90, 4, rgb(0x6aad3e));
  // bare earth where the digging happens, soft at its edge
  double ex = kScreen.x(L::ring.x), ey = kScreen.y(L::ring.y);
  cairo_save(cr);
  cairo_translate(cr, ex, ey);
  // Squashing y turns the circle of radius 250 into a patch 250 by 120 in half-widths, and the
  // gradient set under the same scale is flattened with it.
  cairo_scale(cr, 1, 0.48);
  // Inside radius 150 the earth is solid. The stop at 0.75 falls at radius 225, still 0.9 opaque,
  // so nearly all of the fade happens in the last 25 units.
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 150, 0, 0, 250);
  Color e = rgb(0xc09066);
  cairo_pattern_add_color_stop_rgba(p, 0, e.r, e.g, e.b, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.75, e.r, e.g, e.b, 0.9);
  cairo_pattern_add_color_stop_rgba(p, 1, e.r, e.g, e.b, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, 250, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
  // The scale has been undone here, so these offsets are plain pixels from the ring's centre and
  // the specks and stones keep their shape.
  speckle(cr, ex - 180, ey - 70, 360, 140, 60, 1.5, 3.5, withAlpha(darker(e, 0.3), 0.5), 8);
  stone(cr, ex - 190, ey + 30, 16, 10);
  stone(cr, ex + 200, ey - 20, 12, 8);
  stone(cr, ex + 150, ey + 72, 18, 11);
  const Color petals[] = {pal::coral, pal::yellow, pal::white};
  // A fixed seed puts the flowers in the same places on every run. A skipped flower uses two
  // random numbers and a drawn one three, so changing either skip test also moves the flowers that
  // come after.
  Rng rng(6);
  for (int i = 0; i < 14; ++i) {
    double x = rng.range(10, 1010), y = rng.range(400, 750);
    // Keeps a box of 600 by 300 around the digging spot free of flowers.
    if (std::abs(x - ex) < 300 && std::abs(y - ey) < 150) continue;
    if (x < 360 && y > 440 && y < 640) continue;  // the tray's place
    flower(cr, x, y, rng.range(5, 7), petals[i % 3]);
  }
}

void ring(cairo_t* cr, int frame) {
  double w = L::ringSize.w, h = L::ringSize.h, cx = w / 2, cy = h / 2;
  double rx = w / 2 - 16, ry = h / 2 - 14;
  // soft glow, a little stronger on the middle frame
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // In this scaled space the ring is the unit circle, so the glow can be given as fractions of it:
  // clear at 0.7, strongest at 0.9, clear again at 1.1.
  cairo_scale(cr, rx, ry);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.7, 0, 0, 1.1);
  double a = frame == 2 ? 0.5 : 0.35;
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.5, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 0.5, a);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.5, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1.1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The scale has to go before the strokes below, or their line widths would be stretched with the
  // ellipse.
  cairo_restore(cr);
  auto ellipse = [&](cairo_t* c) { ellipsePath(c, cx, cy, rx, ry); };
  cairo_new_path(cr);
  ellipse(cr);
  setColor(cr, pal::outline);
  // Three strokes of falling width share one ellipse. 16 under 10 leaves 3 pixels of dark outline
  // on each side, and the white 6 leaves 2 pixels of yellow.
  cairo_set_line_width(cr, 16);
  cairo_stroke(cr);
  cairo_new_path(cr);
  ellipse(cr);
  setColor(cr, pal::yellow);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
  // white dashes march round: each frame moves them a third of a step
  const double dash[] = {26, 22};
  cairo_new_path(cr);
  ellipse(cr);
  // One dash and one gap make 48, so the frames use offsets 0, -16 and -32, and a fourth step of
  // -48 would look like the first; that lets the three frames loop. The dash setting stays in the
  // context, so a stroke added after this one would be dashed too.
  cairo_set_dash(cr, dash, 2, -(frame - 1) * 16.0);
  setColor(cr, pal::white);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// With k from 1 to 5 the half-width grows from 48 to 104 and the half-height, at 0.44 of it, from
// about 21 to 46. The seed is k, so each stage has its own lumps, the same on every run.
void hole(cairo_t* cr, int k) {
  double w = L::holeSize.w, h = L::holeSize.h, cx = w / 2, cy = h / 2 + 4;
  double rx = 34 + 14 * k, ry = rx * 0.44;
  Color earth = rgb(0xa87650);
  // loose earth thrown up around the hole: a soft, lumpy mound
  Rng rng(static_cast<uint64_t>(k));
  std::vector<Pt> mound;
  for (int i = 0; i < 20; ++i) {
    double a = 2 * kPi * i / 20;
    // The mound reaches 6.2 to 11.2 pixels past the rim at stroke 1 and 11 to 16 at stroke 5.
    // Vertically only 0.7 of that is used, to suit the slanted view.
    double bump = 7 + k * 1.2 + rng.range(-2, 3);
    mound.push_back({cx + std::cos(a) * (rx + bump), cy + std::sin(a) * (ry + bump * 0.7)});
  }
  cairo_new_path(cr);
  smoothPath(cr, mound, true);
  fillShaded(cr, lighter(earth, 0.1), Shade::Vertical, 1.3);
  strokeOutline(cr, 2.5, withAlpha(pal::outline, 0.7));
  speckle(cr, cx - rx - 10, cy - ry - 10, 2 * rx + 20, 2 * ry + 20, 12 + 3 * k, 1, 2.2,
          withAlpha(darker(earth, 0.3), 0.6), 70 + k);
  // the hole: its far wall shows the clay under the topsoil
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, rx, ry);
  setColor(cr, rgb(0x3c2416));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The clip keeps the wall, floor and specks inside the opening. It also uses up the path, so the
  // ellipse is built again for the outline.
  cairo_clip(cr);
  double depth = ry * (0.5 + 0.1 * k);
  cairo_new_path(cr);
  // Raised by a fifth of the half-height, the wall leaves a crescent of the dark fill showing
  // along the near edge.
  ellipsePath(cr, cx, cy - ry * 0.2, rx, ry);
  cairo_pattern_t* wall = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry * 0.2);
  cairo_pattern_add_color_stop_rgb(wall, 0, 0.48, 0.32, 0.2);
  cairo_pattern_add_color_stop_rgb(wall, 0.3, 0.62, 0.36, 0.18);
  cairo_pattern_add_color_stop_rgb(wall, 1, 0.55, 0.3, 0.14);
  cairo_set_source(cr, wall);
  cairo_fill(cr);
  cairo_pattern_destroy(wall);
  cairo_new_path(cr);
  // The floor sinks faster than the hole widens: its centre drops about 8 pixels at stroke 1 and
  // 27 at stroke 5, so more of the far wall shows. Whatever passes the near rim is clipped.
  ellipsePath(cr, cx, cy + depth * 0.6, rx * 0.8, ry * 0.75);
  setColor(cr, rgb(0x4a2a17));
  cairo_fill(cr);
  speckle(cr, cx - rx, cy - ry, 2 * rx, ry, 6 + 2 * k, 1.2, 2.4, withAlpha(pal::clay, 0.8), 40 + k);
  cairo_restore(cr);
  // Stroked after the restore, because the clip would cut away the outer half of the line.
  cairo_new_path(cr);
  ellipsePath(cr, cx, cy, rx, ry);
  strokeOutline(cr);
  // crumbs in front
  for (int i = 0; i < 4 + k; ++i) {
    // Angles between 0 and pi have a positive sine, which is downwards here, so the crumbs land
    // only on the near side. The margin of 0.3 keeps them off the two ends.
    double a = rng.range(0.3, kPi - 0.3);
    cairo_new_path(cr);
    cairo_arc(cr, cx + std::cos(a) * (rx + 14), cy + std::sin(a) * (ry + 12), rng.range(2.5, 4.5), 0, 2 * kPi);
    fillShaded(cr, earth, Shade::Flat);
    strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.6));
  }
}

// Both tools lie along the same line: working end at the lower left, on the
// point that lands on the hole at the strike position; handle up and right.
struct ToolFrame {
  // The tip is in picture pixels, the angle in radians, and the length runs from the tip to the
  // end of the handle.
  double tipX, tipY, angle, length;
};
ToolFrame toolFrame() {
  double w = L::toolSize.w, h = L::toolSize.h;
  // The layout gives the tip as an offset from the picture's centre with y upwards, hence the plus
  // for x and the minus for y. Both tools must take their tip from here, or they would miss the
  // hole at the strike.
  double tipX = w / 2 + L::toolTip.x, tipY = h / 2 - L::toolTip.y;
  double endX = w - 26, endY = 24;
  return {tipX, tipY, std::atan2(endY - tipY, endX - tipX), std::hypot(endX - tipX, endY - tipY)};
}

// The point (x, y) lies low in the heap: its underside reaches 0.6 ry below, while its crown rises
// to ry above and a little more beside the middle.
void clayHeap(cairo_t* cr, double x, double y, double rx, double ry) {
  auto heap = [&](cairo_t* c) {
    cairo_move_to(c, x - rx, y + ry * 0.3);
    cairo_curve_to(c, x - rx, y - ry, x - rx * 0.3, y - ry * 1.3, x, y - ry);
    cairo_curve_to(c, x + rx * 0.4, y - ry * 1.4, x + rx, y - ry * 0.8, x + rx, y + ry * 0.3);
    cairo_curve_to(c, x + rx * 0.5, y + ry * 0.7, x - rx * 0.5, y + ry * 0.7, x - rx, y + ry * 0.3);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  heap(cr);
  fillShaded(cr, rgb(0xb5602e), Shade::Dome, 1.2);
  cairo_save(cr);
  cairo_clip(cr);
  // The number of specks follows the size: 34 x 20 gives 17, 70 x 36 gives 63. The seed comes from
  // the position, so heaps in different places differ; keep x * 3 + y from going negative, since
  // it becomes an unsigned number.
  speckle(cr, x - rx, y - ry * 1.4, 2 * rx, ry * 2.2, static_cast<int>(rx * ry / 40), 1, 2.2,
          withAlpha(rgb(0x7a3a1a), 0.5), static_cast<uint64_t>(x * 3 + y));
  cairo_restore(cr);
  cairo_new_path(cr);
  heap(cr);
  strokeOutline(cr);
  gloss(cr, x - rx * 0.3, y - ry * 0.6, rx * 0.25, ry * 0.2, 0.35);
}

void spade(cairo_t* cr, bool loaded) {
  ToolFrame t = toolFrame();
  cairo_save(cr);
  // From here the tip is the origin and x runs up the handle, so all the spade's parts are
  // measured from its working end.
  cairo_translate(cr, t.tipX, t.tipY);
  cairo_rotate(cr, t.angle);
  double len = t.length;
  // handle: shaft and a D grip
  tube(cr, [&](cairo_t* c) { cairo_move_to(c, 100, 0); cairo_line_to(c, len - 36, 0); }, 20, pal::woodLight);
  tube(cr, [&](cairo_t* c) {
    cairo_move_to(c, len - 36, 0);
    cairo_curve_to(c, len - 30, -22, len - 4, -22, len - 2, 0);
    cairo_curve_to(c, len - 4, 22, len - 30, 22, len - 36, 0);
  }, 12, pal::coral);
  // socket and blade
  cairo_new_path(cr);
  // The socket spans 86 to 122 and hides the start of the shaft at 100. The blade, drawn next,
  // covers the socket's lower end in turn.
  cairo_move_to(cr, 86, -16);
  cairo_line_to(cr, 122, -11);
  cairo_line_to(cr, 122, 11);
  cairo_line_to(cr, 86, 16);
  cairo_close_path(cr);
  fillShaded(cr, darker(pal::metal, 0.15), Shade::Vertical);
  strokeOutline(cr);
  auto blade = [](cairo_t* c) {
    cairo_move_to(c, -4, 0);
    cairo_curve_to(c, 0, -28, 20, -44, 40, -44);
    cairo_line_to(c, 92, -38);
    cairo_curve_to(c, 100, -38, 100, 38, 92, 38);
    cairo_line_to(c, 40, 44);
    cairo_curve_to(c, 20, 44, 0, 28, -4, 0);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  blade(cr);
  fillShaded(cr, pal::metal, Shade::Vertical, 1.4);
  strokeOutline(cr);
  gloss(cr, 52, -18, 30, 8, 0.6);
  cairo_restore(cr);
  if (loaded) {
    // a lump of clay on the blade, drawn upright
    double bx = t.tipX + std::cos(t.angle) * 46, by = t.tipY + std::sin(t.angle) * 46;
    // The restore has removed the rotation, so the spot 46 pixels up the handle is worked out with
    // cosine and sine, and the heap stays level while the tool slants.
    clayHeap(cr, bx, by - 6, 34, 20);
  }
}

void scoop(cairo_t* cr, bool loaded) {
  ToolFrame t = toolFrame();
  cairo_save(cr);
  cairo_translate(cr, t.tipX, t.tipY);
  cairo_rotate(cr, t.angle);
  double len = t.length;
  tube(cr, [&](cairo_t* c) { cairo_move_to(c, 100, 0); cairo_line_to(c, len - 70, 0); }, 14, pal::metal);
  // chunky grip
  cairo_new_path(cr);
  // The grip starts 16 pixels before the shaft ends, so no gap can show between them.
  roundedRect(cr, len - 86, -15, 82, 30, 15);
  fillShaded(cr, pal::blue, Shade::Vertical, 1.3);
  strokeOutline(cr);
  gloss(cr, len - 50, -6, 26, 4, 0.6);
  // the bowl: a deep rounded scoop
  auto bowl = [](cairo_t* c) {
    cairo_move_to(c, 104, -40);
    cairo_curve_to(c, 40, -44, -6, -30, -6, 0);
    cairo_curve_to(c, -6, 30, 40, 44, 104, 40);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  bowl(cr);
  fillShaded(cr, rgb(0xd0dade), Shade::Vertical, 1.4);
  strokeOutline(cr);
  cairo_new_path(cr);
  // The mouth's half-height of 40 matches the bowl's open edge, which runs from -40 to 40.
  ellipsePath(cr, 100, 0, 10, 40);
  setColor(cr, rgb(0x7d8c94));
  cairo_fill_preserve(cr);
  strokeOutline(cr);
  gloss(cr, 40, -20, 30, 6, 0.6);
  cairo_restore(cr);
  if (loaded) {
    double bx = t.tipX + std::cos(t.angle) * 50, by = t.tipY + std::sin(t.angle) * 50;
    clayHeap(cr, bx, by - 4, 40, 24);
  }
}

void tray(cairo_t* cr, int fill) {
  double w = L::traySize.w, h = L::traySize.h;
  softShadow(cr, w / 2, h - 18, w * 0.46, 14, 0.3);
  Color woodC = pal::woodLight;
  // front side
  auto top = [&](cairo_t* c) {
    cairo_move_to(c, 44, 34);
    cairo_line_to(c, w - 44, 34);
    cairo_line_to(c, w - 14, 104);
    cairo_line_to(c, 14, 104);
    cairo_close_path(c);
  };
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 104);
  cairo_line_to(cr, w - 14, 104);
  cairo_line_to(cr, w - 18, 140);
  cairo_line_to(cr, 18, 140);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Vertical);
  strokeOutline(cr);
  // Both values must be doubles, or the type of the braced list could not be deduced.
  for (double x : {70.0, w - 70}) {
    cairo_new_path(cr);
    roundedRect(cr, x - 24, 114, 48, 14, 7);
    setColor(cr, darker(pal::wood, 0.4));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
  }
  // rim and the inside
  cairo_new_path(cr);
  top(cr);
  fillShaded(cr, woodC, Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 58, 44);
  cairo_line_to(cr, w - 58, 44);
  cairo_line_to(cr, w - 32, 96);
  cairo_line_to(cr, 32, 96);
  cairo_close_path(cr);
  fillShaded(cr, darker(woodC, 0.2), Shade::Vertical);
  strokeOutline(cr, 2);
  // The tests add up: 1 is an empty tray, 2 has two heaps, and 3 keeps those and piles three more
  // over them, the big middle one before the two at its sides.
  if (fill >= 2) {
    clayHeap(cr, w * 0.38, 84, 44, 22);
    clayHeap(cr, w * 0.6, 88, 36, 18);
  }
  if (fill >= 3) {
    clayHeap(cr, w * 0.5, 70, 70, 36);
    clayHeap(cr, w * 0.28, 88, 34, 16);
    clayHeap(cr, w * 0.72, 86, 36, 18);
  }
}

}  // namespace

SCENE_ART(Level1) {
  set.add("Level1_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  // The frame number goes into the file name and also to the drawing function; here frame 1 passes
  // true to the bird and frame 2 false.
  set.frames("Level1_Bird_%d.png", 1, 2, L::birdSize.w, L::birdSize.h,
             [](cairo_t* cr, int i) { bird(cr, 62, 52, 1.0, i == 1); });
  set.frames("L1_Circle_%d.png", 1, 3, L::ringSize.w, L::ringSize.h, ring);
  set.add("L1_hint.png", L::arrowSize.w, L::arrowSize.h,
          [](cairo_t* cr) { guideArrow(cr, L::arrowSize.w, L::arrowSize.h, pal::coral); });
  set.add("L1_Title.png", L::titleSize.w, L::titleSize.h, [](cairo_t* cr) {
    double w = L::titleSize.w, h = L::titleSize.h;
    ribbon(cr, w / 2, h / 2 - 2, w - 110, h - 36, pal::clayLight);
    TextStyle t;
    t.size = 54;
    drawText(cr, "Dig the clay!", w / 2, h / 2 - 6, t);
  });
  set.frames("L1_Dig_%d.png", 1, 5, L::holeSize.w, L::holeSize.h, hole);
  // Frame 1 is the empty tool and frame 2 the loaded one, for the spade and the scoop alike.
  set.frames("L1_Tool1_%d.png", 1, 2, L::toolSize.w, L::toolSize.h, [](cairo_t* cr, int i) { spade(cr, i == 2); });
  set.frames("L1_Tool2_%d.png", 1, 2, L::toolSize.w, L::toolSize.h, [](cairo_t* cr, int i) { scoop(cr, i == 2); });
  set.frames("L1_Tray_%d.png", 1, 3, L::traySize.w, L::traySize.h, tray);
}
