// The house display level: five rooms of a house for the pot sold in the
// shop, the buttons that page through them, the camera and the size slider.
// Positions are the game's (1024 x 768 grid, y up); sizes are pixel sizes,
// which the game's hit tests use.
#pragma once

#include "Layout.h"
#include "Level5Layout.h"

namespace layout::level7 {

inline constexpr int kHouses = 5;
inline constexpr P house = kCentre;
inline constexpr Sz houseSize = kScreen;

// Paging through the rooms: shown at 0.8, so 96 px across on screen, and
// below the settings panel's row (back at y 600, more apps at y 600).
inline constexpr P next{954, 505}, prev{70, 505};
inline constexpr double pageButtonScale = 0.8;
inline constexpr Sz pageButtonSize{120, 120};

// The shop pot slides in from far left to its first place; a pot dropped
// outside the bounds (layer points) flies back to its return place.
inline constexpr P potStart{-1177, 237}, potFirst{177, 237}, potReturn{118, 247};
inline constexpr double boundLeft = 30, boundRight = 960, boundBottom = 30, boundTop = 600;

// The camera stands in the settings panel's row, left of its next button
// (at 854, 96 px wide): at x 936 it would lie inside the more-apps button.
// "camera.png" is the decoration level's 100 x 100 button.
inline constexpr P camera{744, 608};

// The size slider at 0.7: "sliderProgress.png" (600 x 80) is 420 x 56 on
// screen; the thumb is large enough for a finger at that scale.
inline constexpr P slider{508, 42};
inline constexpr double sliderScale = 0.7;
inline constexpr Sz sliderSize = level5::sliderSize;
inline constexpr Sz thumbSize{110, 110};

// Where a pot looks at home in each room: a flat top from x0 to x1 whose
// front edge lies at y, `depth` deep (a pot stands on it with its foot
// between y and y + depth). Every room has one under the pot's first place
// (the shop pots' feet lie 112 to 150 points up there), so the pot arrives
// standing on something, and one at the return place.
struct Surface {
  double x0, x1, y, depth;
};
inline constexpr int kMostSurfaces = 4;
struct Room {
  const char* name;
  int count;
  Surface surfaces[kMostSurfaces];
};
inline constexpr Room rooms[kHouses] = {
    {"living room", 4, {{55, 305, 100, 60}, {445, 690, 452, 16}, {835, 955, 248, 26}, {150, 350, 322, 16}}},
    {"kitchen", 4, {{0, 1024, 100, 60}, {112, 345, 420, 16}, {400, 640, 330, 14}, {700, 850, 400, 16}}},
    {"bedroom", 4, {{55, 305, 100, 60}, {135, 300, 420, 16}, {460, 870, 322, 16}, {465, 665, 384, 14}}},
    {"garden", 3, {{45, 315, 100, 60}, {445, 695, 170, 25}, {805, 895, 200, 24}}},
    {"front porch", 3, {{50, 974, 100, 70}, {95, 325, 230, 20}, {690, 910, 236, 14}}},
};

}  // namespace layout::level7
