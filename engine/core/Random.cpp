#include "core/Random.h"

#include <random>

namespace stage {
namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e(0x9e3779b97f4a7c15ull);
    return e;
}
}  // namespace

void seedRandom(uint64_t seed) { engine().seed(seed); }

int randomInt(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    std::uniform_int_distribution<int> d(lo, hi);
    return d(engine());
}

float randomFloat01() {
    // 24 random bits: exact in a float and strictly below 1.
    return float(engine()() >> 40) * (1.0f / 16777216.0f);
}

float randomMinus1To1() { return randomFloat01() * 2.0f - 1.0f; }

}  // namespace stage
