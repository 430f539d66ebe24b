// The framebuffer a window gets: its own size up to the limit, above it the
// window's shape with no more pixels than the limit.
#include <gtest/gtest.h>

#include "Desktop.h"

using stage::Size;
using stage::desktop::framebufferSize;

namespace {

TEST(FramebufferSize, BigWindowsKeepTheirShapeWithinTheLimit) {
    constexpr double kLimit = 1920.0 * 1080.0;
    struct Case {
        Size window, want;
    };
    const Case cases[] = {
        {{1024, 758}, {1024, 758}},
        {{1920, 1080}, {1920, 1080}},  // at the limit: as it is
        {{3840, 2160}, {1920, 1080}},
        {{2560, 1440}, {1920, 1080}},
        {{2560, 1600}, {1821, 1138}},
        {{1, 100000000}, {1, 2073600}},  // never a side of 0
    };
    for (const Case& c : cases) {
        const Size got = framebufferSize(c.window, kLimit);
        EXPECT_EQ(got.width, c.want.width) << c.window.width << "x" << c.window.height;
        EXPECT_EQ(got.height, c.want.height) << c.window.width << "x" << c.window.height;
        EXPECT_LE(double(got.width) * got.height, kLimit);
    }
    EXPECT_EQ(framebufferSize({3840, 2160}, 0).width, 3840);  // no limit
}

}  // namespace
