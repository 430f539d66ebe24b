// Where the desktop keeps files, and the album copy behind the host bridge.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "../engine/file_faults.h"
#include "DesktopHost.h"
#include "core/Log.h"
#include "host/HostBridge.h"
#include "storage/FileSystem.h"

using namespace stage::desktop;
namespace fs = std::filesystem;

namespace {

// Builds a stand-alone environment, so the folder rules are tested without touching the process's
// own variables. The lambda owns a copy of the map and can outlive the argument. A variable set to
// "" comes back as an empty string, while an absent one gives nullopt.
EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

// A fresh folder for one test, removed with all its contents when the test leaves its scope, also
// after a failed ASSERT.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X's in place, so it needs a writable string and not a literal.
        std::string t = (fs::temp_directory_path() / "desktop-test-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempDir() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// Only the eight signature bytes are real PNG; what follows is no image data. Tests that expect
// this to be copied therefore rely on the signature being enough, without a full decode.
const std::string kPng = std::string("\x89PNG\r\n\x1a\n", 8) + "rest of a picture";

// Makes the parent folders first, as ofstream does not. The stream is a temporary, so the file is
// flushed and closed by the end of the statement and can be read at once.
void writeFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(DesktopFolders, DataAndConfigFollowXdgAndIgnoreRelativePaths) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string data, config;
    };
    // A trailing slash is dropped from HOME and from the overrides alike: "/home/kid/" still gives
    // "/home/kid/.local/share", and "/conf/" gives "/conf". An empty override counts as if it were
    // not set.
    const Case cases[] = {
        {{{"HOME", "/home/kid"}}, "/home/kid/.local/share", "/home/kid/.config"},
        {{{"HOME", "/home/kid/"}}, "/home/kid/.local/share", "/home/kid/.config"},
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/data"}, {"XDG_CONFIG_HOME", "/conf/"}}, "/data", "/conf"},
        // Relative values are invalid by the XDG rules and must not land in the working folder.
        {{{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", ""}}, "/home/kid/.local/share",
         "/home/kid/.config"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dataHome(envOf(c.env)), c.data);
        EXPECT_EQ(configHome(envOf(c.env)), c.config);
    }
}

TEST(DesktopFolders, ReadsThePicturesEntryOfUserDirs) {
    struct Case {
        const char* text;
        std::optional<std::string> dir;
    };
    // Other lines and leading blanks are passed over, $HOME and ${HOME} both expand, and an
    // escaped quote loses its backslash. With home "/home/kid", "${HOME}/Fotos/" becomes
    // "/home/kid/Fotos". The key must match as a whole, so XDG_PICTURES_DIRX does not count.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/kid/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/kid/Bilder"},
        {"XDG_PICTURES_DIR=\"${HOME}/Fotos/\"\n", "/home/kid/Fotos"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" Pictures\"\n", "/home/kid/My \"Best\" Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/kid/b"},  // the last one wins
        {"XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},          // relative: not allowed
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", std::nullopt},       // not $HOME
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},         // unquoted
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},       // unterminated
        {"XDG_PICTURES_DIRX=\"/x\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(userDirFromFile(c.text, "XDG_PICTURES_DIR", "/home/kid"), c.dir) << c.text;
}

TEST(DesktopFolders, PicturesFromTheVariableThenUserDirsThenHome) {
    TempDir t;
    const std::string home = t.path + "/home";
    // This is the default config folder. In the last check XDG_CONFIG_HOME points to a folder
    // without such a file, so the answer must be Pictures in home and not the Bilder named here.
    writeFile(home + "/.config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(picturesDirectory(envOf({{"HOME", home}, {"XDG_PICTURES_DIR", "/pics"}})), "/pics");
    // A relative variable is passed over, and the search goes on to the user-dirs file as if the
    // variable were absent.
    EXPECT_EQ(picturesDirectory(envOf({{"HOME", home}, {"XDG_PICTURES_DIR", "rel"}})), home + "/Bilder");
    EXPECT_EQ(picturesDirectory(envOf({{"HOME", home}})), home + "/Bilder");
    // XDG_CONFIG_HOME moves the file.
    EXPECT_EQ(picturesDirectory(envOf({{"HOME", home}, {"XDG_CONFIG_HOME", t.path + "/elsewhere"}})),
              home + "/Pictures");
}

TEST(DesktopFolders, AUserDirsFileThatCannotBeReadMeansPicturesInHomeAndOneWarning) {
    TempDir t;
    const std::string home = t.path + "/home", file = home + "/.config/user-dirs.dirs";
    const auto env = envOf({{"HOME", home}});
    struct Row {
        const char* what;
        // Puts the odd file in place. It runs once the folder exists and the previous row's file
        // is gone. A failed ASSERT inside it leaves only the lambda, not the test.
        std::function<void()> plant;
    };
    const Row rows[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", file); }},
        {"a 1.5 GB sparse file",
         [&] {
             // The file starts with a valid entry and is then stretched with zeros to
             // 1,610,612,736 bytes without writing them. A reader that took just the beginning
             // would answer Bilder and fail the row.
             writeFile(file, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
             fs::resize_file(file, uintmax_t(1536) << 20);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::create_directories(home + "/.config");
        // Removes a symbolic link itself, never its target. Without this the next mkfifo or
        // create_symlink would find the name taken.
        fs::remove(file);
        row.plant();
        // Were the read to wait on the FIFO, a writer comes after a while,
        // so that the old way fails instead of hanging.
        std::atomic<bool> done{false};
        std::thread writer([&] {
            // Waits at most 300 times 10 ms, about three seconds, and stops early once the lookup
            // has returned.
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody reads it, so
            // this thread cannot hang either. A reader that did wait would be given "/fifo", which
            // is not the expected folder.
            const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!::write(fd, "XDG_PICTURES_DIR=\"/fifo\"\n", 26);
                ::close(fd);
            }
        });
        // A new capture for each row, set up before the lookup, so the count of one warning below
        // belongs to this row alone.
        stage::LogCapture log;
        const std::string pictures = picturesDirectory(env);
        // Must come before the join, which would otherwise sit out the writer's full wait.
        done = true;
        writer.join();
        EXPECT_EQ(pictures, home + "/Pictures");
        // ASSERT rather than EXPECT, as the next line indexes the first warning.
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find("user-dirs.dirs"), std::string::npos) << log.warnings()[0];
    }
}

TEST(DesktopAlbum, EveryPhotoGetsANameOfItsOwn) {
    TempDir t;
    const std::string src = t.path + "/Morvatti.png", album = t.path + "/Pictures/Pottery";
    writeFile(src, kPng);
    // One fixed second for all the names, so that only the trailing number can tell them apart.
    const std::time_t when = 1700000000;
    const std::string first = albumFileName("pottery", when, 1);
    EXPECT_EQ(first.rfind("pottery-", 0), 0u);
    // Checks the length, 29 characters, and not the digits of the date and time, so the result
    // does not hang on the local time zone.
    EXPECT_EQ(first.size(), std::string("pottery-YYYYMMDD-HHMMSS-1.png").size());

    // A file already there under the first name is left alone.
    writeFile(album + "/" + first, "someone else's picture");
    // Both copies have the same source and the same second. Number 1 is taken by the file planted
    // above, so the first copy must move on to 2 and the second to 3.
    auto a = copyPhotoToAlbum(src, album, "pottery", when);
    auto b = copyPhotoToAlbum(src, album, "pottery", when);
    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(*a, album + "/" + albumFileName("pottery", when, 2));
    EXPECT_EQ(*b, album + "/" + albumFileName("pottery", when, 3));
    EXPECT_EQ(stage::FileSystem::readText(album + "/" + first), "someone else's picture");
    EXPECT_EQ(stage::FileSystem::readText(*a), kPng);
    EXPECT_EQ(stage::FileSystem::readText(*b), kPng);
}

TEST(DesktopAlbum, DoesNotFollowALinkPlantedUnderTheNextName) {
    TempDir t;
    const std::string src = t.path + "/Morvatti.png", album = t.path + "/album", victim = t.path + "/victim.txt";
    writeFile(src, kPng);
    writeFile(victim, "keep me");
    fs::create_directories(album);
    // The link has the very name the first copy would use. Opening it for writing would overwrite
    // the victim through it, so a link has to count as a taken name and the photo goes to number
    // 2.
    fs::create_symlink(victim, album + "/" + albumFileName("p", 0, 1));
    auto saved = copyPhotoToAlbum(src, album, "p", 0);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, album + "/" + albumFileName("p", 0, 2));
    EXPECT_EQ(stage::FileSystem::readText(victim), "keep me");
}

TEST(DesktopAlbum, RefusesWhatIsNotAPhoto) {
    TempDir t;
    std::string why;
    EXPECT_FALSE(copyPhotoToAlbum(t.path + "/none.png", t.path + "/album", "p", 0, &why));
    EXPECT_NE(why.find("cannot read"), std::string::npos);
    // The name ends in .png but the bytes do not start with the PNG signature: the content
    // decides, not the extension.
    writeFile(t.path + "/text.png", "not a picture at all");
    EXPECT_FALSE(copyPhotoToAlbum(t.path + "/text.png", t.path + "/album", "p", 0, &why));
    EXPECT_NE(why.find("is not a PNG"), std::string::npos);
    // A refused source must not leave a file under the first album name, not even an empty one.
    EXPECT_FALSE(fs::exists(t.path + "/album/" + albumFileName("p", 0, 1)));
}

TEST(DesktopAlbum, CopiesOnlyARegularFileAndNeverWaitsOnAFifo) {
    TempDir t;
    const std::string album = t.path + "/album", fifo = t.path + "/Morvatti.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Were the copy to wait for a writer, this one comes after a while with
    // something that is no photo, so a test of the old way fails instead of hanging.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 300 && !done; ++i) {
            // The open fails while no one has the FIFO open for reading, so the loop tries again
            // every 10 ms, for about three seconds at most.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                (void)!::write(fd, "junk", 4);
                ::close(fd);
                // One write is enough: after the close a waiting reader gets the four bytes and
                // then the end of the file.
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    std::string why;
    const auto saved = copyPhotoToAlbum(fifo, album, "p", 0, &why);
    // Lets the writer leave its loop at the next turn, so the join is short when the copy refused
    // the FIFO at once.
    done = true;
    writer.join();
    EXPECT_FALSE(saved);
    EXPECT_EQ(why, fifo + " is not a regular file");
    // A link to a device is no photo either.
    fs::create_symlink("/dev/zero", t.path + "/zero.png");
    // The link is judged by what it points to. /dev/zero never ends, so a copy that began to read
    // it would have no natural stop.
    EXPECT_FALSE(copyPhotoToAlbum(t.path + "/zero.png", album, "p", 0, &why));
    EXPECT_EQ(why, t.path + "/zero.png is not a regular file");
    EXPECT_FALSE(fs::exists(album + "/" + albumFileName("p", 0, 1)));
}

// The desktop host installed over a data folder holding `photo` as the
// game's photo file, with its album in `album` and a fixed clock.
HostConfig hostWithPhoto(const std::string& writable, const std::string& album, const std::string& photo) {
    // The file system and the bridge are reached through get() and keep their state from test to
    // test, so each test sets the writable path again.
    stage::FileSystem::get().setWritablePath(writable);
    writeFile(writable + "/Morvatti.png", photo);
    // Clears what an earlier test registered before the new host goes in; otherwise a method this
    // host does not offer could still be found.
    stage::HostBridge::get().unregisterAll();
    HostConfig cfg;
    cfg.classPath = "com/example/Host";
    cfg.photoFile = "Morvatti.png";
    cfg.albumDir = album;
    cfg.albumPrefix = "pottery";
    cfg.now = [] { return std::time_t(1700000000); };
    installDesktopHost(cfg);
    // The caller gets the settings back to call by the same class path, or to change one and
    // install the host again.
    return cfg;
}

TEST(DesktopHost, OffersEveryMethodAndCopiesTheWrittenPhoto) {
    TempDir t;
    const std::string writable = t.path + "/data", album = t.path + "/Pictures/Pottery";
    HostConfig cfg = hostWithPhoto(writable, album, kPng);

    auto& bridge = stage::HostBridge::get();
    // The signatures are in JNI form: "()V" takes nothing and returns nothing, "(Z)V" takes one
    // boolean.
    for (auto [name, sig] : {std::pair{"cacheInterstitial", "()V"}, std::pair{"showInterstitial", "()V"},
                             std::pair{"showMore", "()V"}, std::pair{"ApplovinInterstitial", "()V"},
                             std::pair{"SaveImageAndroidJNI", "(Z)V"}})
        EXPECT_TRUE(bridge.hasStaticMethod(cfg.classPath, name, sig)) << name;

    stage::LogCapture log;
    EXPECT_TRUE(bridge.callStaticVoidMethod(cfg.classPath, "SaveImageAndroidJNI", "(Z)V", {true}));
    // The clock stands still, so the second save falls in the same second and must take number 2
    // instead of replacing the first photo.
    EXPECT_TRUE(bridge.callStaticVoidMethod(cfg.classPath, "SaveImageAndroidJNI", "(Z)V", {true}));
    const std::string one = album + "/" + albumFileName("pottery", 1700000000, 1);
    const std::string two = album + "/" + albumFileName("pottery", 1700000000, 2);
    EXPECT_EQ(stage::FileSystem::readText(one), kPng);
    EXPECT_EQ(stage::FileSystem::readText(two), kPng);
    EXPECT_TRUE(log.contains("photo saved to " + one));

    // The advertising and catalogue calls only say that they were asked for.
    for (const char* m : {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial", "showMore"}) {
        EXPECT_TRUE(bridge.callStaticVoidMethod(cfg.classPath, m, "()V"));
        EXPECT_TRUE(log.contains(m)) << m;
    }
    // Has to hold before the photo is removed: the same capture goes on recording, and the count
    // of one below is then due to the failed save alone.
    EXPECT_TRUE(log.warnings().empty());

    // No photo written yet: a warning, no album file.
    fs::remove(writable + "/Morvatti.png");
    bridge.callStaticVoidMethod(cfg.classPath, "SaveImageAndroidJNI", "(Z)V", {true});
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_FALSE(fs::exists(album + "/" + albumFileName("pottery", 1700000000, 3)));
    bridge.unregisterAll();
}

TEST(DesktopHost, AnswersWhetherThePhotoIsInTheAlbum) {
    TempDir t;
    const std::string writable = t.path + "/data", album = t.path + "/Pictures/Pottery";
    // 100,025 bytes, well over the 16,384 allowed further down, so that save breaks off partway.
    // The short picture alone would fit and prove nothing.
    const std::string photo = kPng + std::string(100000, 'x');
    HostConfig cfg = hostWithPhoto(writable, album, photo);
    stage::LogCapture log;
    // Saves once and returns the host's answer. The callback writes to locals by reference, so it
    // has to run before the call returns; `called` checks that, and also tells an empty answer
    // from no answer at all. An empty answer counts as not saved.
    auto save = [&] {
        std::optional<stage::HostArg> heard;
        bool called = false;
        stage::HostBridge::get().callStaticVoidMethod(cfg.classPath, "SaveImageAndroidJNI", "(Z)V", {true},
                                                      [&](const std::optional<stage::HostArg>& a) {
                                                          called = true;
                                                          heard = a;
                                                      });
        EXPECT_TRUE(called);
        return heard && std::get<bool>(*heard);
    };
    EXPECT_TRUE(save());
    {
        // The braces limit how long this object lives, so the file written further down is not
        // made under the same limit.
        faults::FileSizeLimit full(16 * 1024);  // as a full disk
        EXPECT_FALSE(save());
    }
    // The album folder cannot be made: a file stands in its way.
    cfg.albumDir = t.path + "/blocked/Pottery";
    // No folder can be created below a regular file, so making the album fails whatever rights the
    // user has.
    writeFile(t.path + "/blocked", "a file, not a folder");
    // Installed over the first host without clearing the bridge: the new settings must take the
    // place of the old ones under the same class path.
    installDesktopHost(cfg);
    EXPECT_FALSE(save());
    // Only the one whole photo is in the album.
    std::vector<std::string> names;
    // The listing includes dot files, so an unfinished temporary copy left by the failed save
    // would show up here too.
    for (const auto& e : fs::directory_iterator(album)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{albumFileName("pottery", 1700000000, 1)}));
    EXPECT_EQ(stage::FileSystem::readText(album + "/" + names[0]), photo);
    stage::HostBridge::get().unregisterAll();
}

TEST(DesktopHost, OpensTheGamesOwnPageForMoreAppsAndSaysWhereThePhotosGo) {
    TempDir t;
    const std::string writable = t.path + "/data", album = t.path + "/Pictures/Pottery";
    stage::FileSystem::get().setWritablePath(writable);
    stage::HostBridge::get().unregisterAll();
    // The album prefix and the clock stay at their defaults, as this test never saves a photo.
    HostConfig cfg;
    cfg.classPath = "com/example/Host";
    cfg.photoFile = "Morvatti.png";
    cfg.albumDir = album;
    int opened = 0;
    // Stands in for opening a page: the count shows that the bridge call reaches this function
    // exactly once.
    cfg.showMore = [&] { ++opened; };
    installDesktopHost(cfg);
    auto& bridge = stage::HostBridge::get();
    EXPECT_TRUE(bridge.callStaticVoidMethod(cfg.classPath, "showMore", "()V"));
    EXPECT_EQ(opened, 1);
    std::optional<stage::HostArg> heard;
    EXPECT_TRUE(bridge.callStaticVoidMethod(cfg.classPath, "describeAlbum", "()V", {},
                                            [&](const std::optional<stage::HostArg>& a) { heard = a; }));
    // Both the presence and the type are checked first, because std::get throws when the answer
    // holds another type.
    ASSERT_TRUE(heard && std::holds_alternative<std::string>(*heard));
    EXPECT_EQ(std::get<std::string>(*heard), "Each photo is also copied to " + album);
    // No album photo to share on the desktop: its folder is the place.
    EXPECT_FALSE(bridge.hasStaticMethod(cfg.classPath, "shareAlbumPhoto", "(Ljava/lang/String;)V"));
    // The installed showMore refers to the local counter, so it must not stay registered once this
    // test returns.
    bridge.unregisterAll();
}

TEST(DesktopAlbum, TheHostClearsWhatAKilledCopyLeftInTheAlbumAndOnlyThat) {
    TempDir t;
    const std::string album = t.path + "/Pictures/Pottery";
    // The full shape of a leftover: a leading dot, an album file name, ".tmp-" and sixteen hex
    // digits.
    const std::string left = ".pottery-20270102-101010-1.png.tmp-00112233445566ff";
    writeFile(album + "/" + left, "half a photo");
    // A near miss, without the leading dot and with a word in place of the digits, so matching on
    // ".tmp-" alone would delete too much.
    writeFile(album + "/pottery-20270102-101010-1.png.tmp-mine", "not ours");
    writeFile(album + "/holiday.png", "someone's picture");
    // Installing the host is what clears the album; no photo has to be saved first.
    hostWithPhoto(t.path + "/data", album, kPng);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(album)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"holiday.png", "pottery-20270102-101010-1.png.tmp-mine"}));
    stage::HostBridge::get().unregisterAll();
}

}  // namespace
