#include "Speech.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

extern char** environ;

namespace snd {
namespace {
std::string g_program;
}

void setSpeechProgram(const std::string& path) { g_program = path; }
bool speechAvailable() { return !g_program.empty() && access(g_program.c_str(), X_OK) == 0; }

Buffer speak(const std::string& text, const std::string& scratch) {
  if (!speechAvailable()) return {};
  // a light, slightly slow voice: easier for small children to follow
  std::vector<std::string> args = {g_program, "-v", "en-us+f3", "-s", "135", "-p", "58", "-a", "150", "-w", scratch,
                                   text};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, g_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return {};
  int status = 0;
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::remove(scratch.c_str());
    return {};
  }
  int rate = 0;
  Buffer voice = readWav(scratch, &rate);
  std::remove(scratch.c_str());
  if (voice.empty() || rate <= 0) return {};
  Buffer out = resample(voice, rate);
  highpass(out, 90);
  // soften the synthetic edge a little
  lowpass(out, 7000, 0.6);
  return out;
}

Buffer jingle(int notes, double baseNote) {
  // up a major pentatonic: do re mi so la
  const int steps[] = {0, 2, 4, 7, 9, 12, 14, 16};
  double step = 0.11;
  Buffer out(samples(step * notes + 0.9), 0.f);
  for (int i = 0; i < notes; ++i) {
    double hz = midiHz(baseNote + steps[i % 8]);
    bool last = i == notes - 1;
    Buffer n = pluck(hz, last ? 0.9 : 0.45, 0.8);
    mixInto(out, n, i * step, last ? 0.9 : 0.6);
    if (last) mixInto(out, pluck(hz * 1.5, 0.8, 0.5), i * step, 0.35);
  }
  reverb(out, 0.22, 0.6);
  fade(out, 0, 0.15);
  return out;
}

}  // namespace snd
