#include "core/Random.h"

#include <limits>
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
    // Our own draw rather than std::uniform_int_distribution, whose results
    // differ between standard libraries: a seed must pick the same numbers
    // natively and in the browser. Rejection keeps every value equally likely.
    const uint64_t span = uint64_t(int64_t(hi) - int64_t(lo)) + 1;
    const uint64_t top = std::numeric_limits<uint64_t>::max();
    const uint64_t limit = top - top % span;
    uint64_t r;
    do r = engine()();
    while (r >= limit);
    return int(int64_t(lo) + int64_t(r % span));
}

float randomFloat01() {
    // 24 random bits: exact in a float and strictly below 1.
    return float(engine()() >> 40) * (1.0f / 16777216.0f);
}

float randomMinus1To1() { return randomFloat01() * 2.0f - 1.0f; }

}  // namespace stage
