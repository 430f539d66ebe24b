// Scene composites: the generated pictures laid out at the game's positions,
// so that layout and sizes can be judged before (and beside) the engine. The
// "-boxes" pictures add the bounding boxes that the game's hit tests use.
// A level's composites live in review/scenes/<Level>Review.cpp:
//   SCENE_COMPOSITES(Level3) { out.push_back({scene, true}); }
#pragma once

#include <string>
#include <vector>

#include "Review.h"
#include "layout/Layout.h"

namespace review {

struct Sprite {
  Sprite(std::string img, double px, double py) : image(std::move(img)), x(px), y(py) {}
  std::string image;
  double x, y;
  double sx = 1, sy = 1;
  double ax = 0.5, ay = 0.5;
  double rotation = 0;  // degrees, clockwise
  double opacity = 1;
  double fillFraction = 1;  // a bar that grows from its left edge
  bool box = false;         // outline its bounding box in the "-boxes" picture
  std::string boxLabel;
};

struct Scene {
  explicit Scene(std::string n, int width = 1024, int height = 768) : name(std::move(n)), w(width), h(height) {}
  std::string name;
  int w = 1024, h = 768;
  std::vector<Sprite> sprites;
};

// A numbered name from a printf pattern: named("L7_House_%d.png", 2).
std::string named(const char* pattern, int i);
// A sprite centred on a game point.
Sprite at(const std::string& image, layout::P p);
// The same, with its hit box drawn in the "-boxes" picture.
Sprite button(const std::string& image, layout::P p, const std::string& label);
// The settings panel's row: back, more apps, and the next button when shown.
void panelButtons(Scene& s, bool nextShown);

struct Composite {
  Scene scene;
  bool boxes;  // also write the "-boxes" picture
};

using CompositeFn = void (*)(std::vector<Composite>&);
struct CompositeEntry {
  const char* scene;
  CompositeFn fn;
};
std::vector<CompositeEntry>& compositeRegistry();
struct CompositeRegistrar {
  CompositeRegistrar(const char* scene, CompositeFn fn) { compositeRegistry().push_back({scene, fn}); }
};

}  // namespace review

#define SCENE_COMPOSITES(Scene)                                                            \
  static void sceneComposites_##Scene(std::vector<::review::Composite>& out);              \
  static ::review::CompositeRegistrar compositeReg_##Scene(#Scene, &sceneComposites_##Scene); \
  static void sceneComposites_##Scene(std::vector<::review::Composite>& out)
