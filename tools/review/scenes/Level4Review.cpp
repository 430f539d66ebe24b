// The kiln level at each of its steps, laid out at the game's positions:
// coal at the heaps, the stones over a piece, a strike, the pot waiting,
// the bellows waiting, the great flame, and the pot out ready or burnt.
#include <string>

#include "../Compose.h"
#include "layout/Level4Layout.h"

using namespace review;
namespace L = layout::level4;

namespace {

// Builds still pictures of a kiln level, one for each step, plus one sheet of its separate images.
// A step is turned into a scene by appending sprites in order, background first, so a sprite
// appended later lies over the earlier ones. The layout constants give the positions, and the step
// decides which sprites appear, where and how opaque. The steps are compared with <= and >= as
// well as ==, so their order must stay the order of play, with the two outcomes last.
enum class Step { Coal, Stones, Strike, Pot, Pump, Flame, Ready, Burnt };

constexpr int kShape = 4;

// Works on its own copy and replaces both scale factors instead of multiplying them, so a scale
// set earlier is lost.
Sprite scaled(Sprite s, double k) {
  s.sx = s.sy = k;
  return s;
}

Scene kiln(Step step, const std::string& name) {
  Scene s(name);
  s.sprites.push_back(Sprite("Level4_Bg.png", layout::kCentre.x, layout::kCentre.y));
  const bool inKiln = step != Step::Coal;
  // Counts the fires at full strength: none for Coal and Stones, two for Strike, three from Pot
  // onwards, the two outcomes included.
  const int lit = step == Step::Coal || step == Step::Stones ? 0 : step == Step::Strike ? 2 : 3;
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    Sprite coal = button("L4_Coal_" + n + ".png", inKiln ? L::coalSlots[i] : L::coalHeaps[i], "coal " + n);
    // The scale must switch on the same condition as the position above, or heap-sized coals would
    // lie in the kiln slots.
    s.sprites.push_back(scaled(coal, inKiln ? L::coalKilnScale : L::coalHeapScale));
    Sprite fire = at(i == 0 ? "L4_Fire_5.png" : i == 1 ? "L4_Fire_2.png" : "L4_Fire_4.png", L::fires[i]);
    // In Strike lit is 2, so fires 0 and 1 get 1.0 and fire 2 gets 0.4, as if just catching. In
    // Stones all three get 0.0 but are still added.
    fire.opacity = i < lit ? 1.0 : step == Step::Strike && i == 2 ? 0.4 : 0.0;
    s.sprites.push_back(fire);
  }
  if (step <= Step::Strike) {
    for (int i = 0; i < 2; ++i) {
      const bool striking = step == Step::Strike;
      layout::P p = L::stones[i];
      // Both stones sit 60 above the third coal, the first to its left and the second to its right
      // by the same offset.
      if (step == Step::Stones) p = {L::coalSlots[2].x + (i ? 1 : -1) * L::stonePairOffset, L::coalSlots[2].y + 60};
      // Uses the third strike, which matches the two full fires and the faint third one. The
      // second stone is raised by strikeLift and the first lowered by it.
      if (striking) p = {L::strikes[2].x + (i ? 1 : -1) * L::stonePairOffset, L::strikes[2].y + (i ? 1 : -1) * L::strikeLift};
      // Striking adds 2 to the image number, giving images 3 and 4, while the labels stay "stone
      // 1" and "stone 2".
      Sprite stone = button("L4_Stone_" + std::to_string(i + 1 + (striking ? 2 : 0)) + ".png", p,
                            "stone " + std::to_string(i + 1));
      if (step == Step::Coal) stone.rotation = L::stoneTilt[i];
      s.sprites.push_back(stone);
    }
  }
  // the arrow that guides each step
  layout::P guide = L::guideStart;
  if (step == Step::Stones) guide = L::guideStones;
  if (step == Step::Pot) guide = L::guidePot;
  if (step == Step::Pump) guide = L::guidePump;
  if (step == Step::Flame) guide = L::guideOut;
  // Coal keeps the starting guide position; Strike and the two outcomes show no arrow.
  if (step != Step::Strike && step < Step::Ready) s.sprites.push_back(scaled(at("L4_Arrow.png", guide), L::arrowScale));

  const std::string shape = std::to_string(kShape);
  if (step == Step::Pot) s.sprites.push_back(button("L2_Pot" + shape + "_5.png", L::potWaiting, "pot"));
  if (step == Step::Pump || step == Step::Flame)
    s.sprites.push_back(scaled(button("L2_Pot" + shape + "_5.png", L::potInKiln, "pot (tap)"), L::potKilnScale));
  if (step == Step::Ready) s.sprites.push_back(button("L4_Ready_" + shape + ".png", L::potOut, "pot"));
  if (step == Step::Burnt) s.sprites.push_back(button("L4_OverHitPot_" + shape + ".png", L::potOut, "pot"));
  if (step == Step::Flame) s.sprites.push_back(button("L4_FireStrom_2.png", L::flame, "great flame"));
  else if (step == Step::Pump) {
    // invisible, but its box is where the pump is dropped
    Sprite target = button("L4_FireStrom_1.png", L::flame, "pump target");
    target.opacity = 0;
    s.sprites.push_back(target);
  }
  // the pump draws over the pot and the flame while it blows
  if (step == Step::Pump || step == Step::Flame) {
    Sprite pump = button(step == Step::Flame ? "L4_Pump_3.png" : "L4_Pump_1.png",
                         step == Step::Flame ? L::pumpBlowing : L::pumpWaiting, "pump");
    s.sprites.push_back(scaled(pump, L::pumpScale));
  }
  if (step == Step::Stones) s.sprites.push_back(at("L6_Arrow.png", L::dropArrow));
  if (step == Step::Pot) s.sprites.push_back(at("L6_Arrow.png", L::dropArrow));
  // The flag is true just for Ready and Burnt, which relies on their being last in Step.
  panelButtons(s, step >= Step::Ready);
  return s;
}

// Every frame side by side, and the twelve pots ready and burnt, at the
// size the game shows them.
Scene frames() {
  Scene s("level4-frames", 1600, 1000);
  for (int i = 0; i < 5; ++i) s.sprites.push_back(Sprite("L4_Fire_" + std::to_string(i + 1) + ".png", 90 + i * 160, 880));
  for (int i = 0; i < 4; ++i) s.sprites.push_back(Sprite("L4_Stone_" + std::to_string(i + 1) + ".png", 880 + i * 120, 900));
  for (int i = 0; i < 3; ++i) {
    Sprite coal("L4_Coal_" + std::to_string(i + 1) + ".png", 1380 + i * 90, 930);
    coal.sx = coal.sy = 0.8;
    s.sprites.push_back(coal);
  }
  for (int i = 0; i < 4; ++i) {
    Sprite pump("L4_Pump_" + std::to_string(i + 1) + ".png", 90 + i * 150, 720);
    pump.sx = pump.sy = L::pumpScale;
    s.sprites.push_back(pump);
  }
  for (int i = 0; i < 4; ++i) {
    Sprite flame("L4_FireStrom_" + std::to_string(i + 1) + ".png", 740 + i * 250, 700);
    flame.sx = flame.sy = 0.62;
    s.sprites.push_back(flame);
  }
  for (int n = 1; n <= 12; ++n) {
    for (int burnt = 0; burnt < 2; ++burnt) {
      Sprite pot((burnt ? "L4_OverHitPot_" : "L4_Ready_") + std::to_string(n) + ".png", 70 + (n - 1) * 130,
                 burnt ? 110 : 330);
      pot.sx = pot.sy = 0.48;
      s.sprites.push_back(pot);
      Sprite wet("L2_Pot" + std::to_string(n) + "_5.png", 70 + (n - 1) * 130, 520);
      wet.sx = wet.sy = 0.48;
      // The wet pot is the same for both values of burnt, so it is added on the first pass alone;
      // otherwise it would be drawn twice in one place.
      if (!burnt) s.sprites.push_back(wet);
    }
  }
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level4) {
  out.push_back({frames(), false});
  out.push_back({kiln(Step::Coal, "level4-coal"), true});
  out.push_back({kiln(Step::Stones, "level4-stones"), true});
  out.push_back({kiln(Step::Strike, "level4-strike"), true});
  out.push_back({kiln(Step::Pot, "level4-pot"), true});
  out.push_back({kiln(Step::Pump, "level4-pump"), true});
  out.push_back({kiln(Step::Flame, "level4-flame"), true});
  out.push_back({kiln(Step::Ready, "level4-ready"), false});
  out.push_back({kiln(Step::Burnt, "level4-burnt"), false});
}
