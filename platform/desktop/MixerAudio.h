// The desktop's audio backend: SDL2_mixer.
//
// Music streams from its file and loops; effects are decoded once and kept,
// each on a mixer channel of its own with its gain and pan. Pitch other than
// 1 is not supported by the mixer and is played at 1 (the game only ever
// asks for 1). Files are asset names, resolved in the asset folder.
// open() returns null when there is no sound device: the caller then plays
// silently through the null backend.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace stage::desktop {

class MixerAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // Null, with `whyNot` set, when no device can be opened.
    static std::shared_ptr<MixerAudio> open(std::string* whyNot = nullptr);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    bool isBackgroundMusicPlaying() const override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    // Whether the effect of this id still plays (tests).
    bool isEffectPlaying(unsigned id) const;

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(unsigned id) const;

    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    Mix_Music* music_ = nullptr;
    std::vector<unsigned> channelIds_ = std::vector<unsigned>(kChannels, 0);
    unsigned nextId_ = 1;
    float volume_ = 1;
};

}  // namespace stage::desktop
