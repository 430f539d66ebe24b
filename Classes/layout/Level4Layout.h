// The kiln level's pictures. The guide arrow is shown by the clay
// preparation level too, so its size stays put.
#pragma once

#include "Layout.h"

namespace layout::level4 {
inline constexpr Sz arrowSize{90, 120};

// Where the game puts things (1024 x 768 grid).
inline constexpr P coalHeaps[3] = {{265, 61}, {626, 65}, {429, 58}};
inline constexpr P coalSlots[3] = {{620, 201}, {410, 197}, {517, 196}};
inline constexpr P fires[3] = {{611, 281}, {400, 276}, {507, 253}};
inline constexpr P stones[2] = {{861, 80}, {954, 47}};
inline constexpr double stoneTilt[2] = {-10, 10};
inline constexpr P potWaiting{144, 211}, potInKiln{519, 280}, potOut{856, 186};
inline constexpr P pumpWaiting{132, 154}, pumpBlowing{370, 294};
inline constexpr P flame{490, 298}, guideStart{415, 280}, dropArrow{518, 256};
// Mid points of the guide arrow's bobbing at each step.
inline constexpr P guideStones{890, 175}, guidePot{150, 423}, guidePump{132, 229}, guideOut{532, 513};
// Stone 1 hangs this far left of the finger while the pair is dragged, stone 2 as far right.
inline constexpr double stonePairOffset = 35;

// The fixed drop rectangles (origin and size) of the coal and the pot.
struct Box {
  double x, y, w, h;
};
inline constexpr Box coalRect{339, 175, 365, 200}, potRect{343, 179, 350, 200};

inline constexpr double coalHeapScale = 1.3, coalKilnScale = 1.2, potKilnScale = 0.7;
inline constexpr double pumpScale = 0.6, arrowScale = 0.6;

// Pixel sizes. A coal piece is over 120 px across at its heap and the pieces
// lie side by side on their slots; the stones are a finger's width each and
// overlap a little when held as a pair; the fires stand on their coal; the
// great flame fills the kiln's chamber, and its box (the pump's target)
// reaches out of it.
inline constexpr Sz coalSize{100, 76}, fireSize{150, 190}, stoneSize{110, 100};
inline constexpr Sz pumpSize{220, 160}, flameSize{380, 320};

// The kiln's firing chamber in the background: an arched opening over the
// floor the coal and the pot stand on.
inline constexpr double chamberLeft = 330, chamberRight = 710, chamberFloor = 158, chamberSide = 300, chamberTop = 420;
}  // namespace layout::level4
