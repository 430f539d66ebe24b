// The browser's site carries the generated assets as they are: every file of
// the asset folder is in one of its packs, byte for byte, but for the PNGs,
// which the site build recompresses (most into lossless WebP) and which must
// still show the same pixels: the game's own decoder makes the same
// premultiplied pixels of both.
#include <cstdlib>
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "Support.h"
#include "render/Texture.h"
#include "render/Webp.h"
#include "render/Zlib.h"

using namespace assettest;

namespace {

// Binary mode keeps the bytes exact on any platform. A file that cannot be opened gives an empty
// string, not an error, so callers see it only as a mismatch.
std::string readAll(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Cairo pulls the bytes through a callback that walks a Reader over the string, which has to
// outlive only the call itself.
std::optional<Png> pngFromBytes(const std::string& bytes) {
  struct Reader {
    const std::string* s;
    size_t at = 0;
  } r{&bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
      [](void* c, unsigned char* out, unsigned int n) {
        auto* r = static_cast<Reader*>(c);
        // Cairo wants exactly n bytes each time, so a request past the end is an error and nothing
        // is copied.
        if (r->at + n > r->s->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(out, r->s->data() + r->at, n);
        r->at += n;
        return CAIRO_STATUS_SUCCESS;
      },
      &r);
  std::optional<Png> p;
  // Cairo returns a surface object even on failure, so the status is checked first and the destroy
  // below runs either way.
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) p = fromSurface(s);
  cairo_surface_destroy(s);
  return p;
}

}  // namespace

TEST(Site, CarriesEveryGeneratedAssetWithTheSamePixels) {
  const char* named = std::getenv("POTTERY_TEST_SITE_DIR");
  const fs::path site = named ? named : "";
  if (site.empty() || !fs::is_regular_file(site / "pottery-data.json")) GTEST_SKIP() << "no browser site built";
  // {"name":..,"url":"packs/..","bytes":..,"files":[["name",offset,length],...]}
  const std::string index = readAll(site / "pottery-data.json");
  const std::regex pack(R"re("url":"([^"]+)","bytes":\d+,"files":\[((?:\["(?:[^"\\]|\\.)*",\d+,\d+\],?)*)\])re");
  const std::regex file(R"re(\["((?:[^"\\]|\\.)*)",(\d+),(\d+)\])re");
  std::set<std::string> carried;
  int pictures = 0, webps = 0;
  for (std::sregex_iterator p(index.begin(), index.end(), pack), end; p != end; ++p) {
    const std::string blob = readAll(site / (*p)[1].str());
    // The regex iterator keeps pointing into the string it searches, so the list needs a named
    // copy that lives through the inner loop.
    const std::string files = (*p)[2].str();
    for (std::sregex_iterator f(files.begin(), files.end(), file); f != end; ++f) {
      const std::string name = (*f)[1].str();
      const size_t at = std::stoul((*f)[2].str()), n = std::stoul((*f)[3].str());
      // Without this check substr would quietly shorten an overrun: offset 90 with length 20 in a
      // 100-byte pack reaches 110 and must fail.
      ASSERT_LE(at + n, blob.size()) << name;
      carried.insert(name);
      const std::string here = blob.substr(at, n), made = readAll(assetDir() / name);
      // The length test comes first because size() - 4 would wrap around for a shorter name.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) {
        ++pictures;
        const auto* h = reinterpret_cast<const uint8_t*>(here.data());
        // The name stays .png even when the pack holds WebP, so the bytes decide which decoder
        // compares the pictures.
        if (stage::webp::isLossless(h, here.size())) {
          ++webps;
          auto a = stage::decodePng(h, here.size());
          auto b = stage::decodePng(reinterpret_cast<const uint8_t*>(made.data()), made.size());
          ASSERT_TRUE(a && b) << name << " does not decode";
          EXPECT_TRUE(a->width == b->width && a->height == b->height && a->rgba == b->rgba)
              << name << " shows other pixels on the site";
          continue;
        }
        auto a = pngFromBytes(here), b = loadPng(assetDir() / name);
        ASSERT_TRUE(a && b) << name << " does not decode";
        EXPECT_TRUE(a->w == b->w && a->h == b->h && a->argb == b->argb) << name << " shows other pixels on the site";
      } else if (here.size() > 2 && uint8_t(here[0]) == 0x1f && uint8_t(here[1]) == 0x8b) {
        // a long text, deflated
        auto plain = stage::zlib::inflate(reinterpret_cast<const uint8_t*>(here.data()), here.size(), 64u << 20);
        ASSERT_TRUE(plain) << name << " does not inflate";
        EXPECT_EQ(std::string(plain->begin(), plain->end()), made) << name << " differs on the site";
      } else {
        EXPECT_EQ(here, made) << name << " differs on the site";
      }
    }
  }
  // Had the patterns matched nothing, the loops would have passed without a single comparison;
  // these minimums rule that out. With 301 pictures, 301 / 2 is 150, so at least 151 must be WebP.
  EXPECT_GT(pictures, 300);
  EXPECT_GT(webps, pictures / 2) << "the pictures went as PNGs";
  std::ifstream names(reviewDir() / "manifest.txt");
  // The loops above go from the packs to the assets; this goes the other way, so an asset left out
  // of the packs is noticed.
  for (std::string line; std::getline(names, line);) {
    if (line.rfind("web-", 0) == 0) continue;  // the page's own pictures, beside the packs
    EXPECT_TRUE(carried.count(line)) << line << " is not on the site";
  }
}
