// Particle systems from property lists: parsing, emission over the duration,
// lifespans, pausing, drawing, and files that must be refused.
#include <gtest/gtest.h>

#include <zlib.h>

#include <map>
#include <sstream>

#include "core/Random.h"
#include "render/Plist.h"
#include "render_fixtures.h"
#include "scene/ParticleSystem.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace {

using Keys = std::map<std::string, std::string>;

// A particle-designer file: a burst of 100 per second, one second each.
Keys burst() {
    // Each value is a whole XML element, so a test can replace the type and the number of a key
    // together. The counts expected further down follow from these figures: 100 particles with a
    // lifespan of 1 s and no variance give 100 births a second, and a duration of -1 never ends
    // the emission.
    return {{"maxParticles", "<real>100</real>"},
            {"duration", "<real>-1</real>"},
            {"emitterType", "<real>0</real>"},
            {"particleLifespan", "<real>1</real>"},
            {"particleLifespanVariance", "<real>0</real>"},
            {"speed", "<real>60</real>"},
            {"angle", "<real>90</real>"},
            {"angleVariance", "<real>30</real>"},
            {"gravityx", "<real>0</real>"},
            {"gravityy", "<real>-40</real>"},
            {"startParticleSize", "<real>4</real>"},
            {"finishParticleSize", "<real>2</real>"},
            {"startColorRed", "<real>1</real>"},
            {"startColorGreen", "<real>0.5</real>"},
            {"startColorBlue", "<real>0</real>"},
            {"startColorAlpha", "<real>1</real>"},
            {"finishColorAlpha", "<real>0</real>"},
            {"sourcePositionx", "<real>160</real>"},
            {"sourcePositiony", "<real>240</real>"},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", "<string>spark.png</string>"}};
}

// The values are inserted without escaping because they already carry their tags. This is also
// what lets a test smuggle in an entity or malformed text. The map is sorted by key, so equal keys
// give equal text.
std::string plistOf(const Keys& keys) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [k, v] : keys) o << "  <key>" << k << "</key>\n  " << v << "\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// Turns each group of three bytes into four characters of six bits. {1, 2, 3} becomes 0x010203,
// which splits into 0, 16, 8 and 3 and is written "AQID". A last group of one byte ends in "==",
// one of two bytes in "=".
std::string base64(const std::vector<uint8_t>& d) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string o;
    for (size_t i = 0; i < d.size(); i += 3) {
        // Bytes past the end count as zero, so the last group never reads outside the vector.
        const uint32_t v = uint32_t(d[i]) << 16 | (i + 1 < d.size() ? uint32_t(d[i + 1]) << 8 : 0) | (i + 2 < d.size() ? d[i + 2] : 0);
        o += t[v >> 18 & 63];
        o += t[v >> 12 & 63];
        o += i + 1 < d.size() ? t[v >> 6 & 63] : '=';
        o += i + 2 < d.size() ? t[v & 63] : '=';
    }
    return o;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& d) {
    z_stream z{};
    // Adding 16 to the window bits asks zlib for a gzip header and trailer instead of its own; 15
    // is the largest window.
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound covers the worst case for this stream, so the single Z_FINISH call below has
    // room to finish. It needs the initialised stream, hence its place after deflateInit2.
    std::vector<uint8_t> out(deflateBound(&z, uLong(d.size())) + 32);
    z.next_in = const_cast<Bytef*>(d.data());
    z.avail_in = uInt(d.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class ParticleTest : public ::testing::Test {
protected:
    // The asset root is set to the directory that write() fills, so tests can load their files by
    // bare name. The picture named by burst() is put there before any test body runs.
    void SetUp() override {
        dir = world.platform.writableDir() + "/particles/";
        FileSystem::makeDirectories(dir);
        FileSystem::get().setAssetRoot(dir);
        const auto png = encodePng(rt::filled(2, 2, rt::rgba(255, 255, 255, 255)));
        FileSystem::writeFileAtomic(dir + "spark.png", png.data(), png.size());
    }
    void write(const std::string& name, const std::string& text) { FileSystem::writeFileAtomic(dir + name, text); }
    rt::World world{{64, 64}};
    std::string dir;
};

TEST_F(ParticleTest, ReadsTheDesignerKeys) {
    write("burst.plist", plistOf(burst()));
    auto cfg = loadParticleConfig("burst.plist");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->maxParticles, 100);
    EXPECT_EQ(cfg->duration, -1);
    EXPECT_EQ(cfg->emitterType, 0);
    EXPECT_FLOAT_EQ(cfg->lifespan, 1);
    EXPECT_FLOAT_EQ(cfg->gravity.y, -40);
    EXPECT_FLOAT_EQ(cfg->startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(cfg->finishColor.a, 0);
    // The file gives the blend factors as the numbers 770 and 1; together they must compare equal
    // to the additive constant.
    EXPECT_EQ(cfg->blend, BlendFunc::additive());
    EXPECT_EQ(cfg->textureFileName, "spark.png");
    EXPECT_EQ(cfg->sourcePosition, Vec2(160, 240));
    // A good file loads in silence, the counterpart of the single warning that a refused file
    // leaves.
    EXPECT_TRUE(world.platform.log().warnings().empty());
}

TEST_F(ParticleTest, EmitsForItsDurationThenEmptiesAsParticlesDie) {
    write("burst.plist", plistOf(burst()));
    auto ps = ParticleSystem::create("burst.plist");
    ASSERT_TRUE(ps);
    ps->setDuration(0.5f);  // overrides the file's endless emission
    ps->setPosition(32, 32);
    world.scene->addChild(ps.get());
    world.platform.advance(0.25);
    EXPECT_TRUE(ps->isActive());
    // A quarter of a second at 100 per second gives 25; the margin of 2 allows for how births fall
    // on frame steps.
    EXPECT_NEAR(double(ps->getParticleCount()), 25, 2);
    // Now at 0.55 s, past the 0.5 s of emission. All 50 have been born, and the oldest is only
    // 0.55 s old, so none has died.
    world.platform.advance(0.3);
    EXPECT_FALSE(ps->isActive());
    const size_t atStop = ps->getParticleCount();
    EXPECT_NEAR(double(atStop), 50, 2);
    // At 0.85 s even a particle born at the very start is younger than one second, so the count
    // must match exactly, with no margin.
    world.platform.advance(0.3);  // no new ones, none dead yet
    EXPECT_EQ(ps->getParticleCount(), atStop);
    // The steps add up to 1.6 s, while the last birth at 0.5 s plus one second of life ends at 1.5
    // s.
    world.platform.advance(0.75);  // the last ones, born at 0.5 s, have lived their second
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_FALSE(ps->isActive());
}

TEST_F(ParticleTest, PausedRuntimeFreezesParticlesAndTheSameSeedRepeats) {
    write("burst.plist", plistOf(burst()));
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        // The system of the first run must be gone, or its particles would be drawn into the
        // second run's frame as well.
        world.scene->removeAllChildren();
        // Seeding comes before the system is created and advanced, so both runs start from the
        // same random state; the angle variance of 30 makes particle paths depend on it.
        seedRandom(42);
        auto ps = ParticleSystem::create("burst.plist");
        ps->setPosition(32, 16);
        world.scene->addChild(ps.get());
        world.platform.advance(0.5);
        const size_t n = ps->getParticleCount();
        Runtime::get().pause();
        // If time went on for the particles, this second would raise the count from about 50
        // towards 100.
        world.platform.advance(1.0);
        EXPECT_EQ(ps->getParticleCount(), n);
        const Image& f = world.frame();
        // Resumed before the next run, which would otherwise start paused and emit nothing to
        // compare.
        Runtime::get().resume();
        // Drawn: orange-ish additive sparks somewhere above the emitter.
        int lit = 0;
        // Red is the lowest byte of a pixel, and burst() starts its particles at full red.
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) lit += (rt::at(f, x, y) & 255) > 0;
        EXPECT_GT(lit, 10);
        // The pixels are copied because f is only a reference to the frame; the second run must
        // reproduce them byte for byte.
        if (run == 0) first = f.rgba;
        else EXPECT_EQ(f.rgba, first);
    }
}

TEST_F(ParticleTest, EmbeddedGzippedImageAndRadialEmitter) {
    Keys k = burst();
    // With the file name gone, the embedded data is the only picture the system can use.
    k.erase("textureFileName");
    // The loader has to undo these steps in reverse: base64, then gzip, then PNG.
    k["textureImageData"] = "<string>" + base64(gzip(encodePng(rt::filled(3, 3, rt::rgba(0, 0, 255, 255))))) + "</string>";
    k["emitterType"] = "<real>1</real>";
    k["maxRadius"] = "<real>10</real>";
    k["minRadius"] = "<real>0</real>";
    k["rotatePerSecond"] = "<real>90</real>";
    k["blendFuncSource"] = "<integer>1</integer>";
    k["blendFuncDestination"] = "<integer>771</integer>";
    write("radial.plist", plistOf(k));
    auto ps = ParticleSystem::create("radial.plist");
    ASSERT_TRUE(ps);
    ps->setPosition(32, 32);
    world.scene->addChild(ps.get());
    world.platform.advance(0.1);
    ASSERT_GT(ps->getParticleCount(), 0u);
    const Image& f = world.frame();
    int blue = 0;
    // Blue sits in bits 16 to 23.
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) blue += (rt::at(f, x, y) >> 16 & 255) > 0;
    EXPECT_GT(blue, 0);
    EXPECT_TRUE(world.platform.log().warnings().empty());
}

TEST_F(ParticleTest, HostileFilesLoadAsNothingWithOneWarning) {
    // Starts from the valid burst() and replaces only the given keys, so a refusal can be put down
    // to those keys alone.
    const auto with = [](std::initializer_list<std::pair<const char*, std::string>> changes) {
        Keys k = burst();
        for (const auto& [key, v] : changes) k[key] = v;
        return plistOf(k);
    };
    // Opens 5001 dictionaries and closes none. A parser that recursed once per level without a
    // limit could run out of stack here.
    std::string deep = "<plist><dict><key>a</key>";
    for (int i = 0; i < 5000; ++i) deep += "<dict><key>a</key>";
    // Each level repeats the one before ten times, so &lol3; stands for 100 copies of "lol". The
    // case asks that such declarations be refused, not that a large expansion be survived.
    std::string laughs =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
        " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
        " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
        "<plist><dict><key>textureFileName</key><string>&lol3;</string></dict></plist>";
    // These 17,825,792 zero bytes shrink to a tiny fraction in gzip, so the file is small and only
    // the inflated size is excessive.
    const std::vector<uint8_t> zeros(17u << 20, 0);  // just over the inflate limit
    struct Case {
        const char* name;
        std::string text;
    };
    // "nan" and "inf" are spellings that common number parsers accept, so they need a range check
    // and not just a syntax check. The gigantic base64 is 6,291,456 characters, about 4.5 MiB once
    // decoded.
    const Case cases[] = {
        {"not XML", "\x89PNG this is no property list"},
        {"empty", ""},
        {"cut short", plistOf(burst()).substr(0, 200)},
        {"mismatched tags", "<plist><dict><key>a</key><real>1</string></dict></plist>"},
        {"billion laughs", laughs},
        {"undeclared entity", with({{"textureFileName", "<string>&xxe;</string>"}})},
        {"nested without end", deep},
        {"huge count", with({{"maxParticles", "<real>1000000000</real>"}})},
        {"negative count", with({{"maxParticles", "<integer>-5</integer>"}})},
        {"NaN", with({{"speed", "<real>nan</real>"}})},
        {"infinity", with({{"gravityy", "<real>inf</real>"}})},
        {"absurd number", with({{"speed", "<real>1e300</real>"}})},
        {"absurd lifespan", with({{"particleLifespan", "<real>1e9</real>"}})},
        {"absurd size", with({{"startParticleSize", "<real>100000</real>"}})},
        {"not a number", with({{"angle", "<real>ninety</real>"}})},
        {"unknown emitter", with({{"emitterType", "<real>7</real>"}})},
        {"gigantic base64", with({{"textureImageData", "<string>" + std::string(6u << 20, 'A') + "</string>"}})},
        {"base64 that is not an image", with({{"textureImageData", "<string>" + base64({1, 2, 3, 4, 5, 6, 7, 8, 9}) + "</string>"}})},
        {"bad base64", with({{"textureImageData", "<string>@@@@</string>"}})},
        {"gzip bomb", with({{"textureImageData", "<string>" + base64(gzip(zeros)) + "</string>"}})},
        {"top level is an array", "<plist><array><real>1</real></array></plist>"},
    };
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A name of its own for each case keeps one case's outcome from answering for another.
        const std::string name = "hostile" + std::to_string(i++) + ".plist";
        write(name, c.text);
        world.platform.log().clear();
        EXPECT_FALSE(loadParticleConfig(name));
        EXPECT_FALSE(ParticleSystem::create(name));
        // The file is asked for twice, through the config loader and through the system, yet must
        // be reported once.
        EXPECT_EQ(world.platform.log().warnings().size(), 1u);
    }
    world.platform.log().clear();
    EXPECT_FALSE(ParticleSystem::create("missing.plist"));
    EXPECT_EQ(world.platform.log().warnings().size(), 1u);
}

TEST_F(ParticleTest, CodeConfigIsCappedAndZeroLifespanIsHarmless) {
    ParticleConfig c;
    c.maxParticles = 50000000;
    // A birth rate worked out as count over lifespan would divide by zero here; the test asks that
    // a few frames still run and stay under the cap.
    c.lifespan = 0;
    auto ps = ParticleSystem::createWithConfig(c);
    EXPECT_EQ(ps->config().maxParticles, 10000);
    world.scene->addChild(ps.get());
    world.platform.frames(3);
    // Only the upper bound is checked, since particles without a lifespan may be gone again by the
    // end of a frame.
    EXPECT_LE(ps->getParticleCount(), 10000u);
}

TEST(PlistReader, ValuesEntitiesAndSkippedContainers) {
    std::string err;
    auto d = plist::parse(
        "<?xml version=\"1.0\"?><!-- c --><plist version=\"1.0\"><dict>"
        "<key>s</key><string>a &lt;b&gt; &amp; &#65;&#x42;</string>"
        "<key>n</key><integer>12</integer><key>t</key><true/><key>e</key><string/>"
        "<key>sub</key><dict><key>x</key><array><real>1</real><dict/></array></dict>"
        "<key>r</key><real>-1.5e2</real></dict></plist>",
        &err);
    ASSERT_TRUE(d) << err;
    // Covers named entities and both numeric forms: decimal 65 is "A" and hexadecimal 42 is "B".
    EXPECT_EQ(d->at("s").text, "a <b> & AB");
    // Numbers are kept as the text that was written; turning them into values is left to the
    // caller, as "-1.5e2" below also shows.
    EXPECT_EQ(d->at("n").text, "12");
    EXPECT_TRUE(d->at("t").boolean);
    EXPECT_EQ(d->at("e").text, "");
    EXPECT_EQ(d->at("r").text, "-1.5e2");
    EXPECT_EQ(d->count("x"), 0u);  // nested keys are not top-level
    EXPECT_EQ(plist::decodeBase64("aGVsbG8=", 100).value(), std::vector<uint8_t>({'h', 'e', 'l', 'l', 'o'}));
    // The text holds five bytes and the limit is three: the result is refused as a whole, not cut
    // to fit.
    EXPECT_FALSE(plist::decodeBase64("aGVsbG8=", 3));
    EXPECT_FALSE(plist::inflate({1, 2, 3}, 100));
}

}  // namespace
