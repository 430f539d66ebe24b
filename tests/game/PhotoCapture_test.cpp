// The photo piece the camera scenes share: what it leaves out of the picture
// and puts back, the full height of a squeezed scene, the written and the
// failed file, and a scene that is gone before the file is.
#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/file_faults.h"
#include "../engine/render_fixtures.h"
#include "PhotoCapture.h"
#include "render/Texture.h"
#include "storage/FileSystem.h"

using namespace stage;
using rt::rgba;

namespace {

const rt::Pixel kRed = rgba(200, 0, 0, 255), kBlue = rgba(0, 0, 200, 255);

struct PhotoCaptureTest : ::testing::Test {
    rt::World world{{1024, 768}};
    Ref<Layer> layer = Layer::create();
    Ref<Sprite> scenery = rt::World::block(0, 0, 1024, 768, kBlue);
    Ref<Sprite> control = rt::World::block(0, 0, 100, 100, kRed);
    Ref<Sprite> hiddenBefore = rt::World::block(900, 0, 100, 100, kRed);
    void SetUp() override {
        world.scene->addChild(layer.get());
        layer->addChild(scenery.get());
        layer->addChild(control.get());
        layer->addChild(hiddenBefore.get());
        hiddenBefore->setVisible(false);
    }
    // A picture's pixel at a point (y up).
    static rt::Pixel pixel(const Image& img, int x, int y) { return rt::at(img, x, img.height - 1 - y); }
    static Image pictureOf(const PhotoCapture::Shot& s) {
        Image img;
        img.width = s.picture->getTexture()->width();
        img.height = s.picture->getTexture()->height();
        img.rgba = s.picture->getTexture()->pixels();
        return img;
    }
};

TEST_F(PhotoCaptureTest, LeavesTheControlsOutAndPhotographsASqueezedSceneAtFullHeight) {
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.5f);  // as the banner squeeze leaves it, only more
    PhotoCapture photo(layer.get());
    int heard = 0;
    auto shot = photo.take({control.get(), hiddenBefore.get()}, [&](PhotoCapture::Shot& s) {
        ++heard;
        EXPECT_EQ(s.file, PhotoCapture::Shot::File::Written);
    });
    // On screen nothing changed: the control is back, the hidden one stays hidden, the squeeze stays.
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(hiddenBefore->isVisible());
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.5f);
    EXPECT_EQ(shot->file, PhotoCapture::Shot::File::Writing);
    EXPECT_EQ(heard, 0) << "heard on the next frame";

    auto bytes = FileSystem::readFile(FileSystem::get().getWritablePath() + "Morvatti.png");
    ASSERT_TRUE(bytes);
    auto img = decodePng(bytes->data(), bytes->size());
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 768);
    EXPECT_EQ(pixel(*img, 50, 50), kBlue) << "the control is left out";
    EXPECT_EQ(pixel(*img, 512, 700), kBlue) << "the full height, not the squeezed half";
    EXPECT_EQ(pictureOf(*shot).rgba, img->rgba) << "the file holds the picture";

    world.platform.frames(1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(shot->file, PhotoCapture::Shot::File::Written);
    EXPECT_EQ(shot->path, FileSystem::get().getWritablePath() + "Morvatti.png");
}

TEST_F(PhotoCaptureTest, AFileThatCannotBeWrittenIsToldAndThePictureIsKept) {
    PhotoCapture photo(layer.get());
    PhotoCapture::Shot::File heard = PhotoCapture::Shot::File::Writing;
    std::shared_ptr<PhotoCapture::Shot> shot;
    {
        faults::FileSizeLimit full(16);  // the disk is full: the file cannot be written
        shot = photo.take({}, [&](PhotoCapture::Shot& s) { heard = s.file; });
    }
    world.platform.frames(1);
    EXPECT_EQ(heard, PhotoCapture::Shot::File::Failed);
    EXPECT_TRUE(shot->path.empty());
    ASSERT_TRUE(shot->picture);
    EXPECT_EQ(pixel(pictureOf(*shot), 50, 50), kRed);
}

TEST_F(PhotoCaptureTest, ASceneGoneBeforeItsFileIsToldNothing) {
    bool heard = false;
    std::shared_ptr<PhotoCapture::Shot> shot;
    {
        PhotoCapture photo(layer.get());
        shot = photo.take({}, [&](PhotoCapture::Shot&) { heard = true; });
    }
    world.platform.frames(2);
    EXPECT_FALSE(heard);
}

}  // namespace
