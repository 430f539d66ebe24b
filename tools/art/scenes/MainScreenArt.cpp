// Main screen: a sunny meadow, the title in four pieces, five pots, a potter
// at a spinning wheel, and the two pieces of the play button.
#include <cmath>

#include "../kit/ArtSet.h"
#include "../kit/Icons.h"
#include "../kit/Pots.h"
#include "../kit/Scenery.h"
#include "../kit/Text.h"
#include "layout/Layout.h"

using namespace art;
namespace L = layout::mainscreen;

namespace {

// Makes the Flip for a picture of size s whose centre sits at game point c. Drawing through it
// lets separate pictures share one set of game coordinates and still line up on screen.
Flip flipOf(layout::P c, layout::Sz s) { return Flip::centred(c.x, c.y, s.w, s.h); }

// The wheel's outline in game coordinates, drawn into any image through its
// Flip: the stand itself, and the potter who sits behind it.
void standPath(cairo_t* cr, const Flip& f) {
  // Only builds the path; the caller fills it. The numbers repeat those in stand(), so a change to
  // the cabinet, pan or head there has to be made here too, or the cut-out in the potter no longer
  // matches the wheel.
  cairo_new_path(cr);
  // cabinet
  cairo_move_to(cr, f.x(585), f.y(80));
  cairo_line_to(cr, f.x(835), f.y(80));
  cairo_line_to(cr, f.x(852), f.y(-40));
  // Game y 0 is the bottom of the screen, so the cabinet runs on 40 units below it and its lower
  // edge stays out of view.
  cairo_line_to(cr, f.x(568), f.y(-40));
  cairo_close_path(cr);
  // splash pan
  cairo_new_sub_path(cr);
  cairo_move_to(cr, f.x(710 - L::panRx), f.y(L::panRimY));
  // Takes the far half of the rim, so the whole opening of the pan belongs to the outline. All
  // three shapes run the same way round; under cairo's default winding rule their overlaps add up,
  // while one drawn in reverse would leave a hole.
  ellipseArc(cr, f.x(710), f.y(L::panRimY), L::panRx, L::panRy, kPi, 2 * kPi);
  cairo_line_to(cr, f.x(832), f.y(66));
  ellipseArc(cr, f.x(710), f.y(66), 122, 12, 0, kPi);
  cairo_close_path(cr);
  // wheel head
  cairo_new_sub_path(cr);
  // The new sub-path before this keeps the arc from being joined by a line to the pan's last
  // point.
  ellipseArc(cr, f.x(710), f.y(L::headY), L::headRx, L::headRy, 0, 2 * kPi);
  cairo_close_path(cr);
}

// Paints from back to front: cabinet, pan, shaft, wheel head, notches. Only the notches depend on
// frame, so the two pictures are otherwise the same.
void stand(cairo_t* cr, int frame) {
  Flip f = flipOf(L::stand, L::standSize);
  // cabinet
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(585), f.y(80));
  cairo_line_to(cr, f.x(835), f.y(80));
  cairo_line_to(cr, f.x(852), f.y(-40));
  cairo_line_to(cr, f.x(568), f.y(-40));
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder, 0.8);
  strokeOutline(cr);
  for (double x : {650.0, 770.0}) {
    cairo_new_path(cr);
    // f.y gives the top edge and the height then runs downwards: the drawer spans game y 58 to 8,
    // which puts its knob in the middle at 33. The drawers at 650 and 770 lie evenly about the
    // wheel's axis at x 710.
    roundedRect(cr, f.x(x - 30), f.y(58), 60, 50, 8);
    setColor(cr, withAlpha(darker(pal::wood, 0.3), 0.6));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
    cairo_new_path(cr);
    cairo_arc(cr, f.x(x), f.y(33), 5, 0, 2 * kPi);
    setColor(cr, pal::woodLight);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5);
  }
  // splash pan: outside, then the dark inside, then the rim
  Color pan = rgb(0x8fb0bf);
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(710 - L::panRx), f.y(L::panRimY));
  cairo_line_to(cr, f.x(588), f.y(66));
  ellipseArc(cr, f.x(710), f.y(66), 122, 12, kPi, 0, true);
  cairo_line_to(cr, f.x(710 + L::panRx), f.y(L::panRimY));
  // Closes the body along the near half of the rim. The far half needs no body, because the dark
  // opening and the rim line painted next cover the full ellipse.
  ellipseArc(cr, f.x(710), f.y(L::panRimY), L::panRx, L::panRy, 0, kPi);
  cairo_close_path(cr);
  fillShaded(cr, pan, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(710), f.y(L::panRimY), L::panRx - 8, L::panRy - 4);
  setColor(cr, darker(pan, 0.45));
  cairo_fill(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(710), f.y(L::panRimY), L::panRx, L::panRy);
  strokeOutline(cr);
  // wheel head on its shaft, clay slurry on it
  cairo_new_path(cr);
  // Painted before the head, so that the head covers the top of the shaft.
  cairo_rectangle(cr, f.x(700), f.y(L::headY), 20, 14);
  setColor(cr, rgb(0x55606a));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(710 - L::headRx), f.y(L::headY));
  // The 6 units between the two ellipses are the thickness of the head; the lighter top face is
  // painted over this side afterwards.
  cairo_line_to(cr, f.x(710 - L::headRx), f.y(L::headY - 6));
  ellipseArc(cr, f.x(710), f.y(L::headY - 6), L::headRx, L::headRy, kPi, 0, true);
  cairo_line_to(cr, f.x(710 + L::headRx), f.y(L::headY));
  cairo_close_path(cr);
  fillShaded(cr, rgb(0x9aa6ae), Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(710), f.y(L::headY), L::headRx, L::headRy);
  fillShaded(cr, rgb(0xc9d3d9), Shade::Vertical);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, f.x(710), f.y(L::headY), L::headRx * 0.7, L::headRy * 0.7);
  setColor(cr, withAlpha(pal::wetClay, 0.35));
  cairo_fill(cr);
  // notches on the head's edge: their place differs between the two frames,
  // which makes the wheel turn
  for (int i = 0; i < 6; ++i) {
    // Six notches stand 60 degrees apart and frame 2 shifts them by 1/12 turn, 30 degrees. A shift
    // of a full 60 would give the same picture again, while half of it makes the two frames
    // alternate evenly. The 6.0 keeps the division from being a whole-number one.
    double a = 2 * kPi * (i / 6.0 + (frame == 2 ? 1 / 12.0 : 0));
    double s = std::sin(a);
    // Picture y grows downwards, so a positive sine is the near edge; notches at the sides and the
    // back are dropped. Frame 1 keeps those at 60 and 120 degrees, frame 2 those at 30, 90 and
    // 150.
    if (s < 0.15) continue;
    double x = f.x(710) + std::cos(a) * L::headRx * 0.88, y = f.y(L::headY) + s * L::headRy * 0.88;
    cairo_new_path(cr);
    // Notches narrow towards the sides, as they would when seen at a slant: the half width is 6 at
    // the very front (s = 1) and 3.5 at 30 degrees (s = 0.5).
    ellipsePath(cr, x, y, 5 * s + 1, 2.2);
    setColor(cr, rgb(0x5a6670));
    cairo_fill(cr);
  }
}

// The potter, frame 1..6: hands on the pot moving up and down, head tilting,
// a blink and a big smile.
void potter(cairo_t* cr, int frame) {
  Flip f = flipOf(L::character, L::characterSize);
  // The three tables are indexed directly by frame, so slot 0 is only a filler and frame must stay
  // within 1 to 6. Another frame needs a new entry in each table. Offsets are in game units,
  // upwards; frame 1 is the rest pose.
  const double handDy[7] = {0, 0, 8, 14, 4, 10, 2};
  const double tilt[7] = {0, 0, 3, 5, 0, -4, -1};
  const double bob[7] = {0, 0, 1, 3, 0, 2, 1};
  double dy = handDy[frame], b = bob[frame];
  bool blink = frame == 4, grin = frame == 5 || frame == 3;
  Color shirt = pal::blue, apron = rgb(0xf3e2c6), skinC = pal::skin, hair = rgb(0x7a4a2a);

  // The potter is drawn on a separate transparent layer, so the erasing at the end can touch
  // nothing but the potter.
  cairo_push_group(cr);
  // body
  auto torso = [&](cairo_t* c) {
    // The hem stays at 100 while the shoulders rise by b, so the body stretches a little, by 3
    // units in frame 3, instead of sliding as a whole.
    cairo_move_to(c, f.x(612), f.y(100));
    cairo_curve_to(c, f.x(606), f.y(240), f.x(598), f.y(360), f.x(640), f.y(392 + b));
    cairo_curve_to(c, f.x(680), f.y(410 + b), f.x(734), f.y(410 + b), f.x(774), f.y(392 + b));
    cairo_curve_to(c, f.x(816), f.y(360), f.x(808), f.y(240), f.x(802), f.y(100));
    cairo_close_path(c);
  };
  shape(cr, torso, shirt, Shade::Cylinder);
  // apron with a pocket and clay smudges
  auto apronPath = [&](cairo_t* c) {
    cairo_move_to(c, f.x(650), f.y(100));
    cairo_line_to(c, f.x(654), f.y(338 + b));
    cairo_curve_to(c, f.x(680), f.y(348 + b), f.x(734), f.y(348 + b), f.x(760), f.y(338 + b));
    cairo_line_to(c, f.x(764), f.y(100));
    cairo_close_path(c);
  };
  shape(cr, apronPath, apron, Shade::Vertical);
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    cairo_move_to(cr, f.x(707 + s * 46), f.y(342 + b));
    cairo_line_to(cr, f.x(707 + s * 60), f.y(400 + b));
    strokeOutline(cr, 6, darker(apron, 0.2));
  }
  speckle(cr, f.x(660), f.y(330), 100, 150, 9, 3, 7, withAlpha(pal::wetClay, 0.55), 17);
  // neck and head, tilted a little per frame
  cairo_save(cr);
  // Moves the origin to the base of the neck, turns, and moves it back, so the head swings about
  // that point and not about the picture's corner. Everything up to the matching restore tilts
  // with it.
  cairo_translate(cr, f.x(707), f.y(400 + b));
  cairo_rotate(cr, deg(tilt[frame]));
  cairo_translate(cr, -f.x(707), -f.y(400 + b));
  // From here on the head is laid out in picture units, where plus y is down, unlike the game
  // coordinates used for the body. The face is 64 high from its centre, so the chin rests exactly
  // on the turning point at 400 + b.
  double hx = f.x(707), hy = f.y(464 + b);
  cairo_new_path(cr);
  // Reaches 12 below the chin, into the shirt, so no gap opens when the head tilts; the face
  // painted later hides its upper part.
  roundedRect(cr, hx - 20, hy + 40, 40, 36, 12);
  fillShaded(cr, darker(skinC, 0.08), Shade::Flat);
  strokeOutline(cr);
  // hair behind: a bun
  cairo_new_path(cr);
  cairo_arc(cr, hx + 8, hy - 66, 26, 0, 2 * kPi);
  fillShaded(cr, hair, Shade::Dome);
  strokeOutline(cr);
  // ears
  for (int s : {-1, 1}) {
    cairo_new_path(cr);
    // Ears span 48 to 72 from the middle and the face reaches 62, so the face, painted next,
    // covers their inner part.
    ellipsePath(cr, hx + s * 60, hy + 4, 12, 16);
    fillShaded(cr, skinC, Shade::Flat);
    strokeOutline(cr);
  }
  cairo_new_path(cr);
  ellipsePath(cr, hx, hy, 62, 64);
  fillShaded(cr, skinC, Shade::Dome, 0.6);
  strokeOutline(cr);
  // hair in front: a rounded fringe
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 62, hy - 4);
  cairo_curve_to(cr, hx - 66, hy - 60, hx - 20, hy - 76, hx + 8, hy - 70);
  cairo_curve_to(cr, hx + 50, hy - 66, hx + 70, hy - 40, hx + 62, hy - 6);
  cairo_curve_to(cr, hx + 46, hy - 30, hx + 20, hy - 40, hx - 6, hy - 34);
  cairo_curve_to(cr, hx - 30, hy - 28, hx - 50, hy - 20, hx - 62, hy - 4);
  cairo_close_path(cr);
  fillShaded(cr, hair, Shade::Vertical);
  strokeOutline(cr);
  // bandana
  cairo_new_path(cr);
  cairo_move_to(cr, hx - 58, hy - 28);
  cairo_curve_to(cr, hx - 30, hy - 50, hx + 30, hy - 52, hx + 60, hy - 26);
  cairo_line_to(cr, hx + 56, hy - 40);
  cairo_curve_to(cr, hx + 30, hy - 62, hx - 30, hy - 62, hx - 56, hy - 42);
  cairo_close_path(cr);
  fillShaded(cr, pal::coral, Shade::Vertical);
  strokeOutline(cr, 2.5);
  // face: eyes look down at the pot
  for (int s : {-1, 1}) {
    double ex = hx + s * 22, ey = hy + 2;
    cairo_new_path(cr);
    if (blink) {
      // A closed eye is just a sagging line, with no white or pupil.
      cairo_move_to(cr, ex - 10, ey + 2);
      cairo_curve_to(cr, ex - 4, ey + 8, ex + 4, ey + 8, ex + 10, ey + 2);
      strokeOutline(cr, 3.5);
    } else {
      ellipsePath(cr, ex, ey, 10, 13);
      setColor(cr, pal::white);
      cairo_fill_preserve(cr);
      strokeOutline(cr, 2.5);
      cairo_new_path(cr);
      // Both pupils are set 4 lower than the eye's centre, which turns the gaze down to the pot.
      cairo_arc(cr, ex + 1, ey + 4, 6.5, 0, 2 * kPi);
      setColor(cr, rgb(0x3b2a20));
      cairo_fill(cr);
      // Needs no new path, since the fill just above has already cleared the old one.
      cairo_arc(cr, ex - 1, ey + 1, 2.4, 0, 2 * kPi);
      setColor(cr, pal::white);
      cairo_fill(cr);
    }
    // eyebrows
    cairo_new_path(cr);
    cairo_move_to(cr, ex - 10, ey - 18);
    cairo_curve_to(cr, ex - 4, ey - 22, ex + 4, ey - 22, ex + 10, ey - 18);
    strokeOutline(cr, 3.5, hair);
    // cheeks
    cairo_new_path(cr);
    ellipsePath(cr, hx + s * 38, hy + 22, 11, 7);
    setColor(cr, withAlpha(rgb(0xff8a80), 0.45));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  ellipsePath(cr, hx, hy + 18, 7, 5);
  setColor(cr, darker(skinC, 0.15));
  cairo_fill(cr);
  cairo_new_path(cr);
  if (grin) {
    cairo_move_to(cr, hx - 20, hy + 30);
    cairo_curve_to(cr, hx - 12, hy + 50, hx + 12, hy + 50, hx + 20, hy + 30);
    cairo_close_path(cr);
    setColor(cr, rgb(0x9b3b36));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
  } else {
    cairo_move_to(cr, hx - 16, hy + 32);
    cairo_curve_to(cr, hx - 8, hy + 42, hx + 8, hy + 42, hx + 16, hy + 32);
    strokeOutline(cr, 3.5);
  }
  // Ends the tilt before the arms, which belong to the body and must not swing with the head.
  cairo_restore(cr);
  // arms reaching down to the pot
  for (int s : {-1, 1}) {
    double sx = 707 + s * 72, ex = 707 + s * 118, hx2 = 707 + s * 71;
    // The elbow follows the hand at half its movement: in frame 3, with dy 14, the hand is at 210
    // and the elbow at 289.
    double hy2 = 196 + dy, ey = 282 + dy * 0.5;
    auto sleeve = [&](cairo_t* c) {
      cairo_move_to(c, f.x(sx), f.y(372 + b));
      // The last control point lies straight above the elbow and the forearm's first one straight
      // below it, so the two tubes meet without a kink.
      cairo_curve_to(c, f.x(sx + s * 34), f.y(362), f.x(ex), f.y(ey + 56), f.x(ex), f.y(ey));
    };
    tube(cr, sleeve, 38, shirt);
    auto forearm = [&](cairo_t* c) {
      cairo_move_to(c, f.x(ex), f.y(ey));
      cairo_curve_to(c, f.x(ex), f.y(ey - 50), f.x(hx2 + s * 20), f.y(hy2 + 40), f.x(hx2), f.y(hy2));
    };
    tube(cr, forearm, 34, skinC);
    // hand, muddy with clay
    cairo_new_path(cr);
    ellipsePath(cr, f.x(hx2), f.y(hy2), 22, 26);
    fillShaded(cr, skinC, Shade::Dome, 0.6);
    strokeOutline(cr);
    cairo_new_path(cr);
    // Shifted towards the body's middle, the side of the hand that touches the pot.
    ellipsePath(cr, f.x(hx2 - s * 6), f.y(hy2 - 8), 14, 12);
    setColor(cr, withAlpha(pal::wetClay, 0.6));
    cairo_fill(cr);
  }
  // the potter sits behind the wheel: nothing of the potter over its parts
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  // Must come after the arms and hands, so they are cut away too. It goes through the potter's own
  // Flip, which puts the wheel's game coordinates in the right place in this picture.
  standPath(cr, f);
  // With DEST_OUT only the alpha of the source counts, not its colour; a see-through colour would
  // leave a faint potter over the wheel.
  setColor(cr, pal::white);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
}

void background(cairo_t* cr) {
  // Layers go from far to near, each covering the feet of the one before. The numbers are written
  // for a picture of 1024 by 768, so they have to change along with the screen size.
  sky(cr, 1024, 768, 520);
  sun(cr, 600, 90, 46);
  cloud(cr, 110, 90, 0.9);
  cloud(cr, 470, 170, 0.7);
  cloud(cr, 830, 70, 1.0);
  hills(cr, 0, 1024, 420, 30, 760, 0.8, 768, rgb(0xa9d98c), rgb(0x8cc96b));
  tree(cr, 130, 470, 170, rgb(0x6fb545));
  tree(cr, 930, 470, 220, rgb(0x64ad3c));
  hills(cr, 0, 1024, 520, 26, 900, 2.2, 768, rgb(0x95d06a), rgb(0x7cc242));
  // meadow in front, where the pots and the wheel stand
  hills(cr, 0, 1024, 596, 10, 1200, 0.2, 768, rgb(0x9fd672), rgb(0x86c957));
  grassTufts(cr, 0, 1024, 610, 760, 60, 3, rgb(0x6aad3e));
  // a flat, sandy working place under the wheel
  cairo_new_path(cr);
  ellipsePath(cr, 712, 728, 250, 46);
  setColor(cr, withAlpha(rgb(0xe3c79a), 0.9));
  cairo_fill_preserve(cr);
  strokeOutline(cr, kSceneryOutline, kSceneryLine);
  const Color flowers[] = {pal::coral, pal::yellow, pal::white, rgb(0xc99be8)};
  // The fixed seed gives the same meadow each time the picture is made.
  Rng rng(11);
  for (int i = 0; i < 16; ++i) {
    // Sixteen is the number of tries, not of flowers. A skipped try draws no size from the
    // generator, so changing the cleared strip also moves the flowers that come after it.
    double x = rng.range(10, 1010), y = rng.range(620, 750);
    if (x > 430 && x < 980) continue;  // keep the potter's place clear
    flower(cr, x, y, rng.range(5, 8), flowers[i % 4]);
  }
  // tree stump for the fourth pot to stand on
  Flip g{0, 768};
  // The centre of the stump's top face is exactly the layout's point, so a pot placed there stands
  // on it.
  double sx = g.x(L::stump.x), sy = g.y(L::stump.y);
  cairo_new_path(cr);
  cairo_move_to(cr, sx - 40, sy);
  cairo_line_to(cr, sx - 44, sy + 46);
  cairo_curve_to(cr, sx - 20, sy + 56, sx + 20, sy + 56, sx + 44, sy + 46);
  cairo_line_to(cr, sx + 40, sy);
  cairo_close_path(cr);
  fillShaded(cr, pal::wood, Shade::Cylinder);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, sx, sy, 40, 10);
  fillShaded(cr, pal::woodLight, Shade::Flat);
  strokeOutline(cr);
  cairo_new_path(cr);
  ellipsePath(cr, sx, sy, 22, 5);
  strokeOutline(cr, 1.5, withAlpha(pal::outline, 0.5));
}

void titleWord(cairo_t* cr, layout::Sz s, const char* word, double size) {
  TextStyle t;
  // Leaves 12 free on each side for the outline. The outline is taken from the size that comes
  // back, not the one asked for, so it stays in proportion: a size of 50 gets a width of 6.
  t.size = fitTextSize(cr, word, s.w - 24, {size});
  t.outlineWidth = t.size * 0.12;
  drawText(cr, word, s.w / 2.0, s.h / 2.0 - 4, t);
}

}  // namespace

// Each entry pairs a file name and size with its painter. Painters read the same layout size again
// to place their shapes, so the index in both places must agree.
SCENE_ART(MainScreen) {
  set.add("MainScreen_Bg.png", layout::kScreen.w, layout::kScreen.h, background);
  set.add("MS_Title_1.png", L::titleSize[0].w, L::titleSize[0].h,
          [](cairo_t* cr) { titleWord(cr, L::titleSize[0], "Little", 92); });
  set.add("MS_Title_2.png", L::titleSize[1].w, L::titleSize[1].h,
          [](cairo_t* cr) { titleWord(cr, L::titleSize[1], "Potter", 66); });
  set.add("MS_Title_3.png", L::titleSize[2].w, L::titleSize[2].h, [](cairo_t* cr) {
    auto s = L::titleSize[2];
    ribbon(cr, s.w / 2.0, s.h / 2.0 - 2, s.w - 80, s.h - 22, pal::coral);
    TextStyle t;
    t.size = 26;
    drawText(cr, "clay fun!", s.w / 2.0, s.h / 2.0 - 6, t);
  });
  set.add("MS_Title_4.png", L::titleSize[3].w, L::titleSize[3].h, [](cairo_t* cr) {
    // a round badge with a pot: the game's seal
    auto s = L::titleSize[3];
    // The width alone sets the centre and the radius, so the badge relies on a square picture.
    double c = s.w / 2.0, r = c - 6;
    cairo_new_path(cr);
    roundStarPath(cr, c, c - 2, r, r * 0.86, 14, 0.4);
    fillShaded(cr, pal::yellow, Shade::Dome);
    strokeOutline(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c - 2, r * 0.72, 0, 2 * kPi);
    fillShaded(cr, pal::cream, Shade::Vertical);
    strokeOutline(cr);
    const auto& prof = pots::shape(3);
    auto f = pots::fitInBox(prof, c - r * 0.55, c - r * 0.6, r * 1.1, r * 1.12);
    pots::draw(cr, prof, f, pots::fired());
  });
  for (int i = 0; i < 5; ++i) {
    // File names count from 1 and the shape table from 0. Capturing i by value lets each painter
    // keep its own pot after the loop has moved on.
    set.add("MS_Pot_" + std::to_string(i + 1) + ".png", L::potSize.w, L::potSize.h,
            [i](cairo_t* cr) { pots::renderShop(cr, L::potShapes[i], i, L::potSize.w, L::potSize.h); });
  }
  set.add("MS_Play_1.png", L::playSize[0].w, L::playSize[0].h, [](cairo_t* cr) {
    // the saucer the rolling play button rests on
    auto s = L::playSize[0];
    double cx = s.w / 2.0;
    softShadow(cr, cx, s.h - 10, s.w * 0.46, 8, 0.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 18);
    // The curve gets only three quarters of the way to its control points: with a height of 60
    // they lie at 54 and the saucer's bottom at 45, which leaves room for the shadow.
    cairo_curve_to(cr, 20, s.h - 6.0, s.w - 20, s.h - 6.0, s.w - 8, 18);
    ellipseArc(cr, cx, 18, cx - 8, 12, 0, kPi, true);
    cairo_close_path(cr);
    fillShaded(cr, pal::clayLight, Shade::Cylinder);
    strokeOutline(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 18, cx - 8, 12);
    fillShaded(cr, lighter(pal::clayLight, 0.15), Shade::Vertical);
    strokeOutline(cr);
    cairo_new_path(cr);
    ellipsePath(cr, cx, 19, cx - 30, 7);
    setColor(cr, withAlpha(darker(pal::clayLight, 0.2), 0.6));
    cairo_fill(cr);
  });
  set.add("MS_Play_2.png", L::playSize[1].w, L::playSize[1].h, [](cairo_t* cr) {
    auto s = L::playSize[1];
    roundButton(cr, s.w / 2.0, s.h / 2.0 - 4, s.w / 2.0 - 6, pal::green, Icon::Play, 1.0);
  });
  set.frames("MS_Stand_%d.png", 1, 2, L::standSize.w, L::standSize.h, stand);
  // The range has to match the tables in potter(), which hold entries for frames 1 to 6.
  set.frames("MS_CharAnim_%d.png", 1, 6, L::characterSize.w, L::characterSize.h, potter);
  // the first picture of the potter before the animation starts; same frame
  set.add("MS_Char_1.png", L::characterSize.w, L::characterSize.h, [](cairo_t* cr) { potter(cr, 1); },
          "MS_CharAnim_%d.png");
  set.frames("MS_MainPot_%d.png", 1, 5, L::mainPotSize.w, L::mainPotSize.h, [](cairo_t* cr, int i) {
    // Gives 0, 0.2, 0.4, 0.6 and 0.8, stopping short of 1. With a whole-number 5 the division
    // would yield 0 for all five frames and the pot would stand still.
    pots::renderForming(cr, 2, 1.0, L::mainPotSize.w, L::mainPotSize.h, (i - 1) / 5.0);
  });
  set.add("Setting_5.png", L::moreAppsSize.w, L::moreAppsSize.h, [](cairo_t* cr) {
    auto s = L::moreAppsSize;
    roundButton(cr, s.w / 2.0, s.h / 2.0 - 4, s.w / 2.0 - 6, pal::blue, Icon::Apps, 0.9);
  });
}
