// The list of images the generator makes. Each scene's art file registers its
// images here with SCENE_ART; the generator draws them all, in parallel.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace art {

using DrawFn = std::function<void(cairo_t*)>;

struct ImageItem {
  std::string name;   // file name at the asset folder root
  int w = 0, h = 0;   // pixel size; the game's hit tests use it
  std::string scene;  // which scene's art file made it
  std::string anim;   // frames of one animation share size and registration
  DrawFn draw;        // draws into a transparent w x h image
  bool review = false;  // a review picture, not a game asset
};

class ArtSet {
 public:
  explicit ArtSet(std::string scene = "") : scene_(std::move(scene)) {}
  void setScene(std::string scene) { scene_ = std::move(scene); }

  void add(const std::string& name, int w, int h, DrawFn draw, const std::string& anim = "");
  // Frames first..last of a printf-style name ("L1_Dig_%d.png"), one size.
  void frames(const std::string& pattern, int first, int last, int w, int h,
              const std::function<void(cairo_t*, int)>& draw);
  // Pictures for the people checking the art; written beside the contact sheet.
  void review(const std::string& name, int w, int h, DrawFn draw);

  const std::vector<ImageItem>& images() const { return images_; }

 private:
  std::string scene_;
  std::vector<ImageItem> images_;
};

std::string formatName(const std::string& pattern, int n);

using SceneArtFn = void (*)(ArtSet&);
struct SceneArtEntry {
  const char* scene;
  SceneArtFn fn;
};
std::vector<SceneArtEntry>& sceneArtRegistry();
struct SceneArtRegistrar {
  SceneArtRegistrar(const char* scene, SceneArtFn fn) { sceneArtRegistry().push_back({scene, fn}); }
};

}  // namespace art

// One per scene art file: SCENE_ART(Level1) { set.add(...); }
#define SCENE_ART(Scene)                                                      \
  static void sceneArt_##Scene(::art::ArtSet& set);                           \
  static ::art::SceneArtRegistrar sceneArtReg_##Scene(#Scene, &sceneArt_##Scene); \
  static void sceneArt_##Scene(::art::ArtSet& set)
