// The packing and auction level on its real art: the decorated pot read from
// its cut-out (or the fired pot when none can be read), packed into the box
// or sent back, the box carried onto the trolley or sent back, opened in the
// shop, one price chosen, the gavel, the sale price and the completion.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "Level6.h"
#include "Particle.h"
#include "PhotoCapture.h"
#include "core/Random.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "setting_penal.h"
#include "storage/FileSystem.h"

namespace {

using stage::Sprite;
using stage::Vec2;
namespace fs = std::filesystem;

// A small picture standing in for a cut-out: its size tells it apart.
std::vector<uint8_t> pngOf(int w, int h) {
    // Every byte, alpha included, gets the same value, so two of these pictures differ in nothing
    // but their width and height. Tests recognise a picture by reading those back from the
    // texture.
    stage::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 200);
    return stage::encodePng(img);
}

// Opening for output truncates, so a file already there is replaced, and binary mode keeps the
// encoded bytes exactly as given.
void writeFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

using DataFolder = std::function<void(const fs::path&)>;

// One packing level on its own harness, with the child's moves. `prepare`
// fills the writable folder before the level is built.
struct Packing {
    GameHarness h;
    Level6* level = nullptr;

    // The order inside the launch matters: whichpot and the folder must be set before createScene
    // reads them, and the log is cleared last so that the warnings a test counts come from
    // building the level and not from the preparation. A constructor cannot use ASSERT_NE, so the
    // tests check `level` themselves.
    explicit Packing(int shape = 4, const DataFolder& prepare = {}) {
        h.launchIntoBuilt([&] {
            whichpot = shape;
            if (prepare) prepare(fs::path(h.writableDir()));
            h.log().clear();
            return Level6::createScene();
        });
        level = h.layerAs<Level6>();
    }

    // Turns a design position into a layer position by the level's own scale. Unscaled offsets,
    // such as the 1000 the box slides in from, must be added after this step and not passed
    // through it.
    Vec2 s(float x, float y) const { return {x * level->scaleX, y * level->scaleY}; }
    // Touches are sent in window coordinates while sprites are placed in layer coordinates, so a
    // layer point passes through here before it is touched.
    Vec2 window(Vec2 layerPoint) const { return h.windowPointOf(level, layerPoint); }
    Sprite* pot() const { return level->potSprite; }
    Sprite* box() const { return level->boxSprite; }
    Sprite* tag(int i) const { return level->priceTags[i]; }

    bool inputOn() const { return stage::Runtime::get().getEventDispatcher().isEnabled(); }
    // Waits out the slide-in: the pot, box and title are checked in place 1.55 s after the start,
    // and before that the pot cannot be taken.
    void arrive() { h.advance(1.6); }
    // The drag starts on the handle and not on the pot picture, because the handle is what these
    // tests grab to take the pot. The target is a layer point, so design numbers go through s()
    // first.
    void dragPotTo(Vec2 layerPoint) { h.drag(h.centreOf(level->potHandleSprite), window(layerPoint), 0.3); }
    // Starts from a fresh level and ends with the lid shut and input on again. The 3.4 s is just
    // past the 3.35 s at which the packing test sees touches accepted, so a shorter wait would
    // lose the next move.
    void pack() {
        arrive();
        dragPotTo(level->boxFrontSprite->getPosition());
        h.advance(3.4);
    }
    void carryBoxTo(Vec2 layerPoint) { h.drag(h.centreOf(box()), window(layerPoint), 0.3); }
    // Needs the trolley already rolled in, which pack() waits for, since the drop point is read
    // from its present position. The shop is up about 1.05 s after the drop, hence 1.1 s.
    void toTheShop() {
        pack();
        carryBoxTo(level->traySprites[1]->getPosition());
        h.advance(1.1);
    }
    // Ends with the price tags fully grown and ready to be tapped: the box test finds them at full
    // size 4.55 s after the tap, and this waits 4.6 s.
    void openTheBox() {
        toTheShop();
        h.tapNode(box());
        h.advance(4.6);
    }
    // The celebration node is made on completion, so a null pointer counts as no bursts. Each
    // completion is expected to add one child, which lets a test tell one completion from two.
    size_t bursts() const { return level->celebrationParticle ? level->celebrationParticle->getChildrenCount() : 0; }
};

// GoogleTest builds a new fixture for every test, so each one gets its own harness and a newly
// built level with pot shape 4. A fatal failure in SetUp skips the test body, so the bodies may
// use `level` without checking it.
struct Level6Test : ::testing::Test, Packing {
    void SetUp() override { ASSERT_NE(level, nullptr); }
};

}  // namespace

TEST(Level6, ShowsTheCutOutOfItsOwnPotShapeInBothPotSprites) {
    // Two cut-outs lie in the folder, and the level is built for shape 3. A level that took
    // whichever file it found first could show the 32 by 32 one, and the size checks below would
    // catch it.
    Packing p(3, [](const fs::path& dir) {
        writeFile(dir / "ClipPot3.png", pngOf(64, 48));
        writeFile(dir / "ClipPot1.png", pngOf(32, 32));
    });
    ASSERT_NE(p.level, nullptr);
    for (Sprite* s : {p.pot(), p.level->shopPotSprite}) {
        SCOPED_TRACE(s->getName());
        ASSERT_NE(s->getTexture(), nullptr);
        EXPECT_EQ(s->getTexture()->width(), 64);
        EXPECT_EQ(s->getTexture()->height(), 48);
        EXPECT_EQ(s->getImageName(), "ClipPot3.png");
    }
    // The fallback to the fired pot logs a warning, so an empty list also shows that the cut-out
    // was read without falling back.
    EXPECT_TRUE(p.h.log().warnings().empty());
}

TEST(Level6, WithoutAReadableCutOutThePotIsTheFiredOneAndOneWarningSaysSo) {
    // Each row leaves ClipPot5.png missing or unusable in its own way. The expected outcome is the
    // same for all of them, so the loop below holds the checks once.
    struct Row {
        const char* name;
        DataFolder prepare;
    };
    const Row rows[] = {
        {"no cut-out yet", {}},
        {"a file that is no picture", [](const fs::path& d) { writeFile(d / "ClipPot5.png", {'n', 'o', 'p', 'e'}); }},
        {"a picture cut short",
         [](const fs::path& d) {
             // Half of the encoded bytes are kept, so the file still begins as a proper PNG and
             // the failure comes only when the data runs out.
             auto bytes = pngOf(1024, 768);
             bytes.resize(bytes.size() / 2);
             writeFile(d / "ClipPot5.png", bytes);
         }},
        {"a picture damaged inside, its head and end whole",
         [](const fs::path& d) {
             auto bytes = pngOf(64, 48);
             // The first 60 bytes cover the PNG signature and header chunk (8 + 25 = 33 bytes) and
             // the last 20 cover the 12-byte end chunk, so both stay intact. Writing the bound as
             // i + 20 < size avoids the unsigned wrap that size - 20 would give for a very short
             // file.
             for (size_t i = 60; i + 20 < bytes.size(); ++i) bytes[i] ^= 0x5a;
             writeFile(d / "ClipPot5.png", bytes);
         }},
        {"only another shape's cut-out", [](const fs::path& d) { writeFile(d / "ClipPot2.png", pngOf(64, 48)); }},
        // Planted things a read must neither wait on nor swallow whole.
        {"a FIFO", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "ClipPot5.png").c_str(), 0644), 0); }},
        {"a link to /dev/zero", [](const fs::path& d) { fs::create_symlink("/dev/zero", d / "ClipPot5.png"); }},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "ClipPot5.png"); }},
        {"a 1.5 GB sparse file",
         [](const fs::path& d) {
             // The file starts with a valid picture and is then stretched with zeros to 1536 *
             // 2^20 = 1,610,612,736 bytes. Its beginning alone therefore does not give it away.
             writeFile(d / "ClipPot5.png", pngOf(64, 48));
             fs::resize_file(d / "ClipPot5.png", uintmax_t(1536) << 20);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new level for each row, with its own preparation, so nothing planted for one case is
        // seen by the next.
        Packing p(5, row.prepare);
        ASSERT_NE(p.level, nullptr);
        EXPECT_EQ(p.pot()->getImageName(), "L2_Pot5_5.png");
        EXPECT_EQ(p.level->shopPotSprite->getImageName(), "L2_Pot5_5.png");
        EXPECT_GT(p.pot()->getContentSize().width, 0);
        const auto warnings = p.h.log().warnings();
        // Two sprites show the pot, yet one warning is expected for both. The check is fatal
        // because warnings[0] is read right after it.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("ClipPot5.png"), std::string::npos) << warnings[0];
        // The fired pot can be packed like the decorated one.
        p.pack();
        EXPECT_EQ(p.pot()->getOpacity(), Level6::kPotInBox);
    }
}

TEST(Level6, ACutOutKeptOnlyInMemoryIsShown) {
    // The decoration level keeps the cut-out in memory, under its path, when
    // its file could not be written.
    Packing p(7, [](const fs::path& dir) {
        // The pixels are fully opaque white, so marking them premultiplied changes nothing in
        // their values.
        stage::Image img;
        img.width = 40;
        img.height = 30;
        img.rgba.assign(40 * 30 * 4, 255);
        img.premultiplied = true;
        // The key is the full path the file would have had in the writable folder. No file is
        // written there, so the 40 by 30 picture can only come from memory.
        PhotoCapture::keepCutOut((dir / "ClipPot7.png").string(),
                                 stage::Texture::fromImage(std::move(img), "ClipPot7.png"));
    });
    ASSERT_NE(p.pot()->getTexture(), nullptr);
    EXPECT_EQ(p.pot()->getTexture()->width(), 40);
    EXPECT_TRUE(p.h.log().warnings().empty());
}

TEST_F(Level6Test, CreationLaysOutTheRoomWithBoxAndPotOnTheirWayIn) {
    struct Row {
        const char* name;
        Vec2 pos;
        float sx, sy;
        uint8_t opacity;
    };
    // Some rows mix scaled and plain numbers on purpose: the box waits 1000 units right of its
    // scaled place, the title starts at a plain position, and the popup is not scaled at all.
    const float sx = level->scaleX, sy = level->scaleY;
    const Row rows[] = {
        {"backgroundSprite", s(512, 384), sx, sy, 255},
        {"titleSprite", {-2000, 650}, sx, sy, 255},
        {"boxSprite", {688 * sx + 1000, 354 * sy}, sx, sy, Level6::kBoxWaiting},
        {"boxFrontSprite", {688 * sx + 1000, 265 * sy}, sx, sy, 255},
        {"potSprite", s(-1174, 193), 0.6f, 0.6f, Level6::kPotReady},
        {"traySprites[0]", s(-580, 158), sx, sy, 255},
        {"traySprites[1]", s(-584, 160), sx, sy, 255},
        {"pricePopup", {512, 384}, 0, 0, 255},
        {"hammerSprite", s(232, 527), 0, 0, 255},
        {"arrowSprite", s(130, 469), sx, sy, 255},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Nodes are looked up by the name they carry in the scene, so these names are part of what
        // the test fixes.
        auto* n = h.find(row.name);
        ASSERT_NE(n, nullptr);
        expectNear(n->getPosition(), row.pos);
        EXPECT_FLOAT_EQ(n->getScaleX(), row.sx);
        EXPECT_FLOAT_EQ(n->getScaleY(), row.sy);
        EXPECT_EQ(n->getOpacity(), row.opacity);
    }
    EXPECT_EQ(level->boxFrontSprite->getLocalZOrder(), 50);
    EXPECT_EQ(level->traySprites[1]->getLocalZOrder(), 10);
    EXPECT_EQ(level->potHandleSprite->getLocalZOrder(), -100) << "under the background: only its box counts";
    EXPECT_FLOAT_EQ(level->hammerSprite->getRotation(), -30);
    EXPECT_FALSE(level->arrowSprite->isVisible());
    for (int i = 0; i < Level6::kTags; ++i) {
        EXPECT_EQ(level->priceTagLabels[i]->getString(), "$" + std::to_string(level->tagPrices[i]));
        EXPECT_EQ(level->priceTagLabels[i]->getFontPath(), "system-fonts/Arial Bold.ttf");
        EXPECT_EQ(level->priceTagLabels[i]->getTextColor().r, 150);
    }
    EXPECT_EQ(level->celebrationParticle, nullptr) << "made only on completion";

    h.advance(1.55);
    expectNear(pot()->getPosition(), s(175, 262));
    expectNear(level->potHandleSprite->getPosition(), s(175, 262));
    expectNear(box()->getPosition(), s(688, 354));
    expectNear(level->boxFrontSprite->getPosition(), s(688, 265));
    expectNear(level->titleSprite->getPosition(), {512 * sx, 600});
}

TEST_F(Level6Test, ThePotIsTakenOnlyOnceItHasArrived) {
    // At 1.25 s the pot is still moving and the touch is refused. The finger is lifted before the
    // second try, which comes at 1.65 s, after the arrival.
    h.advance(1.25);  // sliding in
    h.touchDown(h.centreOf(level->potHandleSprite));
    EXPECT_FALSE(level->potDragging);
    h.touchUp(h.centreOf(level->potHandleSprite));
    h.advance(0.4);
    h.touchDown(h.centreOf(level->potHandleSprite));
    EXPECT_TRUE(level->potDragging);
    EXPECT_TRUE(level->arrowSprite->isVisible());
    EXPECT_EQ(pot()->getLocalZOrder(), 150);
    EXPECT_EQ(h.audio().countEffect("tool_pick_up.mp3"), 1u);
}

TEST_F(Level6Test, APotDroppedBesideTheBoxGoesBackAndCanBeTakenAgain) {
    arrive();
    // The point is well above the pot's resting place at (175, 262) and far left of the box at
    // (688, 354), so it counts as a miss.
    const Vec2 miss = s(150, 600);
    dragPotTo(miss);
    EXPECT_FALSE(level->potDragging);
    EXPECT_FALSE(level->arrowSprite->isVisible()) << "every touch end hides the arrow";
    EXPECT_EQ(pot()->getOpacity(), Level6::kPotReady);
    EXPECT_EQ(h.audio().countEffect("put.mp3"), 1u);
    // The expected log line is built from the drop point in layer coordinates, rounded to whole
    // numbers by %2.0f. The text has to match the level's own format character for character.
    char line[96];
    std::snprintf(line, sizeof line, "Img_HandHint->setPosition(Vec2(POSX*%2.0f,POSY*%2.0f));", double(miss.x),
                  double(miss.y));
    EXPECT_TRUE(h.log().contains(line)) << line;
    // On its way back it cannot be caught.
    h.advance(0.2);
    h.touchDown(h.centreOf(level->potHandleSprite));
    EXPECT_FALSE(level->potDragging);
    h.touchUp(h.centreOf(level->potHandleSprite));
    // With the 0.2 s before it this makes 0.55 s since the drop, by which time both the pot and
    // its handle are home. The handle must return too, or the pot could not be grabbed there.
    h.advance(0.35);
    expectNear(pot()->getPosition(), s(175, 262));
    expectNear(level->potHandleSprite->getPosition(), s(175, 262));
    h.touchDown(h.centreOf(level->potHandleSprite));
    EXPECT_TRUE(level->potDragging);
}

TEST_F(Level6Test, ThePotDroppedOnTheBoxGoesInAndNothingAnswersUntilTheLidIsShut) {
    arrive();
    // This point is off the centre of the box, which shows that a drop near it is accepted as
    // well.
    dragPotTo(s(600, 330));
    EXPECT_EQ(pot()->getOpacity(), Level6::kPotInBox);
    EXPECT_FALSE(inputOn());
    h.advance(0.29);  // the move starts with the drop's frame
    expectNear(pot()->getPosition(), s(576, 556));
    h.advance(0.25);
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxPacked);
    // The pot is lowered behind the front panel only after it has risen to (576, 556). While it
    // was being dragged it was drawn above everything at 150.
    EXPECT_EQ(pot()->getLocalZOrder(), 0) << "now behind the front panel";
    h.advance(0.3);
    expectNear(pot()->getPosition(), s(679, 308));
    h.advance(0.5);  // 1.35 s: the first closing frame
    EXPECT_EQ(level->boxLidSprite->getImageName(), "L6_Box_3_1.png");
    // Touches and Back are lost while the lid closes.
    h.tapNode(box());
    h.pressBack();
    EXPECT_FALSE(level->boxDragging);
    EXPECT_FALSE(isExitShow);
    h.advance(1.5);
    EXPECT_EQ(level->boxLidSprite->getImageName(), "L6_Box_3_4.png");
    expectNear(level->traySprites[0]->getPosition(), s(80, 158));
    expectNear(level->traySprites[1]->getPosition(), s(84, 160));
    EXPECT_FALSE(inputOn());
    // Input comes back only at this point, after the trolley is already in place, so a box cannot
    // be dragged towards a trolley that is still rolling in.
    h.advance(0.5);  // 3.35 s
    EXPECT_TRUE(inputOn());
    EXPECT_TRUE(level->arrowSprite->isVisible());
    EXPECT_NEAR(level->arrowSprite->getPositionX(), 677 * level->scaleX, 0.5f);
    // Packed, the pot cannot be taken out again.
    h.touchDown(h.centreOf(level->potHandleSprite));
    EXPECT_FALSE(level->potDragging);
}

TEST_F(Level6Test, ABoxDroppedAwayFromTheTrolleyComesBackAtOnceAndCanBeCarriedAgain) {
    pack();
    h.touchDown(h.centreOf(box()));
    EXPECT_TRUE(level->boxDragging);
    EXPECT_FLOAT_EQ(box()->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(pot()->getScaleX(), 0.2f);
    EXPECT_FLOAT_EQ(level->boxFrontSprite->getScaleX(), 0.4f);
    // Drawn box, pot, front: the pot stays inside.
    auto order = [this](const stage::Node* n) {
        // Children are sorted first, so that the index found below is the present drawing order
        // and not the order before the pick-up changed it.
        level->sortAllChildren();
        const auto& c = level->getChildren();
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].get() == n) return i;
        // A node that is not a child gets an index past all the real ones.
        return c.size();
    };
    EXPECT_LT(order(box()), order(pot()));
    EXPECT_LT(order(pot()), order(level->boxFrontSprite));
    EXPECT_LT(order(level->traySprites[0]), order(box()));
    EXPECT_LT(order(level->boxFrontSprite), order(level->traySprites[1]));
    const Vec2 miss = s(600, 500);
    h.touchMove(window(miss));
    expectNear(box()->getPosition(), miss);
    // The pot follows the box 35 units lower, a plain offset that is not multiplied by the level's
    // scale.
    expectNear(pot()->getPosition(), {miss.x, miss.y - 35});
    h.touchUp(window(miss));
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxPacked);
    EXPECT_FLOAT_EQ(box()->getScaleY(), level->scaleY);
    EXPECT_FLOAT_EQ(pot()->getScaleX(), 0.6f);
    // On its way back it cannot be caught.
    h.frames(2);
    h.touchDown(h.centreOf(box()));
    EXPECT_FALSE(level->boxDragging);
    h.touchUp(h.centreOf(box()));
    h.advance(0.12);
    expectNear(box()->getPosition(), s(688, 354));
    // After a return the pot rests at 300 and not at the 308 it was first lowered to, so the two
    // packed positions differ.
    expectNear(pot()->getPosition(), s(688, 300));
    expectNear(level->boxFrontSprite->getPosition(), s(688, 265));
    EXPECT_FALSE(level->shopReady);
    h.touchDown(h.centreOf(box()));
    EXPECT_TRUE(level->boxDragging);
}

TEST_F(Level6Test, TheBoxOnTheTrolleyOpensOnlyOnceTheShopIsUp) {
    pack();
    carryBoxTo(s(150, 250));
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxWaiting);
    h.advance(0.6);
    expectNear(box()->getPosition(), s(151, 282));
    // The front panel keeps the same plain 35 unit offset below the box, so the y value is scaled
    // first and lowered afterwards.
    expectNear(level->boxFrontSprite->getPosition(), {151 * level->scaleX, 282 * level->scaleY - 35});
    EXPECT_EQ(level->backgroundSprite->getImageName(), "L6_PackBg.png");
    // Too early: the tap does nothing.
    h.tapNode(box());
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxWaiting);
    // Together with the 0.6 s above, this passes the moment about 1.05 s after the drop when the
    // background changes and shopReady is set.
    h.advance(0.45);
    EXPECT_EQ(level->backgroundSprite->getImageName(), "L6_Shop_Bg.png");
    EXPECT_TRUE(level->shopReady);
    EXPECT_TRUE(level->arrowSprite->isVisible());

    h.tapNode(box());
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxOpened);
    EXPECT_FALSE(level->arrowSprite->isVisible());
    h.advance(3.4);
    EXPECT_EQ(pot()->getOpacity(), Level6::kPotInShop);
    expectNear(pot()->getPosition(), s(166, 246));
    EXPECT_FLOAT_EQ(pot()->getScaleX(), 0.4f);
    EXPECT_EQ(level->boxLidSprite->getImageName(), "L6_Box_3_1.png");
    // Opened, the box answers no more taps.
    h.tapNode(box());
    EXPECT_EQ(box()->getOpacity(), Level6::kBoxOpened);
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 0u);
    h.advance(1.15);
    EXPECT_FLOAT_EQ(level->pricePopup->getScaleX(), 1);
    for (int i = 0; i < Level6::kTags; ++i) EXPECT_FLOAT_EQ(tag(i)->getScaleX(), 1);
    // The opened box has left by 1000 plain units to the right of where it stood on the trolley,
    // clearing the room for the popup and tags.
    expectNear(box()->getPosition(), {151 * level->scaleX + 1000, 282 * level->scaleY});
}

TEST(Level6, TheSalePriceIsDrawnFrom700To1500WhateverTagIsChosen) {
    struct Row {
        int tag;
        uint64_t seed;
    };
    for (const Row row : {Row{0, 1}, Row{3, 2}, Row{5, 77}, Row{2, 12345}}) {
        SCOPED_TRACE(row.tag);
        // A visit allows one sale, so each row plays a whole level from the start.
        Packing p;
        p.openTheBox();
        // Seeding comes right before the tap, after everything that might draw during packing and
        // opening. The sale price is then the first draw from this seed, which the comparison
        // below relies on.
        stage::seedRandom(row.seed);
        p.h.tapNode(p.tag(row.tag));
        EXPECT_EQ(p.h.audio().countEffect("blub.mp3"), 1u);
        p.h.advance(0.85);
        EXPECT_EQ(p.level->pricePopup->getImageName(), "L7_PriceDesidePop.png");
        p.h.advance(0.2);  // 1.05 s
        // The asked price is the one on the chosen tag and appears first; the sale price is still
        // scaled to zero at this time.
        EXPECT_EQ(p.level->askedPriceLabel->getString(), "$" + std::to_string(p.level->tagPrices[row.tag]));
        EXPECT_FLOAT_EQ(p.level->askedPriceLabel->getScaleX(), 1);
        EXPECT_FLOAT_EQ(p.level->soldPriceLabel->getScaleX(), 0);
        p.h.advance(3.0);  // 4.05 s: two strikes so far
        EXPECT_EQ(p.h.audio().countEffect("hammer.mp3"), 2u);
        const std::string sold = p.level->soldPriceLabel->getString();
        // Checked fatally, since the number after the sign is parsed next and std::stoi throws
        // when it finds no digits.
        ASSERT_EQ(sold.substr(0, 1), "$");
        const int price = std::stoi(sold.substr(1));
        EXPECT_GE(price, Level6::kLowestSale);
        EXPECT_LE(price, Level6::kHighestSale);
        // Seeding again with the same value replays the draw, so one randomInt call must give the
        // same price. An extra draw in the level before the price would shift the sequence.
        stage::seedRandom(row.seed);
        EXPECT_EQ(price, stage::randomInt(700, 1500)) << "one draw from the engine's source";
        EXPECT_FLOAT_EQ(p.level->soldPriceLabel->getScaleX(), 1);
        p.h.advance(0.6);
        EXPECT_EQ(p.h.audio().countEffect("hammer.mp3"), 3u);
        EXPECT_NEAR(p.level->soldOutSprite->getScaleX(), 0.9f, 1e-4f);
        EXPECT_EQ(p.h.audio().countEffect("clapping.mp3"), 0u);
        // The clapping and the celebration follow the third strike by about half a second, which
        // is why the count was still zero just above.
        p.h.advance(0.5);  // 5.15 s
        EXPECT_EQ(p.h.audio().countEffect("clapping.mp3"), 1u);
        ASSERT_NE(p.level->celebrationParticle, nullptr);
        EXPECT_EQ(p.level->settingsPanel->panelNextButton->getImageName(), "btnnext.png");
        p.h.advance(2.5);
        EXPECT_GT(p.level->settingsPanel->panelNextButton->getScaleX(), 0.5f);
    }
}

TEST_F(Level6Test, OneSalePerVisitTheTagsIgnoreTapsOnceOneIsChosen) {
    openTheBox();
    h.tapNode(tag(1));
    h.advance(0.3);
    h.tapNode(tag(1));  // still on screen
    // The first repeat hits the tag already chosen, and this one a different tag, so both kinds of
    // second choice are covered while the tags leave.
    h.tapNode(tag(4));
    h.advance(0.4);
    h.tapNode(tag(0));
    EXPECT_EQ(h.audio().countEffect("blub.mp3"), 1u);
    h.advance(4.0);
    // Read 4.7 s after the choice, when the sale price is already shown. It is compared again 3 s
    // later to show that no late second draw replaces it.
    const std::string sold = level->soldPriceLabel->getString();
    h.advance(3.0);
    EXPECT_EQ(level->askedPriceLabel->getString(), "$20");
    EXPECT_EQ(level->soldPriceLabel->getString(), sold) << "drawn once";
    EXPECT_EQ(h.audio().countEffect("hammer.mp3"), 3u);
    EXPECT_EQ(h.audio().countEffect("clapping.mp3"), 1u);
    EXPECT_EQ(bursts(), 1u) << "completed once";
    // The chosen tag ends 1500 plain units right of its scaled place. A second accepted tap could
    // have moved it again.
    expectNear(tag(1)->getPosition(), {562 * level->scaleX + 1500, 405 * level->scaleY});
}

TEST_F(Level6Test, TagsAnswerOnlyOnceTheyHaveGrownIn) {
    toTheShop();
    h.tapNode(box());
    // The tags are full size 4.55 s after the box is tapped. At 4.2 s they are on screen but not
    // yet accepted, and the 0.35 s below reaches the first moment they are.
    h.advance(4.2);  // growing
    h.tap(window(tag(0)->getPosition()));
    EXPECT_FALSE(level->priceChosen);
    h.advance(0.35);
    h.tapNode(tag(0));
    EXPECT_TRUE(level->priceChosen);
}

// The shop's background and the price popup are swapped in long after the
// level starts; a level reached without the one before pointing here (the
// decoration level's done button) still has them decoded ahead by then, so
// the swap does not decode a full-window picture in its frame.
TEST(Level6Ahead, PicturesSwappedInLaterAreBegunAtTheStart) {
    // The setting belongs to the shared texture cache and not to one level, so it is switched on
    // before the level is built and set back to 0 after the inner block has destroyed it.
    stage::TextureCache::instance().decodeAhead(1);
    {
        Packing p;
        ASSERT_NE(p.level, nullptr);
        for (const char* name : {"L6_Shop_Bg.png", "L7_PriceDesidePop.png"}) {
            // No time has been advanced and no move made, so a picture found in the cache here was
            // requested while the level was being built.
            stage::Texture* t = stage::TextureCache::instance().find(name);
            ASSERT_NE(t, nullptr) << name;
            // The same file is decoded a second time on its own, giving pixels to compare with.
            // Finding the name in the cache would not show that the picture decoded ahead holds
            // the right content.
            stage::Ref<stage::Texture> fresh = stage::Texture::fromFile(t->path(), name);
            EXPECT_EQ(t->pixels(), fresh->pixels()) << name;
        }
    }
    stage::TextureCache::instance().decodeAhead(0);
}
