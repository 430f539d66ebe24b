// The system font the game ships is cut down to the characters it can draw:
// every one of them must come out as the whole font draws it, at the sizes
// the game uses, with the same advances, kerning and line metrics.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "Support.h"
#include "render/FontFace.h"

using namespace assettest;

namespace {

std::vector<uint8_t> bytesOf(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

TEST(SystemFont, DrawsEveryKeptCharacterAsTheWholeFont) {
  auto whole = stage::FontFace::open(bytesOf(POTTERY_TEST_PLAIN_FONT));
  auto shipped = stage::FontFace::open(bytesOf(assetDir() / "system-fonts/Arial Bold.ttf"));
  ASSERT_TRUE(whole && shipped);
  std::vector<uint32_t> chars;
  for (uint32_t c = 0x20; c < 0x7f; ++c) chars.push_back(c);
  for (uint32_t c = 0xa0; c < 0x100; ++c) chars.push_back(c);
  for (long px : {14, 24, 40, 60}) {
    SCOPED_TRACE(px);
    whole->setSize(px * 64);
    shipped->setSize(px * 64);
    EXPECT_EQ(whole->lineHeight(), shipped->lineHeight());
    EXPECT_EQ(whole->ascender(), shipped->ascender());
    std::vector<unsigned> a, b;
    for (uint32_t c : chars) {
      const auto g = whole->glyph(c), h = shipped->glyph(c);
      ASSERT_NE(h.index, 0u) << "U+" << std::hex << c << " is missing";
      EXPECT_TRUE(g.coverage == h.coverage && g.width == h.width && g.rows == h.rows && g.left == h.left &&
                  g.top == h.top && g.advance == h.advance)
          << "U+" << std::hex << c << " is drawn otherwise";
      a.push_back(g.index);
      b.push_back(h.index);
    }
    for (size_t i = 0; i < 95; ++i)  // the ASCII pairs
      for (size_t j = 0; j < 95; ++j)
        ASSERT_EQ(whole->kerning(a[i], a[j]), shipped->kerning(b[i], b[j])) << char(chars[i]) << char(chars[j]);
  }
}

}  // namespace
