// The wheel level's pictures: where the game puts them (1024 x 768 grid,
// y up) and their pixel sizes. The forming frames, the wet hand and the
// water drop are also shown by later levels, so their sizes stay put.
#pragma once

#include "Layout.h"

namespace layout::level2 {

// --- where the game puts things ---
inline constexpr P wheel{500, 150}, jug{848, 122};
// wheelClaySprite stands here by its bottom centre
inline constexpr P wheelClayFoot{501, 180};
inline constexpr P clayHome[3] = {{207, 99}, {72, 126}, {141, 185}};
// the hop: a step to the wheel's edge, then a jump onto it
inline constexpr P clayStep{288, 300}, clayLanding{493, 251};
inline constexpr P hintStart{130, 469};
// the pointing hand bobs between these (top, bottom)
inline constexpr P hintOverClay[2] = {{130, 479}, {130, 449}};
inline constexpr P hintOverWheel[2] = {{508, 584}, {508, 554}};
inline constexpr P hintOverJug[2] = {{915, 400}, {915, 380}};
inline constexpr P wetHandStart{1874, 225}, wetHandRest{899, 194}, wetHandBack{889, 208};
inline constexpr P wetHandPats[2] = {{473, 444}, {486, 483}};
inline constexpr P shapingHands[2][2] = {{{413, 344}, {433, 344}}, {{581, 246}, {561, 246}}};
inline constexpr P drops[15] = {{445, 372}, {468, 327}, {440, 310}, {494, 346}, {533, 360},
                                {561, 392}, {537, 307}, {507, 300}, {469, 242}, {520, 238},
                                {433, 249}, {448, 217}, {492, 215}, {548, 271}, {520, 197}};
inline constexpr double dropFall = 100;
// the shapes, in the board's own space, by shape number - 1
inline constexpr P shapes[12] = {{171, 435}, {310, 435}, {450, 435}, {608, 435}, {765, 435}, {920, 435},
                                 {151, 134}, {259, 144}, {706, 154}, {873, 154}, {391, 114}, {547, 124}};
// fixed drop rectangles: lower-left corner (scaled) and size (not scaled)
struct R {
  double x, y, w, h;
};
inline constexpr R wheelDrop{291, 145, 300, 300}, clayDrop{444, 300, 100, 70};
// the board of shapes flies off to here (its layer's own position)
inline constexpr P boardAway{1500, 0};

// --- pixel sizes ---
// "L2_ClayAnim_%d.png" and "L2_Pot%d_%d.png": one animation, one size, the
// pot's foot at the bottom centre (the wheel's clay sprite is anchored there).
inline constexpr Sz potFrameSize{260, 300};
inline constexpr Sz waterDropSize{36, 48};
inline constexpr Sz wetHandSize{180, 180};
// The forming frames stand their foot this far above the image's bottom edge
// (room for the foot's ellipse); the wheel head's top is drawn at that height.
inline constexpr double footLift = 25;
// The loose ball is also the first ball on the wheel: on the table its
// contact shadow fills the band under it, on the wheel it stands on the
// same foot line as the frames. Its height makes the hop end where it shows.
inline constexpr Sz clayBallSize{130, 142};
inline constexpr Sz wheelSize{440, 300};
inline constexpr Sz jugSize{190, 232};
inline constexpr Sz shapeSize{104, 160};
inline constexpr Sz hintSize{150, 380};
inline constexpr Sz shapingHandSize{170, 140};

}  // namespace layout::level2
