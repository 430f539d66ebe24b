// The decoration level's pictures: where the game puts them (1024 x 768
// grid, y up) and the sizes chosen for them. The slider's parts and the
// camera are shown by the house display level too, and the dot is the
// packing level's grab area, so their sizes stay put.
#pragma once

#include <cstdint>

#include "Layout.h"

namespace layout::level5 {

// The pot and what is laid over it. Every pot shape is drawn centred in
// one box, so the decorations sit on the pot whatever its shape.
inline constexpr P pot{512, 334};
inline constexpr Sz potSize{400, 480};
inline constexpr P texture{512, 334};
inline constexpr double textureScale = 1.2;
inline constexpr Sz textureSize{334, 400};  // x 1.2 covers the pot's box
inline constexpr P pattern{517, 243}, design{517, 243};
inline constexpr Sz patternSize{420, 150}, designSize{180, 160};
inline constexpr P lines[2] = {{515, 469}, {515, 419}};
// Wide enough to cross the widest pot at the slider's 50 % (x 0.6); the
// transparent margin above and below is the finger's grip.
inline constexpr Sz lineSize{480, 76};

// The paged panel on the left: three pages of the same four slots.
inline constexpr P panel{185, 335};
inline constexpr double panelExtraScaleY = 0.3;
inline constexpr Sz panelSize{196, 450};
inline constexpr P upperArrow{185, 591}, lowerArrow{185, 72};
// Wide rather than tall: the lower arrow must stay clear of the fourth slot.
inline constexpr Sz arrowSize{150, 72};
inline constexpr double slotY[4] = {484, 376, 267, 158};
// Narrow enough to leave the back button's box alone.
inline constexpr Sz buttonSize{140, 96};
inline constexpr P back{64, 527};
inline constexpr Sz backSize{90, 84};
// x after a return from the colour wheel, 4 points right of the first place.
inline constexpr double buttonReturnX = 189;
inline constexpr double panelSlide = 600;

// The colour wheels: half of each peeks in at a screen edge.
inline constexpr Sz wheelSize{440, 440};
// The left one hides wheelSlide further left (the game slides it after
// scaling); the right one's places are not scaled once the level runs.
inline constexpr double wheelSlide = 1000;
inline constexpr P wheelShown[2] = {{14, 299}, {1010, 299}};
inline constexpr P wheelHidden[2] = {{wheelShown[0].x - wheelSlide, 299}, {2010, 299}};
// Dot centres in the wheel's own space (origin at its lower-left corner).
inline constexpr P dots[11] = {{292, 362}, {355, 297}, {382, 203}, {348, 122}, {271, 69}, {180, 57},
                               {101, 97},  {55, 179},  {65, 273},  {124, 347}, {201, 378}};
inline constexpr uint8_t dotColours[11][3] = {{1, 222, 2},   {198, 1, 171}, {1, 175, 105}, {120, 1, 216},
                                             {0, 132, 48},  {0, 109, 221}, {197, 1, 26},  {1, 175, 202},
                                             {0, 54, 221},  {225, 235, 225}, {242, 238, 0}};
// Also the slider's thumb and, at three times its size, the packing
// level's invisible grab area round the pot.
inline constexpr Sz dotSize{80, 80};

// The size slider below the pot, shown at half size.
inline constexpr P slider{508, 22};
inline constexpr double sliderScale = 0.5;
inline constexpr Sz sliderSize{600, 80};  // the track is the middle third, the rest is grip

inline constexpr P done = panel::next;  // where the settings panel's next button stands
inline constexpr Sz cameraSize{100, 100};

// The photo and the cut-out: 1024 x 768 pictures of the level at full
// height (the design area is 758 points tall, so the top 10 rows stay
// clear). The pot stands in both where the game draws it: its centre at
// (512, 334 * 758 / 768) in y-up pixels, at a vertical scale of 758 / 768.
inline constexpr Sz photoSize = kScreen;

}  // namespace layout::level5
