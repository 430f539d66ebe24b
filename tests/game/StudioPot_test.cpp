// The studio's pot: the throwing rules, paint landing under the finger, and
// the shelf's files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

#include "core/Log.h"
#include "studio/PotFile.h"
#include "studio/PotProfile.h"
#include "studio/PotRenderer.h"

using namespace studio;
using stage::Vec2;

namespace {

// Each ring counts the same however tall the pot is, so two readings compare thickness and not
// height.
float meanWall(const PotProfile& p) {
    float s = 0;
    for (int i = 0; i < PotProfile::kRings; ++i) s += p.wall(i);
    return s / PotProfile::kRings;
}

// Drags one finger from a to b in `steps` moves.
void drag(ThrowingHands& hands, PotProfile& pot, Vec2 a, Vec2 b, int steps = 20, int finger = 0) {
    // The answer of began is not looked at: a start point the hands refuse still gets its moves
    // and its end, which the random drags below make use of.
    hands.began(finger, a, pot);
    // The start point is not sent again as a move. From y = 100 to y = 20 in 8 steps the moves are
    // at 90, 80 and so on, and the last one lands on b.
    for (int i = 1; i <= steps; ++i) hands.moved(finger, a + (b - a) * (float(i) / float(steps)), pot);
    hands.ended(finger);
}

}  // namespace

TEST(PotProfile, PullRaisesAndThinsUntilTheWallWouldTear) {
    PotProfile pot = PotProfile::lump();
    // Both are read before the first pull, because pullUp changes the pot in place.
    const float h0 = pot.height(), w0 = meanWall(pot);
    pot.pullUp(40);
    EXPECT_GT(pot.height(), h0 + 20);
    EXPECT_LT(meanWall(pot), w0);
    EXPECT_TRUE(pot.withinLimits());
    // Pull and pull: the height stops, the wall never goes below its least.
    for (int i = 0; i < 200; ++i) pot.pullUp(30);
    // 200 pulls of 30 ask for 6000 more, so the pot must stop by itself at its limits.
    EXPECT_LE(pot.height(), PotProfile::kMaxHeight);
    // The 1e-3 allows for float rounding when a ring has been brought right down to the least
    // wall.
    for (int i = 0; i < PotProfile::kRings; ++i) EXPECT_GE(pot.wall(i), PotProfile::kMinWall - 1e-3f);
    EXPECT_TRUE(pot.withinLimits());
    EXPECT_FALSE(pot.selfIntersects());
}

TEST(PotProfile, PressLowersAndThickensShapeWidensOnlyThere) {
    PotProfile pot = PotProfile::lump();
    pot.pullUp(100);
    // Read after the pull of 100, which leaves the press something to take back.
    const float h = pot.height(), w = meanWall(pot);
    pot.pressDown(30);
    EXPECT_LT(pot.height(), h);
    EXPECT_GT(meanWall(pot), w);

    // A copy, so that pot stays as the unshaped pot to compare with.
    PotProfile wide = pot;
    wide.shapeAt(pot.height() * 0.8f, 15);
    // The ring four fifths of the way up matches the 0.8 of the height pushed above. More than 8
    // of the 15 is enough, so the exact spread of the push over its neighbours stays free to
    // change.
    EXPECT_GT(wide.radius(PotProfile::kRings * 4 / 5), pot.radius(PotProfile::kRings * 4 / 5) + 8);
    EXPECT_NEAR(wide.radius(0), pot.radius(0), 1.0f);
    // 100 pushes of 20 near the foot ask for 2000 outward, and the same number at the rim below
    // ask for 2000 inward, so both limits are really reached for.
    for (int i = 0; i < 100; ++i) wide.shapeAt(10, 20);
    EXPECT_LE(wide.widest(), PotProfile::kWheelRadius);  // never beyond the wheel
    for (int i = 0; i < 100; ++i) wide.shapeAt(wide.height(), -20);
    EXPECT_GE(wide.inner(PotProfile::kRings - 1), PotProfile::kMinOpening - 1e-3f);  // never closes
    EXPECT_TRUE(wide.withinLimits());
}

TEST(PotProfile, LimitsHoldUnderRandomDrags) {
    // The fixed seed gives the same drags on every run of a build, so the round and drag printed
    // by a failure can be found again.
    std::mt19937 rng(7);
    // The ranges go below zero and far to both sides, so some drags start or end off the pot. The
    // limits have to hold for those as well.
    std::uniform_real_distribution<float> x(-250, 250), y(-80, 450);
    for (int round = 0; round < 20; ++round) {
        PotProfile pot = PotProfile::lump();
        ThrowingHands hands;
        for (int d = 0; d < 60; ++d) {
            drag(hands, pot, {x(rng), y(rng)}, {x(rng), y(rng)}, 8);
            // Checked after each drag and not just at the end, so the message names the first drag
            // that broke a limit.
            ASSERT_TRUE(pot.withinLimits()) << "round " << round << " drag " << d;
            ASSERT_FALSE(pot.selfIntersects()) << "round " << round << " drag " << d;
        }
    }
}

TEST(PotProfile, TheFirstFingerShapesTheSecondWaits) {
    PotProfile pot = PotProfile::lump();
    ThrowingHands hands;
    const float r = pot.radius(PotProfile::kRings - 1);
    // The first finger goes down at half the height and must be accepted, or the refusal of the
    // second would prove nothing.
    ASSERT_TRUE(hands.began(0, {r, pot.height() * 0.5f}, pot));
    EXPECT_FALSE(hands.began(1, {-r, pot.height() * 0.5f}, pot));
    const float h0 = pot.height();
    for (int i = 1; i <= 10; ++i) {
        // The half height is read anew for each move. As the pot grows the finger rises with it,
        // by a little more than 8 a step.
        hands.moved(0, {r, pot.height() * 0.5f + float(i) * 8}, pot);  // pulls up
        hands.moved(1, {-r, pot.height() * 0.5f - float(i) * 8}, pot);  // would press down
    }
    EXPECT_GT(pot.height(), h0);
    EXPECT_EQ(hands.gesture(), ThrowingHands::Gesture::PullUp);
    // Lifting the waiting finger must not end the gesture of the first, so the hands stay busy
    // until finger 0 goes up.
    hands.ended(1);
    EXPECT_TRUE(hands.busy());
    hands.ended(0);
    EXPECT_FALSE(hands.busy());
    // A drag down on the rim lowers the pot.
    const float before = pot.height();
    drag(hands, pot, {r, pot.height() - 5}, {r, pot.height() - 60});
    EXPECT_LT(pot.height(), before);
}

TEST(PotPaint, PaintLandsUnderTheFingerAtTheWheelsAngle) {
    PotProfile pot = PotProfile::lump();
    // The finger points below go up to y = 150, and each of them has to hit the wall.
    pot.pullUp(120);
    PotRenderer renderer;
    PotLook look;
    // Lines and shine are put to 0 so that the colours compared below come from paint and clay.
    look.lines = 0;
    look.shine = 0;
    const stage::Color3B blue{0, 54, 221};
    struct Case {
        float angle;
        Vec2 finger;
    };
    for (const Case& c : {Case{0.0f, {0, 80}}, Case{1.3f, {40, 120}}, Case{4.0f, {-50, 60}}, Case{6.0f, {20, 150}}}) {
        // New paint for each case, or a dab from an earlier angle could show up in this one.
        PotPaint paint;
        float u = 0, v = 0;
        ASSERT_TRUE(surfaceAt(pot, c.finger, c.angle, u, v));
        paint.dab(u, v, 6, 6, blue);
        // The picture at that angle shows blue under the finger, and clay a
        // half turn later (the spot has gone round to the back).
        const int w = 400, h = 420;
        // The pot's origin lies at column 200, row 380 of the picture. Rows count downwards while
        // pot points count upwards, so finger (40, 120) is read at column 240, row 380 - 120 =
        // 260.
        const float ox = 200, oy = 380;
        auto pixelAt = [&](float angle) {
            std::vector<uint32_t> img(size_t(w) * h);
            renderer.render(pot, &paint, look, angle, 1, 1, img.data(), w, h, w, ox, oy);
            return img[size_t(oy - c.finger.y) * w + size_t(ox + c.finger.x)];
        };
        const uint32_t here = pixelAt(c.angle), later = pixelAt(c.angle + 3.14159f);
        // Red is the lowest byte of a pixel and blue the third. Shading may change the strength of
        // the colour, so the channels are compared with each other and not with the paint's own
        // values.
        EXPECT_GT(int(here >> 16 & 255), int(here & 255) + 40) << "angle " << c.angle;  // blue over red
        EXPECT_GT(int(later & 255), int(later >> 16 & 255)) << "angle " << c.angle;    // clay: red over blue
        // And back: the surface point shows where the finger was.
        bool facing = false;
        // pointOf undoes surfaceAt: the same u, v and angle must lead back to within 1 of the
        // finger.
        const Vec2 back = pointOf(pot, u, v, c.angle, &facing);
        EXPECT_TRUE(facing);
        EXPECT_NEAR(back.x, c.finger.x, 1.0f);
        EXPECT_NEAR(back.y, c.finger.y, 1.0f);
    }
    // Beside the pot and in its opening there is no surface to paint.
    float u, v;
    EXPECT_FALSE(surfaceAt(pot, {pot.widest() + 10, 50}, 0, u, v));
    // The tilted view shows the middle of the rim at the height times kTiltCos, so 2 above that is
    // inside the opening.
    EXPECT_FALSE(surfaceAt(pot, {0, pot.height() * kTiltCos + 2}, 0, u, v));
}

TEST(PotPaint, StrokesWrapRoundAndOneUndoTakesTheLastBack) {
    PotPaint paint;
    // remember has to come before the stroke, because undo goes back to what the paint was at the
    // last remember.
    paint.remember();
    // u = 0.999 is just short of the seam, so half of the dab has to come out at column 0.
    paint.dab(0.999f, 0.5f, 10, 10, {255, 0, 0});
    EXPECT_GT(paint.texel(0, PotPaint::kH / 2)[3], 200);                 // over the seam
    EXPECT_GT(paint.texel(PotPaint::kW - 1, PotPaint::kH / 2)[3], 200);  // and before it
    // This takes the place of the first remembered state. That is why the second undo below finds
    // nothing and the dab can no longer be taken back.
    paint.remember();
    paint.band(PotPaint::Band::Zigzag, 0.3f, 14, {0, 0, 255});
    EXPECT_TRUE(paint.undo());
    EXPECT_GT(paint.texel(0, PotPaint::kH / 2)[3], 200);  // the dab stays
    EXPECT_FALSE(paint.undo());                            // only one
    EXPECT_TRUE(paint.texel(PotPaint::kW / 2, int(0.3f * PotPaint::kH))[3] == 0);
}

// Gives each test an empty folder of its own. The process id and the test's name are in the path,
// so tests running side by side do not see each other's pots. The path ends in a slash because
// names are simply added to it.
class Shelf : public ::testing::Test {
protected:
    void SetUp() override {
        dir = (std::filesystem::temp_directory_path() /
               ("studio-shelf-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string() +
              "/";
        // An interrupted run never reaches TearDown, so anything left under the same name goes
        // first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
    stage::LogCapture log;
};

TEST_F(Shelf, PotsComeBackAsTheyWereKept) {
    KeptPot pot;
    pot.profile.pullUp(90);
    pot.profile.shapeAt(60, 12);
    pot.paint.band(PotPaint::Band::Dots, 0.5f, 12, {198, 1, 171});
    pot.clay = {200, 100, 60};
    // value_or turns a failed keep into an empty name, which fails the comparison instead of
    // throwing.
    ASSERT_EQ(keepPot(dir, pot).value_or(""), "pot-0001.pot");
    ASSERT_EQ(keepPot(dir, KeptPot{}).value_or(""), "pot-0002.pot");
    const auto shelf = readShelf(dir);
    ASSERT_EQ(shelf.size(), 2u);
    EXPECT_EQ(shelf[0].file, "pot-0001.pot");
    EXPECT_FLOAT_EQ(shelf[0].profile.height(), pot.profile.height());
    for (int i = 0; i < PotProfile::kRings; ++i) {
        EXPECT_FLOAT_EQ(shelf[0].profile.radius(i), pot.profile.radius(i));
        EXPECT_FLOAT_EQ(shelf[0].profile.wall(i), pot.profile.wall(i));
    }
    EXPECT_EQ(shelf[0].paint.texels(), pot.paint.texels());
    EXPECT_EQ(shelf[0].clay, pot.clay);
}

TEST_F(Shelf, BadFilesAreSkippedWithOneWarning) {
    KeptPot pot;
    pot.paint.dab(0.5f, 0.5f, 20, 20, {1, 222, 2});
    // Apart from being the one good file, this makes the shelf folder. The streams below do not
    // create folders and would fail without a word.
    ASSERT_TRUE(keepPot(dir, pot));
    const auto good = encodePot(pot);
    auto write = [&](const char* name, std::vector<uint8_t> bytes) {
        std::ofstream(dir + "shelf/" + name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                    std::streamsize(bytes.size()));
    };
    write("pot-0002.pot", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)));  // cut short
    auto flipped = good;
    // One changed bit keeps the length right, so the damage can only be noticed from the contents.
    flipped[good.size() / 3] ^= 0x40;
    write("pot-0003.pot", flipped);  // damaged
    auto later = good;
    later[4] = 2;
    write("pot-0004.pot", later);     // a version from the future
    write("pot-0005.pot", {});        // empty
    std::filesystem::create_directories(dir + "shelf/pot-0006.pot");  // a folder
    write("notes.txt", {'h', 'i'});   // not a pot at all: not counted
    const auto shelf = readShelf(dir);
    ASSERT_EQ(shelf.size(), 1u);
    EXPECT_EQ(shelf[0].file, "pot-0001.pot");
    EXPECT_EQ(log.warnings().size(), 1u);
    // The five are pot-0002 to pot-0006, the folder included. They share one warning however many
    // they are.
    EXPECT_EQ(log.count("shelf: skipped 5 unreadable pot file(s)"), 1u);
    // The next pot still gets a fresh name.
    EXPECT_EQ(keepPot(dir, pot).value_or(""), "pot-0007.pot");
}

