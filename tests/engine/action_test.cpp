// Timing of actions and of their compositions, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Headless.h"
#include "action/Action.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

using namespace stage;

namespace {

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node.get());
        Runtime::get().runWithScene(scene);
    }
    // Frames until `done()` turns true (at most `limit`).
    int framesUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            platform.frames(1);
            if (done()) return i;
        }
        return -1;
    }
    headless::Platform platform;
    Ref<Scene> scene;
    Ref<Node> node;
};

struct TimingCase {
    const char* name;
    std::function<Ref<Action>(bool* flag)> make;
    int frames;  // frame on which the flag is raised
};

TEST_F(ActionTest, CompositionsFinishOnTheExactFrame) {
    const TimingCase cases[] = {
        {"delay then call", [](bool* f) { return Sequence::create(DelayTime::create(0.2f), CallFunc::create([f] { *f = true; })); }, 12},
        {"5.1 s delay", [](bool* f) { return Sequence::create(DelayTime::create(5.1f), CallFunc::create([f] { *f = true; })); }, 306},
        {"two moves back to back",
         [](bool* f) { return Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {10, 0}), CallFunc::create([f] { *f = true; })); }, 60},
        {"repeat 3 x 0.3 s", [](bool* f) { return Sequence::create(Repeat::create(DelayTime::create(0.3f), 3), CallFunc::create([f] { *f = true; })); }, 54},
        {"spawn waits for the longest",
         [](bool* f) { return Sequence::create(Spawn::create(MoveBy::create(2, {1, 0}), RotateBy::create(1, 360)), CallFunc::create([f] { *f = true; })); }, 120},
        {"instants run in one frame",
         [](bool* f) { return Sequence::create(Place::create({5, 5}), ScaleTo::create(0, 0), FadeTo::create(0, 254), CallFunc::create([f] { *f = true; })); }, 1},
        {"eased move keeps its duration",
         [](bool* f) { return Sequence::create(EaseBackOut::create(MoveTo::create(0.5f, {837, 383})), CallFunc::create([f] { *f = true; })); }, 30},
        {"frame animation 6 x 0.3 s then wait 0",
         [](bool* f) { return Sequence::create(Animate::create({{"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"}, 0.3f, 1}), DelayTime::create(0), CallFunc::create([f] { *f = true; })); }, 108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool flag = false;
        Ref<Node> n = Sprite::create();
        scene->addChild(n.get());
        n->runAction(c.make(&flag));
        EXPECT_EQ(framesUntil([&] { return flag; }, 1000), c.frames);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, IntermediateValues) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.5f, {100, 50}));
    platform.frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-3);
    platform.frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // One jump of height 100: at a quarter of the way it is 75 up.
    node->setPosition(0, 0);
    node->runAction(JumpBy::create(1.0f, {60, 0}, 100, 1));
    platform.frames(15);
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 75, 1e-3);
    platform.frames(45);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);

    // Back-out easing overshoots the target on the way.
    node->setScale(0);
    node->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));
    float peak = 0;
    for (int i = 0; i < 30; ++i) {
        platform.frames(1);
        peak = std::max(peak, node->getScaleX());
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);

    // Rotating to 720 turns twice, it does not take the short way.
    node->setRotation(0);
    node->runAction(RotateTo::create(2, 720));
    platform.frames(60);
    EXPECT_NEAR(node->getRotation(), 360, 1e-3);
    platform.frames(60);
    EXPECT_FLOAT_EQ(node->getRotation(), 720);
}

TEST_F(ActionTest, MovesAddUp) {
    // A drag that moves the node while a move runs keeps its offset.
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(1, {100, 0}));
    platform.frames(30);
    node->setPosition(node->getPosition() + Vec2(0, 40));
    platform.frames(30);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

TEST_F(ActionTest, RepeatAtTheUnsignedLimit) {
    auto r = Repeat::create(DelayTime::create(1.0f / 60.0f), 4294967295u);
    EXPECT_DOUBLE_EQ(r->getDuration(), double(1.0f / 60.0f) * 4294967295.0);
    node->runAction(r);
    platform.frames(1000);
    EXPECT_EQ(r->completedRepetitions(), 1000u);
    EXPECT_FALSE(r->isDone());

    // The pulse of a next button: no drift after many cycles.
    auto pulse = Repeat::create(Sequence::create(ScaleTo::create(0.5f, 0.8f), ScaleTo::create(0.5f, 1.0f)), 4294967295u);
    Ref<Node> b = Node::create();
    scene->addChild(b.get());
    b->setScale(0);
    b->runAction(pulse);
    platform.frames(60 * 600);  // ten minutes
    EXPECT_EQ(pulse->completedRepetitions(), 600u);
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    platform.frames(30);
    EXPECT_FLOAT_EQ(b->getScaleX(), 0.8f);

    // A repetition of instants runs once per frame instead of hanging.
    int calls = 0;
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4294967295u));
    platform.frames(3);
    EXPECT_EQ(calls, 3);
}

TEST_F(ActionTest, RepeatCarriesLeftoverTime) {
    // 0.3 s is not a whole number of frames' worth of float; 100 repetitions
    // still end on frame 1800.
    bool done = false;
    node->runAction(Sequence::create(Repeat::create(DelayTime::create(0.3f), 100), CallFunc::create([&] { done = true; })));
    EXPECT_EQ(framesUntil([&] { return done; }), 1800);
    // Forever too: a 0.2 s step counted over a minute.
    int ticks = 0;
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.2f), CallFunc::create([&] { ++ticks; }))));
    platform.frames(3600);
    EXPECT_EQ(ticks, 300);
}

TEST_F(ActionTest, FrameAnimationShowsEachFrameForItsTime) {
    Ref<Sprite> s = Sprite::create();
    scene->addChild(s.get());
    s->runAction(Animate::create({{"a.png", "b.png", "c.png"}, 0.3f, 2}));
    EXPECT_EQ(s->getImageName(), "a.png");  // the first frame shows at once
    platform.frames(17);
    EXPECT_EQ(s->getImageName(), "a.png");
    platform.frames(1);
    EXPECT_EQ(s->getImageName(), "b.png");
    platform.frames(18);
    EXPECT_EQ(s->getImageName(), "c.png");
    platform.frames(18);
    EXPECT_EQ(s->getImageName(), "a.png");  // second loop
    platform.frames(100);
    EXPECT_EQ(s->getImageName(), "c.png");  // the last frame stays
}

TEST_F(ActionTest, StoppingAndRemoving) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1, {60, 0}));
    platform.frames(30);
    node->stopAllActions();
    platform.frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);  // left where it was

    // A removed node's pending calls never run.
    bool fired = false;
    Ref<Node> gone = Node::create();
    scene->addChild(gone.get());
    gone->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { fired = true; })));
    EXPECT_EQ(gone->getNumberOfRunningActions(), 1u);
    gone->removeFromParent();
    EXPECT_EQ(gone->getNumberOfRunningActions(), 0u);
    gone = nullptr;
    platform.frames(20);
    EXPECT_FALSE(fired);

    // A call that removes its own node mid-sequence is safe.
    Ref<Node> self = Node::create();
    scene->addChild(self.get());
    Node* raw = self.get();
    int after = 0;
    raw->runAction(Sequence::create(CallFunc::create([raw] { raw->removeFromParent(); }), CallFunc::create([&] { ++after; })));
    self = nullptr;
    platform.frames(2);
    EXPECT_EQ(after, 0);

    // A call that stops all actions of its node, then starts a new one.
    int second = 0;
    node->runAction(Sequence::create(CallFunc::create([&] {
        node->stopAllActions();
        node->runAction(CallFunc::create([&] { ++second; }));
    }), CallFunc::create([&] { second += 100; })));
    platform.frames(3);
    EXPECT_EQ(second, 1);
}

TEST_F(ActionTest, NodesOutsideTheRunningSceneWait) {
    Ref<Node> loose = Node::create();
    bool fired = false;
    loose->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { fired = true; })));
    platform.frames(10);
    EXPECT_FALSE(fired);
    scene->addChild(loose.get());
    EXPECT_EQ(framesUntil([&] { return fired; }), 3);
}

TEST_F(ActionTest, PauseStopsEverythingAndResumeGoesOn) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1, {60, 0}));
    int timer = 0;
    node->schedule([&](float) { ++timer; }, "tick", 0.1f);
    platform.frames(30);
    Runtime::get().pause();
    platform.frames(120);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_EQ(timer, 5);
    Runtime::get().resume();
    platform.frames(30);
    EXPECT_NEAR(node->getPositionX(), 60, 1e-3);
    EXPECT_EQ(timer, 10);
}

}  // namespace
