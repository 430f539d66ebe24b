// stage/core: the one seedable source of uniform random integers.
#pragma once

#include <cstdint>

namespace stage {

void seedRandom(uint64_t seed);
// Uniform integer in [lo, hi], both included.
int randomInt(int lo, int hi);
// Uniform float in [0, 1).
float randomFloat01();
// Uniform float in [-1, 1], for particle variances.
float randomMinus1To1();

}  // namespace stage
