// The clay statue level's pictures: where the game puts them (1024 x 768
// grid, y up) and the pixel sizes that its hit and drop tests read.
#pragma once

#include <cstdint>

#include "Layout.h"

namespace layout::level8 {

// The lump and the statue stand on the modelling table at the same place,
// drawn in one frame so that the statue grows out of the lump.
inline constexpr P statue{541, 357};
inline constexpr Sz statueSize{400, 460};
// Where the clay rests on the table, from the image's top edge.
inline constexpr double statueBaseY = 452;
inline constexpr double tableTopY = statue.y - statueSize.h / 2.0 + (statueSize.h - statueBaseY);

// The unseen target the wet hand is dropped on: it spans the lump as drawn
// (stretched in y), so that the hand let go anywhere on the clay waters it.
inline constexpr P dropTarget{562, 320};
inline constexpr float dropTargetScaleY = 1.1f;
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

// Each tool's strokes over the lump: the stops of its path and how the move
// to each eases, 'O' out (bounces past) or 'I' in (pulls back first). The
// fifth tool works along the fourth one's stops, the sixth the third one's.
inline constexpr P strokes1[18] = {{364, 481}, {390, 473}, {432, 452}, {477, 498}, {500, 480}, {496, 525},
                                   {509, 509}, {536, 508}, {565, 494}, {536, 467}, {488, 457}, {456, 453},
                                   {409, 440}, {371, 446}, {404, 440}, {465, 434}, {503, 448}, {567, 453}};
inline constexpr P strokes2[24] = {{292, 266}, {340, 308}, {296, 307}, {390, 311}, {402, 317}, {413, 321},
                                   {404, 272}, {455, 334}, {580, 333}, {476, 340}, {546, 343}, {568, 354},
                                   {603, 381}, {599, 342}, {553, 317}, {489, 286}, {629, 337}, {609, 356},
                                   {589, 286}, {518, 268}, {452, 266}, {452, 266}, {372, 263}, {392, 326}};
inline constexpr P strokes3[13] = {{283, 185}, {387, 196}, {315, 176}, {480, 205}, {506, 212}, {530, 232}, {537, 201},
                                   {616, 238}, {669, 237}, {633, 202}, {573, 197}, {509, 185}, {375, 148}};
inline constexpr P strokes4[18] = {{285, 226}, {304, 128}, {282, 229}, {329, 122}, {439, 153}, {459, 183},
                                   {505, 221}, {544, 157}, {565, 141}, {605, 111}, {639, 112}, {603, 159},
                                   {647, 187}, {693, 223}, {508, 165}, {555, 186}, {600, 237}, {645, 272}};
struct ToolPath {
  const P* stops;
  int count;
  const char* easing;
};
inline constexpr ToolPath toolPaths[6] = {
    {strokes1, 18, "OIOIOIOIOIOIOIOIOI"},       {strokes2, 24, "OIOIOIOIOIOIOIOIOIOIOIOI"},
    {strokes3, 13, "OIOIOIOIOIOIO"},            {strokes4, 18, "IOIOIOIOIOIIOIOIOI"},
    {strokes4, 18, "OIOIOIOIOIOIOIOIOI"},       {strokes3, 13, "OIOIOIOIOIOIO"},
};
// What each tool leaves behind (index: tools used): the statue shows more,
// the lump less.
inline constexpr uint8_t statueOpacity[7] = {0, 42, 84, 126, 168, 210, 255};
inline constexpr uint8_t clayOpacity[7] = {0, 255, 210, 168, 126, 84, 0};

// The statue board (positions in the board's own space).
inline constexpr P boardCentre = kCentre;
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
