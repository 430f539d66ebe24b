// The packing and auction level's pictures: where the game puts them and the
// sizes chosen for them. Grid points (1024 x 768, y up) unless a name says
// "screen": the price boards and what stands on them are placed in window
// points (1024 x 758) and drawn at their own size. The drop arrow is shown by
// the kiln level too, so its size stays put.
#pragma once

#include "Layout.h"
#include "Level5Layout.h"

namespace layout::level6 {
inline constexpr Sz arrowSize{90, 120};

// The window is 758 points high; the grid 768.
inline constexpr double kSY = 758.0 / 768.0;

// --- where the game puts things ---------------------------------------------------
inline constexpr P potHome{175, 262}, potAbove{576, 556}, potPacked{679, 308};
inline constexpr P boxHome{688, 354}, frontHome{688, 265};
// The box's children, in the box's own space (points from its lower-left corner).
inline constexpr P innerInBox{317, 192}, lidInBox{313, 458};
inline constexpr P trays[2] = {{80, 158}, {84, 160}};
inline constexpr P boxOnTray{151, 282};
// While carried, the pot and the front hang this many window points below the box.
inline constexpr double carryDrop = 35;
inline constexpr P boxInShop{624, 170}, potInShop{166, 246};
// The pot and the front land this many window points below the box on the shop floor.
inline constexpr double shopDrop = 50;
inline constexpr P arrowStart{130, 469};
inline constexpr P arrowPot[2] = {{721, 566}, {721, 506}}, arrowBox[2] = {{677, 614}, {677, 654}};
inline constexpr P arrowTray[2] = {{137, 320}, {137, 260}};
inline constexpr P titleShown{512, 600};  // screen y
// Off-stage ends: the title comes in from the left and leaves to the right
// (not scaled); the pot and the trolley wait to the left; the box and its
// front come in from, and leave by, offStage points to the right; the price
// tags leave tagsAway points to the right.
inline constexpr P titleAway{-2000, 650}, titleGone{2000, 600};
inline constexpr P potAway{-1174, 193}, traysAway[2] = {{-580, 158}, {-584, 160}};
inline constexpr double offStage = 1000, tagsAway = 1500;
// where the pot goes when the box is put back on its place
inline constexpr P potInBox{688, 300};

inline constexpr double potScale = 0.6, potCarryScale = 0.2, boxCarryScale = 0.4;
inline constexpr double boxShopScale = 0.6, potShopScale = 0.4, shopPotScale = 0.7, soldOutScale = 0.9;

// The price boards stand at the window's centre, unscaled.
inline constexpr P boardCentreScreen = kCentre;
inline constexpr P tags[6] = {{237, 405}, {562, 405}, {868, 405}, {233, 175}, {558, 175}, {868, 175}};
inline constexpr P askedLabel{263, 278}, soldLabel{257, 101};
inline constexpr P hammerBase{328, 449}, hammer{232, 527}, shopPot{709, 394}, soldOut{721, 363};
inline constexpr double hammerRaised = -30;

// A grid point in window points.
constexpr P screen(P g) { return {g.x, g.y * kSY}; }

// --- the cut-out -------------------------------------------------------------------
// The decoration level's photo is 1024 x 758 points of its scene drawn into a
// 1024 x 768 picture; its pot (400 x 480 at the scene scale) stands centred
// on the grid point (512, 334). The cut-out keeps only that pot.
inline constexpr Sz cutOutSize = level5::photoSize;
inline constexpr P cutOutPot{level5::pot.x, level5::pot.y * kSY};  // picture pixels, y up
inline constexpr Sz cutOutPotBox{400, 474};
// Where a cut-out drawn at `scale` with its centre at `at` shows its pot's
// centre (same units as `at`).
constexpr P cutOutPotCentre(P at, double scale) {
  return {at.x + scale * (cutOutPot.x - cutOutSize.w / 2.0), at.y + scale * (cutOutPot.y - cutOutSize.h / 2.0)};
}

// --- pixel sizes -------------------------------------------------------------------
// The box is seen from the front, a little from above. Its body holds the
// opening and the shadow; its front panel (also its inner part, a little
// higher: the back wall's rim) hides the pot inside, even the tallest cut-out
// pot at 0.6; its lid frames are the flaps, hinged round the opening. The
// body's box (630 x 542) is where the box is taken and tapped.
inline constexpr Sz boxSize{630, 542}, frontSize{460, 328}, lidSize{620, 260};
// The front panel's face inside its image (a margin each side, so that the
// box leaving to the right from the trolley, at 0.6, leaves no sliver on screen).
inline constexpr double frontMargin = 25, frontInset = 4;
// In the body's pixels (y down): the front's top edge, the back rim.
inline constexpr double frontTopV = 200, backRimV = 150, backRimInset = 18;
// The trolley: its back part with the platform (the box stands on it), its
// front part with the rail (drawn over the box, and the box's target).
inline constexpr Sz traySize[2] = {{420, 330}, {420, 200}};
// Platform: front edge, back edge; the rail's top (grid y).
inline constexpr double platformFront = 176, platformBack = 222, railTop = 190;
inline constexpr double trolleyLeft = -112, trolleyRight = 282;
inline constexpr Sz titleSize{560, 130};
inline constexpr Sz boardSize{980, 730};  // both price boards, window points
inline constexpr double boardInset = 24;  // the frame's width
inline constexpr Sz tagSize{236, 150};
inline constexpr Sz hammerBaseSize{180, 90}, hammerSize{300, 150}, soldOutSize{340, 170};
// The dot is the pot's grab area: drawn at 3 x 4 (window), it covers the
// cut-out pot at 0.6 from its foot to its lip.
inline constexpr double handleScaleX = 3.0, handleScaleY = 4.0;
inline constexpr Sz dotSize = level5::dotSize;

// The cut-out centres every pot shape, so the feet differ: at 0.6 by the box
// from y 87 (tall shapes) to 157 (the bowl), 171 for the fired pot standing
// in for a missing cut-out; at 0.4 on the shop's stand from 129 to 176. The
// rug and the stand's cushion are deep enough for all of them.
inline constexpr double rugCentre = 122, rugRy = 58, rugRx = 150;
inline constexpr double standTop = 158, standTopRy = 34, standFoot = 84;
}  // namespace layout::level6
