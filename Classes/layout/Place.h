// The layout's points and sizes as the engine's vectors, for the game's
// scenes (the art tools read the tables without the engine).
#pragma once

#include "core/Math.h"
#include "layout/Layout.h"

namespace layout {

constexpr stage::Vec2 vec(P p) { return {float(p.x), float(p.y)}; }

}  // namespace layout
