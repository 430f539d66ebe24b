/*
 * Forwards music and effect calls to the page's JavaScript, turning asset names into full paths
 * first. Only two music flags and the next effect id are kept here.
 */
#include "WebAudio.h"

#include "storage/FileSystem.h"

extern "C" {
// lib/audio.js
void pottery_audio_music(const char* path, int loop);
void pottery_audio_music_stop();
void pottery_audio_music_pause(int paused);
void pottery_audio_music_volume(float volume);
void pottery_audio_effect(unsigned id, const char* path, int loop, float pitch, float pan, float gain);
void pottery_audio_effect_stop(unsigned id);
void pottery_audio_effects_stop();
void pottery_audio_effects_pause(int paused);
}

namespace stage::web {

void WebAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // The flags record what was asked of the page, not what is heard. A new track also clears an
    // earlier pause.
    musicOn_ = true;
    musicPaused_ = false;
    pottery_audio_music(FileSystem::get().fullPathForAsset(file).c_str(), loop ? 1 : 0);
}

void WebAudio::stopBackgroundMusic() {
    musicOn_ = musicPaused_ = false;
    pottery_audio_music_stop();
}

void WebAudio::pauseBackgroundMusic() {
    // Only a real change reaches the page: a second pause, or one after a stop, does nothing.
    if (!musicOn_ || musicPaused_) return;
    musicPaused_ = true;
    pottery_audio_music_pause(1);
}

void WebAudio::resumeBackgroundMusic() {
    if (!musicOn_ || !musicPaused_) return;
    musicPaused_ = false;
    pottery_audio_music_pause(0);
}

void WebAudio::setBackgroundMusicVolume(float v) { pottery_audio_music_volume(v < 0 ? 0 : v > 1 ? 1 : v); }

unsigned WebAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const unsigned id = nextId_++;
    // The counter skips 0 when it wraps: after the largest unsigned value the next id is 1.
    if (nextId_ == 0) nextId_ = 1;
    pottery_audio_effect(id, FileSystem::get().fullPathForAsset(file).c_str(), loop ? 1 : 0, pitch, pan, gain);
    return id;
}

void WebAudio::stopEffect(unsigned id) { pottery_audio_effect_stop(id); }
void WebAudio::stopAllEffects() { pottery_audio_effects_stop(); }
void WebAudio::pauseAllEffects() { pottery_audio_effects_pause(1); }
void WebAudio::resumeAllEffects() { pottery_audio_effects_pause(0); }

}  // namespace stage::web
