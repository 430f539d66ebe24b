// The text fonts the game ships are cut down to the characters it can draw:
// every one of them (ASCII, Latin-1, the licences' text) must come out as the
// whole font draws it, at the sizes the game uses, with the same advances,
// kerning and line metrics.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "Support.h"
#include "render/FontFace.h"

using namespace assettest;

namespace {

std::vector<uint8_t> bytesOf(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The code points of UTF-8 text.
std::vector<uint32_t> codePoints(const std::vector<uint8_t>& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const uint8_t b = s[i];
    const int n = b < 0x80 ? 1 : b >= 0xf0 ? 4 : b >= 0xe0 ? 3 : b >= 0xc0 ? 2 : 1;
    uint32_t c = n == 1 ? b : b & (0x3f >> (n - 1));
    for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) c = c << 6 | (s[i + size_t(k)] & 0x3f);
    out.push_back(c);
    i += size_t(n);
  }
  return out;
}

TEST(TextFonts, DrawEveryKeptCharacterAsTheWholeFont) {
  std::set<uint32_t> wanted;
  for (uint32_t c = 0x20; c < 0x7f; ++c) wanted.insert(c);
  for (uint32_t c = 0xa0; c < 0x100; ++c) wanted.insert(c);
  for (uint32_t c : codePoints(bytesOf(assetDir() / "licences.txt")))
    if (c >= 0x20 && c != 0xfeff) wanted.insert(c);
  const std::vector<uint32_t> chars(wanted.begin(), wanted.end());
  const struct {
    const char* whole;
    const char* shipped;
  } fonts[] = {{POTTERY_TEST_PLAIN_FONT, "system-fonts/Arial Bold.ttf"}, {POTTERY_TEST_TITLE_FONT, "TT0144M_.TTF"}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.shipped);
    auto whole = stage::FontFace::open(bytesOf(f.whole));
    auto shipped = stage::FontFace::open(bytesOf(assetDir() / f.shipped));
    ASSERT_TRUE(whole && shipped);
    for (long px : {14, 24, 40, 60}) {
      SCOPED_TRACE(px);
      whole->setSize(px * 64);
      shipped->setSize(px * 64);
      EXPECT_EQ(whole->lineHeight(), shipped->lineHeight());
      EXPECT_EQ(whole->ascender(), shipped->ascender());
      std::vector<unsigned> a, b;
      for (uint32_t c : chars) {
        const auto g = whole->glyph(c), h = shipped->glyph(c);
        ASSERT_EQ(g.index != 0, h.index != 0) << "U+" << std::hex << c << " is missing";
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
}

}  // namespace
