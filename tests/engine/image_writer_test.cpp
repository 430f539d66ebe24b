// Render-target saves written on the writer's thread: the callback comes
// once, on a frame after the file is complete; a load of the path waits for
// the write; a write that fails there keeps the picture in memory.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "file_faults.h"
#include "render/ImageWriter.h"
#include "render_fixtures.h"
#include "scene/RenderTarget.h"
#include "storage/FileSystem.h"

using namespace stage;
using rt::rgba;

namespace {

class ThreadedSave : public ::testing::Test {
protected:
    void SetUp() override { ImageWriter::useThread(true); }
    void TearDown() override {
        ImageWriter::useThread(false);
        TextureCache::instance().removeAllTextures();
    }
    // A target big enough that its encode takes a few frames' time.
    Ref<RenderTarget> picture() {
        auto target = RenderTarget::create(512, 512);
        Image img;
        img.width = img.height = 8;
        for (int i = 0; i < 64; ++i) img.rgba.insert(img.rgba.end(), {uint8_t(i * 37), uint8_t(i * 11), uint8_t(i * 5), uint8_t(i * 4 + 3)});
        auto s = Sprite::createWithTexture(Texture::fromImage(std::move(img), "noise"));
        s->setPosition(256, 256);
        s->setScale(60.0f, 60.0f);
        target->beginWithClear(0, 0, 0, 0, 1);
        target->visitNode(s.get());
        target->end();
        return target;
    }
    rt::World world;
};

TEST_F(ThreadedSave, TheCallbackComesOnceAfterTheFileIsComplete) {
    auto target = picture();
    const std::string full = FileSystem::get().getWritablePath() + "shot.png";
    int calls = 0;
    ASSERT_TRUE(target->saveToFile("shot.png", true, [&](RenderTarget* t, const std::string& path) {
        ++calls;
        EXPECT_EQ(t, target.get());
        EXPECT_EQ(path, full);
        EXPECT_FALSE(ImageWriter::busy());  // complete before the call
    }));
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        world.platform.frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(calls, 1);
    world.platform.frames(3);
    EXPECT_EQ(calls, 1);
    // The file reads back as the picture, with no temporary file beside it.
    Ref<Texture> back = Texture::fromFile(full, "back");
    ASSERT_TRUE(back);
    Ref<Texture> same = Texture::fromFile(full, "same");
    EXPECT_EQ(back->pixels(), same->pixels());
    // A load by the path gets those pixels without decoding the file, though
    // the picture is part transparent (they are the file's, read back).
    Texture* cached = TextureCache::instance().find(full);
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->isDecoded());
    EXPECT_EQ(cached->pixels(), back->pixels());
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(FileSystem::get().getWritablePath())) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ThreadedSave, ALoadOfThePathWaitsForTheWriteUnderWay) {
    const std::string full = FileSystem::get().getWritablePath() + "photo.png";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto target = picture();
        ASSERT_TRUE(target->saveToFile("photo.png", true));
        // Asked for at once: the whole new file, never the old one or a part.
        TextureCache::instance().removeAllTextures();
        Ref<Texture> t = TextureCache::instance().addImage(full);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->pixels().empty());
        EXPECT_EQ(t->width(), 512);
        world.platform.frames(1);
    }
}

TEST_F(ThreadedSave, AWriteThatFailsOnTheThreadCallsBackWithNoPathAndKeepsThePicture) {
    auto target = picture();
    const std::string full = FileSystem::get().getWritablePath() + "full.png";
    int calls = 0;
    std::string got = "unset";
    {
        faults::FileSizeLimit limit(64);  // a full disk, for the writer's thread too
        ASSERT_TRUE(target->saveToFile("full.png", true, [&](RenderTarget*, const std::string& path) {
            ++calls;
            got = path;
        }));
        while (ImageWriter::busy()) world.platform.frames(1);
    }
    for (int i = 0; i < 3; ++i) world.platform.frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, "");
    EXPECT_FALSE(FileSystem::exists(full));
    Ref<Texture> kept = TextureCache::instance().addImage(full);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixels(), target->getTexture()->pixels());
    int told = 0;
    for (const auto& w : world.platform.log().warnings()) told += w.find("could not be saved") != std::string::npos;
    EXPECT_EQ(told, 1);
}

// An encoder of the front end's own (the browser's worker) takes the jobs:
// the callback waits for its PNG, comes once after the file is written, and
// a load of the path before the answer encodes it here (a late answer is
// then dropped).
TEST_F(ThreadedSave, AnEncoderElsewhereWritesWhatItSendsBackAndALoadDoesNotWaitForIt) {
    std::vector<std::shared_ptr<ImageWriter::Job>> taken;
    ImageWriter::setEncoder([&](const std::shared_ptr<ImageWriter::Job>& j) {
        taken.push_back(j);
        return true;
    });
    auto target = picture();
    const std::string full = FileSystem::get().getWritablePath() + "sent.png";
    int calls = 0;
    ASSERT_TRUE(target->saveToFile("sent.png", true, [&](RenderTarget*, const std::string& path) {
        ++calls;
        EXPECT_EQ(path, full);
        EXPECT_TRUE(FileSystem::exists(full));
    }));
    ASSERT_EQ(taken.size(), 1u);
    world.platform.frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ImageWriter::busy());
    const auto png = encodePng(taken[0]->image, taken[0]->alpha);
    ImageWriter::finishEncoded(taken[0], png);
    EXPECT_FALSE(ImageWriter::busy());
    world.platform.frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(*FileSystem::readFile(full), png);

    // Asked for before the answer: made here, the answer ignored.
    ASSERT_TRUE(target->saveToFile("sent.png", true));
    ASSERT_EQ(taken.size(), 2u);
    TextureCache::instance().removeAllTextures();
    Ref<Texture> t = TextureCache::instance().addImage(full);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->pixels(), Texture::fromFile(full, "x")->pixels());
    EXPECT_TRUE(taken[1]->finished.load());
    ImageWriter::finishEncoded(taken[1], {1, 2, 3});
    EXPECT_EQ(*FileSystem::readFile(full), png);
    ImageWriter::setEncoder(nullptr);
}

// The browser's worker sends back, with the file, the pixels the file reads
// back as: a load of the path gets those without a decode here, and pixels
// of the wrong size are left for the decode.
TEST_F(ThreadedSave, PixelsSentBackWithTheFileAreWhatALoadOfThePathGets) {
    std::vector<std::shared_ptr<ImageWriter::Job>> taken;
    ImageWriter::setEncoder([&](const std::shared_ptr<ImageWriter::Job>& j) {
        taken.push_back(j);
        return true;
    });
    auto target = picture();
    const std::string full = FileSystem::get().getWritablePath() + "back.png";
    for (bool rightSize : {true, false}) {
        SCOPED_TRACE(rightSize);
        int calls = 0;
        ASSERT_TRUE(target->saveToFile("back.png", true, [&](RenderTarget*, const std::string&) { ++calls; }));
        auto job = taken.back();
        const auto png = encodePng(job->image, job->alpha);
        auto decoded = decodePng(png.data(), png.size());
        ASSERT_TRUE(decoded);
        // Marked, to tell the pixels sent from a decode here.
        Image sent = *decoded;
        sent.rgba[0] ^= 1;
        if (!rightSize) sent.height -= 1, sent.rgba.resize(sent.rgba.size() - size_t(sent.width) * 4);
        const std::vector<uint8_t> want = rightSize ? sent.rgba : decoded->rgba;
        ImageWriter::finishEncoded(job, png, std::move(sent));
        world.platform.frames(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(*FileSystem::readFile(full), png);
        Texture* kept = TextureCache::instance().find(full);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->pixels(), want);
    }
    ImageWriter::setEncoder(nullptr);
}

}  // namespace
