// The scheduler, scene replacement and fades, and the input dispatcher.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Headless.h"
#include "action/Action.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace stage;

namespace {

struct Box : Node {
    static Ref<Box> make(float w, float h) {
        Ref<Box> b = createNode<Box>();
        b->setContentSize({w, h});
        b->setAnchorPoint({0.5f, 0.5f});
        return b;
    }
};

// Starts each test with a 1024 x 758 view and an empty running scene. The platform is declared
// before the scene, so it is built first and destroyed after the test's reference to the scene is
// dropped.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::get().setView(View::create("test", {1024, 758}));
        Runtime::get().getView()->setDesignResolutionSize(1024, 758);
        scene = Scene::create();
        // The first scene runs at once, without waiting for a frame. Later replacements wait for
        // the end of one.
        Runtime::get().runWithScene(scene);
    }
    headless::Platform platform;
    Ref<Scene> scene;
};

TEST_F(RuntimeTest, TimersFireOnTheirFrames) {
    Ref<Node> n = Node::create();
    scene->addChild(n.get());
    std::vector<uint64_t> once, every, counted, delayed;
    // The frame being stepped (the counter moves on after the timers).
    auto frame = [] { return Runtime::get().getFrameCount() + 1; };
    // Frames last 1/60 s, so 5.1 s is frame 306.
    n->scheduleOnce([&](float) { once.push_back(frame()); }, 5.1f, "once");
    n->schedule([&](float) { every.push_back(frame()); }, "every", 0.2f);
    // The last argument counts repeats after the first call, so 2 means three calls, at frames 30,
    // 60 and 90.
    n->schedule([&](float) { counted.push_back(frame()); }, "counted", 0.5f, 2);  // 3 calls
    // The delay takes the place of the first interval instead of adding to it: 5.5 s is frame 330,
    // then a call follows every 60 frames. The next one, at 510, lies beyond the 480 frames
    // stepped.
    n->schedule([&](float) { delayed.push_back(frame()); }, "delayed", 1.0f, Node::kRepeatForever, 5.5f);
    platform.frames(60 * 8);
    EXPECT_EQ(once, (std::vector<uint64_t>{306}));
    // Stops the test here if there are too few calls, because the next line reads the first five.
    ASSERT_GE(every.size(), 5u);
    EXPECT_EQ((std::vector<uint64_t>(every.begin(), every.begin() + 5)), (std::vector<uint64_t>{12, 24, 36, 48, 60}));
    // 480 frames at 12 frames a call make exactly 40. A rounding error that built up would lose or
    // add one.
    EXPECT_EQ(every.size(), 40u);  // no drift over 8 s
    EXPECT_EQ(counted, (std::vector<uint64_t>{30, 60, 90}));
    EXPECT_EQ(delayed, (std::vector<uint64_t>{330, 390, 450}));
}

// Sets a per-frame update, a timer and an action going on one node, then checks that unscheduling
// stops the first two and leaves the action running.
TEST_F(RuntimeTest, UnscheduleAllStopsTimersButNotActions) {
    Ref<Node> n = Node::create();
    scene->addChild(n.get());
    int timer = 0, update = 0, action = 0;
    struct Stepper : Node {
        int* count = nullptr;
        void update(float) override { ++*count; }
    };
    Ref<Stepper> s = createNode<Stepper>();
    // The pointer must be set before a frame is stepped, since update() dereferences it without a
    // check.
    s->count = &update;
    scene->addChild(s.get());
    s->scheduleUpdate();
    s->scheduleOnce([&](float) { ++timer; }, 0.5f, "later");
    s->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++action; }))));
    platform.frames(10);
    EXPECT_EQ(update, 10);
    // Called after 10 frames, well before the timer is due at frame 30, so the timer must never
    // fire.
    s->unscheduleAllCallbacks();
    EXPECT_FALSE(s->isUpdateScheduled());
    platform.frames(60);
    EXPECT_EQ(update, 10);
    EXPECT_EQ(timer, 0);
    // The action went on through all 70 frames. A round takes 0.1 s, or 6 frames, so 11 rounds are
    // complete and the twelfth is under way.
    EXPECT_EQ(action, 11);
    (void)n;
}

TEST_F(RuntimeTest, ATimerMayUnscheduleOrReplaceItself) {
    Ref<Node> n = Node::create();
    scene->addChild(n.get());
    int a = 0, b = 0;
    n->schedule([&](float) {
        ++a;
        // This removes the callback that is running at this moment. The lambda goes on to use its
        // captures on the next line, so the scheduler has to keep it alive until it returns.
        n->unschedule("a");
        n->scheduleOnce([&](float) { ++b; }, 0.1f, "b");
    }, "a", 0.1f);
    platform.frames(60);
    // Left in place, the timer would have fired about ten times in these 60 frames.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(RuntimeTest, FadeReplacesThroughBlackAndBlocksInput) {
    Ref<Layer> oldLayer = Layer::create();
    scene->addChild(oldLayer.get());
    int oldTouches = 0, newTouches = 0;
    auto listen = [](Node* n, int* counter) {
        auto l = TouchListener::create();
        // The listener outlives this call, so it takes a copy of the counter's address and not a
        // reference to the parameter.
        l->onTouchesBegan = [counter](const Touches&) { ++*counter; };
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
    };
    listen(oldLayer.get(), &oldTouches);

    Ref<Scene> next = Scene::create();
    Ref<Layer> newLayer = Layer::create();
    next->addChild(newLayer.get());
    listen(newLayer.get(), &newTouches);
    bool started = false;
    // Added while the scene isn't running yet, so the action waits until the scene has become the
    // running one.
    newLayer->runAction(CallFunc::create([&] { started = true; }));

    // 0.1 s makes a fade of 6 frames. The running scene is swapped within the first of them, and
    // the fade goes on over the new scene.
    Runtime::get().replaceSceneWithFade(next, 0.1f);
    EXPECT_EQ(Runtime::get().getRunningScene(), scene.get());  // at the end of the frame
    platform.frames(1);
    EXPECT_EQ(Runtime::get().getRunningScene(), next.get());
    EXPECT_TRUE(Runtime::get().isInTransition());
    EXPECT_FALSE(started);  // first step with the next frame
    platform.tap({500, 400});  // lost: the fade is running
    // The tap steps the clock as well, which gives the new scene's action its first step even
    // though the touch itself is dropped.
    EXPECT_TRUE(started);
    // The sum covers both scenes: during the fade neither the old nor the new one may hear the
    // touch.
    EXPECT_EQ(oldTouches + newTouches, 0);
    platform.frames(4);
    EXPECT_FALSE(Runtime::get().isInTransition());
    EXPECT_FALSE(scene->isRunning());
    platform.tap({500, 400});
    EXPECT_EQ(newTouches, 1);
    EXPECT_EQ(oldTouches, 0);
}

TEST_F(RuntimeTest, ReplaceWithoutFadeIsImmediateAtFrameEnd) {
    Ref<Scene> next = Scene::create();
    Runtime::get().replaceScene(next);
    // The replacement is merely queued until a frame ends, so one has to be stepped before
    // checking.
    platform.frames(1);
    EXPECT_EQ(Runtime::get().getRunningScene(), next.get());
    EXPECT_FALSE(Runtime::get().isInTransition());
    EXPECT_FALSE(scene->isRunning());
}

TEST_F(RuntimeTest, EndClosesAndStopsTheClock) {
    int ticks = 0;
    // An interval of 0 fires once a frame.
    scene->schedule([&](float) { ++ticks; }, "t", 0);
    platform.frames(2);
    Runtime::get().end();
    platform.frames(10);
    EXPECT_TRUE(Runtime::get().hasEnded());
    EXPECT_EQ(Runtime::get().getRunningScene(), nullptr);
    // Two ticks come from the frames before end(). One more is allowed for the frame in which the
    // end takes effect.
    EXPECT_LE(ticks, 3);
}

TEST_F(RuntimeTest, DispatcherOrderAndSwitch) {
    // Three layers: the highest drawn gets each touch first, all get it.
    std::vector<std::string> order;
    auto make = [&](const char* name, int z) {
        Ref<Layer> l = Layer::create();
        scene->addChild(l.get(), z);
        auto t = TouchListener::create();
        // order is captured by reference, but name must be copied because the parameter is gone
        // once make returns. The pointer stays valid since the names are string literals.
        t->onTouchesBegan = [&order, name](const Touches&) { order.push_back(name); };
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(t, l.get());
        auto k = KeyboardListener::create();
        k->onKeyReleased = [&order, name](KeyCode c) { order.push_back(std::string(name) + (c == KeyCode::Back ? ":back" : ":key")); };
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(k, l.get());
        return l;
    };
    // The layers are added out of z order, so the expected sequence can't come from the order of
    // registration.
    auto low = make("low", 0);
    auto high = make("high", 100);
    auto mid = make("mid", 10);
    auto child = Layer::create();  // a child of the high layer draws above it
    high->addChild(child.get(), 1000);
    auto ct = TouchListener::create();
    ct->onTouchesBegan = [&](const Touches&) { order.push_back("child"); };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(ct, child.get());

    platform.tap({10, 10});
    EXPECT_EQ(order, (std::vector<std::string>{"child", "high", "mid", "low"}));
    order.clear();
    platform.pressBack();
    // The child has no keyboard listener, so it is missing here although it came first for
    // touches.
    EXPECT_EQ(order, (std::vector<std::string>{"high:back", "mid:back", "low:back"}));

    order.clear();
    // The switch drops touches and keys alike, and nothing held back arrives after it is turned on
    // again.
    Runtime::get().getEventDispatcher().setEnabled(false);
    platform.tap({10, 10});
    platform.pressBack();
    EXPECT_TRUE(order.empty());
    Runtime::get().getEventDispatcher().setEnabled(true);

    // A removed node's listener is gone; removal while dispatching is safe.
    order.clear();
    auto remover = TouchListener::create();
    // This runs on the high layer's turn, before the dispatcher reaches mid, so mid must be
    // skipped in this same dispatch. The test's own reference keeps the node alive.
    remover->onTouchesBegan = [&](const Touches&) { mid->removeFromParent(); };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(remover, high.get());
    platform.tap({10, 10});
    EXPECT_EQ(order, (std::vector<std::string>{"child", "high", "low"}));
    (void)low;
}

// Builds a short event label such as "m30" from a letter and a number. 32 bytes are ample for a
// letter, an int with its sign and the closing null.
std::string tagged(char c, int v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%d", c, v);
    return buf;
}

TEST_F(RuntimeTest, TouchesCarryTheirPathAndCancelIsSeparate) {
    Ref<Layer> l = Layer::create();
    scene->addChild(l.get());
    std::vector<std::string> seen;
    auto t = TouchListener::create();
    t->onTouchesBegan = [&](const Touches& ts) { seen.push_back(tagged('b', int(ts[0]->getLocation().x))); };
    // The delta is measured from the previous position: 130 - 100 = 30.
    t->onTouchesMoved = [&](const Touches& ts) { seen.push_back(tagged('m', int(ts[0]->getDelta().x))); };
    // Records where the touch began, so the expected value is 100 although the finger lifts at
    // 130.
    t->onTouchesEnded = [&](const Touches& ts) { seen.push_back(tagged('e', int(ts[0]->getStartLocation().x))); };
    t->onTouchesCancelled = [&](const Touches&) { seen.push_back("c"); };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(t, l.get());
    platform.touchDown({100, 100});
    platform.touchMove({130, 100});
    platform.touchUp({130, 100});
    platform.touchDown({5, 5});
    platform.touchCancel({5, 5});
    platform.touchMove({9, 9});  // no such touch any more
    // The cancelled touch yields "c" and no "e": a listener that cleans up at the end of a touch
    // needs to handle both.
    EXPECT_EQ(seen, (std::vector<std::string>{"b100", "m30", "e100", "b5", "c"}));
}

TEST_F(RuntimeTest, PausedRuntimeStillDeliversInput) {
    Ref<Layer> l = Layer::create();
    scene->addChild(l.get());
    int touches = 0;
    auto t = TouchListener::create();
    t->onTouchesBegan = [&](const Touches&) { ++touches; };
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(t, l.get());
    // Pausing must not cut off input, or a tap could never resume the game.
    Runtime::get().pause();
    platform.tap({1, 1});
    EXPECT_EQ(touches, 1);
}

TEST_F(RuntimeTest, BackgroundStopsTheFrameLoop) {
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, "t", 0);
    Runtime::get().stopAnimation();
    platform.frames(30);
    EXPECT_EQ(ticks, 0);
    Runtime::get().startAnimation();
    platform.frames(30);
    // Exactly 30: the frames missed while stopped are not made up for afterwards.
    EXPECT_EQ(ticks, 30);
}

TEST_F(RuntimeTest, StretchToFillView) {
    auto v = View::create("v", {2048, 1516});
    v->setDesignResolutionSize(1024, 758);
    // Window y runs down and design y runs up, so the window's top left corner is the design's (0,
    // 758).
    EXPECT_EQ(v->windowToDesign({0, 0}), Vec2(0, 758));
    EXPECT_EQ(v->windowToDesign({2048, 1516}), Vec2(1024, 0));
    auto wide = View::create("w", {1920, 1080});
    // The axes stretch separately, with no bars at the sides: 1920 / 1024 = 1.875 across and 1080
    // / 758, about 1.42, down. The centre still maps to the centre.
    wide->setDesignResolutionSize(1024, 758);
    const Vec2 p = wide->windowToDesign({960, 540});
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 379);
    EXPECT_FLOAT_EQ(wide->scaleX(), 1.875f);
}

}  // namespace
