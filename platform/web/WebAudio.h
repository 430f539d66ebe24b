// Music and effects through the page's WebAudio (lib/audio.js).
//
// The browser decodes the MP3s from the asset folder; a sound asked for
// before its decoding is done starts when it is ready, unless it was stopped
// in the meantime. Browsers allow no sound before the first touch or key:
// until then effects are dropped and the music waits, to start then.
#pragma once

#include "audio/Audio.h"

namespace stage::web {

class WebAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    bool isBackgroundMusicPlaying() const override { return musicOn_ && !musicPaused_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

private:
    bool musicOn_ = false, musicPaused_ = false;
    unsigned nextId_ = 1;
};

}  // namespace stage::web
