/*
 * Feeds the asset tests with manifest rows, pictures as cairo pixels, sound as float samples, exit
 * codes of spawned programs and empty scratch folders. The manifest is parsed on first use and
 * kept until the process ends: one lookup copies matching rows out of it, the other points
 * straight into it, so those pointers stay valid. A picture or sound that fails to decode comes
 * back as an empty optional, not as a partial result.
 */
#include "Support.h"

#include <mpg123.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace assettest {

fs::path assetDir() { return POTTERY_TEST_ASSET_DIR; }
fs::path reviewDir() { return POTTERY_TEST_REVIEW_DIR; }

const std::vector<Entry>& manifest() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> out;
    std::ifstream in(reviewDir() / "manifest.tsv");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> c;
      std::stringstream ss(line);
      for (std::string col; std::getline(ss, col, '\t');) c.push_back(col);
      // Columns up to c[5] are read below, so a shorter row is dropped; extra columns are ignored.
      if (c.size() < 6) continue;
      out.push_back({c[0], c[1], c[2], c[3], std::atoi(c[4].c_str()), std::atoi(c[5].c_str())});
    }
    return out;
  }();
  return entries;
}

std::vector<Entry> manifestOf(const std::string& kind) {
  std::vector<Entry> out;
  for (const auto& e : manifest())
    if (e.kind == kind) out.push_back(e);
  return out;
}

const Entry* find(const std::string& name) {
  for (const auto& e : manifest())
    if (e.name == name) return &e;
  return nullptr;
}

Png fromSurface(cairo_surface_t* s) {
  cairo_surface_flush(s);
  Png p;
  p.w = cairo_image_surface_get_width(s);
  p.h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  p.argb.resize(static_cast<size_t>(p.w) * p.h);
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      uint32_t v;
      // Rows are stepped by stride, in bytes, because cairo may pad them beyond w * 4.
      std::memcpy(&v, d + y * stride + x * 4, 4);
      // Without an alpha channel the top byte is undefined, so it is set to opaque: 0x00123456
      // becomes 0xff123456.
      if (!hasAlpha) v |= 0xff000000u;
      p.argb[static_cast<size_t>(y) * p.w + x] = v;
    }
  return p;
}

std::optional<Png> loadPng(const fs::path& file) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return std::nullopt;
  }
  Png p = fromSurface(s);
  cairo_surface_destroy(s);
  return p;
}

std::optional<Pcm> decodeMp3(const fs::path& file) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) return std::nullopt;
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0.);
  std::optional<Pcm> result;
  if (mpg123_open(h, file.c_str()) == MPG123_OK) {
    Pcm pcm;
    int enc;
    if (mpg123_getformat(h, &pcm.rate, &pcm.channels, &enc) == MPG123_OK && enc == MPG123_ENC_FLOAT_32) {
      std::vector<unsigned char> buf(1 << 16);
      int err;
      do {
        size_t done = 0;
        err = mpg123_read(h, buf.data(), buf.size(), &done);
        size_t n = done / sizeof(float);
        size_t old = pcm.samples.size();
        pcm.samples.resize(old + n);
        std::memcpy(pcm.samples.data() + old, buf.data(), n * sizeof(float));
      } while (err == MPG123_OK);
      // Only a stream read to its end counts; any other code that stops the loop discards the
      // samples gathered so far.
      if (err == MPG123_DONE && !pcm.samples.empty()) result = std::move(pcm);
    }
    mpg123_close(h);
  }
  mpg123_delete(h);
  return result;
}

int run(const std::vector<std::string>& args) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  // argv points into copy, which must therefore outlive the spawn. args[0] has to be a path, as
  // posix_spawn does not search PATH.
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // Death by a signal gives -1, which no normal exit status can equal.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

fs::path scratchDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("pottery-asset-test-" + std::to_string(getpid())) / name;
  // Asking for the same name again empties the folder, so files from an earlier call are gone.
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

}  // namespace assettest
