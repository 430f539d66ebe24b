// potsound: renders every registered sound and writes it as MP3 into the
// asset folder, plus a manifest for the review and the tests.
//
//   potsound --out DIR --manifest FILE [--speech PROGRAM] [--jobs N] [--only TEXT]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "kit/Mp3.h"
#include "kit/SoundSet.h"
#include "kit/Speech.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out, manifest;
  std::string only;
  unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Every option takes a value, so a lone last argument is rejected here before its name is even
    // looked at.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "potsound: %s needs a value\n", a.c_str());
      return 2;
    }
    std::string v = argv[++i];
    if (a == "--out")
      out = v;
    else if (a == "--manifest")
      manifest = v;
    else if (a == "--speech" || a == "--espeak")
      snd::setSpeechProgram(v);
    else if (a == "--jobs")
      jobs = static_cast<unsigned>(std::max(1, std::atoi(v.c_str())));
    else if (a == "--only")
      only = v;
    else {
      std::fprintf(stderr, "potsound: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: potsound --out DIR [--manifest FILE] [--speech PROGRAM]\n");
    return 2;
  }
  // Static registrars in different source files run in no fixed order, so a copy of the registry
  // is sorted by scene name to keep the manifest order the same from build to build.
  auto entries = snd::sceneSoundRegistry();
  std::sort(entries.begin(), entries.end(),
            [](const snd::SceneSoundEntry& a, const snd::SceneSoundEntry& b) { return std::strcmp(a.scene, b.scene) < 0; });
  std::vector<snd::SoundItem> items;
  std::set<std::string> seen;
  for (const auto& e : entries) {
    snd::SoundSet set(e.scene);
    e.fn(set);
    for (const auto& s : set.sounds()) {
      // Names are output file names, so they must be unique across all scenes, or two workers
      // could write the same file.
      if (!seen.insert(s.name).second) {
        std::fprintf(stderr, "potsound: %s is made twice\n", s.name.c_str());
        return 1;
      }
      items.push_back(s);
    }
  }
  fs::create_directories(out);
  // These pointers reach into `items`, which must not grow from here on.
  std::vector<const snd::SoundItem*> todo;
  // The filter matches part of the file name, not the scene: `--only Level4` finds Level4Audio.mp3
  // but not fire.mp3, though the Level4 scene makes it.
  for (const auto& s : items)
    if (only.empty() || s.name.find(only) != std::string::npos) todo.push_back(&s);

  std::atomic<size_t> next{0};
  std::mutex m;
  std::vector<std::string> errors;
  auto worker = [&] {
    // The atomic post-increment hands each index to exactly one worker; a worker stops at its
    // first index past the end.
    for (size_t i; (i = next++) < todo.size();) {
      const snd::SoundItem& s = *todo[i];
      // The scratch name is built from the unique sound name, so voices made in parallel don't
      // overwrite each other.
      snd::Buffer pcm = s.make((out / (s.name + ".voice.wav")).string());
      std::string err;
      if (pcm.empty())
        err = s.name + ": nothing rendered";
      else if (const auto enc = snd::encodingOf(s.kind); !snd::writeMp3((out / s.name).string(), pcm, enc.kbps, err, enc.rate))
        err = s.name + ": " + err;
      if (!err.empty()) {
        std::lock_guard<std::mutex> lock(m);
        errors.push_back(err);
      }
    }
  };
  std::vector<std::thread> pool;
  // No more threads than sounds: 8 jobs with 3 sounds start 3 threads, and an empty list starts
  // none.
  for (unsigned t = 0; t < std::min<size_t>(jobs, todo.size()); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  for (const auto& e : errors) std::fprintf(stderr, "potsound: %s\n", e.c_str());
  if (!errors.empty()) return 1;
  // Written only after a full run without errors, because it lists every item, including those a
  // filter would have skipped.
  if (!manifest.empty() && only.empty()) {
    std::ofstream f(manifest);
    f << "# kind\tname\tscene\tgroup\n";
    // Indexed by the enum's value, so the order must match SoundKind.
    const char* kinds[] = {"effect", "speech", "music"};
    for (const auto& s : items) f << "sound\t" << s.name << '\t' << s.scene << '\t' << kinds[static_cast<int>(s.kind)] << '\n';
  }
  std::printf("potsound: %zu sounds%s\n", todo.size(), snd::speechAvailable() ? "" : " (no speech: jingles instead)");
  return 0;
}
