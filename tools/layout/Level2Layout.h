// The wheel level's pictures. The forming frames, the wet hand and the
// water drop are also shown by later levels, so their sizes stay put.
#pragma once

#include "Layout.h"

namespace layout::level2 {
// "L2_ClayAnim_%d.png" and "L2_Pot%d_%d.png": one animation, one size, the
// pot's foot at the bottom centre (the wheel's clay sprite is anchored there).
inline constexpr Sz potFrameSize{260, 300};
inline constexpr Sz waterDropSize{36, 48};
inline constexpr Sz wetHandSize{180, 180};
}  // namespace layout::level2
