// The pot kit: twelve shapes from one profile each, and the forms drawn from them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Support.h"
#include "kit/Pots.h"

using namespace assettest;
namespace pots = art::pots;

namespace {

// Runs a drawing function on a fresh surface and returns its pixels. An A8 surface holds coverage
// only, so each byte is moved to the top of a 32-bit pixel and alpha reads the same for both
// formats.
Png draw(int w, int h, const std::function<void(cairo_t*)>& f, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
  cairo_surface_t* s = cairo_image_surface_create(format, w, h);
  cairo_t* cr = cairo_create(s);
  f(cr);
  cairo_destroy(cr);
  Png p;
  if (format == CAIRO_FORMAT_A8) {
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(s);
    p.w = w, p.h = h;
    const unsigned char* d = cairo_image_surface_get_data(s);
    // Rows may be padded, so a row starts at y * stride, not y * w: an A8 row 5 pixels wide takes
    // 8 bytes.
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) p.argb.push_back(static_cast<uint32_t>(d[y * stride + x]) << 24);
  } else {
    p = fromSurface(s);
  }
  cairo_surface_destroy(s);
  return p;
}

// Starts inverted, so the first pixel found sets all four sides. If none is found x1 stays -1,
// which callers can test for.
struct Extent {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};
Extent opaqueExtent(const Png& p, int threshold = 128) {
  Extent e;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      if (p.alpha(x, y) >= threshold) {
        e.x0 = std::min(e.x0, x), e.x1 = std::max(e.x1, x);
        e.y0 = std::min(e.y0, y), e.y1 = std::max(e.y1, y);
      }
  return e;
}

}  // namespace

TEST(PotKit, DecorationPotAlphaIsExactlyItsOutlineShape) {
  // the decoration level masks with this picture: not one pixel of shadow or glow outside the pot
  const int w = 300, h = 360;
  for (int n = 1; n <= pots::kShapes; ++n) {
    Png pot = draw(w, h, [n](cairo_t* cr) { pots::renderDecoration(cr, n, w, h); });
    // The reference is the bare outline, filled solid with the same fit as the decoration. Another
    // fit would shift the edge and make pixels differ.
    Png shape = draw(w, h, [n](cairo_t* cr) {
      cairo_set_source_rgba(cr, 0, 0, 0, 1);
      pots::silhouette(cr, pots::shape(n), pots::decorationFit(n, w, h));
    }, CAIRO_FORMAT_A8);
    int differ = 0;
    // Compares exact alpha, antialiased edge pixels included, so the decoration has to be clipped
    // by the same path and not by a similar one.
    for (size_t i = 0; i < pot.argb.size(); ++i) differ += (pot.argb[i] >> 24) != (shape.argb[i] >> 24);
    EXPECT_EQ(differ, 0) << "shape " << n;
  }
}

TEST(PotKit, DecorationPotIsLightEnoughToTint) {
  Png pot = draw(200, 240, [](cairo_t* cr) { pots::renderDecoration(cr, 2, 200, 240); });
  double sum = 0, weight = 0;
  for (uint32_t px : pot.argb) {
    double a = (px >> 24) / 255.0;
    // Only fully solid pixels count, so the colours need no division by alpha.
    if (a < 1) continue;
    sum += (0.3 * ((px >> 16) & 255) + 0.59 * ((px >> 8) & 255) + 0.11 * (px & 255)) / 255.0, weight += 1;
  }
  EXPECT_GT(sum / weight, 0.8);
}

TEST(PotKit, TwelveShapesAreDistinct) {
  const int w = 160, h = 200;
  std::vector<Png> shapes;
  for (int n = 1; n <= pots::kShapes; ++n)
    shapes.push_back(draw(w, h, [n](cairo_t* cr) {
      cairo_set_source_rgba(cr, 0, 0, 0, 1);
      const auto& p = pots::shape(n);
      // Each shape is fitted to the same box, so the comparison is about form and not size.
      pots::silhouette(cr, p, pots::fitInBox(p, 0, 0, w, h));
    }, CAIRO_FORMAT_A8));
  for (int a = 0; a < pots::kShapes; ++a)
    for (int b = a + 1; b < pots::kShapes; ++b) {
      int both = 0, either = 0;
      for (size_t i = 0; i < shapes[a].argb.size(); ++i) {
        bool x = (shapes[a].argb[i] >> 24) > 127, y = (shapes[b].argb[i] >> 24) > 127;
        // Shared area divided by combined area. Two pots of 9000 and 10000 pixels with 8000 in
        // common give 8000 / 11000, about 0.73, and pass; identical ones give 1.
        both += x && y, either += x || y;
      }
      EXPECT_LT(static_cast<double>(both) / either, 0.85)
          << pots::shape(a + 1).name << " and " << pots::shape(b + 1).name << " look alike";
    }
}

TEST(PotKit, FormingFramesKeepTheirFootAndStartFromOneBallOfClay) {
  const int w = 200, h = 220;
  Extent firstLump;
  for (int n = 1; n <= pots::kShapes; ++n) {
    Extent lump;
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      Png f = draw(w, h, [&](cairo_t* cr) { pots::renderForming(cr, n, t, w, h); });
      Extent e = opaqueExtent(f);
      // An empty frame would leave the extent inverted and make the checks below meaningless.
      ASSERT_GE(e.x1, 0) << "shape " << n << " t " << t;
      // the foot stays on one line: lowest point of the ellipse under it
      pots::Fit fit = pots::formingFit(n, w, h);
      // The foot is an ellipse seen at a tilt, reaching at most kTilt * w / 2 below its centre
      // line at baseY. Rounding up and 2 more pixels allow for antialiasing.
      EXPECT_LE(e.y1, std::ceil(fit.baseY + pots::kTilt * w / 2) + 2) << "shape " << n << " t " << t;
      EXPECT_GE(e.y1, std::floor(fit.baseY)) << "shape " << n << " t " << t;
      if (n > 1) {
        // The base line must not depend on the shape, or the pot would jump on the wheel when
        // another is chosen.
        EXPECT_DOUBLE_EQ(fit.baseY, pots::formingFit(1, w, h).baseY) << "shape " << n;
      }
      if (t == 0) lump = e;
      // A handle or spout makes the outline lopsided, so only plain shapes are checked for being
      // centred.
      if (pots::shape(n).handles == pots::Handles::None && !pots::shape(n).spout) {
        EXPECT_NEAR((e.x0 + e.x1) / 2.0, w / 2.0, 2) << "shape " << n << " t " << t;
      }
    }
    // The first shape's lump becomes the reference; its own comparison below is then trivially
    // true.
    if (n == 1) firstLump = lump;
    // whatever shape was chosen, the wheel starts with the same ball of clay
    EXPECT_NEAR(lump.x0, firstLump.x0, 1) << "shape " << n;
    EXPECT_NEAR(lump.x1, firstLump.x1, 1) << "shape " << n;
    EXPECT_NEAR(lump.y0, firstLump.y0, 1) << "shape " << n;
    EXPECT_NEAR(lump.y1, firstLump.y1, 1) << "shape " << n;
  }
}

TEST(PotKit, EveryFormStaysInsideItsImage) {
  using Form = std::function<void(cairo_t*, int, int, int)>;
  // The wrappers give each form one signature. Forming is sampled at one stage, 0.6, and the shop
  // and boxed forms receive the shape number for both of their number arguments.
  const std::pair<const char*, Form> forms[] = {
      {"icon", [](cairo_t* c, int n, int w, int h) { pots::renderIcon(c, n, w, h); }},
      {"forming", [](cairo_t* c, int n, int w, int h) { pots::renderForming(c, n, 0.6, w, h); }},
      {"fired", [](cairo_t* c, int n, int w, int h) { pots::renderFired(c, n, w, h); }},
      {"over-fired", [](cairo_t* c, int n, int w, int h) { pots::renderOverFired(c, n, w, h); }},
      {"decoration", [](cairo_t* c, int n, int w, int h) { pots::renderDecoration(c, n, w, h); }},
      {"shop", [](cairo_t* c, int n, int w, int h) { pots::renderShop(c, n, n, w, h); }},
      {"boxed", [](cairo_t* c, int n, int w, int h) { pots::renderBoxed(c, n, n, w, h); }},
  };
  // One upright and one wide picture, so that both height and width get to be the tight side.
  for (auto [w, h] : {std::pair{120, 150}, std::pair{260, 200}})
    for (const auto& [name, form] : forms)
      for (int n = 1; n <= pots::kShapes; ++n) {
        Png p = draw(w, h, [&](cairo_t* cr) { form(cr, n, w, h); });
        int edge = 0;
        // Alpha up to 8 is tolerated as a faint fringe; a stronger pixel on any border fails.
        for (int x = 0; x < w; ++x) edge += p.alpha(x, 0) > 8 || p.alpha(x, h - 1) > 8;
        for (int y = 0; y < h; ++y) edge += p.alpha(0, y) > 8 || p.alpha(w - 1, y) > 8;
        EXPECT_EQ(edge, 0) << name << " of shape " << n << " at " << w << "x" << h;
      }
}
