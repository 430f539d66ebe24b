// The clay statue level's pictures: where the game puts them (1024 x 768
// grid, y up) and the pixel sizes that its hit and drop tests read.
#pragma once

#include "Layout.h"

namespace layout::level8 {

// The lump and the statue stand on the modelling table at the same place,
// drawn in one frame so that the statue grows out of the lump.
inline constexpr P statue{541, 357};
inline constexpr Sz statueSize{400, 460};
// Where the clay rests on the table, from the image's top edge.
inline constexpr double statueBaseY = 452;
inline constexpr double tableTopY = statue.y - statueSize.h / 2.0 + (statueSize.h - statueBaseY);

// The unseen target above the lump that the wet hand is dropped on.
inline constexpr P dropTarget{562, 467};
inline constexpr Sz dropTargetSize{300, 200};

inline constexpr P waterBowl{920, 127};
inline constexpr Sz waterBowlSize{200, 120};
inline constexpr P handHome{897, 210}, handStroke[2] = {{485, 607}, {507, 546}};
// The bowl and the hand come in from `shift` to the right, the tool board
// from as far to the left (and leaves there); the hand and the bowl leave
// handAway points to the right.
inline constexpr P shift{500, 0};
inline constexpr double handAway = 700;
inline constexpr Sz waterDropSize{22, 30};
inline constexpr P waterDrops[30] = {
    {461, 483}, {547, 484}, {602, 534}, {650, 527}, {696, 496}, {720, 442}, {718, 252}, {684, 304},
    {608, 179}, {546, 228}, {487, 176}, {690, 185}, {570, 383}, {613, 323}, {683, 430}, {719, 334},
    {501, 399}, {536, 434}, {618, 432}, {463, 375}, {483, 316}, {576, 283}, {574, 423}, {654, 342},
    {638, 385}, {761, 234}, {697, 379}, {524, 351}, {542, 303}, {428, 313}};

// The tool board on the left and each tool's home on it.
inline constexpr P panel{125, 323};
inline constexpr Sz panelSize{250, 430};
inline constexpr P tools[6] = {{120, 475}, {115, 418}, {118, 359}, {119, 298}, {122, 244}, {115, 177}};
// Tools lie flat, handle left and working end right; the box is taller than
// the drawing so that a finger finds it.
inline constexpr Sz toolSize{230, 96};
inline constexpr double toolTipX = 100;  // working end, right of the image centre

// The statue board (positions in the board's own space).
inline constexpr P boardCentre{512, 384};
inline constexpr double boardScale = 1.4;
inline constexpr Sz boardSize{660, 430};
inline constexpr P boardTitle{507, 579};
inline constexpr Sz boardTitleSize{480, 110};
inline constexpr P boardNext{957, 386}, boardPrev{61, 386};
inline constexpr Sz arrowSize{110, 110};
inline constexpr P choices[2] = {{312, 284}, {712, 284}};
// the other designs wait right of the board; a pair paged away leaves to
// choiceGoneX (going on) or to the waiting place (going back)
inline constexpr P choiceWaiting{1324, 284};
inline constexpr double choiceGoneX = -200;
inline constexpr Sz choiceSize{330, 350};

}  // namespace layout::level8
