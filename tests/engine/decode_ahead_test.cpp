// Images decoded ahead: the premultiply of the decode path, the list of each
// scene's images, and a scene change that waits behind its fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Headless.h"
#include "action/Action.h"
#include "render/PixelOps.h"
#include "render/Texture.h"
#include "runtime/Runtime.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

TEST(DecodePremultiply, EveryColourAndAlphaRoundsAsTheRendererDoes) {
    // Every (colour, alpha) pair, in runs that start at every offset of a
    // vector, with opaque stretches (passed through whole) between them.
    std::vector<px::Pixel> in;
    for (uint32_t a = 0; a < 256; ++a) {
        for (uint32_t c = 0; c < 256; ++c) in.push_back(px::pack(c, 255 - c, (c * 7) & 255, a));
        for (uint32_t k = 0; k < a % 7; ++k) in.push_back(px::pack(k, 2 * k, 3 * k, 255));
    }
    for (size_t from : {size_t(0), size_t(1), size_t(3)}) {
        SCOPED_TRACE(from);
        const size_t n = in.size() - from;
        std::vector<px::Pixel> out(n);
        px::premultiply(in.data() + from, out.data(), n);
        for (size_t i = 0; i < n; ++i) {
            const px::Pixel p = in[from + i];
            const uint32_t a = px::alphaOf(p);
            auto ch = [&](int s) { return ((p >> s & 255) * a + 127) / 255; };
            ASSERT_EQ(out[i], px::pack(ch(0), ch(8), ch(16), a)) << i;
        }
    }
    // In place.
    std::vector<px::Pixel> same = in;
    px::premultiply(same.data(), same.data(), same.size());
    std::vector<px::Pixel> apart(in.size());
    px::premultiply(in.data(), apart.data(), in.size());
    EXPECT_EQ(same, apart);
}

class DecodeAhead : public ::testing::Test {
protected:
    void SetUp() override {
        dir = platform.writableDir() + "/img/";
        FileSystem::makeDirectories(dir);
        FileSystem::get().setAssetRoot(dir);
        Runtime::get().setView(View::create("test", {1024, 758}));
        Runtime::get().getView()->setDesignResolutionSize(1024, 758);
    }
    void TearDown() override {
        TextureCache::instance().decodeAhead(0);
        TextureCache::instance().loadSceneAssets("");
    }
    void put(const std::string& name, const std::string& text) {
        FileSystem::writeFileAtomic(dir + name, text.data(), text.size());
    }
    // A picture that takes a while to decode: noise compresses badly.
    void putPicture(const std::string& name, int side, int seed) {
        Image img;
        img.width = img.height = side;
        img.rgba.resize(size_t(side) * size_t(side) * 4);
        uint32_t x = uint32_t(seed) * 2654435761u + 1;
        for (auto& b : img.rgba) {
            x ^= x << 13, x ^= x >> 17, x ^= x << 5;
            b = uint8_t(x);
        }
        const auto bytes = encodePng(img);
        FileSystem::writeFileAtomic(dir + name, bytes.data(), bytes.size());
    }
    headless::Platform platform;
    std::string dir;
};

TEST_F(DecodeAhead, SceneListsBeginTheDecodesOfTheScenesTheyName) {
    putPicture("a.png", 16, 1);
    putPicture("b.png", 16, 2);
    put("scene-assets.txt",
        "# made by the build\nMainScreen\ta.png\nMainScreen\tb.png\nMainScreen\tblub.mp3\r\nLevel1\tb.png\nbroken line\n");
    auto& cache = TextureCache::instance();
    ASSERT_TRUE(cache.loadSceneAssets(dir + "scene-assets.txt"));
    // Off while nothing decodes ahead: images are made on first use then.
    EXPECT_EQ(cache.prefetchScene("MainScreen"), 0u);
    cache.decodeAhead(1);
    EXPECT_EQ(cache.prefetchScene(nullptr), 0u);
    EXPECT_EQ(cache.prefetchScene("Level9"), 0u);
    EXPECT_EQ(cache.prefetchScene("MainScreen"), 2u);  // the sound is not a picture
    EXPECT_EQ(cache.prefetchScene("Level1"), 0u);      // begun already
    ASSERT_NE(cache.find("a.png"), nullptr);
    Ref<Texture> fresh = Texture::fromFile(dir + "a.png", "a.png");
    EXPECT_EQ(cache.find("a.png")->pixels(), fresh->pixels());
    EXPECT_FALSE(cache.find("a.png")->decodePending());
    EXPECT_FALSE(cache.loadSceneAssets(dir + "none.txt"));
    cache.removeAllTextures();
}

// The site ships the list deflated: it reads as the plain one would, and a
// list cut short is no list at all (not a few lines of noise).
TEST_F(DecodeAhead, ADeflatedSceneListReadsAsThePlainOne) {
    putPicture("a.png", 16, 1);
    putPicture("b.png", 16, 2);
    // "MainScreen\ta.png\nLevel1\tb.png\n", gzip -9
    const unsigned char gz[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xf3, 0x4d,
                                0xcc, 0xcc, 0x0b, 0x4e, 0x2e, 0x4a, 0x4d, 0xcd, 0xe3, 0x4c, 0xd4, 0x2b,
                                0xc8, 0x4b, 0xe7, 0xf2, 0x49, 0x2d, 0x4b, 0xcd, 0x31, 0xe4, 0x4c, 0x02,
                                0x73, 0x00, 0xb4, 0xa9, 0xbb, 0x9e, 0x1e, 0x00, 0x00, 0x00};
    const std::string deflated(reinterpret_cast<const char*>(gz), sizeof gz);
    auto& cache = TextureCache::instance();
    cache.decodeAhead(1);
    put("cut.txt", deflated.substr(0, 30));
    EXPECT_FALSE(cache.loadSceneAssets(dir + "cut.txt"));
    EXPECT_EQ(cache.prefetchScene("MainScreen"), 0u);
    put("scene-assets.txt", deflated);
    ASSERT_TRUE(cache.loadSceneAssets(dir + "scene-assets.txt"));
    EXPECT_EQ(cache.prefetchScene("MainScreen"), 1u);
    EXPECT_EQ(cache.prefetchScene("Level1"), 1u);
    ASSERT_NE(cache.find("b.png"), nullptr);
    EXPECT_EQ(cache.find("b.png")->pixels(), Texture::fromFile(dir + "b.png", "b.png")->pixels());
    cache.removeAllTextures();
}

// Each frame of a fade to a scene whose images are decoded ahead: the new
// scene shows only once they are made, the game stands still while the fade
// holds at black, and the fade then runs its usual course.
TEST_F(DecodeAhead, AFadeHoldsAtBlackUntilTheNewSceneCanShow) {
    for (int i = 0; i < 3; ++i) putPicture("big" + std::to_string(i) + ".png", 512, i);
    auto& rt = Runtime::get();
    auto& cache = TextureCache::instance();
    for (auto wait : {Runtime::ImageWait::Draw, Runtime::ImageWait::Hold}) {
        SCOPED_TRACE(int(wait));
        rt.setImageWait(wait);
        cache.decodeAhead(1);
        Ref<Scene> old = Scene::create();
        rt.runWithScene(old);
        platform.frames(1);
        const uint64_t heldBefore = rt.getHeldFrames();

        Ref<Scene> next = Scene::create();
        Ref<Node> mover = Node::create();
        next->addChild(mover.get());
        std::vector<Texture*> textures;
        for (int i = 0; i < 3; ++i) {
            Ref<Sprite> s = Sprite::create("big" + std::to_string(i) + ".png");
            ASSERT_TRUE(s);
            textures.push_back(s->getTexture());
            next->addChild(s.get());
        }
        mover->runAction(MoveBy::create(10.0f, {600, 0}));
        rt.replaceSceneWithFade(next, 0.5f);
        int frames = 0;
        bool shown = false;
        uint64_t lastHeld = heldBefore;
        for (; frames < 200 && (frames == 0 || rt.isInTransition()); ++frames) {
            platform.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the time a real frame leaves
            const FrameContent f = rt.currentFrame();
            const bool showsNew = std::find(f.scenes.begin(), f.scenes.end(), next.get()) != f.scenes.end();
            if (showsNew && !shown && wait == Runtime::ImageWait::Hold) {
                for (Texture* t : textures) EXPECT_FALSE(t->decodePending());
            }
            shown = shown || showsNew;
            // A held frame is all black.
            if (rt.getHeldFrames() != lastHeld) {
                EXPECT_EQ(f.veil, 1.0f);
            }
            lastHeld = rt.getHeldFrames();
        }
        const uint64_t held = rt.getHeldFrames() - heldBefore;
        if (wait == Runtime::ImageWait::Draw) {
            EXPECT_EQ(held, 0u);
        }
        EXPECT_LE(held, uint64_t(Runtime::kMaxHoldFrames));
        // The frame that starts it, 30 of fade, and those held, in which nothing moved.
        EXPECT_EQ(uint64_t(frames), 31u + held);
        EXPECT_LT(held, uint64_t(Runtime::kMaxHoldFrames));
        EXPECT_NEAR(mover->getPosition().x, 600.0f * 30 / 600, 0.01f);
        for (Texture* t : textures) EXPECT_FALSE(t->pixels().empty());
        rt.reset();
        cache.removeAllTextures();
        Runtime::get().setView(View::create("test", {1024, 758}));
    }
}

// Without a fade the old scene goes on (and takes no input) until the new
// one's images are made.
TEST_F(DecodeAhead, AChangeWithoutAFadeKeepsTheOldSceneUntilTheNewCanShow) {
    putPicture("wide.png", 1024, 7);
    auto& rt = Runtime::get();
    rt.setImageWait(Runtime::ImageWait::Hold);
    TextureCache::instance().decodeAhead(1);
    Ref<Scene> old = Scene::create();
    rt.runWithScene(old);
    Ref<Scene> next = Scene::create();
    Ref<Sprite> s = Sprite::create("wide.png");
    ASSERT_TRUE(s);
    next->addChild(s.get());
    rt.replaceScene(next);
    int frames = 0;
    for (; frames < 200 && rt.getRunningScene() != next.get(); ++frames) {
        platform.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (rt.getRunningScene() == next.get()) {
            EXPECT_FALSE(s->getTexture()->decodePending());
        }
    }
    EXPECT_EQ(rt.getRunningScene(), next.get());
    EXPECT_EQ(uint64_t(frames), 1 + rt.getHeldFrames());
    EXPECT_LT(rt.getHeldFrames(), uint64_t(Runtime::kMaxHoldFrames));
    rt.reset();
    TextureCache::instance().removeAllTextures();
}

// A front end without threads decodes ahead elsewhere: each image goes to
// its sink, a fade holds until the pixels come back, and what comes back is
// what the scene draws; a ticket never answered, or answered with nothing,
// is made on first use (and so is everything once the sink goes).
TEST_F(DecodeAhead, ASinkDecodesAheadAndWhatItNeverAnswersIsMadeOnFirstUse) {
    for (int i = 0; i < 3; ++i) putPicture("p" + std::to_string(i) + ".png", 8 + i, i);
    auto& rt = Runtime::get();
    auto& cache = TextureCache::instance();
    std::vector<std::pair<uint64_t, std::string>> asked;
    TextureCache::setAheadSink([&](uint64_t t, const std::string& path) {
        asked.emplace_back(t, path);
        return true;
    });
    rt.setImageWait(Runtime::ImageWait::Hold);
    Ref<Scene> old = Scene::create();
    rt.runWithScene(old);
    platform.frames(1);
    Ref<Scene> next = Scene::create();
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < 3; ++i) {
        sprites.push_back(Sprite::create("p" + std::to_string(i) + ".png"));
        ASSERT_TRUE(sprites.back());
        next->addChild(sprites.back().get());
    }
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_TRUE(TextureCache::decodingAhead());
    rt.replaceSceneWithFade(next, 0.5f);
    platform.frames(20);
    const uint64_t held = rt.getHeldFrames();  // after the fade out, held at black
    EXPECT_GT(held, 0u);
    const size_t before = TextureCache::decodedOnFirstUse();
    // Made elsewhere: a picture of another colour shows that it is the one drawn.
    Image made;
    made.width = made.height = 8;
    made.rgba.assign(8 * 8 * 4, 200);
    made.premultiplied = true;
    TextureCache::finishAhead(asked[0].first, made);
    TextureCache::finishAhead(asked[1].first, std::nullopt);
    TextureCache::finishAhead(asked[0].first + 100, std::nullopt);  // no such ticket
    EXPECT_TRUE(sprites[2]->getTexture()->decodePending());
    TextureCache::setAheadSink(nullptr);  // the third is never answered
    EXPECT_FALSE(TextureCache::decodingAhead());
    for (auto& s : sprites) EXPECT_FALSE(s->getTexture()->decodePending());
    platform.frames(2);
    EXPECT_EQ(rt.getHeldFrames(), held);
    EXPECT_EQ(sprites[0]->getTexture()->pixels(), made.rgba);
    EXPECT_EQ(sprites[1]->getTexture()->pixels(), Texture::fromFile(dir + "p1.png", "x")->pixels());
    EXPECT_FALSE(sprites[2]->getTexture()->pixels().empty());
    EXPECT_EQ(TextureCache::decodedOnFirstUse() - before, 3u);  // the fresh one above too
    rt.reset();
    cache.removeAllTextures();
}

// The app's first scene has no fade to hide behind: with ImageWait::Hold
// nothing is drawn and nothing moves until its images are made (or the hold
// gives up), and the first frame drawn finds them made. ImageWait::Draw
// draws at once.
TEST_F(DecodeAhead, TheFirstSceneIsNotDrawnUntilItsImagesAreMade) {
    putPicture("start.png", 8, 3);
    struct Counting : FrameRenderer {
        std::vector<bool> madeWhenDrawn;
        Texture* texture = nullptr;
        void renderFrame(const FrameContent&, const View&) override {
            madeWhenDrawn.push_back(texture && !texture->decodePending());
        }
    };
    const struct {
        Runtime::ImageWait wait;
        int answerAfter;  // frames before the sink answers; -1: never
        int firstDrawn;   // the frame (from 1) first drawn
    } cases[] = {
        {Runtime::ImageWait::Draw, 5, 1},
        {Runtime::ImageWait::Hold, 5, 6},
        {Runtime::ImageWait::Hold, -1, Runtime::kMaxHoldFrames + 1},
    };
    const auto bytes = FileSystem::readFile(dir + "start.png");
    ASSERT_TRUE(bytes);
    const std::optional<Image> decoded = decodePng(bytes->data(), bytes->size());
    auto& rt = Runtime::get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answerAfter);
        std::vector<uint64_t> asked;
        TextureCache::setAheadSink([&](uint64_t t, const std::string&) {
            asked.push_back(t);
            return true;
        });
        auto renderer = std::make_shared<Counting>();
        rt.setRenderer(renderer);
        rt.setImageWait(c.wait);
        Ref<Scene> first = Scene::create();
        Ref<Sprite> s = Sprite::create("start.png");
        ASSERT_TRUE(s);
        renderer->texture = s->getTexture();
        first->addChild(s.get());
        s->runAction(MoveBy::create(10.0f, {600, 0}));
        rt.runWithScene(first);
        ASSERT_EQ(asked.size(), 1u);
        for (int frame = 1; frame <= Runtime::kMaxHoldFrames + 2; ++frame) {
            platform.frames(1);
            if (frame == c.answerAfter) TextureCache::finishAhead(asked[0], decoded);
            const int drawn = int(renderer->madeWhenDrawn.size());
            EXPECT_EQ(drawn, std::max(0, frame - c.firstDrawn + 1)) << frame;
        }
        ASSERT_FALSE(renderer->madeWhenDrawn.empty());
        if (c.wait == Runtime::ImageWait::Hold && c.answerAfter > 0) {
            EXPECT_TRUE(renderer->madeWhenDrawn[0]);
            EXPECT_EQ(rt.getHeldFrames(), uint64_t(c.answerAfter));
        }
        // Only the frames drawn moved the scene.
        const int moved = int(renderer->madeWhenDrawn.size());
        EXPECT_NEAR(s->getPosition().x, 600.0f * float(moved) / 600, 0.01f);
        TextureCache::setAheadSink(nullptr);
        rt.reset();
        TextureCache::instance().removeAllTextures();
        Runtime::get().setView(View::create("test", {1024, 758}));
        Runtime::get().getView()->setDesignResolutionSize(1024, 758);
    }
}

}  // namespace
