/*
 * Builds the list of images to draw: each entry keeps a size, the current scene's name and a draw
 * callback, and nothing is painted here.
 */
#include "ArtSet.h"

#include <cstdio>

namespace art {

std::string formatName(const std::string& pattern, int n) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern.c_str(), n);
  return buf;
}

void ArtSet::add(const std::string& name, int w, int h, DrawFn draw, const std::string& anim) {
  images_.push_back({name, w, h, scene_, anim, std::move(draw), false});
}

void ArtSet::frames(const std::string& pattern, int first, int last, int w, int h,
                    const std::function<void(cairo_t*, int)>& draw) {
  // Each frame's callback holds its own copy of draw, so it can run after this call has returned.
  for (int i = first; i <= last; ++i)
    add(formatName(pattern, i), w, h, [draw, i](cairo_t* cr) { draw(cr, i); }, pattern);
}

void ArtSet::review(const std::string& name, int w, int h, DrawFn draw) {
  images_.push_back({name, w, h, scene_, "", std::move(draw), true});
}

std::vector<SceneArtEntry>& sceneArtRegistry() {
  // Created on the first call, so registrars running during static initialisation can use it in
  // whatever order their files start.
  static std::vector<SceneArtEntry> registry;
  return registry;
}

}  // namespace art
