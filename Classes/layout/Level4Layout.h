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
// The guide arrow bobs between these (high, low); the middles are where the
// composites show it. It bobs arrowBob above and below its start and the
// pot's way out. The pump's is not scaled.
inline constexpr P guideStonesBob[2] = {{890, 200}, {890, 150}}, guidePotBob[2] = {{150, 443}, {150, 403}};
inline constexpr P guidePumpBob[2] = {{132, 254}, {132, 204}};
inline constexpr double arrowBob = 10;
constexpr P middle(const P (&bob)[2]) { return {bob[0].x, (bob[0].y + bob[1].y) / 2}; }
inline constexpr P guideStones = middle(guideStonesBob), guidePot = middle(guidePotBob), guidePump = middle(guidePumpBob);
inline constexpr P guideOut{532, 513}, guideAway{1532, 513};
// The drop arrow waits hidden, then bobs down from dropArrow to dropArrowLow.
inline constexpr P dropArrowParked{130, 469}, dropArrowLow{518, 206};
// Where the stones strike each coal: x, y for stone 1, y2 for stone 2; they
// bob strikeLift above and below it.
struct Strike {
  double x, y, y2;
};
inline constexpr Strike strikes[3] = {{617, 279, 279}, {418, 278, 279}, {520, 264, 264}};
inline constexpr double strikeLift = 10;
// The coal goes in through the kiln's mouth; the stones leave to the right.
inline constexpr P kilnMouth{520, 172};
inline constexpr P stonesAway[2] = {{1861, 80}, {1954, 47}};
// The pot and the pump wait off to the left (the pump's x is not scaled);
// a pump dropped wide goes back to pumpReturn, and leaves to pumpLeave.
inline constexpr P potAway{-1144, 211}, pumpAway{-1132, 154}, pumpReturn{137, 171}, pumpLeave{-1410, 294};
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
