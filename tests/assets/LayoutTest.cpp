// Sizes are rules of play: the game's hit tests use each picture's pixel
// size, so these check the generated sizes against where the game puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Support.h"
#include "layout/Layout.h"

using namespace assettest;

namespace {

struct Box {
  double x0, y0, x1, y1;
  bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool contains(const Box& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
  double w() const { return x1 - x0; }
  double h() const { return y1 - y0; }
};

// A picture that fails to load records a failure and counts as 0 by 0, so its box shrinks to a
// point and the test can go on to report the others.
layout::Sz sizeOf(const std::string& name) {
  auto png = loadPng(assetDir() / name);
  EXPECT_TRUE(png) << name;
  return png ? layout::Sz{png->w, png->h} : layout::Sz{0, 0};
}

// Bounding box of a sprite in game coordinates (y up), as the engine computes it.
Box boxOf(const std::string& image, layout::P at, double sx = 1, double sy = 1, double ax = 0.5, double ay = 0.5) {
  // Scale is applied before the anchor. A 100 by 50 picture at (200, 300) with the default centre
  // anchor spans 150..250 across and 275..325 up.
  layout::Sz s = sizeOf(image);
  double w = s.w * sx, h = s.h * sy;
  return {at.x - ax * w, at.y - ay * h, at.x + (1 - ax) * w, at.y + (1 - ay) * h};
}

}  // namespace

TEST(Layout, ButtonsAndDraggedThingsAreFingerSized) {
  namespace P = layout::panel;
  namespace E = layout::exitpopup;
  // The scales have to be those the picture is shown at, since a large picture drawn small is
  // still a small target.
  struct Case {
    const char* image;
    double sx, sy;
  } cases[] = {
      {"BackBtn.png", 1, 1},        {"Setting_4.png", 1, 1},      {"btnnext.png", 1, 1},
      {"btnskip.png", 1, 1},        {"Setting_2.png", 1, 1},      {"Setting_5.png", 1, 1},
      {"MS_Play_2.png", 1, 1},      {"L1_Tool1_1.png", 1, 1},     {"L1_Tool2_1.png", 1, 1},
      {"exit_yes.png", E::buttonScaleX, E::buttonScaleY},         {"exit_no.png", E::buttonScaleX, E::buttonScaleY},
      {"exit_more.png", E::buttonScaleX, E::buttonScaleY},        {"watchvidBtn_1.png", P::watchButtonScale, P::watchButtonScale},
      {"watchvidBtn_2.png", P::watchButtonScale, P::watchButtonScale},
      {"VidPop_Btn_1.png", P::videoButtonScale, P::videoButtonScale},
      {"VidPop_Btn_2.png", P::videoButtonScale, P::videoButtonScale},
  };
  for (const auto& c : cases) {
    // Only the size matters here, so the position is arbitrary.
    Box b = boxOf(c.image, {0, 0}, c.sx, c.sy);
    // The shorter side decides: 200 by 80 fails although it is wide.
    EXPECT_GE(std::min(b.w(), b.h()), 90) << c.image;
  }
}

TEST(Layout, ButtonsInARowDoNotOverlap) {
  namespace P = layout::panel;
  namespace E = layout::exitpopup;
  namespace S = layout::levelselect;
  namespace M = layout::mainscreen;
  // Buttons that are on screen together. Only boxes within one row are compared, so a new button
  // belongs in the row of the screen it appears on.
  struct Row {
    const char* what;
    std::vector<Box> boxes;
  } rows[] = {
      {"settings panel",
       {boxOf("BackBtn.png", P::back), boxOf("btnnext.png", P::next), boxOf("Setting_4.png", P::moreApps)}},
      {"exit popup",
       {boxOf("exit_yes.png", E::leave, E::buttonScaleX, E::buttonScaleY),
        boxOf("exit_no.png", E::stay, E::buttonScaleX, E::buttonScaleY),
        boxOf("exit_more.png", E::more, E::buttonScaleX, E::buttonScaleY)}},
      {"watch-video buttons",
       {boxOf("watchvidBtn_1.png", P::watchButtons[0], P::watchButtonScale, P::watchButtonScale),
        boxOf("watchvidBtn_2.png", P::watchButtons[1], P::watchButtonScale, P::watchButtonScale)}},
      {"video pop-up buttons",
       {boxOf("VidPop_Btn_2.png", P::videoWatch, P::videoButtonScale, P::videoButtonScale),
        boxOf("VidPop_Btn_1.png", P::videoClose, P::videoButtonScale, P::videoButtonScale)}},
      {"level select buttons", {boxOf("Setting_2.png", S::home), boxOf("Setting_5.png", S::moreApps)}},
      {"main screen", {boxOf("MS_Play_2.png", M::play[1]), boxOf("Setting_5.png", M::moreApps)}},
  };
  // Starting j after i compares each pair once and no box with itself; three buttons give 0-1, 0-2
  // and 1-2.
  for (const auto& r : rows)
    for (size_t i = 0; i < r.boxes.size(); ++i)
      for (size_t j = i + 1; j < r.boxes.size(); ++j)
        EXPECT_FALSE(r.boxes[i].intersects(r.boxes[j])) << r.what << ": buttons " << i << " and " << j;
}

TEST(Layout, VideoPopupButtonsSitOnTheirBoard) {
  namespace P = layout::panel;
  // Both boards are placed at the same point with the same buttons, so each has to be large enough
  // to hold them.
  for (const char* board : {"VidPop_Land_Bg.png", "VidPop_Land_Bg2.png"}) {
    Box b = boxOf(board, P::videoBoard);
    EXPECT_TRUE(b.contains(boxOf("VidPop_Btn_2.png", P::videoWatch, P::videoButtonScale, P::videoButtonScale)));
    EXPECT_TRUE(b.contains(boxOf("VidPop_Btn_1.png", P::videoClose, P::videoButtonScale, P::videoButtonScale)));
  }
}

TEST(Layout, DiggingToolsCountOnlyWhenDroppedOnTheirTarget) {
  namespace L = layout::level1;
  // Targets are whole picture rectangles, transparent margins included. Wider margins on a ring,
  // hole or tool picture therefore change what counts as a drop.
  Box ring = boxOf("L1_Circle_1.png", L::ring);
  Box hole = boxOf("L1_Dig_5.png", L::hole);
  for (const char* tool : {"L1_Tool1_1.png", "L1_Tool2_1.png"}) {
    // a tap on the resting tool must not count as a drop
    for (layout::P rest : {L::toolHome, L::toolFirstStop}) {
      // Both resting places are checked against both targets, because a tool must stay clear of
      // either one before it is dragged.
      EXPECT_FALSE(boxOf(tool, rest).intersects(ring)) << tool;
      EXPECT_FALSE(boxOf(tool, rest).intersects(hole)) << tool;
    }
    // the tool's centre dropped on the target's centre counts
    EXPECT_TRUE(boxOf(tool, L::ring).intersects(ring)) << tool;
    EXPECT_TRUE(boxOf(tool, L::hole).intersects(hole)) << tool;
  }
  // the tray waits beside the hole, not on it
  EXPECT_FALSE(boxOf("L1_Tray_1.png", L::tray).intersects(ring));
}

TEST(Layout, ToolsStrikeTheHoleWithTheirWorkingEnd) {
  namespace L = layout::level1;
  // at the strike position the blade or the scoop's bowl covers the hole's centre
  for (const char* tool : {"L1_Tool1_1.png", "L1_Tool1_2.png", "L1_Tool2_1.png", "L1_Tool2_2.png"}) {
    auto png = loadPng(assetDir() / tool);
    ASSERT_TRUE(png);
    // Finds the tool pixel that lies over the hole's centre when the tool's middle is at the
    // strike point. Picture rows run down while game y runs up, hence the minus below. If the hole
    // is 30 right of and 40 above the strike point, a 200 by 200 tool is sampled at (130, 60).
    int px = static_cast<int>(png->w / 2.0 + (L::hole.x - L::strike.x));
    int py = static_cast<int>(png->h / 2.0 - (L::hole.y - L::strike.y));
    int opaque = 0;
    for (int dy = -10; dy <= 10; ++dy)
      for (int dx = -10; dx <= 10; ++dx) opaque += png->alpha(px + dx, py + dy) > 200;
    // The square has 21 by 21 = 441 samples, so a little over two thirds must be nearly solid.
    // That leaves room for a rounded or slanted end.
    EXPECT_GT(opaque, 300) << tool << " does not reach the hole";
  }
  // and every stage of the hole is drawn round the same centre
  for (int k = 1; k <= 5; ++k) {
    auto png = loadPng(assetDir() / ("L1_Dig_" + std::to_string(k) + ".png"));
    ASSERT_TRUE(png);
    // The middle pixel stands for the centre of the drawing, so a stage drawn off to one side
    // fails.
    EXPECT_GT(png->alpha(png->w / 2, png->h / 2), 250) << k;
  }
}

TEST(Layout, LevelStationsAreSeparateAndCanBeScrolledIntoView) {
  namespace S = layout::levelselect;
  // These two stay fixed on the screen while the stations move with the strip.
  Box home = boxOf("Setting_2.png", S::home), more = boxOf("Setting_5.png", S::moreApps);
  for (int i = 0; i < 9; ++i) {
    Box spot = boxOf("LS_Click.png", S::spots[i]), badge = boxOf("LevelScreen_Number.png", S::badges[i]);
    // Only later stations are compared, so a station's own badge may overlap its spot.
    for (int j = i + 1; j < 9; ++j) {
      Box spot2 = boxOf("LS_Click.png", S::spots[j]), badge2 = boxOf("LevelScreen_Number.png", S::badges[j]);
      EXPECT_FALSE(spot.intersects(spot2) || spot.intersects(badge2) || badge.intersects(spot2) ||
                   badge.intersects(badge2))
          << "stations " << i + 1 << " and " << j + 1;
    }
    // some strip position shows the whole spot, clear of the two buttons
    bool shown = false;
    // Tries strip offsets from stripMin up to 0 in steps of 10 and stops at the first that works.
    // A spot at 1100..1200 is off a 1024 wide screen at offset 0, but at -200 it lies at
    // 900..1000.
    for (double x = S::stripMin; x <= 0 && !shown; x += 10) {
      Box on{spot.x0 + x, spot.y0, spot.x1 + x, spot.y1};
      shown = on.x0 >= 0 && on.x1 <= 1024 && !on.intersects(home) && !on.intersects(more);
    }
    EXPECT_TRUE(shown) << "station " << i + 1;
  }
}

TEST(Layout, LevelStripPicturesSitUnderTheirHitAreas) {
  // a station picture has outlines; the bare meadow around it has hardly any
  namespace S = layout::levelselect;
  auto bg1 = loadPng(assetDir() / "LevelScreen_Bg1.png"), bg2 = loadPng(assetDir() / "LevelScreen_Bg2.png");
  ASSERT_TRUE(bg1 && bg2);
  // Share of dark pixels in a window of 160 by 120 round a point of the strip, used as a sign that
  // something with outlines is drawn there.
  auto darkShare = [&](double cx, double cy) {
    int dark = 0, all = 0;
    for (int y = static_cast<int>(cy) - 60; y < cy + 60; ++y)
      for (int x = static_cast<int>(cx) - 80; x < cx + 80; ++x) {
        // The strip is two pictures side by side. The choice is made per pixel, so a window across
        // the seam reads from both.
        const Png& p = x < S::bgSize.w ? *bg1 : *bg2;
        int lx = x < S::bgSize.w ? x : x - S::bgSize.w;
        // Turns game y, which runs up, into a picture row, which runs down: y = 768 is row
        // bgBleed, below the extra rows at the top. The row is widened to size_t before the
        // multiplication.
        uint32_t px = p.argb[static_cast<size_t>(768 + S::bgBleed - y) * p.w + lx];
        double luma = 0.3 * ((px >> 16) & 255) + 0.59 * ((px >> 8) & 255) + 0.11 * (px & 255);
        dark += luma < 100, ++all;
      }
    return static_cast<double>(dark) / all;
  };
  for (int i = 0; i < 9; ++i) {
    // With 160 * 120 = 19200 pixels in the window, more than 768 have to be dark.
    EXPECT_GT(darkShare(S::spots[i].x, S::spots[i].y), 0.04) << "no picture at station " << i + 1;
    EXPECT_GT(darkShare(S::badges[i].x, S::badges[i].y + 10), 0.04) << "no sign at station " << i + 1;
  }
}

TEST(Layout, ProgressBarFitsItsTrough) {
  namespace S = layout::start;
  Box back = boxOf("StartScreen_ProgressBack.png", S::progress);
  // The front's corner is given as an offset from the trough's lower left corner, not as a screen
  // position.
  layout::P corner{back.x0 + S::progressFrontCorner.x, back.y0 + S::progressFrontCorner.y};
  // Anchor (1, 0) makes that point the bar's lower right corner, so the bar extends left and up
  // from it.
  Box front = boxOf("StartScreen_ProgressFront.png", corner, 1, 1, 1, 0);
  EXPECT_TRUE(back.contains(front));
  // Fitting inside is not enough, as a tiny bar would too: in a trough 400 wide the bar must be
  // wider than 340.
  EXPECT_GT(front.w(), back.w() * 0.85);
}

TEST(Layout, PlayButtonPiecesMeet) {
  namespace M = layout::mainscreen;
  // the rolling ball rests on its saucer: together they are one button
  Box ball = boxOf("MS_Play_2.png", M::play[1]), saucer = boxOf("MS_Play_1.png", M::play[0]);
  // The reverse of the row test above: these two pieces have to overlap, or the button would show
  // a gap.
  EXPECT_TRUE(ball.intersects(saucer));
  // Up to 12 units may hang below the bottom of the screen.
  EXPECT_GE(saucer.y0, -12);  // the saucer stays on screen
}
