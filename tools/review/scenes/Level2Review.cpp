// The wheel level, phase by phase, with the boxes its hit tests use: the
// shape board, the clay balls and the wheel's drop rectangle, the wet hand
// and the clay's drop rectangle, the forming and the finished pot; and every
// shape's forming frames in one strip each.
#include <string>

#include "review/Compose.h"
#include "layout/Level2Layout.h"

namespace {

namespace L = layout::level2;
using review::at;
using review::button;
using review::Scene;
using review::Sprite;

layout::P home(int i) { return L::clayHome[i]; }

// A fixed drop rectangle, shown as an invisible sprite of that size.
Sprite dropArea(const L::R& r, const std::string& label) {
  Sprite s("L2_water_1.png", r.x + r.w / 2, r.y + r.h / 2);
  s.sx = r.w / L::waterDropSize.w;
  s.sy = r.h / L::waterDropSize.h;
  s.opacity = 0;
  s.box = true;
  s.boxLabel = label;
  return s;
}

Sprite hint(layout::P p) { return at("L2_Hand_1.png", p); }

// Phases: 0 board, 1 clay, 2 the third ball held, 3 water, 4 watering,
// 5 forming, 6 done.
Scene level2(int phase, const std::string& name) {
  Scene s(name);
  s.sprites.push_back(Sprite("Level2_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at(phase >= 5 ? "L2_Wheel_2.png" : "L2_Wheel_1.png", L::wheel));
  s.sprites.push_back(at("L2_WaterJug.png", L::jug));
  if (phase == 1 || phase == 0)
    for (int i = 0; i < 3; ++i) s.sprites.push_back(button("L2_Clay_1.png", home(i), "ball " + std::to_string(i + 1)));
  if (phase == 2) s.sprites.push_back(button("L2_Clay_1.png", {470, 330}, "ball 3 held"));
  const char* clay = phase == 1 ? "L2_Clay_1.png"
                     : phase == 2 ? "L2_Clay_2.png"
                     : phase <= 4 ? "L2_Clay_3.png"
                     : phase == 5 ? "L2_ClayAnim_5.png"
                                  : "L2_Pot7_5.png";
  if (phase >= 1) {
    Sprite c = at(clay, L::wheelClayFoot);
    c.ay = 0;
    s.sprites.push_back(c);
  }
  if (phase == 1) s.sprites.push_back(hint(L::hintOverClay[1]));
  if (phase == 2) s.sprites.push_back(hint(L::hintOverWheel[1]));
  if (phase == 3) s.sprites.push_back(hint(L::hintOverJug[1]));
  if (phase == 1 || phase == 2) s.sprites.push_back(dropArea(L::wheelDrop, "wheel drop"));
  if (phase == 3) {
    s.sprites.push_back(button("L2_Hand_2.png", L::wetHandRest, "wet hand"));
    s.sprites.push_back(dropArea(L::clayDrop, "clay drop"));
  }
  if (phase == 4) {
    s.sprites.push_back(at("L2_Hand_2.png", L::wetHandPats[1]));
    for (int i = 0; i < 15; ++i) {
      Sprite d = at("L2_water_1.png", {L::drops[i].x, L::drops[i].y - (i % 3) * 30});
      d.opacity = 1 - (i % 3) * 0.3;
      s.sprites.push_back(d);
    }
  }
  if (phase == 5)
    for (int i = 0; i < 2; ++i) s.sprites.push_back(at("L2_hand_3_" + std::to_string(i + 1) + ".png", L::shapingHands[i][1]));
  review::panelButtons(s, phase == 6);
  if (phase == 0) {
    s.sprites.push_back(Sprite("L2_Table.png", layout::kCentre.x, layout::kCentre.y));
    for (int n = 0; n < 12; ++n)
      s.sprites.push_back(button("L2_Shapes_" + std::to_string(n + 1) + ".png", L::shapes[n], std::to_string(n + 1)));
  }
  return s;
}

// Every shape's whole forming animation, left to right, with the shape's
// board icon in front: the same pot all along.
Scene formingStrips() {
  const double k = 0.42, cw = L::potFrameSize.w * k, ch = L::potFrameSize.h * k;
  const int frames = 14;
  Scene s("level2-forming-strips", int(cw * (frames + 1) + 20), int(ch * 12 + 20));
  const int anim[9] = {1, 2, 3, 4, 5, 6, 5, 6, 7};
  for (int n = 1; n <= 12; ++n) {
    double y = s.h - 10 - ch * n + ch / 2;
    Sprite icon("L2_Shapes_" + std::to_string(n) + ".png", 10 + cw / 2, y);
    icon.sx = icon.sy = 0.75;
    s.sprites.push_back(icon);
    for (int f = 0; f < frames; ++f) {
      std::string img = f < 9 ? "L2_ClayAnim_" + std::to_string(anim[f]) + ".png"
                              : "L2_Pot" + std::to_string(n) + "_" + std::to_string(f - 8) + ".png";
      Sprite fr(img, 10 + cw * (f + 1) + cw / 2, y);
      fr.sx = fr.sy = k;
      s.sprites.push_back(fr);
    }
  }
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level2) {
  const char* names[7] = {"board", "clay", "third-ball", "water", "watering", "forming", "done"};
  for (int phase = 0; phase < 7; ++phase)
    out.push_back({level2(phase, std::string("level2-") + names[phase]), phase <= 3});
  out.push_back({formingStrips(), false});
}
