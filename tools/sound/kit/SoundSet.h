// The list of sounds the generator makes. Each scene's sound file registers
// its sounds here with SCENE_SOUNDS; the generator renders and encodes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Synth.h"

namespace snd {

enum class SoundKind { Effect, Speech, Music };

struct SoundItem {
  std::string name;   // file name at the asset folder root
  std::string scene;  // which scene's sound file made it
  SoundKind kind = SoundKind::Effect;
  // Renders the sound; `scratch` is a temporary file name for speech.
  std::function<Buffer(const std::string& scratch)> make;
};

class SoundSet {
 public:
  explicit SoundSet(std::string scene) : scene_(std::move(scene)) {}
  void effect(const std::string& name, std::function<Buffer()> make);
  void music(const std::string& name, std::function<Buffer()> make);
  // A spoken line after a little fanfare; a longer jingle where speech is not available.
  void speech(const std::string& name, const std::string& text, double jingleNote = 72);
  const std::vector<SoundItem>& sounds() const { return sounds_; }

 private:
  std::string scene_;
  std::vector<SoundItem> sounds_;
};

using SceneSoundFn = void (*)(SoundSet&);
struct SceneSoundEntry {
  const char* scene;
  SceneSoundFn fn;
};
std::vector<SceneSoundEntry>& sceneSoundRegistry();
struct SceneSoundRegistrar {
  SceneSoundRegistrar(const char* scene, SceneSoundFn fn) { sceneSoundRegistry().push_back({scene, fn}); }
};

// How each kind is encoded. Effects keep the full band (claps, fire and sand
// carry sound above 11 kHz). The voice comes from a 16 kHz synthesiser and is
// softened above 7 kHz, and the tune has nothing above 11 kHz worth hearing,
// so both go at 22.05 kHz, which keeps their whole band; 56 kbps is the least
// that keeps the gapless tag (Mp3.h).
struct Mp3Encoding {
  int kbps, rate;
};
inline constexpr Mp3Encoding kEffectMp3{96, 44100}, kSpeechMp3{56, 22050}, kMusicMp3{64, 22050};
constexpr Mp3Encoding encodingOf(SoundKind k) {
  return k == SoundKind::Speech ? kSpeechMp3 : k == SoundKind::Music ? kMusicMp3 : kEffectMp3;
}

// Loudness targets (dBFS): effects and speech alike, so that nothing startles.
inline constexpr double kEffectRmsDb = -18, kEffectPeakDb = -3;
inline constexpr double kSpeechRmsDb = -18, kSpeechPeakDb = -2;
inline constexpr double kMusicRmsDb = -19, kMusicPeakDb = -4;

}  // namespace snd

#define SCENE_SOUNDS(Scene)                                                           \
  static void sceneSounds_##Scene(::snd::SoundSet& set);                              \
  static ::snd::SceneSoundRegistrar sceneSoundReg_##Scene(#Scene, &sceneSounds_##Scene); \
  static void sceneSounds_##Scene(::snd::SoundSet& set)
