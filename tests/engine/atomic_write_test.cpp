// Files the game writes (the store, photos, the album copies) are the old
// file or the new one, never a broken one: a full disk, a write cut short by
// a crash, and a file system too small for the new file all leave the old
// bytes in place; an album copy never replaces a file already there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Headless.h"
#include "file_faults.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;
namespace fs = std::filesystem;

namespace {

// Writes files through FileSystem's atomic calls while something goes wrong, then checks what is
// left on disk. The faults are a size limit, a process killed halfway, a tiny tmpfs and a folder
// standing where the file should go. A typical test writes the old bytes, makes the write of the
// new ones fail, and compares both the file's content and the folder's listing, because a stray
// temporary file shows only in the listing. Tests that fork judge inside the child and hand the
// verdict back as its exit status.
std::vector<uint8_t> bytes(size_t n, uint8_t seed) {
    std::vector<uint8_t> v(n);
    // The cast wraps at 256: with seed 1, byte 9 is 1 + 279 = 280, stored as 24. Seeds 1 and 2
    // differ at every index, so a mix of old and new bytes cannot pass for either.
    for (size_t i = 0; i < n; ++i) v[i] = uint8_t(seed + i * 31);
    return v;
}

// The folder's file names, temporary files included.
std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets the tests compare whole lists.
    std::sort(out.begin(), out.end());
    return out;
}

class AtomicWriteTest : public ::testing::Test {
protected:
    headless::Platform platform;
    // Needs platform to be built already, so it has to stay declared below it. The slash lets
    // tests append a bare name.
    std::string dir = platform.writableDir() + "/";
    // The sizes straddle the limits used below: 3000 bytes fit under 64 KiB (65536) and in a 96
    // KiB tmpfs, 200000 fit in neither.
    const std::vector<uint8_t> oldBytes = bytes(3000, 1), newBytes = bytes(200000, 2);
    void writeOld(const std::string& name) { ASSERT_TRUE(FileSystem::writeFileAtomic(dir + name, oldBytes.data(), oldBytes.size())); }
};

TEST_F(AtomicWriteTest, AFullDiskLeavesTheOldFileAndNoLitter) {
    writeOld("Morvatti.png");
    {
        // Holds for this block only, so the last write of the test has room again.
        faults::FileSizeLimit full(64 * 1024);
        EXPECT_FALSE(FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size()));
        EXPECT_EQ(FileSystem::createFileAtomic(dir + "album.png", newBytes.data(), newBytes.size()),
                  FileSystem::Created::Failed);
    }
    EXPECT_EQ(FileSystem::readFile(dir + "Morvatti.png"), oldBytes);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"Morvatti.png"})) << "no half album copy, no temporary file";
    // With room again the new file replaces the old one whole.
    EXPECT_TRUE(FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size()));
    EXPECT_EQ(FileSystem::readFile(dir + "Morvatti.png"), newBytes);
}

TEST_F(AtomicWriteTest, ACrashHalfwayThroughLeavesTheOldFile) {
    writeOld("Morvatti.png");
    // Asserted, because without a real crash the checks that follow would prove nothing. The
    // listing is not compared here: a killed write cannot tidy up its temporary file.
    ASSERT_TRUE(faults::crashesWhileWriting(64 * 1024, [&] {
        FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size());
    }));
    EXPECT_EQ(FileSystem::readFile(dir + "Morvatti.png"), oldBytes);
    ASSERT_TRUE(faults::crashesWhileWriting(64 * 1024, [&] {
        FileSystem::createFileAtomic(dir + "album.png", newBytes.data(), newBytes.size());
    }));
    EXPECT_FALSE(fs::exists(dir + "album.png")) << "the album name appears only with the whole photo";
}

TEST_F(AtomicWriteTest, ACreatedFileNeverReplacesAnother) {
    writeOld("taken.png");
    // Exists is kept apart from Failed, so a caller can tell a taken name from a write that did
    // not work, such as the missing folder at the end.
    EXPECT_EQ(FileSystem::createFileAtomic(dir + "taken.png", newBytes.data(), newBytes.size()),
              FileSystem::Created::Exists);
    EXPECT_EQ(FileSystem::readFile(dir + "taken.png"), oldBytes);
    EXPECT_EQ(FileSystem::createFileAtomic(dir + "free.png", newBytes.data(), newBytes.size()), FileSystem::Created::Yes);
    EXPECT_EQ(FileSystem::readFile(dir + "free.png"), newBytes);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"free.png", "taken.png"}));
    EXPECT_EQ(FileSystem::createFileAtomic(dir + "no/such/folder.png", newBytes.data(), newBytes.size()),
              FileSystem::Created::Failed);
}

// A real tiny file system, where the machine lets a test mount one in a
// private mount namespace of a child process (so nothing outlives the test).
TEST_F(AtomicWriteTest, ATinyFileSystemThatFillsUpKeepsTheOldFile) {
    const std::string mnt = dir + "tiny";
    fs::create_directories(mnt);
    const pid_t pid = ::fork();
    // The child leaves through _exit on each path, so it never returns into the test runner or
    // runs the fixture's destructors. Its status is 77 when mounting is not possible, 0 when all
    // checks hold and 1 otherwise.
    if (pid == 0) {
        // The order matters: a new namespace can still share mount events with its parent, so "/"
        // is made private, recursively, before the tmpfs is mounted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=96k") != 0)
            ::_exit(77);
        const std::string file = mnt + "/Morvatti.png";
        const bool oldWritten = FileSystem::writeFileAtomic(file, oldBytes.data(), oldBytes.size());
        const bool newWritten = FileSystem::writeFileAtomic(file, newBytes.data(), newBytes.size());
        const bool albumMade =
            FileSystem::createFileAtomic(mnt + "/album.png", newBytes.data(), newBytes.size()) == FileSystem::Created::Yes;
        const bool oldKept = FileSystem::readFile(file) == oldBytes;
        const bool noAlbum = !fs::exists(mnt + "/album.png");
        // Exactly one entry, the old file, means that the failed writes left no temporary file.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(mnt)) ++entries;
        ::_exit(oldWritten && !newWritten && !albumMade && oldKept && noAlbum && entries == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the full tmpfs broke the old file or left a partial one";
}

}  // namespace

TEST_F(AtomicWriteTest, WhatInterruptedWritesLeftGoesAtStartAndNothingElseDoes) {
    writeOld("Morvatti.png");
    // A real leftover: a write killed halfway, in this folder and in one a person browses.
    const std::string album = dir + "album";
    fs::create_directory(album);
    ASSERT_TRUE(faults::crashesWhileWriting(64 * 1024, [&] {
        FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size());
    }));
    ASSERT_TRUE(faults::crashesWhileWriting(64 * 1024, [&] {
        FileSystem::createFileAtomic(album + "/photo-1.png", newBytes.data(), newBytes.size());
    }));
    // The three are Morvatti.png, the album folder and the temporary file.
    ASSERT_EQ(namesIn(dir).size(), 3u) << "the crash left its temporary file";
    for (const std::string& name : namesIn(album))
        EXPECT_EQ(name[0], '.') << name << ": the album's unfinished copy is hidden";
    // Each of the others misses the form in one way: 15 or 17 digits, a "g" that is not
    // hexadecimal, no name before the dot, no hyphen, capital letters.
    const std::vector<std::string> planted = {
        "store.kv.tmp-0123456789abcdef",  // of the right form: goes
        "notes.txt",           "x.tmp-0123456789abcde",  "x.tmp-0123456789abcdef0", "x.tmp-0123456789abcdeg",
        ".tmp-0123456789abcdef", "x.tmp0123456789abcdef",  "x.TMP-0123456789abcdef",
    };
    for (const auto& name : planted) std::ofstream(dir + name) << "x";
    fs::create_directory(dir + "kept.tmp-0123456789abcdef");  // a folder is no file of ours
    fs::create_symlink(dir + "notes.txt", dir + "link.tmp-0123456789abcdef");

    // Setting the path is what sweeps this folder; the album is swept by the separate call below,
    // whose count of 1 also shows that the crash did leave a copy there.
    FileSystem::get().setWritablePath(dir);  // as at start
    EXPECT_EQ(FileSystem::removeLeftovers(album), 1);
    // Skips the first planted name, the one that goes. The crashed write's temporary file is not
    // listed either, so it must be gone too.
    std::vector<std::string> kept(planted.begin() + 1, planted.end());
    kept.insert(kept.end(), {"Morvatti.png", "album", "kept.tmp-0123456789abcdef", "link.tmp-0123456789abcdef"});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(dir), kept);
    EXPECT_TRUE(namesIn(album).empty());
    EXPECT_EQ(FileSystem::readFile(dir + "Morvatti.png"), oldBytes);
}

TEST_F(AtomicWriteTest, AFileSizeLimitFailsTheWriteAsAFullDiskDoes) {
    writeOld("Morvatti.png");
    // The child starts as the game does, then meets `ulimit -f`.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // No core file if the child is killed. SIGXFSZ is put back to its default, which ends the
        // process, so surviving the limit depends on the calls made after this.
        rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        ::signal(SIGXFSZ, SIG_DFL);
        FileSystem::get().setWritablePath(dir);
        rlimit r{};
        ::getrlimit(RLIMIT_FSIZE, &r);
        // Lowers just the soft limit, the one that is enforced.
        r.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &r);
        const bool wrote = FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size());
        ::_exit(wrote ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Checked before the exit status, which means nothing for a child ended by a signal.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write past the limit was reported as done";
    EXPECT_EQ(FileSystem::readFile(dir + "Morvatti.png"), oldBytes);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"Morvatti.png"}));
}

TEST_F(AtomicWriteTest, AFolderInPlaceOfAFileIsMovedAsideOnceAndTheFileWritten) {
    // Counts over the whole log so far, hence the running total in `warnings`: 1 after the first
    // case, 2 after the second.
    const auto movedAside = [&] {
        size_t n = 0;
        for (const auto& w : platform.log().warnings()) n += w.find("moved aside") != std::string::npos;
        return n;
    };
    KeyValueStore& store = KeyValueStore::get();
    struct Case {
        const char* name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"Morvatti.png", [&] { return FileSystem::writeFileAtomic(dir + "Morvatti.png", newBytes.data(), newBytes.size()); }},
        {"store.kv", [&] {
             store.setBoolForKey("rectads", true);
             return store.flush();
         }},
    };
    size_t warnings = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + c.name;
        fs::create_directories(path + "/inside");
        std::ofstream(path + "/inside/note") << "kept";
        fs::create_directory(path + ".moved-aside");  // taken: the next free name is used
        ASSERT_TRUE(c.write());
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(FileSystem::readText(path + ".moved-aside-2/inside/note"), "kept");
        EXPECT_EQ(movedAside(), ++warnings);
        // By now a regular file is in place, so this write has nothing to move and adds no
        // warning.
        ASSERT_TRUE(c.write()) << "and every later write";
        EXPECT_EQ(movedAside(), warnings);
    }
    // Empties the store before loading, so the value read below has to come from the file.
    store.clear();
    store.load();
    EXPECT_TRUE(store.getBoolForKey("rectads"));
}
