// Nodes and geometry, the key-value store, the host bridge and logging.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Headless.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

using namespace stage;

namespace {

// Compares with a small tolerance, because rotation and scaling leave rounding errors in the
// floats.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// Makes a node whose position is its centre, since the anchor is a fraction of its size.
Ref<Node> box(float w, float h) {
    Ref<Node> n = Node::create();
    n->setContentSize({w, h});
    n->setAnchorPoint({0.5f, 0.5f});
    return n;
}

TEST(NodeGeometry, BoundingBoxes) {
    headless::Platform p;
    struct Case {
        const char* name;
        Vec2 pos, anchor;
        float sx, sy, rot;
        Rect expected;
    };
    // The anchor decides which point of the box lies on the position, and scale and rotation act
    // around it. With scale 2 x 0.5 the box is 200 x 25, so it starts at 100 - 100 = 0 and 100 -
    // 12.5 = 87.5. A quarter turn swaps the sides to 50 x 100, which puts the corner at (75, 50).
    const Case cases[] = {
        {"centred", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, {50, 75, 100, 50}},
        {"bottom-centre anchor", {100, 100}, {0.5f, 0}, 1, 1, 0, {50, 100, 100, 50}},
        {"scaled x/y", {100, 100}, {0.5f, 0.5f}, 2, 0.5f, 0, {0, 87.5f, 200, 25}},
        {"quarter turn", {100, 100}, {0.5f, 0.5f}, 1, 1, 90, {75, 50, 50, 100}},
        {"zero scale", {30, 40}, {0.5f, 0.5f}, 0, 0, 0, {30, 40, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> n = box(100, 50);
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rot);
        expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
}

TEST(NodeGeometry, ClockwiseRotationAndSpaceConversions) {
    headless::Platform p;
    Ref<Node> parent = Node::create();
    parent->setPosition(200, 100);
    // Scaling x alone shows that the parent's scale is applied after the child's rotation. In the
    // other order the result would differ.
    parent->setScale(2, 1);
    Ref<Node> child = box(10, 10);
    parent->addChild(child.get());
    child->setPosition(50, 0);
    child->setRotation(90);  // clockwise: local +x points down
    const Vec2 w = child->convertToWorldSpace({10, 5});
    // local (10,5) - anchor (5,5) = (5,0) -> rotated cw (0,-5) -> + (50,0) -> parent scale x2 -> + (200,100)
    EXPECT_NEAR(w.x, 300, 1e-3);
    EXPECT_NEAR(w.y, 95, 1e-3);
    // The way back must undo the parent's and the child's transforms exactly, giving the local
    // point that went in.
    const Vec2 back = child->convertToNodeSpace(w);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // A node squeezed to nothing has no inside.
    child->setScale(0);
    // This is the world point that mapped to (10, 5) above. Zero scale can't be inverted, so the
    // conversion has to return something outside the box, or a hidden node would still react to
    // touches.
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(child->convertToNodeSpace({300, 95})));
}

TEST(NodeGeometry, LayersPivotAroundTheirAnchor) {
    headless::Platform p;
    Runtime::get().setView(View::create("v", {1024, 758}));
    // The design size is set before the layer is created, because the layer takes its content size
    // from it.
    Runtime::get().getView()->setDesignResolutionSize(1024, 758);
    Ref<Scene> s = Scene::create();
    Ref<Layer> l = Layer::create();
    s->addChild(l.get());
    EXPECT_EQ(l->getContentSize(), Size(1024, 758));
    // Squeezed to 91 % towards the bottom edge.
    l->setAnchorPoint({0.5f, 0});
    l->setScaleY(0.91f);
    // The anchor at the bottom edge stays put, so the top comes down to 758 * 0.91 = 689.78 while
    // y 0 stays at 0.
    const Vec2 top = l->convertToWorldSpace({512, 758});
    EXPECT_NEAR(top.y, 758 * 0.91f, 1e-3);
    EXPECT_NEAR(l->convertToWorldSpace({0, 0}).y, 0, 1e-4);
    const Vec2 local = l->convertToNodeSpace({100, 0.91f * 300});
    // A layer's anchor sets its pivot without shifting it. A plain node anchored at its middle
    // would sit 512 to the left, and world x 100 would be local x 612.
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 300, 1e-3);
}

TEST(NodeTree, ZOrderThenArrival) {
    headless::Platform p;
    Ref<Node> root = Node::create();
    auto add = [&](const char* name, int z) {
        Ref<Node> n = Node::create();
        n->setName(name);
        root->addChild(n.get(), z);
        return n;
    };
    auto a = add("a", 0);
    add("b", -1);
    auto c = add("c", 0);
    add("d", 5);
    // The test reads the child list directly, so it sorts first to be sure of seeing the draw
    // order.
    root->sortAllChildren();
    std::string order;
    for (auto& ch : root->getChildren()) order += ch->getName();
    // Lower z comes first, and equal values keep the order in which they were added, so a stands
    // before c.
    EXPECT_EQ(order, "bacd");
    // Setting the same value again still counts as a new arrival, which moves a behind c.
    a->setLocalZOrder(0);  // re-ordered: after its equals
    root->sortAllChildren();
    order.clear();
    for (auto& ch : root->getChildren()) order += ch->getName();
    EXPECT_EQ(order, "bcad");
    EXPECT_EQ(root->findNodeByName("d")->getLocalZOrder(), 5);
    EXPECT_EQ(root->findNodeByName("nope"), nullptr);
    (void)c;
}

TEST(SpriteImages, SizeComesFromTheImageAndAnEmptyNameIsNothing) {
    headless::Platform p;
    const std::string dir = p.writableDir() + "/img/";
    FileSystem::makeDirectories(dir);
    Image img;
    img.width = 7;
    img.height = 3;
    // Four bytes a pixel, all 255: opaque white.
    img.rgba.assign(7 * 3 * 4, 255);
    auto bytes = encodePng(img);
    ASSERT_TRUE(FileSystem::writeFileAtomic(dir + "seven.png", bytes.data(), bytes.size()));
    FileSystem::get().setAssetRoot(dir);
    Ref<Sprite> s = Sprite::create("seven.png");
    EXPECT_EQ(s->getContentSize(), Size(7, 3));
    s->setScale(2);
    // A sprite is anchored at its centre by default. At position (0, 0) and scale 2 the 7 x 3
    // image covers 14 x 6, starting at (-7, -3).
    expectRect(s->getBoundingBox(), -7, -3, 14, 6);
    // An empty name clears the texture and the size without a warning. The count at the end of the
    // test relies on that.
    s->setTexture("");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    EXPECT_EQ(s->getTexture(), nullptr);
    s->setTexture("missing.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
    s->setTexture("missing.png");
    EXPECT_EQ(p.log().warnings().size(), 1u);  // one warning per name
}

// Works on the one shared store, with its file in the platform's data folder. The platform is
// declared first so that it exists before the store is used.
class StoreTest : public ::testing::Test {
protected:
    headless::Platform platform;
    KeyValueStore& store = KeyValueStore::get();
    // Loading replaces what is in memory, so values that were never flushed are lost, as they
    // would be on a restart.
    void reopen() { store.load(); }
    void writeRaw(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before a test reopens it. Binary mode keeps them as given.
        std::ofstream(store.filePath(), std::ios::binary) << text;
    }
};

TEST_F(StoreTest, SurvivesAReopen) {
    store.setBoolForKey("rectads", true);
    store.setIntegerForKey("n", -42);
    // The file holds one entry a line with spaces between the fields, so the space in the key and
    // the newline and backslash in the value must be escaped to read back.
    store.setStringForKey("odd key", "line one\nline two \\ end");
    ASSERT_TRUE(store.flush());
    // Empties the memory but not the file, so the values checked below can only have come from
    // disk.
    store.clear();
    reopen();
    EXPECT_TRUE(store.getBoolForKey("rectads", false));
    EXPECT_EQ(store.getIntegerForKey("n"), -42);
    EXPECT_EQ(store.getStringForKey("odd key"), "line one\nline two \\ end");
    EXPECT_FALSE(store.getBoolForKey("absent", false));
    EXPECT_TRUE(store.getBoolForKey("absent", true));
}

TEST_F(StoreTest, DamagedFilesReadAsDefaultsAndAreRewritten) {
    store.setBoolForKey("rectads", true);
    store.setBoolForKey("AllowApplovin", true);
    ASSERT_TRUE(store.flush());
    const std::string good = *FileSystem::readText(store.filePath());
    const std::string cases[] = {
        good.substr(0, good.size() / 2),              // half-written
        good.substr(0, good.rfind("end")),            // lost its closing line
        "garbage\x01\x02 not a store",                // not ours
        std::string("stage-kv 1\nb rectads 1\nend 1 00000000\n"),  // bad checksum
        good + "b extra 1\n",                         // trailing junk
        "",                                           // empty
    };
    for (const auto& text : cases) {
        writeRaw(text);
        reopen();
        // The file is taken whole or not at all. Half a file may still hold intact entries, and
        // the one with trailing junk holds them all, yet none may be used. On the first pass this
        // also shows that the values set above are gone from memory.
        EXPECT_FALSE(store.getBoolForKey("rectads", false));
        EXPECT_FALSE(store.hasKey("AllowApplovin"));
    }
    // The next flush writes a sound file again.
    store.setBoolForKey("rectads", true);
    ASSERT_TRUE(store.flush());
    reopen();
    EXPECT_TRUE(store.getBoolForKey("rectads"));
}

TEST_F(StoreTest, FlushLeavesNoTemporaryFiles) {
    store.setBoolForKey("k", true);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.flush());
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(platform.writableDir())) {
        (void)e;
        ++files;
    }
    // Repeated flushes replace the same file, so the store itself is the one entry left in the
    // folder.
    EXPECT_EQ(files, 1);
}

TEST(HostBridgeTest, MissingMethodsAreSkipped) {
    headless::Platform p;
    auto& bridge = HostBridge::get();
    EXPECT_FALSE(bridge.callStaticVoidMethod("com/x/Host", "showMore", "()V"));
    // Methods are registered by class, name and signature together. "()V" takes nothing and
    // returns nothing, and "(Z)V" takes one boolean.
    p.host().install("com/x/Host", {{"showMore", "()V"}, {"SaveImageAndroidJNI", "(Z)V"}});
    EXPECT_TRUE(bridge.callStaticVoidMethod("com/x/Host", "showMore", "()V"));
    EXPECT_FALSE(bridge.callStaticVoidMethod("com/x/Host", "showMore", "(Z)V"));  // signature counts
    EXPECT_FALSE(bridge.callStaticVoidMethod("com/y/Host", "showMore", "()V"));   // class counts
    EXPECT_TRUE(bridge.callStaticVoidMethod("com/x/Host", "SaveImageAndroidJNI", "(Z)V", {true}));
    // Five calls were tried, but the three that found no method leave no record.
    ASSERT_EQ(p.host().calls().size(), 2u);
    // The argument must arrive as a bool: std::get throws if the variant holds another type.
    EXPECT_EQ(std::get<bool>(p.host().calls()[1].args.at(0)), true);
    EXPECT_EQ(p.host().count("showMore"), 1u);
}

TEST(LogTest, LinesComeOutAsPrintfFormatsThem) {
    LogCapture cap;
    // %2.0f rounds to a whole number and pads it to two characters: 5.4 becomes " 5". A longer
    // number is not cut, so 123.6 becomes "124".
    logDebug("Pos_LevelsNo[%d]=(Vec2(POSX*%2.0f,POSY*%2.0f));", 3, 5.4, 123.6);
    // The quotient is about 0.00120053, which %f rounds to six decimals.
    logDebug("Scene_TAG123 %f", 0.91 / 758.0);
    logDebug("Scene_TAG %i", 100);
    logTagged("main", "hook");
    // Stops here when a line is missing, since the checks below index into the list.
    ASSERT_EQ(cap.lines().size(), 4u);
    EXPECT_EQ(cap.lines()[0].text, "Pos_LevelsNo[3]=(Vec2(POSX* 5,POSY*124));");
    EXPECT_EQ(cap.lines()[1].text, "Scene_TAG123 0.001201");
    EXPECT_EQ(cap.lines()[2].text, "Scene_TAG 100");
    EXPECT_EQ(cap.lines()[3].tag, "main");
}

}  // namespace
