// Labels from TrueType fonts, and images: decoding, writing, the cache and
// files that must not become textures.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <functional>

#include "render_fixtures.h"
#include "scene/Label.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"

using namespace stage;
using rt::rgba;

namespace {

// An absolute path outside the assets. The label tests need this font to be installed on the
// machine.
const char* kFontFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";

// Counts every pixel that differs from the background in any channel, so faint glyph edges count
// as well.
int litPixels(const Image& f, rt::Pixel background) {
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) n += rt::at(f, x, y) != background;
    return n;
}

TEST(RenderLabel, DrawsGlyphsAndSizesItselfToTheText) {
    rt::World w({120, 40});
    auto label = Label::createWithTTF("$100", kFontFile, 24);
    ASSERT_TRUE(label->hasFont());
    // A copy of the one-line size, kept as the yardstick for the checks after each setString
    // below.
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 30);
    EXPECT_GT(one.height, 20);
    EXPECT_LT(one.height, 36);
    label->setPosition(60, 20);
    w.scene->addChild(label.get());
    const Image& f = w.frame();
    const int lit = litPixels(f, rgba(0, 0, 0, 255));
    EXPECT_GT(lit, 60);
    // Glyphs lie inside the label's box, and some are fully white.
    bool white = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const rt::Pixel p = rt::at(f, x, y);
            if (p == rgba(0, 0, 0, 255)) continue;
            // The label is centred on x = 60, so its glyphs may reach half its width to either
            // side. The extra pixel allows for the halving and for placement between pixels.
            EXPECT_GE(x, 60 - int(one.width / 2) - 1);
            EXPECT_LE(x, 60 + int(one.width / 2) + 1);
            white = white || p == rgba(255, 255, 255, 255);
        }
    EXPECT_TRUE(white);

    label->setString("$1000");
    EXPECT_GT(label->getContentSize().width, one.width);
    label->setString("$1\n$2");
    // The height is counted in lines, not measured from the ink, so two lines are exactly twice as
    // high as one.
    EXPECT_EQ(label->getContentSize().height, 2 * one.height);
    label->setString("");
    // An empty string is valid and leaves no size and no texture, which drawing code has to
    // expect.
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST(RenderLabel, TextColourAndTintMultiply) {
    rt::World w({60, 40});
    auto label = Label::createWithTTF("W", kFontFile, 30);
    label->setTextColor({150, 10, 10, 255});
    label->setPosition(30, 20);
    w.scene->addChild(label.get());
    rt::Pixel brightest = 0;
    const Image& f = w.frame();
    // Alpha is masked off and the rest compared as one number, with blue weighing most and red
    // least. Edge pixels are the text colour scaled down, so the largest number belongs to a fully
    // covered pixel.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) brightest = std::max(brightest, rt::at(f, x, y) & 0xFFFFFF);
    EXPECT_EQ(rt::str(brightest | 0xFF000000u), rt::str(rgba(150, 10, 10, 255)));
    label->setColor({128, 255, 255});
    // Started afresh, since the tinted text is darker and the old maximum would otherwise stand.
    brightest = 0;
    const Image& g = w.frame();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) brightest = std::max(brightest, rt::at(g, x, y) & 0xFFFFFF);
    // Red is multiplied by the tint, 150 * 128 / 255 being about 75; green and blue are multiplied
    // by 255/255 and stay.
    EXPECT_EQ(rt::str(brightest | 0xFF000000u), rt::str(rgba(75, 10, 10, 255)));
}

TEST(RenderLabel, AlignmentPlacesShortLines) {
    auto label = Label::createWithTTF("i\niiiiiiii", kFontFile, 20);
    // Returns the first column with ink in the upper half of the texture. That half holds the
    // first of the two lines, the lone "i", whose place within the wider second line is what
    // alignment decides.
    const auto firstLit = [&](TextHAlign a) {
        label->setAlignment(a);
        // The texture is asked for again after each change, because a new alignment needs newly
        // laid out pixels.
        Texture* t = label->getTexture();
        for (int x = 0; x < t->width(); ++x)
            for (int y = 0; y < t->height() / 2; ++y)
                if (rt::at(t->pixels(), t->width(), x, y) >> 24) return x;
        return -1;
    };
    const int left = firstLit(TextHAlign::Left), centre = firstLit(TextHAlign::Center), right = firstLit(TextHAlign::Right);
    EXPECT_LT(left, centre);
    EXPECT_LT(centre, right);
}

TEST(RenderLabel, SystemFontsComeFromTheAssetsAndAMissingFontIsEmpty) {
    rt::World w;
    const std::string dir = w.platform.writableDir() + "/assets/";
    FileSystem::makeDirectories(dir + "system-fonts");
    // Supplies the file under the name that a system font is looked up by: "Arial Bold" becomes
    // "system-fonts/Arial Bold.ttf" below the asset root.
    std::filesystem::copy_file(kFontFile, dir + "system-fonts/Arial Bold.ttf");
    FileSystem::get().setAssetRoot(dir);
    auto sys = Label::createWithSystemFont("$10", "Arial Bold", 40);
    EXPECT_EQ(sys->getFontPath(), "system-fonts/Arial Bold.ttf");
    EXPECT_TRUE(sys->hasFont());
    EXPECT_GT(sys->getContentSize().width, 0);
    EXPECT_TRUE(w.platform.log().warnings().empty());

    // The same missing font is asked for three times, to show that the failure is reported once
    // per file and not once per label.
    for (int i = 0; i < 3; ++i) {
        auto missing = Label::createWithTTF("hello", "TT0144M_.TTF", 17);
        EXPECT_FALSE(missing->hasFont());
        EXPECT_EQ(missing->getContentSize(), Size(0, 0));
        w.scene->addChild(missing.get());
    }
    auto notAFont = Label::createWithTTF("x", "system-fonts/../../" + std::string("assets/system-fonts/Arial Bold.ttf.png"), 17);
    EXPECT_FALSE(notAFont->hasFont());
    // Drawing the fontless labels must neither fail nor add warnings to the two counted next.
    w.frame();
    EXPECT_EQ(w.platform.log().warnings().size(), 2u);  // one per missing file
}

// --- images ------------------------------------------------------------------

TEST(RenderImage, DecodePremultipliesAndEncodeWritesStraightAlpha) {
    Image straight = rt::image(2, 1, {rgba(255, 0, 0, 128), rgba(10, 20, 30, 0)});
    // Tells encodePng that the colours are not yet multiplied by alpha, so it has to write them
    // unchanged.
    straight.premultiplied = false;
    const auto bytes = encodePng(straight);
    auto back = decodePng(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->premultiplied);
    EXPECT_EQ(rt::str(rt::at(*back, 0, 0)), rt::str(rgba(128, 0, 0, 128)));
    // Multiplying by an alpha of 0 wipes the colour, so what was hidden in a fully clear pixel
    // does not come back.
    EXPECT_EQ(rt::str(rt::at(*back, 1, 0)), rt::str(0));
    // Premultiplied pixels (colour <= alpha) survive a write and a read exactly.
    Image pm = rt::image(4, 1, {rgba(1, 2, 3, 4), rgba(128, 0, 64, 128), rgba(7, 7, 7, 255), rgba(0, 0, 0, 0)});
    // Small alphas are the hard part. At alpha 4, a colour of 1 is written as 64 (1 * 255 / 4,
    // rounded) and read back as 64 * 4 / 255, which rounds to 1 again.
    const auto b2 = encodePng(pm);
    auto back2 = decodePng(b2.data(), b2.size());
    ASSERT_TRUE(back2);
    EXPECT_EQ(back2->rgba, pm.rgba);
}

class ImageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = platform.writableDir() + "/img/";
        FileSystem::makeDirectories(dir);
        FileSystem::get().setAssetRoot(dir);
    }
    void put(const std::string& name, const std::vector<uint8_t>& bytes) {
        FileSystem::writeFileAtomic(dir + name, bytes.data(), bytes.size());
    }
    // Builds one PNG chunk: a length of four bytes, four letters of type, the data, and four bytes
    // of CRC, 12 more than the data in all. The length counts the data alone, with the highest
    // byte first.
    static std::vector<uint8_t> chunk(const char* type, const std::vector<uint8_t>& data) {
        const uint32_t n = uint32_t(data.size());
        std::vector<uint8_t> c(12 + data.size(), 0);  // the CRC stays 0: the decoder does not check it
        for (int i = 0; i < 4; ++i) {
            c[size_t(i)] = uint8_t(n >> (24 - 8 * i));
            c[size_t(4 + i)] = uint8_t(type[i]);
        }
        std::copy(data.begin(), data.end(), c.begin() + 8);
        return c;
    }
    // A PNG made of chunks, claiming w x h.
    static std::vector<uint8_t> png(uint32_t w, uint32_t h, const std::vector<uint8_t>& idat) {
        std::vector<uint8_t> f = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
        std::vector<uint8_t> ihdr;
        // Width and then height, each as four bytes with the highest first, as PNG requires.
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) ihdr.push_back(uint8_t(v >> s));
        // Eight bits per channel and colour type 6, which is RGBA; the three zeros are the
        // standard compression and filter methods and no interlacing.
        ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
        for (const auto& c : {chunk("IHDR", ihdr), chunk("IDAT", idat)}) f.insert(f.end(), c.begin(), c.end());
        const std::vector<uint8_t> iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
        f.insert(f.end(), iend.begin(), iend.end());
        return f;
    }
    headless::Platform platform;
    std::string dir;
};

TEST_F(ImageFiles, UnreadableFilesGiveNoTextureAndOneWarning) {
    const auto good = encodePng(rt::filled(16, 16, rgba(10, 20, 30, 255)));
    put("good.png", good);
    put("text.png", std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
    put("empty.png", {});
    // Half of a valid file: its header still reads well, so only a look beyond the header can tell
    // that it is incomplete.
    put("cut.png", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2)));
    put("huge.png", png(100000, 100000, {0x78, 0x9c}));
    // 8000 x 8000 is 64 million pixels, or 256 MB as RGBA.
    put("wide.png", png(8000, 8000, {0x78, 0x9c}));  // each side allowed, the area not
    put("zero.png", png(0, 5, {0x78, 0x9c}));
    for (const char* name : {"missing.png", "text.png", "empty.png", "cut.png", "huge.png", "wide.png", "zero.png"}) {
        SCOPED_TRACE(name);
        platform.log().clear();
        EXPECT_FALSE(TextureCache::instance().addImage(name));
        EXPECT_FALSE(TextureCache::instance().addImage(name));
        // A sprite is created even without its picture, with size 0, so callers get an object
        // rather than null. It is the third request for the same file and must not add a warning.
        auto s = Sprite::create(name);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
        EXPECT_EQ(platform.log().warnings().size(), 1u);
    }
    // The good file loads from the same directory, which shows that the refusals come from the
    // files and not from the setup.
    EXPECT_TRUE(TextureCache::instance().addImage("good.png"));
}

TEST_F(ImageFiles, ChunksMustLieInsideTheDataBeforeAnythingIsDecoded) {
    const auto good = encodePng(rt::filled(3, 2, rgba(200, 100, 50, 255)));
    // Overwrites four bytes in PNG's byte order; the cases use it to falsify a chunk's length.
    const auto be32 = [](std::vector<uint8_t>& f, size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    const size_t idat = 8 + 25;  // signature, then IHDR (13 bytes of data)
    // The cases below patch fixed offsets, so this stops the test if the encoder ever puts another
    // chunk before IDAT. The type follows the four length bytes, hence the 4.
    ASSERT_EQ(std::string(good.begin() + long(idat) + 4, good.begin() + long(idat) + 8), "IDAT");
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
        bool decodes;
    };
    // In the case that is one byte too long, f.size() - idat - 12 is the largest length that still
    // ends within the file, so one more crosses the end by a single byte. Lengths over 2^31 would
    // turn negative in a signed 32-bit integer and slip past a plain comparison. Cutting 12 bytes
    // removes exactly the IEND chunk.
    const Case cases[] = {
        {"as written", [](std::vector<uint8_t>&) {}, true},
        {"bytes after IEND", [](std::vector<uint8_t>& f) { f.insert(f.end(), 40, 0xEE); }, true},
        // Legal, and once a copy from a null buffer inside the decoder.
        {"an empty IDAT first", [&](std::vector<uint8_t>& f) {
             const uint8_t empty[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
             f.insert(f.begin() + long(idat), empty, empty + 12);
         }, true},
        // The file that made the decoder reserve 2 GiB: an IDAT claiming 1.8 GB.
        {"IDAT claims 1.8 GB", [&](std::vector<uint8_t>& f) { be32(f, idat, 1800000000u); }, false},
        {"IDAT one byte too long", [&](std::vector<uint8_t>& f) {
             be32(f, idat, uint32_t(f.size() - idat - 12 + 1));
         }, false},
        {"length over 2^31", [&](std::vector<uint8_t>& f) { be32(f, idat, 0x80000010u); }, false},
        {"IHDR claims more than the file", [&](std::vector<uint8_t>& f) { be32(f, 8, 0x00ffffffu); }, false},
        {"no IEND", [](std::vector<uint8_t>& f) { f.resize(f.size() - 12); }, false},
        {"cut inside IEND", [](std::vector<uint8_t>& f) { f.resize(f.size() - 3); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils its own copy, so the edits do not add up.
        std::vector<uint8_t> f = good;
        c.spoil(f);
        const auto img = decodePng(f.data(), f.size());
        // Stops here on a mismatch, so the pixel comparison runs only for images that should
        // decode.
        ASSERT_EQ(bool(img), c.decodes);
        if (img) {
            EXPECT_EQ(img->rgba, rt::filled(3, 2, rgba(200, 100, 50, 255)).rgba);
        }
    }
}

TEST_F(ImageFiles, ABodyThatFailsLaterDrawsNothingAfterOneWarning) {
    // The header is sane, so the size is known at once; the pixels are not.
    put("broken.png", png(4, 4, {0x01, 0x02, 0x03, 0x04, 0x05}));
    rt::World w;  // a fresh platform of its own, so point the assets here again
    FileSystem::get().setAssetRoot(dir);
    auto s = Sprite::create("broken.png");
    // The texture exists although its body is broken, because only the header has been read so
    // far.
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->getContentSize(), Size(4, 4));
    s->setPosition(2, 2);
    w.scene->addChild(s.get());
    // Three frames of plain black: the failed decode draws nothing, and trying to draw it again
    // must not repeat the warning counted below.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.frame().rgba, rt::filled(4, 4, rgba(0, 0, 0, 255)).rgba);
    EXPECT_TRUE(s->getTexture()->pixels().empty());
    EXPECT_EQ(w.platform.log().warnings().size(), 1u);
}

TEST_F(ImageFiles, CacheKeepsOneTextureAndDropsUnusedOnes) {
    put("a.png", encodePng(rt::filled(2, 2, rgba(255, 0, 0, 255))));
    put("b.png", encodePng(rt::filled(3, 3, rgba(0, 255, 0, 255))));
    auto& cache = TextureCache::instance();
    // Holding a reference is what makes this texture count as used when the cache is cleaned
    // further down.
    Ref<Texture> a = cache.addImage("a.png");
    EXPECT_EQ(cache.addImage("a.png"), a);
    EXPECT_FALSE(a->isDecoded());  // pixels wait for their first use
    // The result is dropped at once, leaving the cache as the only holder of this one.
    cache.addImage("b.png");
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.bytes(), 0u);  // nothing decoded, nothing held
    (void)a->pixels();
    // Two by two pixels of four bytes, 16 in all, are held once the pixels have been asked for.
    EXPECT_GE(cache.bytes(), 2u * 2 * 4);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("a.png"), a.get());
    EXPECT_EQ(cache.find("b.png"), nullptr);
    // After emptying the cache, a file written since is read afresh.
    put("a.png", encodePng(rt::filled(5, 1, rgba(0, 0, 255, 255))));
    // The file on disk has changed, but a cached name still answers with the old texture.
    EXPECT_EQ(cache.addImage("a.png"), a);
    cache.removeAllTextures();
    // Cleaning a cache that is already empty must be harmless.
    cache.removeUnusedTextures();
    Ref<Texture> fresh = cache.addImage("a.png");
    // The old texture is still alive through a, so a different pointer really means a new object
    // and not reused memory.
    EXPECT_NE(fresh, a);
    EXPECT_EQ(fresh->width(), 5);
    EXPECT_EQ(rt::at(fresh->pixels(), 5, 4, 0), rgba(0, 0, 255, 255));
    EXPECT_TRUE(fresh->isOpaque());
}

TEST_F(ImageFiles, ImagesDecodedAheadArriveAsTheyWouldOnFirstUse) {
    // Pictures with a different value in every texel, some of them see-through.
    auto picture = [](int w, int h, int seed) {
        Image img = rt::filled(w, h, 0);
        // The value is cut to a byte and depends on position and seed, so a shifted, swapped or
        // partly written picture would not compare equal.
        for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = uint8_t(i * 7 + size_t(seed) * 31 + i / 97);
        // Sets the alpha of every second pixel to 255. The pixels between keep the pattern's alpha
        // and are mostly see-through.
        for (size_t i = 3; i < img.rgba.size(); i += 8) img.rgba[i] = 255;
        img.premultiplied = false;
        return img;
    };
    constexpr int kImages = 12;
    auto name = [](int i) {
        std::string n = "p";
        n += std::to_string(i);
        n += ".png";
        return n;
    };
    // The widths run from 40 to 51, so no two pictures have the same size.
    for (int i = 0; i < kImages; ++i) put(name(i), encodePng(picture(40 + i, 30, i)));
    put("broken.png", png(4, 4, {0x01, 0x02, 0x03, 0x04, 0x05}));

    auto& cache = TextureCache::instance();
    std::vector<std::vector<uint8_t>> want;
    // The yardstick: each picture decoded on first use, before decodeAhead is called.
    for (int i = 0; i < kImages; ++i) want.push_back(cache.addImage(name(i))->pixels());
    cache.removeAllTextures();

    cache.decodeAhead(3);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<Ref<Texture>> held;
        // All textures are requested before the pixels of any are read, so several decodes can be
        // under way at the same time.
        for (int i = 0; i < kImages; ++i) held.push_back(cache.addImage(name(i)));
        Ref<Texture> broken = cache.addImage("broken.png");
        // Taken at once (decoded here or waited for), or a moment later.
        if (round == 1) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (int i = 0; i < kImages; ++i) EXPECT_EQ(held[size_t(i)]->pixels(), want[size_t(i)]) << i;
        // A failure met while decoding ahead must look the same as one on first use: a texture
        // with no pixels.
        EXPECT_TRUE(broken->pixels().empty());
        // Textures dropped with their decode still under way are no trouble.
        cache.removeAllTextures();
        held.clear();
    }
    cache.decodeAhead(0);
    // After decodeAhead(0) pictures must still load and decode as they did before it was used.
    Ref<Texture> after = cache.addImage("p3.png");
    EXPECT_EQ(after->pixels(), want[3]);
    // The broken file was loaded anew in each of the three rounds, so the memory of having warned
    // must outlive removeAllTextures().
    EXPECT_EQ(platform.log().warnings().size(), 1u);  // the broken one, once
}

}  // namespace
