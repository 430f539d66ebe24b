// The generated asset folder: every file the scenes ask for is there, decodes,
// has its manifest size, and is made the same way every run.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Support.h"
#include "kit/SoundSet.h"

using namespace assettest;

namespace {

// Every file that the start-up, level frame, settings panel, celebration,
// exit popup, start screen, main screen, level select and digging level use.
const char* const kRequired[] = {
    "mainscreenBgSound.mp3", "Level1Audio.mp3", "Level6Audio.mp3", "MainTitleAudio.mp3", "blub.mp3",
    "tool_pick_up.mp3", "put.mp3", "sand-digging.mp3",
    "BackBtn.png", "Setting_4.png", "btnskip.png", "btnnext.png", "watchvidpop.png", "watchvidpopnext.png",
    "watchvidBtn_1.png", "watchvidBtn_2.png", "VidPop_Land_Bg2.png", "VidPop_Btn_1.png", "VidPop_Btn_2.png",
    "RoundHint.png", "HandHint.png", "successStarsParticles.plist",
    "loading_LandScape_background.png", "exit_LandsacpeBg.png", "exit_title_3_2.png", "exit_no.png", "exit_more.png",
    "exit_yes.png",
    "StartScreen_BG.png", "StartScreen_Timer1.png", "StartScreen_Timer2.png", "StartScreen_Timer3.png",
    "StartScreen_Timer4.png", "StartScreen_Timer5.png", "StartScreen_Timer6.png", "Loading_loading.png",
    "Loading_dot_animation.png", "StartScreen_Icon.png", "StartScreen_ProgressBack.png", "StartScreen_ProgressFront.png",
    "MainScreen_Bg.png", "MS_Title_1.png", "MS_Title_2.png", "MS_Title_3.png", "MS_Title_4.png", "MS_Pot_1.png",
    "MS_Pot_2.png", "MS_Pot_3.png", "MS_Pot_4.png", "MS_Pot_5.png", "MS_Play_1.png", "MS_Play_2.png", "MS_Stand_1.png",
    "MS_Stand_2.png", "MS_Char_1.png", "MS_CharAnim_1.png", "MS_CharAnim_2.png", "MS_CharAnim_3.png",
    "MS_CharAnim_4.png", "MS_CharAnim_5.png", "MS_CharAnim_6.png", "MS_MainPot_1.png", "MS_MainPot_2.png",
    "MS_MainPot_3.png", "MS_MainPot_4.png", "MS_MainPot_5.png", "Setting_5.png", "fireworksParticles.plist",
    "LevelScreen_Bg1.png", "LevelScreen_Bg2.png", "LS_Click.png", "LevelScreen_Number.png", "Setting_2.png",
    "VidPop_Land_Bg.png",
    "Level1_Bg.png", "Level1_Bird_1.png", "Level1_Bird_2.png", "L1_Circle_1.png", "L1_Circle_2.png", "L1_Circle_3.png",
    "L1_hint.png", "L1_Title.png", "L1_Dig_1.png", "L1_Dig_2.png", "L1_Dig_3.png", "L1_Dig_4.png", "L1_Dig_5.png",
    "L1_Tool1_1.png", "L1_Tool1_2.png", "L1_Tool2_1.png", "L1_Tool2_2.png", "L1_Tray_1.png", "L1_Tray_2.png",
    "L1_Tray_3.png",
    "TT0144M_.TTF", "digital-7.ttf", "system-fonts/Arial Bold.ttf", "success (7).plist",
};

snd::SoundKind kindOf(const std::string& group) {
    // Any group other than speech and music counts as an effect, which decides the sample rate
    // expected of the file.
    return group == "speech" ? snd::SoundKind::Speech : group == "music" ? snd::SoundKind::Music : snd::SoundKind::Effect;
}

// Level in decibels relative to full scale: 1.0 gives 0 and 0.5 about -6. The floor keeps the
// logarithm finite for silence, which comes out as -240.
double dbfs(double v) { return 20 * std::log10(std::max(v, 1e-12)); }

}  // namespace

TEST(Manifest, ListsEveryFileTheScenesAskFor) {
  for (const char* name : kRequired) EXPECT_NE(find(name), nullptr) << name << " is not made";
  std::ifstream names(reviewDir() / "manifest.txt");
  std::set<std::string> listed;
  for (std::string line; std::getline(names, line);) listed.insert(line);
  // Compares counts, not names: the set folds repeated lines, so the number of distinct lines must
  // equal the number of entries.
  EXPECT_EQ(listed.size(), manifest().size());
}

// Each level lists the files it asks for in required/<Scene>.txt, one per line.
TEST(Manifest, MakesEveryFileTheLevelListsName) {
  int lists = 0;
  for (const auto& f : fs::directory_iterator(POTTERY_TEST_REQUIRED_DIR)) {
    if (f.path().extension() != ".txt") continue;
    ++lists;
    std::ifstream in(f.path());
    for (std::string line; std::getline(in, line);) {
      // On a blank line the search gives npos, so this erases everything; the next search gives
      // npos too, and npos + 1 wraps to 0, which is a valid start for erasing an empty string.
      // Spaces inside a name stay, as in "success (7).plist".
      line.erase(0, line.find_first_not_of(" \t"));
      line.erase(line.find_last_not_of(" \t\r") + 1);
      if (line.empty() || line[0] == '#') continue;
      EXPECT_NE(find(line), nullptr) << line << " (" << f.path().filename().string() << ") is not made";
    }
  }
  // A folder without lists would otherwise pass with nothing checked.
  EXPECT_GT(lists, 0);
}

TEST(Manifest, EveryEntryIsInTheAssetFolder) {
  // An empty manifest would let the loop below pass without checking a file.
  ASSERT_FALSE(manifest().empty());
  for (const auto& e : manifest()) {
    EXPECT_TRUE(fs::is_regular_file(assetDir() / e.name)) << e.name;
    EXPECT_GT(fs::file_size(assetDir() / e.name), 0u) << e.name;
  }
}

TEST(Images, DecodeAtTheirManifestSize) {
  auto images = manifestOf("image");
  ASSERT_GT(images.size(), 50u);
  for (const auto& e : images) {
    auto png = loadPng(assetDir() / e.name);
    // Stops the test, as the lines below use the picture. A wrong size is only noted, so one run
    // reports all the mismatches up to that point.
    ASSERT_TRUE(png) << e.name << " does not decode";
    EXPECT_EQ(png->w, e.w) << e.name;
    EXPECT_EQ(png->h, e.h) << e.name;
  }
}

TEST(Images, FramesOfOneAnimationShareOneSize) {
  std::map<std::string, std::pair<int, int>> sizes;
  for (const auto& e : manifestOf("image")) {
    // A dash marks a picture that belongs to no animation.
    if (e.group == "-") continue;
    auto png = loadPng(assetDir() / e.name);
    ASSERT_TRUE(png) << e.name;
    // The first frame met sets the size of its group; emplace leaves an existing entry alone, so
    // later frames are compared with that first one.
    auto [it, fresh] = sizes.emplace(e.group, std::make_pair(png->w, png->h));
    if (!fresh) {
      EXPECT_EQ(it->second, std::make_pair(png->w, png->h)) << e.name << " in " << e.group;
    }
  }
  // the groups the game swaps inside one sprite
  for (const char* g : {"L1_Dig_%d.png", "L1_Tool1_%d.png", "L1_Tool2_%d.png", "L1_Tray_%d.png", "L1_Circle_%d.png",
                        "MS_CharAnim_%d.png", "MS_MainPot_%d.png", "MS_Stand_%d.png", "StartScreen_Timer%d.png",
                        "Level1_Bird_%d.png", "panel next button", "watch-video board"})
    EXPECT_TRUE(sizes.count(g)) << g;
  // This name does not fit the group's pattern, so its membership is checked by itself: it ties
  // the still picture to the size of the animation frames.
  EXPECT_EQ(find("MS_Char_1.png")->group, "MS_CharAnim_%d.png");
}

TEST(Images, DrawingsAreNotCutAtTheImageEdge) {
  // Edges where a picture may run off on purpose: full-screen pictures, the
  // wheel stand whose foot goes below the screen, the potter hidden behind it,
  // the web page's icons (a launcher rounds or masks them).
  struct Allowed {
    const char* prefix;
    bool top, bottom, left, right;
  };
  const Allowed allowed[] = {
      {"MS_Stand_", false, true, false, false},
      {"MS_CharAnim_", false, true, false, false},
      {"MS_Char_1", false, true, false, false},
      {"web-icon-", true, true, true, true},  // home-screen icons fill their square
  };
  for (const auto& e : manifestOf("image")) {
    // Both sides must reach the limit: 1024 x 768 is passed over, while 1024 x 767 is still
    // checked.
    if (e.w >= 1024 && e.h >= 768) continue;  // screens and strips
    Allowed edges{"", false, false, false, false};
    for (const auto& a : allowed)
      if (e.name.rfind(a.prefix, 0) == 0) edges = a;
    auto png = loadPng(assetDir() / e.name);
    ASSERT_TRUE(png) << e.name;
    int cut[4] = {0, 0, 0, 0};  // top bottom left right
    for (int x = 0; x < png->w; ++x) {
      // Nearly invisible pixels do not count: an alpha of 8 out of 255 passes, 9 is a cut. Corner
      // pixels count for both of their edges.
      cut[0] += png->alpha(x, 0) > 8;
      cut[1] += png->alpha(x, png->h - 1) > 8;
    }
    for (int y = 0; y < png->h; ++y) {
      cut[2] += png->alpha(0, y) > 8;
      cut[3] += png->alpha(png->w - 1, y) > 8;
    }
    // Same order as the counts in cut: top, bottom, left, right.
    const bool may[4] = {edges.top, edges.bottom, edges.left, edges.right};
    const char* side[4] = {"top", "bottom", "left", "right"};
    for (int k = 0; k < 4; ++k) {
      if (!may[k]) {
        EXPECT_EQ(cut[k], 0) << e.name << " is cut at the " << side[k];
      }
    }
  }
}

// The most screen pixels one design point takes: the desktop draws a window
// of any size in at most 1920 x 1080 pixels, the 1024 x 758 picture in its
// own shape (the browser's canvas stops at 1280 x 948).
const double kLargestScale = std::sqrt(1920.0 * 1080.0 / (1024.0 * 758.0));
// Resampling a picture to save less than this much along its sides is not
// worth a change to its look.
const double kOversizeMargin = 1.125;

// The play-throughs record the most design points a pixel of each picture
// covered (along its two axes); a picture needs no more pixels than that
// drawing shows on the largest window.
TEST(Images, AreNoLargerThanTheLargestSizeTheyAreDrawnAt) {
  std::map<std::string, std::pair<double, double>> points;  // design points per pixel, most
  int logs = 0;
  if (fs::is_directory(POTTERY_TEST_RECORD_DIR)) {
    for (const auto& f : fs::directory_iterator(POTTERY_TEST_RECORD_DIR)) {
      if (f.path().extension() != ".drawn") continue;
      ++logs;
      std::ifstream in(f.path());
      for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        std::string name;
        int w = 0, h = 0;
        double sx = 0, sy = 0;
        // The name ends at a tab, so it may contain spaces. The recorded width and height are read
        // to check the row's form; the sizes judged below come from the manifest.
        ASSERT_TRUE(std::getline(row, name, '\t') && row >> w >> h >> sx >> sy) << f.path() << ": " << line;
        auto& p = points[name];
        // Keeps the largest value per axis over all the logs, so the two may come from different
        // drawings.
        p.first = std::max(p.first, sx), p.second = std::max(p.second, sy);
      }
    }
  }
  // The records come from other runs; without them there is nothing to judge, so the test is
  // skipped instead of failing.
  if (logs == 0) GTEST_SKIP() << "no play-through records in " << POTTERY_TEST_RECORD_DIR;
  EXPECT_GT(points.size(), 300u) << "the play-throughs drew too few pictures to judge";
  for (const auto& [name, p] : points) {
    const Entry* e = find(name);
    // Drawn names that are not manifest images are passed over.
    if (!e || e->kind != "image") continue;
    const double needW = e->w * p.first * kLargestScale, needH = e->h * p.second * kLargestScale;
    // The smaller ratio counts, so a picture fails when it is oversized along both axes. With
    // kLargestScale about 1.63, a picture 100 pixels wide and high at 0.5 points per pixel needs
    // about 82, a ratio of 1.22, and fails; at 0.6 it needs about 98, a ratio of 1.02, and passes.
    const double over = std::min(e->w / needW, e->h / needH);
    EXPECT_LE(over, kOversizeMargin) << name << " is " << e->w << " x " << e->h << " pixels, drawn at most at "
                                     << std::ceil(needW) << " x " << std::ceil(needH);
  }
}

TEST(Images, InvisibleHitAreasAreFullyTransparent) {
  for (const char* name : {"LS_Click.png", "LevelScreen_Number.png"}) {
    auto png = loadPng(assetDir() / name);
    ASSERT_TRUE(png) << name;
    // The whole pixel must be zero, not just its alpha: colour left under a transparent pixel
    // fails too.
    for (uint32_t px : png->argb) ASSERT_EQ(px, 0u) << name;
  }
}

TEST(Images, ParticleTexturesAreLightSoThatTheirColoursApply) {
  for (const char* name : {"ParticleStar.png", "ParticleSpark.png", "ParticleConfetti.png"}) {
    auto png = loadPng(assetDir() / name);
    ASSERT_TRUE(png) << name;
    double sum = 0, weight = 0;
    for (uint32_t px : png->argb) {
      double a = (px >> 24) / 255.0;
      // Soft edges are left out, as dividing by a small alpha would magnify rounding errors.
      if (a < 0.5) continue;
      // The channels are taken as premultiplied, so dividing by alpha gives back the drawn colour:
      // 0x80808080 is half-transparent white and has a luma of 1.
      double luma = (0.3 * ((px >> 16) & 255) + 0.59 * ((px >> 8) & 255) + 0.11 * (px & 255)) / 255.0 / a;
      // Weighted by alpha, so the more opaque pixels decide the average.
      sum += luma * a, weight += a;
    }
    ASSERT_GT(weight, 0) << name;
    EXPECT_GT(sum / weight, 0.85) << name;
  }
}

TEST(Sounds, DecodeAreAudibleAndDoNotClip) {
  auto sounds = manifestOf("sound");
  ASSERT_GE(sounds.size(), 8u);
  for (const auto& e : sounds) {
    auto pcm = decodeMp3(assetDir() / e.name);
    ASSERT_TRUE(pcm) << e.name << " does not decode";
    // The expected rate comes from the encoding table the sound kit itself defines for this kind
    // of sound, so a change there moves both sides.
    EXPECT_EQ(pcm->rate, snd::encodingOf(kindOf(e.group)).rate) << e.name;
    EXPECT_GT(pcm->seconds(), 0.1) << e.name;
    double peak = 0, sum = 0;
    for (float s : pcm->samples) peak = std::max(peak, static_cast<double>(std::fabs(s))), sum += s * s;
    double rms = std::sqrt(sum / pcm->samples.size());
    // As sample values, the peak must stay below about 0.94, and the root mean square between
    // about 0.018 and 0.25.
    EXPECT_LT(dbfs(peak), -0.5) << e.name << " clips";
    EXPECT_GT(dbfs(rms), -35) << e.name << " is nearly silent";
    EXPECT_LT(dbfs(rms), -12) << e.name << " is too loud";
  }
}

TEST(Sounds, BackgroundMusicIsALoopOfHalfAMinute) {
  auto pcm = decodeMp3(assetDir() / "mainscreenBgSound.mp3");
  ASSERT_TRUE(pcm);
  EXPECT_GE(pcm->seconds(), 20);
  EXPECT_LE(pcm->seconds(), 40);
}

TEST(Fonts, AreTrueTypeFilesWithTheirLicenceBeside) {
  auto fonts = manifestOf("font");
  // The count is exact: a font added to or dropped from the manifest needs a change here.
  ASSERT_EQ(fonts.size(), 3u);
  for (const auto& e : fonts) {
    std::ifstream f(assetDir() / e.name, std::ios::binary);
    // Starts as zeros, so an unreadable or empty file matches neither signature below.
    unsigned char magic[4] = {};
    f.read(reinterpret_cast<char*>(magic), 4);
    // Accepts the two TrueType signatures, version 1.0 and "true"; an OpenType font with CFF
    // outlines starts with "OTTO" and fails.
    bool ttf = (magic[0] == 0 && magic[1] == 1 && magic[2] == 0 && magic[3] == 0) ||
               std::string(reinterpret_cast<char*>(magic), 4) == "true";
    EXPECT_TRUE(ttf) << e.name;
    // Cuts at the last dot and keeps any folder, so "system-fonts/Arial Bold.ttf" needs
    // "system-fonts/Arial Bold-LICENSE.txt".
    std::string stem = e.name.substr(0, e.name.rfind('.'));
    EXPECT_TRUE(fs::is_regular_file(assetDir() / (stem + "-LICENSE.txt"))) << e.name;
  }
}

TEST(Generators, MakeTheSameBytesEveryRun) {
  // a second run, in a different order and alone, must not change a byte
  fs::path art = scratchDir("art"), sound = scratchDir("sound");
  // Draws just the L1_ pictures, with the same two fonts that FontTest.cpp treats as the whole
  // ones.
  ASSERT_EQ(run({POTTERY_TEST_POTART, "--out", art.string(), "--only", "L1_", "--jobs", "2", "--title-font",
                 POTTERY_TEST_TITLE_FONT, "--plain-font", POTTERY_TEST_PLAIN_FONT}),
            0);
  ASSERT_EQ(run({POTTERY_TEST_POTSOUND, "--out", sound.string(), "--only", "blub.mp3", "--jobs", "1"}), 0);
  auto bytes = [](const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  };
  int compared = 0;
  // Walks the new run's files, so a picture it failed to make is not noticed here; the minimum
  // count below guards against an empty or very short run.
  for (const auto& f : fs::directory_iterator(art)) {
    EXPECT_EQ(bytes(f.path()), bytes(assetDir() / f.path().filename())) << f.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 10);
  EXPECT_EQ(bytes(sound / "blub.mp3"), bytes(assetDir() / "blub.mp3"));
}

TEST(Generators, SpeechFallsBackToAJingleWithoutEspeak) {
  fs::path dir = scratchDir("nospeech");
  // The exit status must still be 0: making a jingle in place of speech is not an error of the
  // tool.
  ASSERT_EQ(run({POTTERY_TEST_POTSOUND, "--out", dir.string(), "--only", "Level1Audio"}), 0);
  auto pcm = decodeMp3(dir / "Level1Audio.mp3");
  ASSERT_TRUE(pcm);
  double sum = 0;
  for (float s : pcm->samples) sum += s * s;
  // The same loudness floor as for the shipped sounds, so a silent file does not pass as a jingle.
  EXPECT_GT(dbfs(std::sqrt(sum / pcm->samples.size())), -35);
  EXPECT_LT(pcm->seconds(), 2.5);
}
