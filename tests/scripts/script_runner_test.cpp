// The script runner on a small scene of its own: what each command does to
// the runtime, and what each failed expectation says.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Headless.h"
#include "ScriptParser.h"
#include "ScriptRunner.h"
#include "action/Action.h"
#include "audio/Audio.h"
#include "core/Log.h"
#include "host/HostBridge.h"
#include "input/Input.h"
#include "render/Texture.h"
#include "scene/AlertBox.h"
#include "scene/Label.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;

namespace {

// The name that expect-scene compares with. The running scene is a plain Scene, yet "expect-scene
// TestLayer" holds and the messages say "in scene TestLayer", so the runner goes by the layer
// inside it.
class TestLayer : public Layer {
public:
    const char* className() const override { return "TestLayer"; }
};

// An opaque white sprite, four bytes of 255 for each pixel: a 40 x 20 box takes 3200. Colour
// multiplied by full alpha is unchanged, so the premultiplied flag is true of these bytes. The
// texture is called name + ".png", which is the name that expect-prop image and the tree show.
// Pass whole sizes, as the image's width and height are cut to integers.
Ref<Sprite> box(const std::string& name, float w, float h, Vec2 at) {
    Image img;
    img.width = int(w);
    img.height = int(h);
    img.rgba.assign(size_t(w * h * 4), 255);
    img.premultiplied = true;
    Ref<Sprite> s = Sprite::createWithTexture(Texture::fromImage(std::move(img), name + ".png"));
    s->setName(name);
    s->setPosition(at);
    return s;
}

// A small scene with a button, a marker without size, and listeners that write down what reaches
// them. GoogleTest builds a new fixture for each test, so the runner and its memory of what was
// seen last for one test, across as many calls of run() as it makes.
class ScriptRunnerTest : public ::testing::Test {
protected:
    // One touch event as a listener got it; the point is in design points, half of what the script
    // wrote.
    struct Touch {
        TouchPhase phase;
        Vec2 at;
    };

    void SetUp() override {
        // Window 1024 x 758, design 512 x 379: window points are twice design points.
        Runtime::get().setView(View::create("test", {1024, 758}));
        Runtime::get().getView()->setDesignResolutionSize(512, 379);
        // The runtime and, later, the runner get this same object. That is why framesDrawn() can
        // tell how many frames were really drawn, whichever of the two asked for them.
        renderer = std::make_shared<script::OnDemandRenderer>(std::make_shared<CpuRenderer>());
        Runtime::get().setRenderer(renderer);
        // "()V" is a signature in the JNI style: no arguments and no result. SaveImageAndroidJNI,
        // which takes a boolean, is installed by the one test that calls it.
        platform.host().install("test/Host", {{"cacheInterstitial", "()V"}, {"showMore", "()V"}});

        scene = Scene::create();
        layer = createNode<TestLayer>();
        scene->addChild(layer.get());
        // button: 40 x 20 design points centred at (100, 50).
        button = box("button", 40, 20, {100, 50});
        layer->addChild(button.get());
        // A node without content size, for the cases where the on-screen box is 0 x 0 and the
        // position has to stand in for it. Its design point (30, 40) is (60, 80) in the window.
        Ref<Node> marker = Node::create();
        marker->setName("marker");
        marker->setPosition({30, 40});
        layer->addChild(marker.get());

        auto touches = TouchListener::create();
        // Makes one handler for each phase. The phase is captured by value, because the handler
        // outlives this call; of a touch set only the first touch is noted.
        auto record = [this](TouchPhase ph) {
            return [this, ph](const Touches& t) { seen.push_back({ph, t[0]->getLocation()}); };
        };
        touches->onTouchesBegan = record(TouchPhase::Began);
        touches->onTouchesMoved = record(TouchPhase::Moved);
        touches->onTouchesEnded = record(TouchPhase::Ended);
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, layer.get());
        auto keys = KeyboardListener::create();
        // Keys are noted as "down" or "up" with the key's number and a trailing blank, so press
        // and release can be checked with their order as one string.
        keys->onKeyPressed = [this](KeyCode k) { keyLog += "down" + std::to_string(int(k)) + " "; };
        keys->onKeyReleased = [this](KeyCode k) { keyLog += "up" + std::to_string(int(k)) + " "; };
        Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, layer.get());
        // Starting the scene does not run a frame: AShotBeforeAnyFrameDrawsTheCurrentOne still
        // finds a frame count of 0 afterwards.
        Runtime::get().runWithScene(scene);
    }

    // Runs `source` on the test's one runner (as one process runs one), so
    // what it has seen stays seen; returns the exit code, the message in `err`.
    int run(const std::string& source, script::Runner::Options o = {}) {
        // Parsed without a list of globals, so a name nobody knows reaches the runner, whose
        // lookup then has to refuse it.
        auto parsedScript = script::parse(source, "t.script");
        // A script that does not parse is a mistake in the test itself. It gives -1, apart from
        // the codes these tests see from the runner: 0, 1 and 2.
        if (auto* e = std::get_if<script::ParseError>(&parsedScript)) {
            ADD_FAILURE() << e->text();
            return -1;
        }
        // The options count only when the runner is made, on the first call in a test. Options
        // given to a later call are ignored, so a test that needs a callback or strict assets must
        // pass them on its first run.
        if (!runner)
            runner = std::make_unique<script::Runner>(
                platform, renderer,
                [this](const std::string& name) -> std::optional<script::GlobalValue> {
                    // Looked up in the map at the moment the runner asks, so a test may change
                    // globals between runs. An empty result is what turns into "got no such
                    // global".
                    auto it = globals.find(name);
                    if (it == globals.end()) return std::nullopt;
                    return it->second;
                },
                o);
        // Emptied before each run, so err holds the message of the latest run only.
        err.str("");
        return runner->run(std::get<script::Script>(parsedScript), err);
    }

    headless::Platform platform;
    std::shared_ptr<script::OnDemandRenderer> renderer;
    Ref<Scene> scene;
    Ref<TestLayer> layer;
    Ref<Sprite> button;
    // Grows over all the runs of a test; a test that counts the touches of a second run has to
    // clear it first.
    std::vector<Touch> seen;
    std::string keyLog;
    std::map<std::string, script::GlobalValue> globals;
    std::ostringstream err;
    // Declared last and so destroyed first, while the platform and the renderer it was built with
    // are still alive. Keep it below them.
    std::unique_ptr<script::Runner> runner;
};

// Each row breaks one expectation and must end with code 1 and one line that names the script
// line, what was expected and what was found. The rows share a runner, and none of them logs,
// plays or calls anything, so the "no new log line" and "no sound" rows do not depend on their
// place in the table.
TEST_F(ScriptRunnerTest, FailedExpectationsSayWhatWasExpectedAndWhatCame) {
    globals["whichLevel"] = {1, true};
    globals["HightY"] = {599.5, false};
    globals["isExitShow"] = {0, true};
    Ref<Node> flat = Node::create();
    flat->setName("flat");
    // Found by name but without size, so it does not count as on screen. The message gives window
    // points: (5, 6) becomes (10, 12).
    flat->setPosition({5, 6});
    layer->addChild(flat.get());
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"expect-scene Level3", "t.script:1: expected scene Level3, got TestLayer\n"},
        {"wait 0\nexpect-node ghost", "t.script:2: expected node \"ghost\" on screen, got no such node in scene TestLayer\n"},
        {"expect-node flat", "t.script:1: expected node \"flat\" on screen, got a box of 0 x 0 at (10, 12)\n"},
        {"expect-global whichLevel 3", "t.script:1: expected global whichLevel = 3, got 1\n"},
        {"expect-global isExitShow 1", "t.script:1: expected global isExitShow = 1, got 0\n"},
        {"expect-global HightY 600", "t.script:1: expected global HightY = 600, got 599.5\n"},
        {"expect-global CntAds 1", "t.script:1: expected global CntAds = 1, got no such global\n"},
        {"expect-log Scene_TAG", "t.script:1: expected a log line containing \"Scene_TAG\", got no new log line\n"},
        {"expect-warning cut-out", "t.script:1: expected a warning containing \"cut-out\", got no new warning\n"},
        {"expect-sound blub.mp3", "t.script:1: expected sound \"blub.mp3\", got no sound\n"},
        {"expect-host showInterstitial", "t.script:1: expected host call \"showInterstitial\", got no host call\n"},
        {"tapnode ghost", "t.script:1: expected node \"ghost\" to tap, got no such node in scene TestLayer\n"},
        {"dragnode button ghost", "t.script:1: expected node \"ghost\" to drag to, got no such node in scene TestLayer\n"},
    };
    // The whole text is compared, final newline included, so a second message in the same run
    // would fail the row as well.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ExpectationsThatHoldPassAndTheRunGoesOn) {
    globals["whichLevel"] = {3, true};
    // Off by 0.00001 and still equal to 600 for the runner, while the 599.5 of the test above is
    // not: a global that is not whole is compared with a small tolerance.
    globals["HightY"] = {600.00001, false};
    EXPECT_EQ(run("expect-scene TestLayer\nexpect-node button\nexpect-global whichLevel 3\n"
                  "expect-global HightY 600\nexpect-node marker2\n"),
              1);
    // Only the last line failed: everything before it held.
    EXPECT_EQ(err.str(), "t.script:5: expected node \"marker2\" on screen, got no such node in scene TestLayer\n");
}

// Log, sounds and host calls each have a cursor that an expectation of that kind moves forward.
// One event of each kind falls in the first second and another in the next; the second run must
// find only the later ones.
TEST_F(ScriptRunnerTest, LogSoundAndHostLookOnlySinceTheirLastCheck) {
    layer->scheduleOnce([](float) { logDebug("Level4 loaded Redirect to level4"); }, 0.5f, "log");
    layer->scheduleOnce([](float) { Audio::playEffect("blub.mp3"); }, 0.5f, "sound");
    layer->scheduleOnce([](float) { HostBridge::get().callStaticVoidMethod("test/Host", "cacheInterstitial", "()V"); },
                        0.5f, "host");
    // Later than put.mp3 at 1.5 s, so this line comes after the warning about that file and is the
    // last one the message quotes.
    layer->scheduleOnce([](float) { logDebug("later line"); }, 1.7f, "log2");
    layer->scheduleOnce([](float) { Audio::playEffect("put.mp3"); }, 1.5f, "sound2");
    layer->scheduleOnce([](float) { HostBridge::get().callStaticVoidMethod("test/Host", "showMore", "()V"); }, 1.5f,
                        "host2");
    const std::string first =
        "wait 1\nexpect-log loaded Redirect to level4\nexpect-sound blub.mp3\nexpect-host cacheInterstitial\n";
    // The first run ends at one second of game time with the three cursors past the early events.
    // The log text is matched as a part of the line.
    EXPECT_EQ(run(first), 0) << err.str();
    struct Case {
        const char* script;
        const char* message;
    };
    // One second later: the earlier lines, sounds and calls were already seen.
    const Case cases[] = {
        {"wait 1\nexpect-log Redirect to level4",
         "t.script:2: expected a log line containing \"Redirect to level4\", got 2 other line(s), the last \"later "
         "line\"\n"},  // the other: the warning about put.mp3, missing here
        {"expect-sound blub.mp3", "t.script:1: expected sound \"blub.mp3\", got \"put.mp3\"\n"},
        {"expect-host cacheInterstitial", "t.script:1: expected host call \"cacheInterstitial\", got \"showMore\"\n"},
    };
    // Only the first row waits. put.mp3 and showMore arrive during that wait, and the log check
    // does not move the cursors for sounds or host calls, so the next two rows still find them
    // new.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
}

// The negative checks use the same cursors as the positive ones. In the first second blub.mp3 and
// showMore come once; at 1.5 s both come again, for the rows that must fail.
TEST_F(ScriptRunnerTest, ExpectNoSoundAndNoHostLookSinceTheLastCheckOfTheirKind) {
    layer->scheduleOnce([](float) { Audio::playEffect("blub.mp3"); }, 0.5f, "sound");
    layer->scheduleOnce([](float) { HostBridge::get().callStaticVoidMethod("test/Host", "showMore", "()V"); }, 0.5f,
                        "host");
    layer->scheduleOnce([](float) { Audio::playEffect("blub.mp3"); }, 1.5f, "sound2");
    layer->scheduleOnce([](float) { HostBridge::get().callStaticVoidMethod("test/Host", "showMore", "()V"); }, 1.5f,
                        "host2");
    // Other names do not count against a name.
    EXPECT_EQ(run("wait 1\nexpect-no-sound put.mp3\nexpect-no-host cacheInterstitial\n"), 0) << err.str();
    // ... but the check moved the cursor of its kind: the first calls are seen.
    EXPECT_EQ(run("expect-no-sound blub.mp3\nexpect-no-host showMore\n"), 0) << err.str();
    struct Case {
        const char* script;
        const char* message;
    };
    // The second row needs no wait: the host call of 1.5 s came during the wait of the first row
    // and has not been looked at since.
    const Case cases[] = {
        {"wait 1\nexpect-no-sound blub.mp3", "t.script:2: expected no sound \"blub.mp3\", got it started 1 time(s)\n"},
        {"expect-no-host showMore", "t.script:1: expected no host call \"showMore\", got it 1 time(s)\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.message) << c.script;
    }
    // expect-sound and expect-no-sound share one cursor.
    layer->scheduleOnce([](float) { Audio::playEffect("put.mp3"); }, 0.1f, "sound3");
    // expect-sound takes put.mp3 and moves the cursor past it, so the very next line may say that
    // the same sound did not come.
    EXPECT_EQ(run("wait 0.2\nexpect-sound put.mp3\nexpect-no-sound put.mp3\n"), 0) << err.str();
}

// The values differ from each other and from what a fresh node would have, so a property read from
// the wrong place shows up: 0.8 and 1.25 for the two scales, 254 for the opacity.
TEST_F(ScriptRunnerTest, ExpectPropChecksOneProperty) {
    button->setOpacity(254);
    button->setScale(0.8f, 1.25f);
    button->setRotation(-40);
    // Long enough to be still running when the rows ask for the count of actions. None of the rows
    // waits, so no game time passes either.
    button->runAction(DelayTime::create(100));
    Ref<Label> label = Label::createWithSystemFont("$12 paid", "Arial", 20);
    label->setName("price");
    label->setPosition({300, 200});
    // A hidden node is still found by expect-prop; otherwise "visible false" could never be
    // checked.
    label->setVisible(false);
    layer->addChild(label.get());
    struct Case {
        const char* script;
        const char* message;  // null: holds
    };
    // button: design (100, 50) is window (200, 658 - ...): twice the design point.
    const Case cases[] = {
        {"expect-prop button image button.png", nullptr},
        {"expect-prop button image other.png", "expected node \"button\" image \"other.png\", got \"button.png\""},
        {"expect-prop button opacity 254", nullptr},
        {"expect-prop button opacity 255", "expected node \"button\" opacity 255, got 254"},
        {"expect-prop button visible 1", nullptr},
        {"expect-prop price visible false", nullptr},
        {"expect-prop price visible 1", "expected node \"price\" visible 1, got 0"},
        {"expect-prop button scaleX 0.8", nullptr},
        {"expect-prop button scaleY 1.25", nullptr},
        {"expect-prop button scaleY 1.2", "expected node \"button\" scaleY 1.2, got 1.25"},
        {"expect-prop button rotation -40", nullptr},
        {"expect-prop button rotation 40", "expected node \"button\" rotation 40, got -40"},
        {"expect-prop button x 200.4", nullptr},
        {"expect-prop button x 200.6", "expected node \"button\" x 200.6, got 200"},
        {"expect-prop button y 100", nullptr},
        {"expect-prop marker y 80.5", nullptr},  // a node with no size: its position
        {"expect-prop button actions 1", nullptr},
        {"expect-prop marker actions 1", "expected node \"marker\" actions 1, got 0"},
        {"expect-prop price text $12 paid", nullptr},
        {"expect-prop price text $12", "expected node \"price\" text \"$12\", got \"$12 paid\""},
        {"expect-prop price number 12", nullptr},
        {"expect-prop price number 10..20", nullptr},
        {"expect-prop price number 13..20", "expected node \"price\" number 13..20, got \"$12 paid\""},
        {"expect-prop button number 1", "expected node \"button\" number \"1\", got a Sprite, which has no text"},
        {"expect-prop button text OK", "expected node \"button\" text \"OK\", got a Sprite, which has no text"},
        {"expect-prop price image a.png", "expected node \"price\" image \"a.png\", got a Label, which has no image"},
        {"expect-prop ghost opacity 255", "expected node \"ghost\" to check, got no such node in scene TestLayer"},
    };
    // The rows also fix how close is close enough. For x and y it is half a window point: 200.4
    // holds for 200, 200.6 does not, and 80.5 still holds for the marker's 80. A scale of 1.2 for
    // 1.25 is refused. A text has to match whole, so "$12" is not "$12 paid", while number reads
    // the 12 out of that label and takes a single value or a range.
    for (const Case& c : cases) {
        // A null message stands for an expectation that holds: the code is then 0 and nothing is
        // written to err.
        EXPECT_EQ(run(c.script), c.message ? 1 : 0) << c.script;
        EXPECT_EQ(err.str(), c.message ? "t.script:1: " + std::string(c.message) + "\n" : "") << c.script;
    }
}

TEST_F(ScriptRunnerTest, ExpectFileLooksInTheDataFolder) {
    const auto dir = std::filesystem::path(platform.writableDir());
    Image img;
    img.width = img.height = 4;
    // 4 x 4 pixels of four bytes each make 64.
    img.rgba.assign(64, 200);
    img.premultiplied = true;
    const auto png = encodePng(img);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(FileSystem::writeFileAtomic((dir / "photo.png").string(), png.data(), png.size()));
    // Twenty bytes long. "expect-file notes.txt 20" rests on that, as does the "got 20 bytes" of
    // the broken picture, so a change to this text changes both rows.
    const std::string junk = "not a picture at all";
    ASSERT_TRUE(FileSystem::writeFileAtomic((dir / "broken.PNG").string(), junk.data(), junk.size()));
    ASSERT_TRUE(FileSystem::writeFileAtomic((dir / "notes.txt").string(), junk.data(), junk.size()));
    // A folder of the right name is no file: the row for "sub" gets the same answer as one for a
    // name that does not exist.
    std::filesystem::create_directories(dir / "sub");
    // The encoder decides how large the file gets, so the size is measured and not written down.
    // Exactly that size holds and one byte more does not: the minimum is inclusive.
    const std::string size = std::to_string(png.size());
    struct Case {
        std::string script;
        std::string message;  // empty: holds
    };
    const Case cases[] = {
        {"expect-file photo.png", ""},
        {"expect-file photo.png " + size, ""},
        {"expect-file photo.png " + std::to_string(png.size() + 1),
         "expected file \"photo.png\" in the data folder of at least " + std::to_string(png.size() + 1) +
             " bytes, got " + size},
        {"expect-file notes.txt 20", ""},  // not a PNG by name: any bytes do
        {"expect-file broken.PNG",
         "expected file \"broken.PNG\" in the data folder to be a readable PNG, got 20 bytes that are not one"},
        {"expect-file ClipPot1.png", "expected file \"ClipPot1.png\" in the data folder, got no such file"},
        {"expect-file sub", "expected file \"sub\" in the data folder, got no such file"},
    };
    // The .PNG in capitals shows that the ending is taken without regard to case; a file with that
    // ending has to decode, however many bytes it has.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), c.message.empty() ? 0 : 1) << c.script;
        EXPECT_EQ(err.str(), c.message.empty() ? "" : "t.script:1: " + c.message + "\n") << c.script;
    }
}

// The second "button" hangs below the first, so the search must go on beneath a node that already
// matched. A name nobody has gives 0 and passes when 0 was asked for.
TEST_F(ScriptRunnerTest, ExpectCountCountsEveryNodeSoNamedInTheRunningScene) {
    Ref<Node> deep = Node::create();
    deep->setName("button");
    button->addChild(deep.get());  // nested, and invisible ones count too
    deep->setVisible(false);
    EXPECT_EQ(run("expect-count button 2\nexpect-count ghost 0\nexpect-count marker 1\n"), 0) << err.str();
    // The count must be exact, not a minimum: two nodes do not satisfy an expected one.
    EXPECT_EQ(run("expect-count button 1\n"), 1);
    EXPECT_EQ(err.str(), "t.script:1: expected 1 node(s) named \"button\", got 2\n");
}

TEST_F(ScriptRunnerTest, TheHostAnswersAsToldAndTheAlertIsChecked) {
    platform.host().install("test/Host", {{"SaveImageAndroidJNI", "(Z)V"}});
    std::vector<std::string> heard;
    // Calls the host the way a game would, with a callback for the answer. The call is made after
    // run() has returned, so the answer set by the script has to outlast the script.
    auto call = [&] {
        HostBridge::get().callStaticVoidMethod("test/Host", "SaveImageAndroidJNI", "(Z)V", {true},
                                               [&](const std::optional<HostArg>& a) {
                                                   // The empty answer is tested first, because an empty
                                                   // optional must not be read. "none" is thus a
                                                   // callback that runs without a value, not one that
                                                   // stays away.
                                                   heard.push_back(!a ? "none" : std::get<bool>(*a) ? "true" : "false");
                                               });
    };
    // Each script replaces the answer set by the one before it, for the same method.
    for (const char* answer : {"false", "true", "none"}) {
        EXPECT_EQ(run(std::string("host-answers SaveImageAndroidJNI ") + answer + "\n"), 0);
        call();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"false", "true", "none"}));

    // The alert belongs to no fixture, so one shown earlier is put away first. The dismiss at the
    // end does the same for whatever runs next.
    AlertBox::dismiss();
    EXPECT_EQ(run("expect-alert none\n"), 0);
    EXPECT_EQ(run("expect-alert Photo Not Saved\n"), 1);
    EXPECT_EQ(err.str(), "t.script:1: expected the alert \"Photo Not Saved\", got no alert\n");
    // The message comes first and the title second; expect-alert compares the title. The word
    // "none" is taken by the command to mean that no alert is up.
    AlertBox::show("The photo could not be saved to the album.", "Photo Not Saved");
    EXPECT_EQ(run("expect-alert Photo Not Saved\n"), 0);
    EXPECT_EQ(run("expect-alert none\n"), 1);
    EXPECT_EQ(err.str(), "t.script:1: expected no alert, got the alert \"Photo Not Saved\"\n");
    AlertBox::dismiss();
}

// Sixty frames make a second: 5.1 s is 306 frames and 0 s none. 0.01 s would be 0.6 of a frame and
// counts as one, since only whole frames can run.
TEST_F(ScriptRunnerTest, WaitAdvancesWholeFramesOfGameTime) {
    const uint64_t before = Runtime::get().getFrameCount();
    EXPECT_EQ(run("wait 5.1\nwait 0\nwait 0.01\n"), 0);
    EXPECT_EQ(Runtime::get().getFrameCount() - before, 306u + 0u + 1u);
}

TEST_F(ScriptRunnerTest, TouchesArriveAtTheDesignPointsOfTheWindowPoints) {
    EXPECT_EQ(run("tap 200 100\ndown 10 20\nmove 30 40\nup 50 60\n"), 0);
    // A tap is a press and a release with no move between them, so four commands give five events.
    ASSERT_EQ(seen.size(), 5u);
    const std::vector<std::pair<TouchPhase, Vec2>> want = {
        {TouchPhase::Began, {100, 50}}, {TouchPhase::Ended, {100, 50}}, {TouchPhase::Began, {5, 10}},
        {TouchPhase::Moved, {15, 20}},  {TouchPhase::Ended, {25, 30}},
    };
    // Window points are halved in both directions and y is not turned over: (200, 100) arrives as
    // (100, 50), and (10, 20) as (5, 10).
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].phase, want[i].first) << i;
        EXPECT_FLOAT_EQ(seen[i].at.x, want[i].second.x) << i;
        EXPECT_FLOAT_EQ(seen[i].at.y, want[i].second.y) << i;
    }
}

// The runner has to forget the raw records as it goes, yet still know by the end that something
// came. The first frame alone plays first.mp3 and calls showMore, so those two can only be found
// if they were noted 30000 frames earlier.
TEST_F(ScriptRunnerTest, LongRunsKeepOnlyWhatTheNextExpectationCanSee) {
    // Every frame: a log line, a sound and a host call.
    int frame = 0;
    layer->schedule([&frame](float) {
        logDebug("frame %d", ++frame);
        Audio::playEffect(frame == 1 ? "first.mp3" : "tick.mp3");
        HostBridge::get().callStaticVoidMethod("test/Host", frame == 1 ? "showMore" : "cacheInterstitial", "()V");
    }, "spam");
    std::string source;
    // 500 waits of 60 frames are 30000. Separate commands matter here, because the records are
    // cleared from one command to the next.
    for (int i = 0; i < 500; ++i) source += "wait 1\n";
    // What came first is still seen at the end, a sound by its whole name only.
    source += "expect-log frame 1\nexpect-sound first.mp3\nexpect-no-sound first\nexpect-host showMore\n";
    EXPECT_EQ(run(source), 0) << err.str();
    EXPECT_EQ(frame, 30000);
    // Nothing of 30000 frames piles up: at most what one command brought.
    EXPECT_LE(platform.log().lines().size(), 1u);
    EXPECT_LE(platform.audio().calls().size(), 1u);
    EXPECT_LE(platform.host().calls().size(), 1u);
    // And the messages still count and show what came.
    EXPECT_EQ(run("wait 0.05\nexpect-log frame 1\n"), 1);
    // 0.05 s is three frames, 30001 to 30003, each with one log line. That leaves no room for a
    // new warning about tick.mp3, although it is played each time.
    EXPECT_EQ(err.str(), "t.script:2: expected a log line containing \"frame 1\", got 3 other line(s), the last \"frame 30003\"\n");
    EXPECT_EQ(run("wait 0.2\nexpect-sound first.mp3\n"), 1);
    // The 12 frames of this wait and the 3 of the run before make 15 sounds since the last sound
    // check. The message shows the last eight and puts dots for the rest.
    EXPECT_EQ(err.str(), "t.script:2: expected sound \"first.mp3\", got ... \"tick.mp3\", \"tick.mp3\", \"tick.mp3\", "
                         "\"tick.mp3\", \"tick.mp3\", \"tick.mp3\", \"tick.mp3\", \"tick.mp3\"\n");
}

TEST_F(ScriptRunnerTest, FingersCancelsAndTripsToTheBackground) {
    // Which finger each phase came from, as "phase:id".
    std::vector<std::string> fingers;
    auto l = TouchListener::create();
    // The handlers keep a reference to the local list and the pointer to a literal, which lives as
    // long as the program.
    auto note = [&](const char* ph) {
        return [&fingers, ph](const Touches& t) { fingers.push_back(std::string(ph) + ":" + std::to_string(t[0]->getId())); };
    };
    l->onTouchesBegan = note("began");
    l->onTouchesMoved = note("moved");
    l->onTouchesEnded = note("ended");
    l->onTouchesCancelled = note("cancelled");
    Runtime::get().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, layer.get());
    std::vector<bool> trips;
    script::Runner::Options o;
    // Stands in for the app that owns the runner: it is called with true for background and false
    // for foreground, and stops and starts the animation itself. The runner only passes the trip
    // on.
    o.lifecycle = [&](bool away) {
        trips.push_back(away);
        if (away) Runtime::get().stopAnimation();
        else Runtime::get().startAnimation();
    };
    const uint64_t before = Runtime::get().getFrameCount();
    // Finger 0 stays down while finger 1 comes, moves and goes, so the ids must not be mixed up. A
    // cancel ends finger 0 without an "ended". The options go in with this call because it is the
    // test's first.
    EXPECT_EQ(run("down 10 20\ndown 30 40 1\nmove 31 41 1\nup 30 40 1\ncancel 10 20\n"
                  "background\nwait 2\nforeground\nwait 1\n", o), 0);
    EXPECT_EQ(fingers, (std::vector<std::string>{"began:0", "began:1", "moved:1", "ended:1", "cancelled:0"}));
    EXPECT_EQ(trips, (std::vector<bool>{true, false}));
    EXPECT_EQ(Runtime::get().getFrameCount() - before, 60u);  // nothing moves while away
}

// Without a lifecycle callback the command cannot be carried out. That is code 2, as opposed to 1
// for an expectation that was carried out and failed.
TEST_F(ScriptRunnerTest, TripsToTheBackgroundNeedAnApp) {
    EXPECT_EQ(run("background\n"), 2);
    EXPECT_EQ(err.str(), "t.script:1: cannot run background: no app to send\n");
}

// The runner calls back and goes on with the next line, so a script may relaunch more than once.
// Here the owner just counts, and the scene stays as it was.
TEST_F(ScriptRunnerTest, RelaunchAsksItsOwnerToStartTheAppAgain) {
    int launches = 0;
    script::Runner::Options o;
    o.relaunch = [&] { ++launches; };
    EXPECT_EQ(run("relaunch\nwait 0.1\nrelaunch\n", o), 0) << err.str();
    EXPECT_EQ(launches, 2);
}

// The counterpart of the background case: no relaunch callback, so code 2 and not a failed
// expectation.
TEST_F(ScriptRunnerTest, RelaunchNeedsAnApp) {
    EXPECT_EQ(run("relaunch\n"), 2);
    EXPECT_EQ(err.str(), "t.script:1: cannot run relaunch: no app to start again\n");
}

TEST_F(ScriptRunnerTest, StoreSetsAValueOfItsKindAndFlushesIt) {
    auto& store = KeyValueStore::get();
    // The store is shared by the whole process, so the test measures how far the counter moves and
    // not its value.
    const unsigned flushes = store.flushCount();
    EXPECT_EQ(run("store guideVoice false\nstore levelDone2 true\nstore CntAds 7\nstore volume 0.25\n"
                  "store title Little Potter\n"),
              0)
        << err.str();
    // Five commands, five flushes: each store is written out at once, not gathered up until the
    // script ends.
    EXPECT_EQ(store.flushCount() - flushes, 5u);
    EXPECT_TRUE(store.hasKey("guideVoice"));
    // The default given is the opposite of the stored value. A missing key, or one stored as
    // another kind that falls back to the default, would return true and fail.
    EXPECT_FALSE(store.getBoolForKey("guideVoice", true));
    EXPECT_TRUE(store.getBoolForKey("levelDone2", false));
    EXPECT_EQ(store.getIntegerForKey("CntAds"), 7);
    EXPECT_DOUBLE_EQ(store.getDoubleForKey("volume"), 0.25);
    EXPECT_EQ(store.getStringForKey("title"), "Little Potter");
    // It reached the file: a fresh read finds it.
    store.load();
    EXPECT_FALSE(store.getBoolForKey("guideVoice", true));
    EXPECT_EQ(store.getIntegerForKey("CntAds"), 7);
}

// The bar in a list means "or", for expect-sound as for expect-no-sound. Each sound is scheduled
// 0.1 s ahead and followed by a wait of 0.2 s, so it has been played when the check runs.
TEST_F(ScriptRunnerTest, ExpectSoundHoldsForAnyOfTheNamesListed) {
    layer->scheduleOnce([](float) { Audio::playEffect("great.mp3"); }, 0.1f, "praise");
    EXPECT_EQ(run("wait 0.2\nexpect-sound excellent.mp3|great.mp3|fantastic.mp3\n"), 0) << err.str();
    // A name is a whole name: "great" is not "great.mp3", nor "eat.mp3".
    layer->scheduleOnce([](float) { Audio::playEffect("great.mp3"); }, 0.1f, "praise2");
    EXPECT_EQ(run("wait 0.2\nexpect-sound eat.mp3|great\n"), 1);
    EXPECT_EQ(err.str(), "t.script:2: expected sound \"eat.mp3|great\", got \"great.mp3\"\n");
    layer->scheduleOnce([](float) { Audio::playEffect("awesome.mp3"); }, 0.1f, "praise3");
    EXPECT_EQ(run("wait 0.2\nexpect-no-sound excellent.mp3|awesome.mp3\n"), 1);
    // One forbidden name out of the list is enough to fail, and the message repeats the list as
    // the script wrote it.
    EXPECT_EQ(err.str(), "t.script:2: expected no sound \"excellent.mp3|awesome.mp3\", got it started 1 time(s)\n");
}

TEST_F(ScriptRunnerTest, TapnodeHitsTheCentreOfTheFirstNodeSoNamed) {
    // A second "button" later in the tree is not the one tapped.
    layer->addChild(box("button", 10, 10, {400, 300}).get());
    button->setScale(2);  // the on-screen box, not the content size, decides
    // Moved after the scene was set up and without a frame in between, so the runner has to work
    // out the box when the command runs. At scale 2 the button covers 80 x 40 design points around
    // (120, 60).
    button->setPosition({120, 60});
    EXPECT_EQ(run("tapnode button\n"), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].at.x, 120);
    EXPECT_FLOAT_EQ(seen[0].at.y, 60);
    EXPECT_TRUE(button->getBoundingBox().containsPoint(seen[0].at));
}

// The spot's own position is relative to its parent: (100, 100) plus (10, 20) gives (110, 120).
// Tapping the bare (10, 20) would miss the offset of the parent.
TEST_F(ScriptRunnerTest, TapnodeOnANodeWithoutSizeTapsItsPosition) {
    Ref<Node> parent = Node::create();
    parent->setPosition({100, 100});
    Ref<Node> spot = Node::create();
    spot->setName("spot");
    spot->setPosition({10, 20});
    parent->addChild(spot.get());
    layer->addChild(parent.get());
    EXPECT_EQ(run("tapnode spot\n"), 0);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen[0].at.x, 110);
    EXPECT_FLOAT_EQ(seen[0].at.y, 120);
}

// A drag is a press, one move for each frame of its time, and a release at the end point. The
// points of drag are window points, so (120, 60) is reached as (60, 30).
TEST_F(ScriptRunnerTest, DragsMoveOncePerFrameAndEndOnTheTarget) {
    Ref<Sprite> target = box("target", 10, 10, {300, 200});
    layer->addChild(target.get());
    EXPECT_EQ(run("drag 0 0 120 60 0.25\n"), 0);
    // Down, 15 moves for 0.25 s, up.
    ASSERT_EQ(seen.size(), 17u);
    EXPECT_EQ(seen.front().phase, TouchPhase::Began);
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(seen[8].at.x, 32);  // 8/15 of the way to 60
    EXPECT_FLOAT_EQ(seen.back().at.x, 60);
    EXPECT_FLOAT_EQ(seen.back().at.y, 30);

    // The touches of the first drag are still in the list and would spoil the count.
    seen.clear();
    EXPECT_EQ(run("dragnode button target\n"), 0);
    // Half a second is 30 moves, and the press and the release make 32. The drag runs from the
    // centre of one node to that of the other.
    ASSERT_EQ(seen.size(), 32u);  // the default half second
    EXPECT_FLOAT_EQ(seen.front().at.x, 100);
    EXPECT_FLOAT_EQ(seen.front().at.y, 50);
    EXPECT_FLOAT_EQ(seen.back().at.x, 300);
    EXPECT_FLOAT_EQ(seen.back().at.y, 200);
}

// One command gives both events, press first. The 6 is the back key's number in KeyCode, so
// renumbering that enum changes this text.
TEST_F(ScriptRunnerTest, KeyBackPressesAndReleasesTheBackKey) {
    EXPECT_EQ(run("key back\n"), 0);
    EXPECT_EQ(keyLog, "down6 up6 ");
}

// The tree gives positions in design points but boxes in window points: the marker is at [30, 40]
// with its box at x 60, y 80. Only parts of the file are compared, which leaves out the box of the
// rotated button.
TEST_F(ScriptRunnerTest, TreeListsEveryNodeWithItsScreenBox) {
    const auto dir = std::filesystem::path(platform.writableDir());
    const auto file = (dir / "tree.json").string();
    button->setRotation(30);
    button->setOpacity(254);
    Ref<Node> odd = Node::create();
    // Quotes and a line break in a name must be escaped, or the file would not be valid JSON.
    odd->setName("say \"hi\"\n");
    button->addChild(odd.get());
    ASSERT_EQ(run("tree " + file + "\n"), 0) << err.str();
    auto text = FileSystem::readText(file);
    ASSERT_TRUE(text);
    for (const char* part : {
             "{\"name\": \"\", \"class\": \"Scene\"",
             "\"class\": \"TestLayer\"",
             "{\"name\": \"button\", \"class\": \"Sprite\", \"image\": \"button.png\", \"position\": [100, 50]",
             "\"rotation\": 30, \"opacity\": 254, \"visible\": true, \"zOrder\": 0, \"actions\": 0",
             "\"name\": \"say \\\"hi\\\"\\n\"",
             "\"name\": \"marker\", \"class\": \"Node\", \"position\": [30, 40], \"box\": {\"x\": 60, \"y\": 80, \"w\": 0, "
             "\"h\": 0}",
         })
        EXPECT_NE(text->find(part), std::string::npos) << part << "\nin\n" << *text;
}

// Drawing is put off until somebody needs the picture, which keeps long waits cheap. The shot has
// the size of the window, not of the design.
TEST_F(ScriptRunnerTest, ShotWritesTheLastFrameAndOnlyThatFrameIsDrawn) {
    const auto file = (std::filesystem::path(platform.writableDir()) / "shot.png").string();
    ASSERT_EQ(run("wait 2\nshot " + file + "\n"), 0) << err.str();
    // 120 frames went by; only the one a shot could see was drawn.
    EXPECT_EQ(renderer->framesDrawn(), 1u);
    auto bytes = FileSystem::readFile(file);
    ASSERT_TRUE(bytes);
    auto img = decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 758);
}

TEST_F(ScriptRunnerTest, AShotBeforeAnyFrameDrawsTheCurrentOne) {
    const auto file = (std::filesystem::path(platform.writableDir()) / "first.png").string();
    // Makes sure that the setup has drawn nothing, so the picture below can only come from the
    // shot itself.
    ASSERT_EQ(renderer->framesDrawn(), 0u);
    ASSERT_EQ(run("shot " + file + "\n"), 0) << err.str();
    auto bytes = FileSystem::readFile(file);
    ASSERT_TRUE(bytes);
    auto img = decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, 1024);
    // The white button (window 180..220 x 80..120, origin bottom-left) is in it.
    auto alphaAt = [&](int x, int yUp) { return img->rgba[(size_t(758 - 1 - yUp) * 1024 + size_t(x)) * 4 + 3]; };
    // (200, 100) is the button's centre in the window. The picture's rows run from the top down,
    // so height 100 is row 657; each pixel has four bytes, with alpha the fourth and red the
    // first.
    EXPECT_EQ(alphaAt(200, 100), 255);
    EXPECT_EQ(img->rgba[(size_t(758 - 1 - 100) * 1024 + 200) * 4], 255);
    // No game time went by for it.
    EXPECT_EQ(Runtime::get().getFrameCount(), 0u);
}

TEST_F(ScriptRunnerTest, RelativeShotsAndTreesLandInTheCurrentFolder) {
    const auto here = std::filesystem::path(platform.writableDir()) / "started-here";
    std::filesystem::create_directories(here);
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(here);
    // The code is kept and checked only after the old folder is back. The current folder belongs
    // to the whole process, so it must not stay changed for other tests.
    const int code = run("wait 0.1\nshot rel.png\ntree rel.json\n");
    std::filesystem::current_path(before);
    EXPECT_EQ(code, 0) << err.str();
    EXPECT_TRUE(std::filesystem::exists(here / "rel.png"));
    EXPECT_TRUE(std::filesystem::exists(here / "rel.json"));
    // Not in the game's own folder, where the renderer puts relative names.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(platform.writableDir()) / "rel.png"));
}

TEST_F(ScriptRunnerTest, FilesThatCannotBeWrittenEndTheRunWithTwo) {
    // The folder does not exist, and neither command makes it: both end the run with 2, since the
    // script could not be carried out.
    const std::string nowhere = platform.writableDir() + "/no/such/folder/x";
    EXPECT_EQ(run("wait 0.1\nshot " + nowhere + ".png\n"), 2);
    EXPECT_EQ(err.str(), "t.script:2: cannot write the shot \"" + nowhere + ".png\"\n");
    EXPECT_EQ(run("tree " + nowhere + ".json\n"), 2);
    EXPECT_EQ(err.str(), "t.script:1: cannot write the tree \"" + nowhere + ".json\"\n");
}

TEST_F(ScriptRunnerTest, StrictAssetsFailAfterTheCommandThatAskedNamingTheFile) {
    layer->scheduleOnce([this](float) { layer->addChild(Sprite::create("no_such_image.png").get()); }, 0.5f, "img");
    layer->scheduleOnce([](float) { Audio::playEffect("no_such_sound.mp3"); }, 1.5f, "snd");
    // A plain warning counts too, without an asset behind it, and is quoted as "got warning" in
    // place of a missing image or sound.
    layer->scheduleOnce([](float) { logWarning("font \"x.ttf\" not found or unreadable"); }, 2.5f, "font");
    script::Runner::Options strict;
    strict.strictAssets = true;
    EXPECT_EQ(run("wait 0.2\nwait 0.5\nwait 1\n", strict), 1);
    EXPECT_NE(err.str().find("t.script:2: expected every asset the game asks for to exist, got missing image "
                             "\"no_such_image.png\""),
              std::string::npos)
        << err.str();
    EXPECT_EQ(run("wait 1\n", strict), 1);
    EXPECT_NE(err.str().find("t.script:1: expected every asset the game asks for to exist, got missing sound "
                             "\"no_such_sound.mp3\""),
              std::string::npos)
        << err.str();
    EXPECT_EQ(run("wait 1\n", strict), 1);
    EXPECT_NE(err.str().find("got warning \"font \"x.ttf\" not found or unreadable\""), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, AWarningTheScriptExpectsIsNoMissingAsset) {
    layer->scheduleOnce([](float) { logWarning("cut-out \"ClipPot1.png\" missing or unreadable"); }, 0.5f, "cut");
    layer->scheduleOnce([](float) { logWarning("font \"x.ttf\" not found or unreadable"); }, 1.5f, "font");
    script::Runner::Options strict;
    strict.strictAssets = true;
    // Expected further down: the wait that logs it does not fail.
    EXPECT_EQ(run("wait 1\nexpect-warning \"ClipPot1.png\" missing\nwait 1\n", strict), 1);
    EXPECT_EQ(err.str(), "t.script:3: expected every asset the game asks for to exist, got warning "
                         "\"font \"x.ttf\" not found or unreadable\"\n");
    // Each expect-warning looks only at what came since the last one.
    logWarning("cut-out again");
    EXPECT_EQ(run("expect-warning cut-out\nexpect-warning cut-out\n", strict), 1);
    EXPECT_EQ(err.str(), "t.script:2: expected a warning containing \"cut-out\", got no new warning\n");
}

// The same missing image as in the strict test, with the option left at its default: the run
// passes.
TEST_F(ScriptRunnerTest, WithoutStrictAssetsMissingFilesDoNotFail) {
    layer->addChild(Sprite::create("no_such_image.png").get());
    EXPECT_EQ(run("wait 0.1\n"), 0);
}

TEST_F(ScriptRunnerTest, StrictAssetsCountWhatTheLaunchAskedForAgainstTheFirstLine) {
    layer->addChild(Sprite::create("missing_at_launch.png").get());
    script::Runner::Options strict;
    strict.strictAssets = true;
    EXPECT_EQ(run("\n# comment\nwait 1\n", strict), 1);
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // message begins.
    EXPECT_EQ(err.str().rfind("t.script:3: expected every asset", 0), 0u) << err.str();
}

}  // namespace
