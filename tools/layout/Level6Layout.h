// The packing level's pictures. The drop arrow is shown by the kiln level
// too, so its size stays put.
#pragma once

#include "Layout.h"

namespace layout::level6 {
inline constexpr Sz arrowSize{90, 120};
}  // namespace layout::level6
