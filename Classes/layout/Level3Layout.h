// The clay preparation level's pictures: where the game puts them and the
// sizes chosen for them. The drop tests of the level use these sizes: the
// tool meets the sieve, the jug the soil and the cutter the block only when
// dropped on them, never where they rest.
#pragma once

#include "Layout.h"

namespace layout::level3 {

inline constexpr P table{332, 139};
inline constexpr P trays[3] = {{878, 141}, {807, 240}, {812, 167}};
inline constexpr P bowlBack{306, 247}, bowlFront{306, 255};
inline constexpr P soil{308, 367}, sieve{305, 435};
inline constexpr P handsDown[2] = {{224, 441}, {381, 441}};
inline constexpr P handsUp[2] = {{224, 491}, {381, 491}};
// the hands knead between handsDown and handsLift, and wait off to the left
inline constexpr P handsLift[2] = {{224, 481}, {381, 481}};
inline constexpr P handsAway[2] = {{-1224, 491}, {-1381, 491}};
inline constexpr P tool{792, 278}, toolPress{350, 573}, toolReturn{780, 275};
inline constexpr P toolAway{1792, 278}, sieveAway{-1305, 435};
// the sieve shakes this far either side; the trays slide this far right
inline constexpr double sieveShake = 20, trayShift = 1000;
// the guide arrow bobs between these (top, bottom); its middle over the tool
// is where the composites show it
inline constexpr P arrowToolBob[2] = {{792, 388}, {792, 328}}, arrowSieveBob[2] = {{310, 592}, {310, 545}};
inline constexpr P arrowOverTool{arrowToolBob[0].x, (arrowToolBob[0].y + arrowToolBob[1].y) / 2};
// where the arrow waits, hidden, while the sieve is pointed at
inline constexpr P arrowParked{130, 469};
inline constexpr P jug{836, 222}, jugReturn{849, 183}, jugPour{315, 483};
inline constexpr P jugAway{1836, 222};
inline constexpr P waterDrops[15] = {{290, 452}, {247, 433}, {337, 423}, {280, 403}, {371, 397},
                                     {406, 361}, {442, 330}, {351, 360}, {371, 325}, {316, 382},
                                     {293, 369}, {245, 393}, {214, 390}, {165, 345}, {129, 319}};
inline constexpr P clayPlate{303, 250};
// the second and third plates, in the first plate's own space
inline constexpr P clayPlateChildren[2] = {{294, 175}, {297, 127}};
inline constexpr P block{299, 266};
// the cutter works at the block, waits off to the left and leaves by the last cut
inline constexpr P cutterAtBlock = block, cutterAway{-1299, 266}, cutterLeave{-1137, 176};
inline constexpr P pieces[6] = {{592, 192}, {488, 235}, {363, 202}, {304, 283}, {209, 207}, {76, 264}};
// where each cut goes through the block (the cutter's stops, top and bottom)
inline constexpr P cutTop[5] = {{442, 342}, {371, 344}, {301, 342}, {228, 339}, {154, 333}};
inline constexpr P cutBottom[5] = {{450, 195}, {375, 209}, {294, 185}, {214, 167}, {137, 176}};

inline constexpr Sz tableSize{720, 400};
inline constexpr Sz traySizes[3] = {{150, 100}, {250, 110}, {190, 90}};
inline constexpr Sz bowlSize{340, 300};
inline constexpr Sz soilSize{320, 150};
inline constexpr Sz sieveSize{320, 140};
inline constexpr Sz handSize{170, 210};
inline constexpr Sz toolSize{210, 220};
inline constexpr Sz jugSize{280, 250};
inline constexpr Sz clayPlateSizes[3] = {{588, 350}, {300, 170}, {360, 110}};
inline constexpr Sz blockSize{500, 200};
inline constexpr Sz pieceSize{90, 110};
inline constexpr Sz cutterSize{150, 240};

// The bowl's rim (game coordinates): the soil and the hands work inside it.
inline constexpr double rimY = 360, rimRx = 155, rimRy = 30, footY = 150, footRx = 72;
// The sieve's top ring; its frame stands this deep below it.
inline constexpr double sieveRingY = 445, sieveRx = 140, sieveRy = 30, sieveDepth = 22;
// The block before any cut: its front face, and the top seen from above.
inline constexpr double blockLeft = 74, blockRight = 524, blockBottom = 200, blockTop = 305, blockDepth = 30;
// Where the cuts part the block (between each stroke's top and bottom stop).
inline constexpr double cutX[5] = {446, 373, 297.5, 221, 145.5};
// The cutter's edge, below the picture's centre.
inline constexpr double cutterEdge = -10;
// Where the stream of water lands while the jug pours (game coordinates,
// with the jug at jugPour).
inline constexpr P streamEnd{246, 402};

}  // namespace layout::level3
