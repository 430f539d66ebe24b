// The decoration level, state by state, with the boxes its hit tests use:
// the category list, an item list with the second wheel (designs), the
// colour wheel with the panel slid away, and the lines with the slider.
// (The masked look of a decorated pot is in level5-decorated-pots.png.)
#include <cmath>
#include <string>

#include "review/Compose.h"
#include "layout/Level5Layout.h"

namespace {

namespace L = layout::level5;
using review::at;
using review::button;
using review::Scene;
using review::Sprite;

layout::P slot(int k) { return {L::panel.x, L::slotY[(k - 1) % 4]}; }

void wheel(Scene& s, layout::P centre, double rotation) {
  Sprite w = button("color_Box.png", centre, "wheel");
  w.rotation = rotation;
  s.sprites.push_back(w);
  // the dots, turned with the wheel about its centre
  const double a = rotation * 3.14159265358979 / 180;
  for (int i = 0; i < 11; ++i) {
    const double dx = L::dots[i].x - L::wheelSize.w / 2.0, dy = L::dots[i].y - L::wheelSize.h / 2.0;
    const layout::P p{centre.x + dx * std::cos(a) + dy * std::sin(a), centre.y - dx * std::sin(a) + dy * std::cos(a)};
    s.sprites.push_back(at("dot.png", p));
    s.sprites.push_back(at("topColor.png", p));
  }
}

// 0 categories, 1 designs (items page 0, second wheel), 2 colour wheel, 3 lines.
Scene level5(int state, const std::string& name) {
  Scene s(name);
  s.sprites.push_back(Sprite("Bg_1.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at("L5_Pot2.png", L::pot));
  if (state == 1) s.sprites.push_back(at("design_1.png", L::design));
  if (state == 3)
    for (int k = 0; k < 2; ++k) {
      Sprite line = button("line_5.png", L::lines[k], "line " + std::to_string(k + 1));
      line.sx = line.sy = 0.6;
      s.sprites.push_back(line);
    }
  const double slide = state == 2 ? -L::panelSlide : 0;
  Sprite panel = at("L5_panel.png", {L::panel.x + slide, L::panel.y});
  panel.sy = 1 + L::panelExtraScaleY;
  s.sprites.push_back(panel);
  Sprite up = button("L5_Next.png", {L::upperArrow.x + slide, L::upperArrow.y}, "previous page");
  up.opacity = 150 / 255.0;
  s.sprites.push_back(up);
  s.sprites.push_back(button("L5_Prev.png", {L::lowerArrow.x + slide, L::lowerArrow.y}, "next page"));
  for (int k = 1; k <= 4; ++k) {
    const std::string img = state == 0 || state == 2 ? "panel_obj_" + std::to_string(k) + ".png"
                            : state == 1            ? "panel_obj4_" + std::to_string(k) + ".png"
                                                    : "panel_obj5_" + std::to_string(k) + ".png";
    layout::P p = slot(k);
    p.x += slide;
    s.sprites.push_back(button(img, p, "slot " + std::to_string(k)));
  }
  s.sprites.push_back(button("Img_Back.png", L::back, "back to list"));
  if (state == 1 || state == 3) wheel(s, L::wheelShown[1], 0);
  if (state == 2) wheel(s, L::wheelShown[0], 30);
  if (state == 3) {
    Sprite bar = button("sliderProgress.png", L::slider, "size slider");
    bar.sx = bar.sy = L::sliderScale;
    s.sprites.push_back(bar);
    Sprite fill = at("sliderProgress2.png", L::slider);
    fill.sx = fill.sy = L::sliderScale;
    fill.fillFraction = 0.5;
    s.sprites.push_back(fill);
    Sprite thumb = at("dot.png", L::slider);
    thumb.sx = thumb.sy = L::sliderScale;
    s.sprites.push_back(thumb);
  }
  s.sprites.push_back(button("btnskip.png", L::done, "done / photo"));
  review::panelButtons(s, false);
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level5) {
  const char* names[4] = {"categories", "designs", "colour-wheel", "lines"};
  for (int state = 0; state < 4; ++state) out.push_back({level5(state, std::string("level5-") + names[state]), true});
}
