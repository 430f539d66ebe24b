// potart: draws every registered image and writes it as PNG into the asset
// folder, plus a manifest of names and sizes for the review and the tests.
//
//   potart --out DIR --review DIR --manifest FILE --title-font TTF --plain-font TTF
//          [--jobs N] [--only TEXT]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kit/ArtSet.h"
#include "kit/Text.h"

namespace fs = std::filesystem;

namespace {

// Each call makes its own surface and context, so workers can run it side by side. On failure it
// returns false and puts the image's name and the reason in `error`.
bool render(const art::ImageItem& item, const fs::path& file, std::string& error) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, item.w, item.h);
  cairo_t* cr = cairo_create(s);
  item.draw(cr);
  // A cairo context keeps its first error and ignores later drawing, so one check here covers the
  // whole draw call. It must be read before the context is destroyed.
  cairo_status_t st = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = item.name + ": " + cairo_status_to_string(st);
    cairo_surface_destroy(s);
    return false;
  }
  // write beside, then rename: a reader never sees half a file
  fs::path tmp = file;
  // "a.png" becomes "a.png.tmp" in the same folder, which keeps the rename within one file system.
  tmp += ".tmp";
  st = cairo_surface_write_to_png(s, tmp.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) {
    error = item.name + ": " + cairo_status_to_string(st);
    return false;
  }
  // With an error code the rename reports failure instead of throwing; an exception leaving a
  // worker thread would end the program.
  std::error_code ec;
  fs::rename(tmp, file, ec);
  if (ec) {
    error = item.name + ": " + ec.message();
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, review, manifest;
  std::string only;
  // hardware_concurrency() may return 0 when the count is unknown, hence the lower limit of 1.
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current one and moves `i` past it, so the loop does not read a
    // value as an option. If there is none, the program exits with code 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "potart: %s needs a value\n", a.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--out")
      out = value();
    else if (a == "--review")
      review = value();
    else if (a == "--manifest")
      manifest = value();
    else if (a == "--title-font")
      art::setFontFile(art::FontRole::Title, value());
    else if (a == "--plain-font")
      art::setFontFile(art::FontRole::Plain, value());
    else if (a == "--jobs")
      jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
    else if (a == "--only")
      only = value();
    else {
      std::fprintf(stderr, "potart: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: potart --out DIR [--review DIR] [--manifest FILE] [--title-font TTF] ...\n");
    return 2;
  }
  if (review.empty()) review = out;

  auto entries = art::sceneArtRegistry();
  // Sorting by scene name keeps the manifest from following whatever order the registry returns.
  std::sort(entries.begin(), entries.end(),
            [](const art::SceneArtEntry& a, const art::SceneArtEntry& b) { return std::strcmp(a.scene, b.scene) < 0; });
  std::vector<art::ImageItem> items;
  for (const auto& e : entries) {
    art::ArtSet set(e.scene);
    e.fn(set);
    // The items are copied because `set` is gone at the end of each pass.
    for (const auto& s : set.images()) items.push_back(s);
  }
  // Names become file names, so two equal ones could have two workers writing the same file. The
  // checks cover all items, even when --only draws a few.
  std::set<std::string> seen;
  for (const auto& s : items) {
    if (!seen.insert(s.name).second) {
      std::fprintf(stderr, "potart: %s is made twice\n", s.name.c_str());
      return 1;
    }
    if (s.w <= 0 || s.h <= 0) {
      std::fprintf(stderr, "potart: %s has no size\n", s.name.c_str());
      return 1;
    }
  }
  // frames of one animation must share one size
  std::map<std::string, std::pair<int, int>> animSize;
  for (const auto& s : items) {
    if (s.anim.empty()) continue;
    // emplace leaves an existing entry alone, so `it` holds the size of the animation's first
    // frame. If that was 200x100, a later frame of 200x120 stops the run.
    auto [it, fresh] = animSize.emplace(s.anim, std::make_pair(s.w, s.h));
    if (!fresh && it->second != std::make_pair(s.w, s.h)) {
      std::fprintf(stderr, "potart: %s differs in size from its animation %s\n", s.name.c_str(), s.anim.c_str());
      return 1;
    }
  }

  fs::create_directories(out);
  fs::create_directories(review);
  // These pointers refer into `items`, which must not grow or be reordered from here on.
  std::vector<const art::ImageItem*> todo;
  for (const auto& s : items)
    if (only.empty() || s.name.find(only) != std::string::npos) todo.push_back(&s);

  std::atomic<size_t> next{0};
  std::mutex errMutex;
  std::vector<std::string> errors;
  auto worker = [&] {
    // The atomic increment hands each index to one worker. With three images the workers get 0, 1
    // and 2 between them, and a worker that draws 3 or more stops.
    for (size_t i; (i = next++) < todo.size();) {
      const art::ImageItem& s = *todo[i];
      std::string err;
      if (!render(s, (s.review ? review : out) / s.name, err)) {
        std::lock_guard<std::mutex> lock(errMutex);
        errors.push_back(err);
      }
    }
  };
  std::vector<std::thread> pool;
  // No more threads start than there are images; with nothing to draw none start, and the run
  // still ends normally.
  for (unsigned t = 0; t < std::min<size_t>(jobs, todo.size()); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  for (const auto& e : errors) std::fprintf(stderr, "potart: %s\n", e.c_str());
  // Leaving here after a failed image keeps an earlier manifest as it was.
  if (!errors.empty()) return 1;

  // A run with --only draws just part of the set, so it does not touch the manifest.
  if (!manifest.empty() && only.empty()) {
    std::ofstream m(manifest);
    m << "# kind\tname\tscene\tanimation\twidth\theight\n";
    for (const auto& s : items)
      if (!s.review)
        m << "image\t" << s.name << '\t' << s.scene << '\t' << (s.anim.empty() ? "-" : s.anim) << '\t' << s.w << '\t'
          << s.h << '\n';
    if (!m) {
      std::fprintf(stderr, "potart: cannot write %s\n", manifest.c_str());
      return 1;
    }
  }
  std::printf("potart: %zu images\n", todo.size());
  return 0;
}
