// The kiln level's pictures. The guide arrow is shown by the clay
// preparation level too, so its size stays put.
#pragma once

#include "Layout.h"

namespace layout::level4 {
inline constexpr Sz arrowSize{90, 120};
}  // namespace layout::level4
