// The album: photos named by their time, never written over one another,
// listed newest first, at most 300 kept, deleted by name only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Album.h"
#include "GameHarness.h"
#include "storage/FileSystem.h"

namespace {

// Eight fixed leading bytes, then n in two bytes, low byte first, so photos kept with different
// numbers differ in content: 999 ends in 0xE7, 0x03. No picture data follows, so what the tests
// keep is never a whole image.
std::vector<uint8_t> bytes(int n) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    b.push_back(uint8_t(n));
    b.push_back(uint8_t(n >> 8));
    return b;
}
std::time_t at(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // -1 lets mktime work out daylight saving for that date; a fixed value could shift the hour,
    // and with it the expected file names.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}
// Gives the name the photo was stored under, or nothing when it was refused, so callers can test
// the result as a yes or no.
std::optional<std::string> keep(int n, std::time_t when) {
    auto b = bytes(n);
    return Album::keepBytes(b.data(), b.size(), when);
}

}  // namespace

TEST(AlbumTest, NamesByLocalTimeNeverOverwriteAndListNewestFirst) {
    GameHarness h(false);
    const std::time_t t = at(2027, 1, 2, 9, 5, 7), later = t + 1;
    EXPECT_EQ(Album::fileName(t), "20270102-090507.png");
    EXPECT_EQ(Album::fileName(t, 12), "20270102-090507-12.png");
    std::vector<std::string> names;
    // Ten photos within one second: the first takes the plain name and the suffixes start at -2,
    // so photo i is at names[i - 1] and the tenth ends in -10. A refused photo becomes an empty
    // name and fails the comparisons below.
    for (int i = 1; i <= 10; ++i) names.push_back(keep(i, t).value_or(""));
    names.push_back(keep(11, later).value_or(""));
    EXPECT_EQ(names[0], "20270102-090507.png");
    EXPECT_EQ(names[1], "20270102-090507-2.png");
    EXPECT_EQ(names[9], "20270102-090507-10.png");
    // Each file holds its own photo.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(stage::FileSystem::readFile(Album::folder() + names[size_t(i - 1)]).value_or(std::vector<uint8_t>{}),
                  bytes(i));
    // Other files in the folder are no photos.
    stage::FileSystem::writeFileAtomic(Album::folder() + "notes.txt", "x");
    // The date and time are right but the suffix is no number, so a check of the extension or the
    // prefix alone would let it in and make the list 12 long instead of 11.
    stage::FileSystem::writeFileAtomic(Album::folder() + "20270102-090507-x.png", "x");
    const auto list = Album::list();
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], "20270102-090508.png");
    EXPECT_EQ(list[1], "20270102-090507-10.png") << "-10 is newer than -9, though it sorts before it as text";
    EXPECT_EQ(list[2], "20270102-090507-9.png");
    EXPECT_EQ(list[10], "20270102-090507.png");
}

TEST(AlbumTest, KeepsTheNewestThreeHundredAndCountsWhatWent) {
    GameHarness h(false);
    const std::time_t t = at(2026, 12, 31, 23, 0, 0);
    const size_t before = Album::dropped();
    EXPECT_EQ(before, 0u) << "counted since launch";
    // One second apart, so each photo has a plain name of its own and the one at t is the oldest.
    // Filling the album exactly to its limit must drop nothing.
    for (int i = 0; i < int(Album::kMaxPhotos); ++i) ASSERT_TRUE(keep(i, t + i));
    EXPECT_EQ(Album::dropped(), before);
    // One over the limit and newer than all the rest: the photo at t has to go, which leaves t + 1
    // as the last in the list.
    ASSERT_TRUE(keep(999, t + 1000));
    const auto list = Album::list();
    EXPECT_EQ(list.size(), Album::kMaxPhotos);
    EXPECT_EQ(Album::dropped(), before + 1);
    EXPECT_EQ(list.front(), Album::fileName(t + 1000));
    EXPECT_EQ(list.back(), Album::fileName(t + 1)) << "the oldest went";
    EXPECT_FALSE(stage::FileSystem::exists(Album::folder() + Album::fileName(t)));
}

TEST(AlbumTest, DeletesOnlyAlbumPhotosByName) {
    GameHarness h(false);
    auto name = keep(1, at(2027, 3, 4, 5, 6, 7));
    ASSERT_TRUE(name);
    // The bait has to exist, or a refusal below could merely mean that there was nothing to
    // delete.
    stage::FileSystem::writeFileAtomic(stage::FileSystem::get().getWritablePath() + "keep.png", "x");
    for (const char* bad : {"../keep.png", "keep.png", "", "20270304-050607.png/..", "../album/x"})
        EXPECT_FALSE(Album::remove(bad)) << bad;
    EXPECT_TRUE(stage::FileSystem::exists(stage::FileSystem::get().getWritablePath() + "keep.png"));
    int changed = 0;
    // The hook holds a reference to a local, so it is cleared before the test ends. Only the
    // removal that succeeds may call it, hence a count of 1 after two tries.
    Album::setChangedHook([&] { ++changed; });
    EXPECT_TRUE(Album::remove(*name));
    EXPECT_FALSE(Album::remove(*name)) << "already gone";
    EXPECT_EQ(changed, 1);
    Album::setChangedHook({});
    EXPECT_TRUE(Album::list().empty());
}

TEST(AlbumTest, AnUnreadablePhotoKeepsNothing) {
    GameHarness h(false);
    EXPECT_FALSE(Album::keep(stage::FileSystem::get().getWritablePath() + "missing.png"));
    EXPECT_FALSE(Album::keepBytes(nullptr, 0));
    EXPECT_TRUE(Album::list().empty());
}

TEST(AlbumTest, ALaunchClearsWhatKilledWritesLeftInTheAlbumAndTheShelf) {
    GameHarness h(false);
    const std::string shelf = stage::FileSystem::get().getWritablePath() + "shelf/";
    const std::string left = ".20270102-090507.png.tmp-00112233445566ff";
    ASSERT_TRUE(stage::FileSystem::makeDirectories(Album::folder()) && stage::FileSystem::makeDirectories(shelf));
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(Album::folder() + left, "half a photo"));
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(Album::folder() + "20270102-090507.png", "a photo"));
    ASSERT_TRUE(stage::FileSystem::writeFileAtomic(shelf + "pot-0001.pot.tmp-0123456789abcdef", "half a pot"));
    // The leftovers must be in place before this, as the launch is what clears them. One has a
    // leading dot and one has none; the finished photo beside them must stay.
    h.launchGame();
    EXPECT_FALSE(std::filesystem::exists(Album::folder() + left));
    EXPECT_TRUE(std::filesystem::exists(Album::folder() + "20270102-090507.png"));
    EXPECT_FALSE(std::filesystem::exists(shelf + "pot-0001.pot.tmp-0123456789abcdef"));
}
