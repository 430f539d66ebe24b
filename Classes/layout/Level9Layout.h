// The pot shop's three scenes: the shelves, the billing counter and the
// cash drawer. Positions are the game's (1024 x 768 grid, y up); sizes are
// the pictures' pixel sizes, which the game's hit and drop tests use.
//
// "PotterySelling_Pot_%d.png" (the shop pots) are also shown by the house
// display level, at scale 1 and up to 1.2: their sizes below stay put.
#pragma once

#include "Layout.h"

namespace layout::level9 {

inline constexpr int kPots = 12;
inline constexpr P title{521, 668};
inline constexpr Sz titleSize{460, 110};

// Shelf places of the pots and where each pot's price tag hangs, in the
// pot picture's own space (origin bottom-left).
inline constexpr P pots[kPots] = {{140, 428}, {288, 423}, {444, 417}, {592, 421}, {744, 438}, {889, 430},
                                  {98, 177},  {199, 180}, {344, 201}, {499, 205}, {667, 174}, {862, 183}};
inline constexpr P tags[kPots] = {{104, 186}, {112, 181}, {107, 174}, {124, 179}, {102, 203}, {151, 143},
                                  {59, 144},  {80, 127},  {101, 189}, {100, 171}, {160, 113}, {156, 145}};
// The bottom edge of every pot picture of a row lies on its shelf line, so
// the pots stand in a row although their centres differ.
inline constexpr double topShelf = 330, bottomShelf = 80;
// The pot kit's shape shown as shop pot i: each pot gets the shape whose
// outline puts the rim or shoulder under its tag (tags sit high on some
// pots and low on others).
inline constexpr int potShape[kPots] = {9, 4, 12, 11, 5, 6, 10, 3, 7, 2, 1, 8};
// Widths keep neighbours' boxes apart (a tap picks one pot); heights follow
// from the shelf lines.
// Glazes (the pot kit's variants), so that no two neighbours look alike.
inline constexpr int potVariant[kPots] = {0, 1, 2, 3, 4, 5, 6, 7, 3, 4, 0, 2};
inline constexpr Sz potSize[kPots] = {{140, 196}, {150, 186}, {150, 174}, {146, 182}, {120, 216}, {170, 200},
                                      {100, 194}, {96, 200},  {170, 242}, {136, 250}, {196, 188}, {190, 206}};
// The price tag, shared with the billing counter; the price is written
// 10 px right of its centre, turned 10 degrees anticlockwise.
inline constexpr Sz tagSize{88, 58};
inline constexpr double tagTextShift = 10, tagTextTurn = -10;

// The popup: a full-screen veil and board drawn at 1/1.2 (shown at 1.2),
// the chosen pot on the left, the open box on the right.
inline constexpr double popBgScale = 1.2;
inline constexpr Sz popBgSize = kScreen;
inline constexpr Sz popBoardSize{740, 470};  // inside popBg, before its scale
inline constexpr P sellPot{262, 344}, box{762, 384};
inline constexpr P boxAbove{764, 591}, boxInside{762, 353};
inline constexpr double potInBoxScale = 0.8;
// "SellingPot_box_%d.png": 1-4 the back closing, 5 the front over the pot.
inline constexpr Sz boxSize{340, 400};
// The box's front panel in box picture coordinates (y down): it hides every
// pot once inside, so the closed lid is never drawn over.
inline constexpr double boxFrontLeft = 50, boxFrontRight = 290, boxFrontTop = 140, boxFrontBottom = 392;

}  // namespace layout::level9

namespace layout::level9pay {

inline constexpr P packedBox{229, 319};
// The box comes in from `slide` points to the left, the machine and the
// keypad from as far to the right (the keypad from a little higher up).
inline constexpr double slide = 600;
inline constexpr P keypadStart{834, 193};
// "SellingPayPot_box_%d.png"; the tag hangs at (w + 25, h - 30) of it.
inline constexpr P tagFromCorner{25, -30};
inline constexpr Sz boxedSize{240, 250};
inline constexpr P machine{816, 343};
inline constexpr Sz machineSize{290, 380};
// The display's right edge and middle, in the machine's space (y up).
inline constexpr P displayAnchor{230, 264};
inline constexpr P keypad{834, 190};
inline constexpr Sz keypadSize{270, 264};
inline constexpr P keys[13] = {{735, 273}, {796, 273}, {859, 273}, {735, 214}, {798, 212}, {860, 212}, {736, 154},
                               {798, 152}, {860, 153}, {737, 94},  {861, 95},  {922, 93},  {922, 154}};
// Keys stand about 61 px apart; each highlight is its key's hit area, so
// neighbours must not overlap.
inline constexpr Sz keySize{52, 50};
inline constexpr Sz keyHighlightSize{58, 56};

}  // namespace layout::level9pay

namespace layout::paybill {

inline constexpr P drawerStart{502, 607}, drawer{502, 307}, table{513, 635};
inline constexpr Sz drawerSize{720, 380}, tableSize{780, 320};
inline constexpr P money[6] = {{276, 560}, {376, 560}, {476, 560}, {576, 560}, {676, 560}, {776, 560}};
// In the drawer's space.
inline constexpr P slots[6] = {{76, 174}, {186, 174}, {286, 174}, {409, 177}, {523, 176}, {641, 176}};
struct R {
  double x, y, w, h;  // lower-left corner and size
};
inline constexpr R coinPick[3] = {{230, 480, 90, 150}, {340, 480, 90, 150}, {440, 480, 90, 150}};
inline constexpr R drop[6] = {{183, 240, 80, 150},  {290, 240, 80, 150},  {397, 240, 80, 150},
                              {499, 208, 100, 250}, {613, 208, 100, 250}, {727, 208, 100, 250}};
inline constexpr int values[6] = {1, 5, 10, 50, 100, 500};
inline constexpr Sz coinSize{94, 94}, noteSize{92, 140};
inline constexpr double slotScale = 0.8;
inline constexpr P amountLabel{957, 42};
// a note or coin being dragged rides this far above the finger
inline constexpr double dragLift = 50;

}  // namespace layout::paybill
