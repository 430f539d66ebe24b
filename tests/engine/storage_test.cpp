// Files and the key-value store against hostile data folders: planted links,
// huge or odd files, and values full of white space.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "Headless.h"
#include "render/ImageWriter.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;
namespace fs = std::filesystem;

namespace {

class HostileFolderTest : public ::testing::Test {
protected:
    headless::Platform platform;
    KeyValueStore& store = KeyValueStore::get();
    std::string dir = platform.writableDir() + "/";
    // A file outside the data folder that nothing may touch.
    std::string outside = platform.writableDir() + "-outside.txt";

    void SetUp() override { std::ofstream(outside) << "precious"; }
    void TearDown() override { fs::remove(outside); }
    std::string readOutside() const { return *FileSystem::readText(outside); }
    size_t damagedWarnings() {
        size_t n = 0;
        for (const auto& w : platform.log().warnings()) n += w.find("is damaged; using defaults") != std::string::npos;
        return n;
    }
};

TEST_F(HostileFolderTest, AtomicWritesNeverFollowALinkPlantedBesideTheTarget) {
    // The names an earlier version wrote through, and one the writer might pick.
    const std::string target = store.filePath();
    for (const std::string& planted : {target + ".tmp-" + std::to_string(::getpid()), target + ".tmp"})
        ASSERT_EQ(::symlink(outside.c_str(), planted.c_str()), 0);
    store.setStringForKey("name", "Ann");
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readOutside(), "precious");
    store.clear();
    store.load();
    EXPECT_EQ(store.getStringForKey("name"), "Ann");

    // A link in place of the target itself is replaced, not written through.
    fs::remove(target);
    ASSERT_EQ(::symlink(outside.c_str(), target.c_str()), 0);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(readOutside(), "precious");
    EXPECT_FALSE(fs::is_symlink(target));
}

TEST_F(HostileFolderTest, AtomicWritesReportAFolderThatCannotBeWritten) {
    const std::string folder = dir + "sub";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes anyway
    EXPECT_EQ(FileSystem::writeFileAtomic(folder + "/photo.png", std::string("x")), root);
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(FileSystem::writeFileAtomic(dir + "missing/photo.png", std::string("x")));
    for (const auto& e : fs::directory_iterator(platform.writableDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(HostileFolderTest, TheStoreRefusesFilesOverItsLimitAtOnce) {
    // Just under the limit reads; just over is damage, however well formed.
    const auto writeStore = [&](size_t entries) {
        store.clear();
        for (size_t i = 0; i < entries; ++i) store.setStringForKey(std::string("k").append(std::to_string(i)), std::string(1000, 'v'));
    };
    const size_t perEntry = 1000 + 12;
    writeStore(KeyValueStore::kMaxFileBytes / perEntry - 8);
    ASSERT_TRUE(store.flush());
    const std::string fits = *FileSystem::readText(store.filePath());
    ASSERT_LT(fits.size(), KeyValueStore::kMaxFileBytes);
    store.setBoolForKey("rectads", true);  // kept in memory only
    store.load();
    EXPECT_EQ(store.getStringForKey("k0"), std::string(1000, 'v'));
    EXPECT_EQ(damagedWarnings(), 0u);

    // A flush never writes a file the next start would refuse.
    writeStore(KeyValueStore::kMaxFileBytes / perEntry + 8);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(*FileSystem::readText(store.filePath()) == fits);  // unchanged (too long to print)

    // A well-formed file over the limit, made as the old flush made it.
    std::string big = fits;
    const std::string closing = big.substr(big.rfind("end "));
    big.erase(big.rfind("end "));
    std::string body = big.substr(big.find('\n') + 1);
    size_t entries = KeyValueStore::kMaxFileBytes / perEntry - 8;
    while (big.size() < KeyValueStore::kMaxFileBytes + 1) {
        std::string line = "s x";
        line += std::to_string(entries);
        line += ' ';
        line.append(1000, 'v');
        line += '\n';
        big += line;
        body += line;
        ++entries;
    }
    uint32_t h = 2166136261u;
    for (unsigned char c : body) h = (h ^ c) * 16777619u;
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %08x\n", entries, h);
    big += end;
    std::ofstream(store.filePath(), std::ios::binary | std::ios::trunc) << big;
    store.load();
    EXPECT_FALSE(store.hasKey("k0"));
    EXPECT_EQ(damagedWarnings(), 1u);

    // A huge sparse file costs nothing to make and must cost nothing to refuse.
    ASSERT_EQ(::truncate(store.filePath().c_str(), off_t(1) << 32), 0);
    store.load();
    EXPECT_FALSE(store.hasKey("k0"));
    EXPECT_EQ(damagedWarnings(), 2u);
}

TEST_F(HostileFolderTest, AFlushThatChangesNothingLeavesTheFileAlone) {
    // Each write costs fsyncs; the game flushes unchanged settings at every level start.
    const std::string path = store.filePath();
    const auto inode = [&] {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    store.setBoolForKey("rectads", false);
    ASSERT_TRUE(store.flush());
    const ino_t first = inode();
    ASSERT_NE(first, ino_t(0));
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(inode(), first) << "an unchanged store was written again";

    store.setBoolForKey("levelDone1", true);
    EXPECT_TRUE(store.flush());
    const ino_t changed = inode();
    EXPECT_NE(changed, first);
    store.load();  // what was read is what is on disk
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(inode(), changed);

    // Whatever happened to the file meanwhile, the next flush puts it back.
    const std::string saved = *FileSystem::readText(path);
    const std::vector<std::function<void()>> spoil = {
        [&] { fs::remove(path); },
        [&] { std::ofstream(path, std::ios::trunc) << "stage-kv 1\n"; },
        [&] { fs::remove(path); fs::create_directory(path); },
    };
    for (size_t i = 0; i < spoil.size(); ++i) {
        spoil[i]();
        EXPECT_TRUE(store.flush()) << i;
        EXPECT_EQ(FileSystem::readText(path).value_or(""), saved) << i;
    }
}

TEST_F(HostileFolderTest, StoreFilesThatAreNotRegularFilesAreDamageAndNeverBlock) {
    const std::string path = store.filePath();
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"folder", [&] { fs::create_directory(path); }},
        {"link to a fifo", [&] {
             ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0644), 0);
             ASSERT_EQ(::symlink((dir + "pipe").c_str(), path.c_str()), 0);
         }},
    };
    size_t warnings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(path);
        fs::remove(dir + "pipe");
        c.make();
        store.setBoolForKey("rectads", true);
        store.load();  // would wait for a writer for ever if it opened the FIFO blocking
        EXPECT_FALSE(store.hasKey("rectads"));
        EXPECT_EQ(damagedWarnings(), ++warnings);
    }
}

TEST(FileSystemTest, BoundedReadsTellWhatTheyFound) {
    headless::Platform platform;
    const std::string dir = platform.writableDir() + "/";
    std::ofstream(dir + "four") << "1234";
    std::ofstream(dir + "empty");
    ASSERT_EQ(::mkfifo((dir + "fifo").c_str(), 0644), 0);
    using S = FileSystem::ReadStatus;
    const struct {
        const char* name;
        size_t limit;
        S status;
        size_t bytes;
    } cases[] = {
        {"four", 4, S::Ok, 4}, {"four", 3, S::TooLarge, 0}, {"empty", 0, S::Ok, 0},
        {"fifo", 100, S::NotRegular, 0}, {"", 100, S::NotRegular, 0},  // the folder itself
        {"absent", 100, S::Missing, 0},  {"absent/deeper", 100, S::Missing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = FileSystem::readRegularFile(dir + c.name, c.limit);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.bytes.size(), c.bytes);
    }
}

TEST(StoreRoundTripTest, EveryCharacterTheReaderSplitsOnReadsBack) {
    headless::Platform platform;
    KeyValueStore& store = KeyValueStore::get();
    // Keys and strings with each kind of white space, escapes and empties.
    const std::pair<std::string, std::string> cases[] = {
        {"name", "Ann\fMarie"},   {"x\vy", "z"},          {"tab\tkey", "a\tb"},
        {"cr\r", "\r\n"},         {" lead", "trail "},    {"\\s", "\\0"},
        {"", ""},                 {"empty", ""},          {"nul", std::string("a\0b", 3)},
        {"\f\v\f", "\v"},         {"back\\", "\\"},       {"utf8 \xc3\xa9", "\xe2\x80\x83"},
    };
    store.clear();
    for (const auto& [k, v] : cases) store.setStringForKey(k, v);
    store.setIntegerForKey("\f", -7);
    store.setDoubleForKey("\v", 0.1);
    ASSERT_TRUE(store.flush());
    store.clear();
    store.load();
    for (const auto& [k, v] : cases) EXPECT_EQ(store.getStringForKey(k, "<absent>"), v) << "key \"" << k << "\"";
    EXPECT_EQ(store.getIntegerForKey("\f"), -7);
    EXPECT_EQ(store.getDoubleForKey("\v"), 0.1);
    EXPECT_FALSE(store.hasKey("x"));  // "x\vy" once read back as x = "y"
    EXPECT_TRUE(platform.log().warnings().empty());
}

// A changed store is written on the photo writer's thread: the file ends
// with the latest text however fast the changes come (a write under way
// while the next is queued included), a load reads what was flushed, and a
// quit right after a change leaves it on disk.
class StoreOnTheWriterThread : public HostileFolderTest {
protected:
    void SetUp() override {
        HostileFolderTest::SetUp();
        ImageWriter::useThread(true);
    }
    void TearDown() override {
        ImageWriter::useThread(false);
        HostileFolderTest::TearDown();
    }
    std::string onDisk() const { return FileSystem::readText(store.filePath()).value_or(""); }
};

TEST_F(StoreOnTheWriterThread, TheLatestTextLandsLast) {
    // A photo ahead of them keeps the thread busy while the first settle in.
    Image photo;
    photo.width = photo.height = 512;
    photo.rgba.assign(size_t(512) * 512 * 4, 90);
    auto job = ImageWriter::write(dir + "photo.png", photo, PngAlpha::Keep);
    for (int i = 0; i < 200; ++i) {
        store.setIntegerForKey("level", i);
        store.setStringForKey("name", i % 2 ? "Ann" : "Bo");
        ASSERT_TRUE(store.flush());
    }
    store.setIntegerForKey("level", 7);  // back to a text that was queued before
    ASSERT_TRUE(store.flush());
    ImageWriter::waitForAll();
    EXPECT_TRUE(job->ok);
    store.clear();
    store.load();
    EXPECT_EQ(store.getIntegerForKey("level"), 7);
    EXPECT_EQ(store.getStringForKey("name"), "Ann");
    // And nothing half-written is left beside it.
    for (const auto& e : fs::directory_iterator(platform.writableDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(StoreOnTheWriterThread, WhatWasFlushedIsReadBackAndSurvivesAQuit) {
    store.setBoolForKey("levelDone3", true);
    ASSERT_TRUE(store.flush());
    store.load();  // a relaunch reads what the thread was still writing
    EXPECT_TRUE(store.getBoolForKey("levelDone3"));

    store.setBoolForKey("guideVoice", false);
    ASSERT_TRUE(store.flush());
    ImageWriter::useThread(false);  // the app quits at once
    EXPECT_NE(onDisk().find("guideVoice"), std::string::npos) << onDisk();
    store.clear();
    store.load();
    EXPECT_FALSE(store.getBoolForKey("guideVoice", true));
}

}  // namespace
