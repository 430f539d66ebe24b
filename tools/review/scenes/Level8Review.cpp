// The clay statue level: the board on each of its pages, watering, a tool
// at work half-way through the statue, the finished statue, and every
// design and stage of the lump side by side.
#include <string>

#include "review/Compose.h"
#include "layout/Level8Layout.h"

using namespace review;
namespace L = layout::level8;

namespace {

std::string statueImage(int n) { return "Clay_Statue_Statue_" + std::to_string(n) + ".png"; }
std::string toolImage(int n) { return "Clay_Statue_PanelObj_" + std::to_string(n) + ".png"; }

// The room with the lump and statue at the given opacities.
Scene room(const std::string& name, int design, double statueOpacity, double clayOpacity, bool wet) {
  Scene s(name);
  s.sprites.push_back(Sprite("Clay_Statue_Bg.png", layout::kCentre.x, layout::kCentre.y));
  Sprite statue = at(statueImage(design), L::statue);
  statue.opacity = statueOpacity;
  s.sprites.push_back(statue);
  Sprite clay = button(wet ? "Clay_Statue_Clay_Anim_3.png" : "Clay_Statue_Clay_Anim_1.png", L::statue, "lump");
  clay.opacity = clayOpacity;
  s.sprites.push_back(clay);
  return s;
}

void bowlAndHand(Scene& s, layout::P hand) {
  s.sprites.push_back(at("Clay_Statue_WaterBowl.png", L::waterBowl));
  s.sprites.push_back(button("L2_Hand_2.png", hand, "wet hand"));
}

// The tool board with tool `away` off at work.
void toolBoard(Scene& s, int away) {
  s.sprites.push_back(at("Clay_Statue_Panel.png", L::panel));
  for (int i = 1; i <= 6; ++i) {
    if (i == away) continue;
    Sprite t = button(toolImage(i), L::tools[i - 1], "tool " + std::to_string(i));
    t.opacity = 150 / 255.0;  // used or not yet offered
    s.sprites.push_back(t);
  }
}

Scene board(int page) {
  Scene s = room("level8-board-" + std::to_string(page), 1, 0, 1, false);
  bowlAndHand(s, L::handHome);
  Sprite bg = at("Clay_Statue_Pop_Bg.png", L::boardCentre);
  bg.sx = bg.sy = L::boardScale;
  s.sprites.push_back(bg);
  s.sprites.push_back(at("Clay_Statue_Pop_Title.png", L::boardTitle));
  Sprite next = button("Clay_Statue_Pop_Next.png", L::boardNext, "next");
  Sprite prev = button("Clay_Statue_Pop_Prev.png", L::boardPrev, "prev");
  if (page == 0) prev.opacity = 150 / 255.0;
  if (page == 2) next.opacity = 150 / 255.0;
  s.sprites.push_back(next);
  s.sprites.push_back(prev);
  for (int k = 0; k < 2; ++k)
    s.sprites.push_back(button("Clay_Statue_Pop_Statue_" + std::to_string(2 * page + k + 1) + ".png", L::choices[k],
                               "design " + std::to_string(2 * page + k + 1)));
  panelButtons(s, false);
  return s;
}

Scene watering() {
  Scene s = room("level8-watering", 3, 0, 1, false);
  s.sprites.push_back(button("Clay_Statue_Dummy.png", L::dropTarget, "drop target"));
  bowlAndHand(s, L::handStroke[1]);
  // the drops part-way down their run
  for (int i = 0; i < 30; ++i) {
    const double dx = i % 2 == 1 ? 10 : -10;  // drop i + 1 is even when i is odd
    s.sprites.push_back(at("Clay_Statue_Water.png", {L::waterDrops[i].x + dx, L::waterDrops[i].y - 20}));
  }
  s.sprites.push_back(at("HandHint.png", L::dropTarget));
  panelButtons(s, false);
  return s;
}

// Tool `n` at a point of its path, after n - 1 tools have been used.
Scene modelling(int n, layout::P at, int design, double statueOpacity, double clayOpacity) {
  Scene s = room("level8-tool-" + std::to_string(n), design, statueOpacity, clayOpacity, true);
  toolBoard(s, n);
  s.sprites.push_back(button(toolImage(n), at, "tool " + std::to_string(n)));
  panelButtons(s, false);
  return s;
}

Scene done(int design) {
  Scene s = room("level8-done-" + std::to_string(design), design, 1, 0, true);
  panelButtons(s, false);
  return s;
}

// Every design, then the lump dry and wet, on one strip.
Scene lineUp() {
  Scene s("level8-statues", 8 * 420, 480);
  for (int i = 1; i <= 6; ++i) s.sprites.push_back(Sprite(statueImage(i), 210 + (i - 1) * 420, 240));
  s.sprites.push_back(Sprite("Clay_Statue_Clay_Anim_1.png", 210 + 6 * 420, 240));
  s.sprites.push_back(Sprite("Clay_Statue_Clay_Anim_3.png", 210 + 7 * 420, 240));
  return s;
}

// The lump turning into one statue, one tool at a time.
Scene stages(int design) {
  // before the first tool the lump is whole
  double statueOp[7], clayOp[7];
  for (int k = 0; k < 7; ++k) statueOp[k] = L::statueOpacity[k], clayOp[k] = k ? L::clayOpacity[k] : 255;
  Scene s("level8-stages-" + std::to_string(design), 7 * 420, 480);
  for (int k = 0; k < 7; ++k) {
    Sprite st(statueImage(design), 210 + k * 420, 240);
    st.opacity = statueOp[k] / 255;
    s.sprites.push_back(st);
    Sprite c("Clay_Statue_Clay_Anim_3.png", 210 + k * 420, 240);
    c.opacity = clayOp[k] / 255;
    s.sprites.push_back(c);
  }
  return s;
}

Scene tools() {
  Scene s("level8-tools", 6 * 250, 120);
  for (int i = 1; i <= 6; ++i) s.sprites.push_back(Sprite(toolImage(i), 125 + (i - 1) * 250, 60));
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level8) {
  for (int page = 0; page < 3; ++page) out.push_back({board(page), true});
  out.push_back({watering(), true});
  out.push_back({modelling(1, L::strokes1[2], 2, L::statueOpacity[0] / 255.0, 1), true});  // the lump untouched
  out.push_back({modelling(4, L::strokes4[6], 2, L::statueOpacity[3] / 255.0, L::clayOpacity[3] / 255.0), true});
  for (int d = 1; d <= 6; ++d) out.push_back({done(d), false});
  out.push_back({lineUp(), false});
  out.push_back({stages(2), false});
  out.push_back({stages(5), false});
  out.push_back({tools(), false});
}
