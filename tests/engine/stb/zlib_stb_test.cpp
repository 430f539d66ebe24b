// The inflater the browser build uses (the stb headers' own), run here
// against streams the system's zlib writes: every text the site deflates
// must come back whole, whatever bits its stream happens to end on.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "render/Zlib.h"

namespace {

// windowBits 15: zlib's wrapping, 31: gzip's (as the site build writes them).
std::vector<uint8_t> deflated(const std::string& text, int level, int windowBits) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<uint8_t> out(deflateBound(&z, text.size()) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// Lines like the scene list's, a different mix for each seed.
std::string sceneList(uint32_t seed, int lines) {
    const char* scenes[] = {"StartScreen", "MainScreen", "Level1", "Level9_Pay", "GrownUpsCorner"};
    const char* kinds[] = {".png", ".mp3", "Particles.plist", "_Shadow.png"};
    std::string s = "# made by the build\n";
    uint32_t x = seed * 2654435761u + 1;
    for (int i = 0; i < lines; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        s += std::string(scenes[x % 5]) + "\tL" + std::to_string(x % 97) + "_Art" + std::to_string(x >> 24) +
             kinds[(x >> 8) % 4] + "\n";
    }
    return s;
}

}  // namespace

TEST(ZlibStb, InflatesWhatZlibDeflatesWhereverTheStreamEnds) {
    // Some hundreds of streams: their last codes end on every bit position.
    int failed = 0;
    for (uint32_t seed = 0; seed < 60; ++seed) {
        const std::string text = sceneList(seed, 5 + int(seed) * 7);
        for (int level : {1, 6, 9}) {
            for (int windowBits : {15, 31}) {
                const auto z = deflated(text, level, windowBits);
                const auto back = stage::zlib::inflate(z.data(), z.size(), 1u << 20);
                if (!back || std::string(back->begin(), back->end()) != text) {
                    ADD_FAILURE() << "seed " << seed << " level " << level << (windowBits == 31 ? " gzip" : " zlib");
                    if (++failed > 5) return;
                }
            }
        }
    }
}

TEST(ZlibStb, RefusesStreamsCutShortOrLargerThanAllowed) {
    const std::string text = sceneList(7, 200);
    for (int windowBits : {15, 31}) {
        const auto z = deflated(text, 9, windowBits);
        EXPECT_FALSE(stage::zlib::inflate(z.data(), z.size() / 2, 1u << 20)) << windowBits;
        EXPECT_FALSE(stage::zlib::inflate(z.data(), z.size(), text.size() - 1)) << windowBits;
        EXPECT_TRUE(stage::zlib::inflate(z.data(), z.size(), text.size())) << windowBits;
    }
    // a gzip member whose length field disagrees with what it holds
    auto g = deflated(text, 9, 31);
    g[g.size() - 4] ^= 1;
    EXPECT_FALSE(stage::zlib::inflate(g.data(), g.size(), 1u << 20));
}
