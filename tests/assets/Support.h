// Helpers shared by the asset tests: the manifest the build wrote, PNG and
// MP3 decoding, and running the generators into a scratch folder.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace assettest {

namespace fs = std::filesystem;

struct Entry {
  std::string kind, name, scene, group;
  int w = 0, h = 0;
};

fs::path assetDir();
fs::path reviewDir();
const std::vector<Entry>& manifest();
std::vector<Entry> manifestOf(const std::string& kind);
const Entry* find(const std::string& name);

struct Png {
  int w = 0, h = 0;
  std::vector<uint32_t> argb;  // premultiplied, as cairo holds it
  uint8_t alpha(int x, int y) const { return static_cast<uint8_t>(argb[static_cast<size_t>(y) * w + x] >> 24); }
};
// Decodes a PNG file; nullopt when it does not decode.
std::optional<Png> loadPng(const fs::path& file);
Png fromSurface(cairo_surface_t* s);

struct Pcm {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved
  double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / channels / rate : 0; }
};
std::optional<Pcm> decodeMp3(const fs::path& file);

// Runs a program with arguments; returns its exit status.
int run(const std::vector<std::string>& argv);
fs::path scratchDir(const std::string& name);

}  // namespace assettest
