// Composites of the house display level: each of the five rooms as the
// child finds it (the pot at its first place, the faint button at either
// end, the slider at 50 %, the camera in the panel's row), with other shop
// pots standing on the room's flat tops at the sizes the slider gives, and
// the hit boxes of the buttons, the slider and the pot.
#include <cstdio>
#include <string>

#include "../Compose.h"
#include "layout/Level7Layout.h"
#include "layout/Level9Layout.h"

using namespace review;
namespace L = layout::level7;

namespace {

std::string n(const char* pattern, int i) {
  char buf[64];
  std::snprintf(buf, sizeof buf, pattern, i);
  return buf;
}

// Shop pot `pot` standing with its foot `lift` points above the surface's front edge.
Sprite standing(int pot, const L::Surface& s, double x, double scale, double lift) {
  const double h = layout::level9::potSize[pot - 1].h * scale;
  Sprite p = at(n("PotterySelling_Pot_%d.png", pot), {x, s.y + lift + h / 2});
  p.sx = p.sy = scale;
  return p;
}

Scene room(int house, bool dropped) {
  Scene s(n("level7-house-%d", house) + (dropped ? "-placed" : ""));
  s.sprites.push_back(Sprite(n("L7_House_%d.png", house), L::house.x, L::house.y));
  const L::Room& r = L::rooms[house - 1];
  if (dropped) {
    // a pot on every flat top, at the slider's sizes from 0.4 to 1.2
    const int pots[] = {4, 10, 2, 7};
    const double scales[] = {1.2, 0.6, 0.8, 0.4};
    for (int k = 0; k < r.count; ++k) {
      const L::Surface& f = r.surfaces[k];
      // the left end of the others' tops is kept free of things
      const double x = k == 0 ? 120 : f.x0 + (f.x1 - f.x0) * (house == 2 && k == 1 ? 0.62 : 0.4);
      s.sprites.push_back(standing(pots[k], f, x, scales[k], f.depth * 0.4));
    }
  } else {
    // the shortest and the tallest shop pot at the first place
    Sprite pot = button(house % 2 ? "PotterySelling_Pot_10.png" : "PotterySelling_Pot_3.png", L::potFirst, "pot");
    s.sprites.push_back(pot);
  }
  Sprite next = button("NextBtn.png", L::next, "next room");
  Sprite prev = button("PrevBtn.png", L::prev, "previous room");
  next.sx = next.sy = prev.sx = prev.sy = L::pageButtonScale;
  if (house == L::kHouses) next.opacity = 150 / 255.0;
  if (house == 1) prev.opacity = 150 / 255.0;
  s.sprites.push_back(next);
  s.sprites.push_back(prev);
  // the slider at 50 %: bar, the filled part from its left end, the thumb
  const double k = L::sliderScale, left = L::slider.x - L::sliderSize.w * k / 2;
  Sprite bar = button("sliderProgress.png", L::slider, "size");
  Sprite fill = at("sliderProgress2.png", {left, L::slider.y});
  Sprite thumb = at("dot2.png", L::slider);
  bar.sx = bar.sy = fill.sx = fill.sy = thumb.sx = thumb.sy = k;
  fill.ax = 0;
  fill.fillFraction = 0.5;
  s.sprites.push_back(bar);
  s.sprites.push_back(fill);
  s.sprites.push_back(thumb);
  s.sprites.push_back(button("camera.png", L::camera, "camera"));
  panelButtons(s, true);
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level7) {
  for (int house = 1; house <= L::kHouses; ++house) {
    out.push_back({room(house, false), true});
    out.push_back({room(house, true), false});
  }
}
