// The clay preparation level, one composite per phase: the tool over the
// sieve, the sieving, the jug waiting and pouring, the kneading, the puff,
// the cutter on the block, the cutting and the end.
#include "../Compose.h"
#include "layout/Level3Layout.h"

using namespace review;
namespace L = layout::level3;

namespace {

// Each phase is a still of the level, built by level3 as a sprite list and handed to the composite
// writer through the registration at the end. The enumerators must stay in playing order, because
// level3 compares them with <= and >= to decide how long trays, bowl and block remain on the
// table. Sprites are pushed back to front, so the order of the blocks in level3 is also the
// layering.
enum class Phase { Start, Sieving, Jug, Pouring, Kneading, Puff, Cutter, Cutting, Done };

Scene level3(Phase phase, const std::string& name) {
  Scene s(name);
  auto past = [&](Phase p) { return phase >= p; };
  s.sprites.push_back(Sprite("Level3_Bg.png", layout::kCentre.x, layout::kCentre.y));
  s.sprites.push_back(at("L3_Table.png", L::table));
  if (phase <= Phase::Sieving)
    for (int i = 0; i < 3; ++i) s.sprites.push_back(at("L3_Tray_" + std::to_string(i + 1) + ".png", L::trays[i]));
  // The soil goes between the two bowl pictures, so the front one hides its lower part. The last
  // choice below can only mean Kneading, as later phases do not get here.
  if (phase <= Phase::Kneading) {
    s.sprites.push_back(at("l3_Bowl_1.png", L::bowlBack));
    const char* soil = phase == Phase::Start     ? "l3_MatiAnim_1.png"
                       : phase == Phase::Sieving ? "l3_MatiAnim_3.png"
                       : phase == Phase::Jug     ? "l3_MatiAnim_5.png"
                       : phase == Phase::Pouring ? "l3_Clay_1.png"
                                                 : "l3_HandAnim_2.png";
    s.sprites.push_back(button(soil, L::soil, "soil"));
    s.sprites.push_back(at("l3_Bowl_2.png", L::bowlFront));
  }
  if (phase <= Phase::Sieving) {
    layout::P sieve = L::sieve;
    // Shifts a local copy, so the sieve is shown off its resting place, as in mid-shake.
    if (phase == Phase::Sieving) sieve.x += 20;
    s.sprites.push_back(button(phase == Phase::Start ? "l3_MatiPlate.png" : "l3_PlateAnim_4.png", sieve, "sieve"));
  }
  if (phase == Phase::Start) s.sprites.push_back(button("l3_Clay_Tool_2.png", L::tool, "tool"));
  if (phase == Phase::Sieving) s.sprites.push_back(button("l3_Clay_Tool_1.png", L::toolPress, "tool"));
  if (phase == Phase::Jug) s.sprites.push_back(button("l3_jug_1.png", L::jug, "jug"));
  if (phase == Phase::Pouring) {
    s.sprites.push_back(at("l3_WaterAnim_5.png", L::jugPour));
    for (int i = 0; i < 15; ++i) s.sprites.push_back(at("L2_water_1.png", L::waterDrops[i]));
  }
  if (phase == Phase::Kneading)
    for (int i = 0; i < 2; ++i) {
      // One hand is down while the other is up, which shows both ends of the kneading movement in
      // one still.
      const layout::P p = i == 0 ? L::handsDown[0] : L::handsUp[1];
      s.sprites.push_back(at("hand" + std::to_string(i + 1) + "_1.png", p));
    }
  if (phase == Phase::Puff) {
    s.sprites.push_back(at("l3_ClayPlate_1.png", L::clayPlate));
    // The children's positions count from the plate's lower left corner, so half the plate's size
    // is taken off its centre first. With a centre x of 500, a width of 400 and a child x of 100,
    // the child sits at 400.
    const layout::Sz p1 = L::clayPlateSizes[0];
    for (int i = 0; i < 2; ++i) {
      const layout::P c = L::clayPlateChildren[i];
      s.sprites.push_back(at("l3_ClayPlate_" + std::to_string(i + 2) + ".png",
                             {L::clayPlate.x - p1.w / 2.0 + c.x, L::clayPlate.y - p1.h / 2.0 + c.y}));
    }
  }
  if (past(Phase::Cutter)) {
    // The stage picks the block's picture, and stage - 1 pieces lie beside it: none for Cutter,
    // three for Cutting, six for Done.
    const int stage = phase == Phase::Cutter ? 1 : phase == Phase::Cutting ? 4 : 7;
    s.sprites.push_back(button("l3_ClayAnim_" + std::to_string(stage) + ".png", L::block, "block"));
    for (int i = 0; i < stage - 1; ++i) s.sprites.push_back(at("l3_Clay_3.png", L::pieces[i]));
  }
  if (phase == Phase::Cutter) s.sprites.push_back(button("l3_Cutter.png", L::block, "cutter"));
  if (phase == Phase::Cutting) s.sprites.push_back(at("l3_Cutter.png", L::cutBottom[2]));
  if (phase == Phase::Start || phase == Phase::Jug) s.sprites.push_back(at("L4_Arrow.png", L::arrowOverTool));
  panelButtons(s, phase == Phase::Done);
  return s;
}

}  // namespace

SCENE_COMPOSITES(Level3) {
  // The flag asks for a second picture with hit boxes; where it is false, the boxes set by button
  // are not drawn.
  out.push_back({level3(Phase::Start, "level3-start"), true});
  out.push_back({level3(Phase::Sieving, "level3-sieving"), false});
  out.push_back({level3(Phase::Jug, "level3-jug"), true});
  out.push_back({level3(Phase::Pouring, "level3-pouring"), false});
  out.push_back({level3(Phase::Kneading, "level3-kneading"), false});
  out.push_back({level3(Phase::Puff, "level3-puff"), false});
  out.push_back({level3(Phase::Cutter, "level3-cutter"), true});
  out.push_back({level3(Phase::Cutting, "level3-cutting"), false});
  out.push_back({level3(Phase::Done, "level3-done"), false});
}
