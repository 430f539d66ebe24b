// The twelve pot shapes. Each shape is defined once, as a profile (the right
// half of the pot seen from the side), and every picture of that pot is drawn
// from it: the shape-board icon, the forming frames on the wheel, the fired
// pot, the over-fired pot, the pale decoration pot, the shop pot and the boxed
// pot. One profile, many renderings.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Kit.h"

namespace art::pots {

inline constexpr int kShapes = 12;
// The opening and the foot are seen slightly from above: ellipses this flat.
inline constexpr double kTilt = 0.2;

enum class Handles { None, Right, Both };

struct Profile {
  std::string name;
  // (radius, height) pairs from the foot (height 0) to the lip (height 1),
  // in units of the body height.
  std::vector<Pt> side;
  Handles handles = Handles::None;
  // Right-hand handle as a cubic curve: attach, control, control, attach (same units).
  std::array<Pt, 4> handle{};
  double handleWidth = 0.07;
  bool spout = false;  // pouring lip on the left
  bool lid = false;    // a domed lid with a knob instead of an open top
};

// Shapes 1..12 (bowl, vase, jug, amphora, bottle, round pot, cup, planter,
// lidded jar, gourd, crock, goblet).
const Profile& shape(int n);
// A ball of wet clay, `height` tall and `width` across (body-height units).
Profile lump(double height, double width = 0.69);
// Pixel size of the ball of clay that the forming frames start from.
struct LumpSize {
  double width, height;
};
LumpSize formingLump(int w, int h);
// The clay part-way between two profiles (t = 0: a, t = 1: b); handles, spout
// and lid come from b once t is close to 1.
Profile blend(const Profile& a, const Profile& b, double t);
double radiusAt(const Profile& p, double y);

// Extents around the foot centre, in body-height units.
struct Extents {
  double halfWidth, top, bottom;
};
Extents extents(const Profile& p);

// Where a pot is drawn: foot centre and body height in pixels.
struct Fit {
  double cx, baseY, H;
};
enum class Align { Bottom, Centre };
// Largest pot that fits the box. Bottom: the foot rests `pad` above the box
// bottom (room for a shadow); Centre: centred vertically.
Fit fitInBox(const Profile& p, double x, double y, double w, double h, Align align = Align::Bottom, double pad = 0);

enum class Pattern { None, Bands, Zigzag, Dots, Waves, Flowers };

struct Look {
  Color body;
  Color inside;
  double outline = kOutline;
  double shading = 1.0;
  double glossAlpha = 0.3;
  bool rings = false;    // throwing rings of wet clay
  bool speckle = false;  // grog in fired clay
  bool soot = false;     // smoke marks of an over-fired pot
  Pattern pattern = Pattern::None;
  Color patternA = pal::white, patternB = pal::yellow;
  double spin = -1;  // >= 0: finger marks turning with the wheel (phase in turns)
};

Look fired();
Look overFired();
Look wet();
Look pale();
Look glazed(int variant);

// The whole pot, handles and lid included.
void draw(cairo_t* cr, const Profile& p, const Fit& f, const Look& look);
// The pot's outline shape (body, handles, spout, lid, with their outline
// strokes) filled with the current source.
void silhouette(cairo_t* cr, const Profile& p, const Fit& f, double outline = kOutline);

// Every form of shape n, each drawn into a transparent w x h image.
void renderIcon(cairo_t* cr, int n, int w, int h);                     // shape-board card
void renderForming(cairo_t* cr, int n, double t, int w, int h, double spin = -1);  // on the wheel, foot at bottom centre
void renderFired(cairo_t* cr, int n, int w, int h);
void renderOverFired(cairo_t* cr, int n, int w, int h);
void renderDecoration(cairo_t* cr, int n, int w, int h);  // pale; alpha is exactly the pot's outline shape
void renderShop(cairo_t* cr, int n, int variant, int w, int h);
void renderBoxed(cairo_t* cr, int n, int variant, int w, int h);

// Where the forming frames put the foot and how tall the body is, so that
// pictures drawn around them (wheel, hands) can line up.
Fit formingFit(int n, int w, int h);
Fit decorationFit(int n, int w, int h);

}  // namespace art::pots
