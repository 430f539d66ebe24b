/*
 * Turns a line of text into a voice buffer by running an outside speech program, reading back the
 * WAV file it leaves and filtering the result. The program's path sits in one global without a
 * lock, so it has to be set before threads start calling speak. The chime needs no program, as it
 * is built from synth notes alone.
 */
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

namespace {
bool isFestival() {
  const auto slash = g_program.find_last_of('/');
  return g_program.compare(slash == std::string::npos ? 0 : slash + 1, std::string::npos, "text2wave") == 0;
}

// The arguments are taken by value because argv points into these strings, which must live until
// the spawn. The list has to end in a null pointer. Only a normal exit with status 0 counts as
// success.
bool run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawn(&pid, g_program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

Buffer speak(const std::string& text, const std::string& scratch) {
  if (!speechAvailable()) return {};
  bool ok = false;
  if (isFestival()) {
    // festival's HTS voice: warm and natural, at a pace small children follow
    const std::string textFile = scratch + ".txt";
    if (FILE* f = std::fopen(textFile.c_str(), "w")) {
      std::fputs(text.c_str(), f);
      std::fclose(f);
      ok = run({g_program, textFile, "-o", scratch, "-eval", "(voice_cmu_us_slt_arctic_hts)", "-eval",
                "(Parameter.set 'Duration_Stretch 1.12)"});
    }
    std::remove(textFile.c_str());
  } else {
    // espeak-ng: a light, slightly slow voice
    ok = run({g_program, "-v", "en-us+f3", "-s", "135", "-p", "58", "-a", "150", "-w", scratch, text});
  }
  if (!ok) {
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
  // Three notes give 3 * 0.11 + 0.9 = 1.23 s; the last starts at 0.22 s and rings for 0.9 s,
  // leaving 0.11 s for the reverb.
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
