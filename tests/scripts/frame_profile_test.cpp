// The frame profile's arithmetic: which scene a frame counts for, and
// percentiles that are times some frame really took.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameProfile.h"

using script::FrameProfile;

namespace {

TEST(FrameProfile, NearestRankPercentiles) {
    struct Case {
        std::vector<double> values;
        double p, want;
    };
    const Case cases[] = {
        {{}, 50, 0},
        {{7}, 99, 7},
        {{4, 1, 3, 2}, 50, 2},  // rank ceil(2) = the 2nd, not the mean of 2 and 3
        {{5, 1, 4, 2, 3}, 50, 3},
        {{5, 1, 4, 2, 3}, 100, 5},
        {{5, 1, 4, 2, 3}, 1, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FrameProfile::percentile(c.values, c.p), c.want) << c.p;

    // Of 200 frames, the 99th percentile is the 198th: the two slowest are spikes above it.
    std::vector<double> frames(200, 1.0);
    frames[10] = 30;
    frames[20] = 20;
    frames[30] = 9;
    EXPECT_EQ(FrameProfile::percentile(frames, 99), 9);
}

TEST(FrameProfile, RowsPerSceneInTheOrderTheyRanThenTheWholeRun) {
    FrameProfile p;
    p.add("StartScreen", 2, 1);
    p.add("StartScreen", 4, 3);
    p.add("MainScreen", 17, 10);
    p.add("StartScreen", 3, 2);  // the fade: the old scene may show again
    p.add("MainScreen", 1, 0.5);
    p.add("Level1", 34, 30);
    const auto rows = p.stats();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].scene, "StartScreen");
    EXPECT_EQ(rows[0].frames, 3u);
    EXPECT_EQ(rows[0].medianMs, 3);
    EXPECT_EQ(rows[0].maxMs, 4);
    EXPECT_EQ(rows[0].drawP99Ms, 3);
    EXPECT_EQ(rows[0].over16, 0u);
    EXPECT_EQ(rows[1].scene, "MainScreen");
    EXPECT_EQ(rows[1].frames, 2u);
    EXPECT_EQ(rows[1].p99Ms, 17);
    EXPECT_EQ(rows[1].over16, 1u);
    EXPECT_EQ(rows[1].over33, 0u);
    EXPECT_EQ(rows[2].over33, 1u);
    EXPECT_EQ(rows[3].scene, "all");
    EXPECT_EQ(rows[3].frames, 6u);
    EXPECT_EQ(rows[3].maxMs, 34);
    EXPECT_EQ(rows[3].over16, 2u);

    const std::string table = p.table("title");
    EXPECT_EQ(table.rfind("title\nscene ", 0), 0u) << table;
    EXPECT_NE(table.find("\nMainScreen           2     1.00    17.00    17.00     10.00       1       0\n"), std::string::npos)
        << table;
    // The slow frame is named after the table, by its place in the run.
    EXPECT_NE(table.find("\nover 16 ms: frame 2 MainScreen 17.00 ms (draw 10.00)\n"), std::string::npos) << table;
    EXPECT_EQ(table.find("over 16 ms: frame 0"), std::string::npos) << table;
}

}  // namespace
