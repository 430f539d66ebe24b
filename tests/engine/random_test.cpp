// The seedable random source gives the same numbers on every standard
// library, so a seed replays a run identically natively and in the browser.
#include <gtest/gtest.h>

#include <vector>

#include "core/Random.h"

using namespace stage;

TEST(Random, ASeedPicksTheSameIntegersEverywhere) {
    struct Case {
        int lo, hi;
        std::vector<int> expected;
    };
    // Pinned: a draw that went through a library's distribution would differ.
    const Case cases[] = {
        {1, 4, {4, 3, 3, 3, 2, 1, 2, 3, 2, 1, 3, 2}},
        {700, 1500, {988, 913, 1408, 829, 761, 1489}},
        {-2147483647 - 1, 2147483647, {1801902503}},
        {5, 5, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        seedRandom(7);
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(randomInt(c.lo, c.hi));
        EXPECT_EQ(got, c.expected) << c.lo << ".." << c.hi;
    }
}

TEST(Random, EveryValueOfASmallRangeComesUpAboutEquallyOften) {
    seedRandom(3);
    int counts[4] = {};
    for (int i = 0; i < 40000; ++i) ++counts[randomInt(1, 4) - 1];
    for (int n : counts) EXPECT_NEAR(n, 10000, 400);
    EXPECT_EQ(randomInt(9, 2) >= 2, true) << "a reversed range is read both ways";
}
