// The slider, the progress bar (and its action) and the alert box.
#include <gtest/gtest.h>

#include "action/Action.h"
#include "render_fixtures.h"
#include "scene/AlertBox.h"
#include "scene/ProgressBar.h"
#include "scene/Slider.h"
#include "storage/FileSystem.h"

using namespace stage;
using rt::rgba;

namespace {

// Builds each widget in a small world, drives it with simulated touches, keys and time, and checks
// its value, the events it sends and single pixels of the drawn frame. The fixture first writes
// flat-coloured images, one colour per part, so that a pixel's colour tells which part was drawn
// there. The alert tests also attach listeners to the scene and count what still reaches it, since
// a touch belongs to whoever was on top when it began.
const rt::Pixel kBar = rgba(0, 0, 255, 255), kFill = rgba(0, 255, 0, 255), kThumb = rgba(255, 0, 0, 255),
                kBlack = rgba(0, 0, 0, 255);

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The trailing slash matters, because file names are appended to this string as they are.
        // Making it the asset root lets the tests load the images by bare name.
        const std::string dir = world.platform.writableDir() + "/widgets/";
        FileSystem::makeDirectories(dir);
        FileSystem::get().setAssetRoot(dir);
        const auto put = [&](const char* name, int w, int h, rt::Pixel p) {
            const auto png = encodePng(rt::filled(w, h, p));
            FileSystem::writeFileAtomic(dir + name, png.data(), png.size());
        };
        put("bar.png", 100, 10, kBar);
        put("fill.png", 100, 10, kFill);
        put("thumb.png", 4, 20, kThumb);
    }
    // Scene units and frame pixels match one to one at this size. Scene heights count from the
    // bottom and image rows from the top, so height y lies in row 40 - 1 - y.
    rt::World world{{200, 40}};
};

TEST_F(WidgetTest, SliderFollowsTapsAndDragsAndTellsItsListener) {
    auto slider = Slider::create("bar.png", "thumb.png", "fill.png");
    ASSERT_TRUE(slider);
    slider->setPosition(100, 20);  // the bar spans x 50 to 150
    slider->setPercent(50);
    std::vector<int> heard;
    slider->addEventListener([&](Slider* s, Slider::Event e) {
        EXPECT_EQ(e, Slider::Event::PercentChanged);
        heard.push_back(s->getPercent());
    });
    world.scene->addChild(slider.get());
    world.platform.frames(1);
    EXPECT_TRUE(heard.empty());  // setting it in code is quiet

    world.platform.tap({125, 20});
    EXPECT_EQ(slider->getPercent(), 75);
    // The bar starts at x 50 and is 100 wide, so a tap at 125 gives (125 - 50) / 100 = 75 %. One
    // entry means that press and release together report a single change.
    EXPECT_EQ(heard, std::vector<int>({75}));

    heard.clear();
    // At 75 % the thumb covers x 123 to 127 and y 10 to 30, while the bar ends at y 25, so a press
    // at y 28 can hit nothing but the thumb. More than two reports show that the moves on the way
    // are heard, not just the end.
    world.platform.drag({125, 28}, {60, 28}, 0.1);  // grabbed by the thumb, above the bar
    EXPECT_EQ(slider->getPercent(), 10);
    EXPECT_EQ(heard.back(), 10);
    EXPECT_GT(heard.size(), 2u);

    heard.clear();
    world.platform.tap({180, 20});  // beside the bar
    world.platform.drag({10, 20}, {140, 20}, 0.1);  // started outside: not a drag of the slider
    EXPECT_TRUE(heard.empty());
    world.platform.drag({148, 20}, {300, 20}, 0.1);  // dragged past the end
    // x 300 would be 250 %; the value stops at the end of the range.
    EXPECT_EQ(slider->getPercent(), 100);

    heard.clear();
    slider->setScale(0);  // how a level hides it
    world.platform.tap({100, 20});
    // Scale is restored before the slider is made invisible, so each way of hiding is tested by
    // itself. A tap at x 100 that got through would set 50 %.
    slider->setScale(1);
    slider->setVisible(false);
    world.platform.tap({100, 20});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(slider->getPercent(), 100);
}

TEST_F(WidgetTest, SliderDrawsTheFilledPartUpToTheThumb) {
    auto slider = Slider::create("bar.png", "thumb.png", "fill.png");
    slider->setPosition(100, 20);
    slider->setPercent(30);
    world.scene->addChild(slider.get());
    const Image& f = world.frame();
    const int row = 40 - 20;  // the bar's middle row
    EXPECT_EQ(rt::at(f, 40, row), kBlack);
    EXPECT_EQ(rt::at(f, 55, row), kFill);
    // The fill reaches x 50 + 30 = 80, but the thumb is drawn over it from 78, which leaves 77 as
    // the last visible fill column.
    EXPECT_EQ(rt::at(f, 77, row), kFill);
    EXPECT_EQ(rt::at(f, 78, row), kThumb);  // the 4 px thumb at 30 %: x 78 to 82
    EXPECT_EQ(rt::at(f, 90, row), kBar);
    EXPECT_EQ(rt::at(f, 149, row), kBar);
    // This row covers y 28 to 29, above the bar's top at 25 and below the thumb's at 30.
    EXPECT_EQ(rt::at(f, 80, 40 - 29), kThumb);  // taller than the bar
    EXPECT_EQ(rt::at(f, 90, 40 - 29), kBlack);
}

TEST_F(WidgetTest, ProgressBarRevealsFromTheMidpointAlongTheRate) {
    struct Case {
        const char* name;
        ProgressBar::Type type;
        Vec2 midpoint, rate;
        float percent;
        // Which of the four 25 px columns and two 5 px rows of the 100 x 10 image show.
        std::vector<bool> top, bottom;
    };
    // The rate picks the axis that grows and the midpoint the place it grows from; an axis with
    // rate 0 shows in full. At 25 % from the right edge x 75 to 100 shows, the last column. The
    // radial cases run clockwise from the top: 25 % is the upper right quarter, 75 % leaves out
    // just the upper left.
    const Case cases[] = {
        {"left edge, 50 %", ProgressBar::Type::Bar, {0, 1}, {1, 0}, 50, {1, 1, 0, 0}, {1, 1, 0, 0}},
        {"left edge, 100 %", ProgressBar::Type::Bar, {0, 1}, {1, 0}, 100, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"left edge, 0 %", ProgressBar::Type::Bar, {0, 1}, {1, 0}, 0, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"right edge, 25 %", ProgressBar::Type::Bar, {1, 0}, {1, 0}, 25, {0, 0, 0, 1}, {0, 0, 0, 1}},
        {"from the middle, 50 %", ProgressBar::Type::Bar, {0.5f, 0.5f}, {1, 0}, 50, {0, 1, 1, 0}, {0, 1, 1, 0}},
        {"from the bottom, 50 %", ProgressBar::Type::Bar, {0, 0}, {0, 1}, 50, {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"radial, 25 %", ProgressBar::Type::Radial, {0.5f, 0.5f}, {1, 1}, 25, {0, 0, 1, 1}, {0, 0, 0, 0}},
        {"radial, 75 %", ProgressBar::Type::Radial, {0.5f, 0.5f}, {1, 1}, 75, {0, 0, 1, 1}, {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world.scene->removeAllChildren();
        auto bar = ProgressBar::create(Sprite::create("fill.png"));
        bar->setType(c.type);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        bar->setAnchorPoint({0, 0});
        bar->setPosition(50, 0);
        world.scene->addChild(bar.get());
        const Image& f = world.frame();
        for (int col = 0; col < 4; ++col) {
            // Samples near the middle of each column, x 62, 87, 112 and 137, well clear of the
            // edges between shown and hidden parts.
            const int x = 50 + col * 25 + 12;
            // The bar stands on y 0 and is 10 high: row 32 lies in its upper half, row 38 in its
            // lower.
            EXPECT_EQ(rt::at(f, x, 40 - 8) == kFill, bool(c.top[size_t(col)])) << "top, column " << col;
            EXPECT_EQ(rt::at(f, x, 40 - 2) == kFill, bool(c.bottom[size_t(col)])) << "bottom, column " << col;
        }
    }
}

TEST_F(WidgetTest, ProgressToMovesThePercentageOverItsDuration) {
    auto bar = ProgressBar::create(Sprite::create("fill.png"));
    world.scene->addChild(bar.get());
    bar->runAction(Sequence::create(DelayTime::create(0), ProgressTo::create(5, 100)));
    world.platform.advance(2.5);
    // The tolerance of 0.5 % allows 25 ms of the 5 s for frame steps and for the empty delay ahead
    // of the action.
    EXPECT_NEAR(bar->getPercentage(), 50, 0.5);
    world.platform.advance(2.5);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    // No time passes between setting and reading, so these values show the setter's own clamping
    // to 0 to 100.
    bar->setPercentage(250);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

TEST_F(WidgetTest, AlertBoxDrawsAboveTheSceneAndTakesEveryTouchUntilATapClosesIt) {
    world.scene->addChild(rt::World::block(0, 0, 200, 40, kBar).get());
    int sceneBegan = 0, sceneMoved = 0, sceneEnded = 0, keys = 0;
    auto l = TouchListener::create();
    l->onTouchesBegan = [&](const Touches&) { ++sceneBegan; };
    l->onTouchesMoved = [&](const Touches&) { ++sceneMoved; };
    l->onTouchesEnded = [&](const Touches&) { ++sceneEnded; };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, world.scene.get());
    auto k = KeyboardListener::create();
    k->onKeyReleased = [&](KeyCode) { ++keys; };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(k, world.scene.get());

    // A finger already down when the alert comes: its end still arrives.
    world.platform.touchDown({5, 5}, 1);
    // The count is static and may already include alerts of other tests, so only its growth is
    // checked.
    const unsigned before = AlertBox::shownCount();
    // The message comes first and the title second, as the two checks below show.
    AlertBox::show("Photo Save", "Image Save Successfully!!");
    EXPECT_TRUE(AlertBox::isShowing());
    EXPECT_EQ(AlertBox::title(), "Image Save Successfully!!");
    EXPECT_EQ(AlertBox::message(), "Photo Save");
    EXPECT_EQ(AlertBox::shownCount(), before + 1);

    const Size design{200, 40};
    const Rect box = AlertBox::boxRect(design), ok = AlertBox::okButtonRect(design);
    EXPECT_TRUE(Rect(0, 0, 200, 40).containsPoint(box.center()));
    const Image& f = world.frame();
    const auto pixelAt = [&](Vec2 p) { return rt::at(f, int(p.x), 40 - 1 - int(p.y)); };
    EXPECT_NE(pixelAt({box.minX() + 2, box.maxY() - 2}), kBar);   // the box covers the scene
    EXPECT_NE(pixelAt({5, 5}), kBar);                               // which is dimmed around it
    EXPECT_NE(pixelAt({ok.minX() + 1, ok.minY() + 1}), pixelAt({box.minX() + 2, box.maxY() - 2}));

    world.platform.touchMove({8, 8}, 1);
    world.platform.touchUp({8, 8}, 1);
    EXPECT_EQ(sceneBegan, 1);
    EXPECT_EQ(sceneMoved, 0);
    // The scene saw this finger go down, so it must also learn that it went up, or it would take
    // it for still pressed. The move in between is held back.
    EXPECT_EQ(sceneEnded, 1);
    EXPECT_TRUE(AlertBox::isShowing()) << "a touch begun before it does not close it";
    world.platform.frames(10);  // the game loop goes on
    EXPECT_TRUE(AlertBox::isShowing());
    Runtime::get().keyReleased(KeyCode::Enter);
    EXPECT_EQ(keys, 0);

    // A tap anywhere closes it; neither half of that tap reaches the scene,
    // nor a move of the finger after it closed.
    world.platform.touchDown({5, 35}, 0);
    world.platform.touchUp({5, 35}, 0);
    EXPECT_FALSE(AlertBox::isShowing());
    // Still 1, so the alert was open when this finger came down: neither the earlier finger, the
    // ten frames nor the Enter key had closed it.
    EXPECT_EQ(sceneBegan, 1);
    EXPECT_EQ(sceneEnded, 1);
    // Equal to the plain scene in every pixel, so box and dimming are both gone.
    EXPECT_EQ(world.frame().rgba, rt::filled(200, 40, kBar).rgba);
    world.platform.tap({5, 35});
    EXPECT_EQ(sceneBegan, 2);

    // The Back key closes it too, and goes no further.
    AlertBox::show("Photo Save", "Image Save Successfully!!");
    world.platform.pressBack();
    EXPECT_FALSE(AlertBox::isShowing());
    EXPECT_EQ(keys, 0);
    // With no alert left to take it, the same key now reaches the scene's listener.
    world.platform.pressBack();
    EXPECT_EQ(keys, 1);
}

TEST_F(WidgetTest, ATouchBegunUnderTheAlertStaysAwayFromTheSceneAfterItCloses) {
    int sceneTouches = 0;
    auto l = TouchListener::create();
    l->onTouchesMoved = l->onTouchesEnded = [&](const Touches&) { ++sceneTouches; };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, world.scene.get());
    AlertBox::show("m", "t");
    world.platform.touchDown({5, 5}, 0);
    // Closed from code while the finger is still down. Had the alert's hold on the touch ended
    // with it, the scene would get a move and an end for a touch whose beginning it never saw.
    AlertBox::dismiss();
    world.platform.touchMove({9, 9}, 0);
    world.platform.touchUp({9, 9}, 0);
    EXPECT_EQ(sceneTouches, 0);
}

}  // namespace
