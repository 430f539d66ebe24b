// The script runner as the player's shell sees it: the real executable with
// the real game, its exit codes, and what it prints where.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "render/Texture.h"
#include "storage/FileSystem.h"

#ifndef POTTERY_GAME_EXE
#error "POTTERY_GAME_EXE must be defined"
#endif

namespace fs = std::filesystem;

namespace {

struct Result {
    int code = -1;
    std::string out, err;
};

class ScriptCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "pottery-cli-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (fs::path(dir) / name).string();
        std::ofstream(path) << text;
        return path;
    }
    static std::string quote(const std::string& s) {
        std::string q = "'";
        for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    }
    // Runs the game with `args` (already quoted), `input` on stdin.
    Result game(const std::string& args, const std::string& input = "") {
        const std::string in = write("stdin.txt", input);
        const std::string out = (fs::path(dir) / "stdout.txt").string(), err = (fs::path(dir) / "stderr.txt").string();
        const std::string cmd = quote(POTTERY_GAME_EXE) + " " + args + " <" + quote(in) + " >" + quote(out) + " 2>" +
                                quote(err);
        const int status = std::system(cmd.c_str());
        Result r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = stage::FileSystem::readText(out).value_or("");
        r.err = stage::FileSystem::readText(err).value_or("");
        return r;
    }

    std::string dir;
};

TEST_F(ScriptCli, ScriptsThatCannotBeReadOrUnderstoodExitTwoBeforeTheGameStarts) {
    const std::string bad = write("bad.script", "# a typo on line 3\nwait 1\njump 2\n");
    Result r = game("--headless --script " + quote(bad));
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, bad + ":3: unknown command \"jump\"\n");
    EXPECT_EQ(r.out, "");  // nothing ran, so the game logged nothing

    r = game("--headless --script " + quote(dir + "/none.script"));
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "pottery-game: cannot read the script " + dir + "/none.script\n");

    r = game("--headless --script " + quote(dir));  // a folder is not a script
    EXPECT_EQ(r.code, 2);

    // The game's own list of globals decides which names a script may check.
    r = game("--headless --script -", "expect-global whichlevel 1\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("stdin:1: unknown global \"whichlevel\" (known: ", 0), 0u) << r.err;

    r = game("--headless --script - --bogus");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err.rfind("pottery-game: unknown option \"--bogus\"\nusage: ", 0), 0u) << r.err;
}

TEST_F(ScriptCli, ExpectationsDecideTheExitCode) {
    Result r = game("--headless --script -", "expect-scene StartScreen\nexpect-global whichLevel 0\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // The game's log lines come out on stdout as printed.
    EXPECT_NE(r.out.find("Scene_TAG123 "), std::string::npos) << r.out;

    r = game("--headless --script -", "expect-scene StartScreen\nexpect-scene MainScreen\nwait 1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "stdin:2: expected scene MainScreen, got StartScreen\n");
}

TEST_F(ScriptCli, StrictAssetsNameWhatIsMissing) {
    fs::create_directories(fs::path(dir) / "empty-assets");
    Result r = game("--headless --script - --strict-assets --assets " + quote(dir + "/empty-assets"), "wait 0.1\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("stdin:1: expected every asset the game asks for to exist, got missing image "
                         "\"StartScreen_BG.png\""),
              std::string::npos)
        << r.err;
    // Without --strict-assets the same run passes: missing art shows nothing.
    r = game("--headless --script - --assets " + quote(dir + "/empty-assets"), "wait 0.1\n");
    EXPECT_EQ(r.code, 0) << r.err;

    r = game("--headless --script - --strict-assets --assets " + quote(dir + "/none"), "wait 0.1\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "pottery-game: no asset folder at " + dir + "/none\n");
}

TEST_F(ScriptCli, TheDrawLogKeepsTheLargestSizeOfEveryFrameNotOnlyTheDrawnOnes) {
    const std::string log = dir + "/drawn.txt";
    auto line = [&](const std::string& picture) {
        const std::string text = stage::FileSystem::readText(log).value_or("");
        const size_t at = text.find("\n" + picture + "\t");
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    // The loading dots wait at scale 0 for their first second: nothing shown, nothing logged.
    Result r = game("--headless --script - --draw-log " + quote(log), "wait 0.5\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(line("StartScreen_BG.png"), "StartScreen_BG.png\t1024\t768\t1.0000\t0.8982");
    EXPECT_EQ(line("Loading_dot_animation.png"), "");
    // At 4.3 s they have shrunk to nothing again, but they showed at full size between.
    r = game("--headless --script - --draw-log " + quote(log), "wait 4.3\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(line("Loading_dot_animation.png"), "Loading_dot_animation.png\t12\t12\t1.0000\t0.9100");
}

TEST_F(ScriptCli, DataDirKeepsTheGamesFilesAndFinalShotIsWritten) {
    const std::string data = dir + "/data", shot = dir + "/end.png";
    Result r = game("--headless --script - --data-dir " + quote(data) + " --final-shot " + quote(shot), "wait 0.5\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // The start screen stores "rectads" on creation.
    EXPECT_TRUE(fs::exists(fs::path(data) / "store.kv"));
    auto bytes = stage::FileSystem::readFile(shot);
    ASSERT_TRUE(bytes);
    auto img = stage::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 758);
}

TEST_F(ScriptCli, RelaunchStartsTheGameAgainOnTheSameDataAndKeepsWhatWasStored) {
    const std::string data = dir + "/data";
    Result r = game("--headless --strict-assets --script - --data-dir " + quote(data),
                    "wait 5.5\nexpect-scene MainScreen\nstore levelDone1 true\nrelaunch\nexpect-scene StartScreen\n"
                    "expect-global whichLevel 0\nwait 5.5\nexpect-scene MainScreen\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // The second launch logged its start again.
    const size_t first = r.out.find("Scene_TAG123 ");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Scene_TAG123 ", first + 1), std::string::npos) << r.out;
    const auto kv = stage::FileSystem::readText((fs::path(data) / "store.kv").string()).value_or("");
    EXPECT_NE(kv.find("levelDone1"), std::string::npos) << kv;
}

TEST_F(ScriptCli, AProfileRunsTheScriptOncePerSizeAndTimesEveryFrame) {
    const std::string shot = dir + "/end.png";
    Result r = game("--headless --script - --profile 1024x758,640x480 --final-shot " + quote(shot),
                    "wait 0.5\nexpect-scene StartScreen\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The tables take stdout: the game's log lines are not echoed there.
    EXPECT_EQ(r.out.find("Scene_TAG"), std::string::npos) << r.out;
    const size_t first = r.out.find("frame times of stdin at 1024 x 758, ms");
    const size_t second = r.out.find("frame times of stdin at 640 x 480, ms");
    ASSERT_NE(first, std::string::npos) << r.out;
    ASSERT_NE(second, std::string::npos) << r.out;
    EXPECT_LT(first, second);
    // 0.5 s is 30 frames, every one of them timed, all on the start screen.
    for (size_t at : {first, second}) {
        const std::string table = r.out.substr(at, r.out.find("\n\n", at) - at);
        EXPECT_NE(table.find("\nStartScreen         30 "), std::string::npos) << table;
        EXPECT_NE(table.find("\nall                 30 "), std::string::npos) << table;
    }
    // Each run drew at its own size: the last one's frame is 640 x 480.
    auto bytes = stage::FileSystem::readFile(shot);
    ASSERT_TRUE(bytes);
    auto img = stage::decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 640);
    EXPECT_EQ(img->height, 480);

    // A failing script fails the profile too, at its first size.
    r = game("--headless --script - --profile 1024x758", "expect-scene MainScreen\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("frame times"), std::string::npos) << r.out;
}

TEST_F(ScriptCli, TimingsTellWhenTheFirstFrameShowedAndWhenEachSceneTookInput) {
    // Drawing every frame (a profile), the first frame is the launch's.
    Result r = game("--headless --script - --profile 1024x758 --timings", "wait 5.7\nexpect-scene MainScreen\n");
    ASSERT_EQ(r.code, 0) << r.err;
    long long first = 0, start = 0, main = 0;
    for (size_t at = 0, nl; (nl = r.err.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = r.err.substr(at, nl - at);
        long long ns = 0;
        char scene[32] = {};
        if (std::sscanf(line.c_str(), "timing first-frame %lld", &ns) == 1) {
            EXPECT_EQ(first, 0) << "a second first frame";
            first = ns;
        } else if (std::sscanf(line.c_str(), "timing interactive %31s %lld", scene, &ns) == 2) {
            (std::string(scene) == "MainScreen" ? main : start) = ns;
        }
    }
    EXPECT_GT(first, 0) << r.err;
    EXPECT_GT(start, 0) << r.err;
    // The main screen takes input only once its fade is over, well after the first frame.
    EXPECT_GT(main, first) << r.err;
    // Without --timings nothing of the kind is printed.
    r = game("--headless --script - --profile 1024x758", "wait 0.1\n");
    EXPECT_EQ(r.err.find("timing "), std::string::npos) << r.err;
}

TEST_F(ScriptCli, TheSeedMakesRunsRepeatable) {
    // The main screen's idle effect picks pieces at random every second.
    auto trees = [&](const std::string& seed) {
        const std::string a = dir + "/a" + seed + ".json", b = dir + "/b" + seed + ".json", c = dir + "/c" + seed + ".json";
        Result r = game("--headless --script - --seed " + seed,
                        "wait 11.8\ntree " + a + "\nwait 1\ntree " + b + "\nwait 1\ntree " + c + "\n");
        EXPECT_EQ(r.code, 0) << r.err;
        return stage::FileSystem::readText(a).value_or("") + stage::FileSystem::readText(b).value_or("") +
               stage::FileSystem::readText(c).value_or("");
    };
    const std::string first = trees("7");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(trees("7"), first);
    EXPECT_NE(trees("8"), first);
}

}  // namespace

namespace {

TEST_F(ScriptCli, TheBandAboveTheSqueezedSceneIsSoftSkyNotBlack) {
    // Start screen, main screen, level select and a level: every scene is
    // squeezed to 91 % of the window's height, bottom-aligned.
    const std::string script = write("band.script",
                                     "shot start.png\n"
                                     "wait 6\nshot main.png\n"
                                     "wait 2\ntapnode playPieces[2]\nwait 1.2\nwait 3.2\nshot levels.png\n"
                                     "tapnode levelSpots[1]\nwait 1\nshot level1.png\n");
    const auto here = fs::current_path();
    fs::current_path(dir);
    Result r = game("--headless --script " + quote(script));
    fs::current_path(here);
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* shot : {"start.png", "main.png", "levels.png", "level1.png"}) {
        SCOPED_TRACE(shot);
        auto bytes = stage::FileSystem::readFile((fs::path(dir) / shot).string());
        ASSERT_TRUE(bytes);
        auto img = stage::decodePng(bytes->data(), bytes->size());
        ASSERT_TRUE(img);
        ASSERT_EQ(img->height, 758);
        auto pixel = [&](int x, int y) {  // y counts rows from the top
            const uint8_t* p = &img->rgba[(size_t(y) * size_t(img->width) + size_t(x)) * 4];
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        // The band is the top 9 %: 68 rows. Pale sky at the top edge, the
        // scenes' sky blue where it meets them, the same across the width.
        for (int x : {0, 512, 1023}) {
            const auto top = pixel(x, 0), low = pixel(x, 66);
            EXPECT_EQ(top, (std::array<int, 3>{216, 241, 251})) << x;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(low[c], (std::array<int, 3>{143, 211, 244})[c], 3) << x;
        }
    }
}

}  // namespace
