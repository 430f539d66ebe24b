/*
 * Collects sounds as recipes: registering one renders nothing, it stores a closure that makes and
 * levels the buffer when called. Effects and music differ only in kind and target levels, while
 * speech builds its own mix.
 */
#include "SoundSet.h"

#include "Speech.h"

namespace snd {

void SoundSet::effect(const std::string& name, std::function<Buffer()> make) {
  sounds_.push_back({name, scene_, SoundKind::Effect, [make](const std::string&) {
                       Buffer b = make();
                       normalise(b, kEffectRmsDb, kEffectPeakDb);
                       return b;
                     }});
}

void SoundSet::music(const std::string& name, std::function<Buffer()> make) {
  sounds_.push_back({name, scene_, SoundKind::Music, [make](const std::string&) {
                       Buffer b = make();
                       normalise(b, kMusicRmsDb, kMusicPeakDb);
                       return b;
                     }});
}

void SoundSet::speech(const std::string& name, const std::string& text, double jingleNote) {
  // The text and note are captured by value because the recipe runs after this call has returned.
  sounds_.push_back({name, scene_, SoundKind::Speech, [text, jingleNote](const std::string& scratch) {
                       Buffer voice = speak(text, scratch);
                       Buffer out;
                       // With no voice, a longer jingle at effect level stands in, so the entry
                       // still yields a sound.
                       if (voice.empty()) {
                         out = jingle(6, jingleNote);
                         normalise(out, kEffectRmsDb, kEffectPeakDb);
                         return out;
                       }
                       normalise(voice, kSpeechRmsDb, kSpeechPeakDb);
                       Buffer fanfare = jingle(3, jingleNote);
                       normalise(fanfare, kEffectRmsDb - 5, kEffectPeakDb - 4);
                       // The voice starts 0.42 in, with 0.2 of room after it: a voice lasting 1.0
                       // gives 1.62 in all.
                       out.assign(samples(0.42) + voice.size() + samples(0.2), 0.f);
                       mixInto(out, fanfare, 0);
                       mixInto(out, voice, 0.42);
                       // the chime's tail under the voice is quiet; keep the sum in range
                       normalise(out, kSpeechRmsDb, kSpeechPeakDb);
                       fade(out, 0.005, 0.05);
                       return out;
                     }});
}

std::vector<SceneSoundEntry>& sceneSoundRegistry() {
  // Built on the first call, so static initialisers in other files can register in whatever order
  // they run.
  static std::vector<SceneSoundEntry> registry;
  return registry;
}

}  // namespace snd
