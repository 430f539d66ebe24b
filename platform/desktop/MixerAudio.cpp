#include "MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "storage/FileSystem.h"

namespace stage::desktop {
namespace {

int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::shared_ptr<MixerAudio> MixerAudio::open(std::string* whyNot) {
    auto fail = [&](const char* what) -> std::shared_ptr<MixerAudio> {
        if (whyNot) *whyNot = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio driver");
    // MP3 is what the game ships; OGG and WAV come for free.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        auto r = fail("no audio device");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return r;
    }
    Mix_AllocateChannels(kChannels);
    return std::shared_ptr<MixerAudio>(new MixerAudio());
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    const std::string path = FileSystem::get().fullPathForAsset(file);
    music_ = Mix_LoadMUS(path.c_str());
    // A missing file was reported by the audio layer already; a broken one is ours to report.
    if (!music_) {
        if (FileSystem::exists(path))
            logWarningOnce("music-decode:" + file, "cannot play music \"%s\": %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixVolume(volume_));
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudio::stopBackgroundMusic() { Mix_HaltMusic(); }
void MixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void MixerAudio::setBackgroundMusicVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Mix_VolumeMusic(mixVolume(volume_));
}

bool MixerAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

Mix_Chunk* MixerAudio::chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    const std::string path = FileSystem::get().fullPathForAsset(file);
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (!c && FileSystem::exists(path)) logWarningOnce("sound-decode:" + file, "cannot play sound \"%s\": %s", file.c_str(), Mix_GetError());
    // A failure is kept too, so a broken file is not decoded again on every tap.
    chunks_.emplace(file, c);
    return c;
}

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* c = chunk(file);
    if (!c) return 0;
    // Gain and pan go on the channel before it starts, so no sample plays at
    // the previous effect's settings.
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);  // all busy: the oldest sound gives way
    if (ch < 0 || ch >= kChannels) return 0;
    Mix_HaltChannel(ch);
    Mix_Volume(ch, mixVolume(gain));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = Uint8(std::lround(255 * std::min(1.0f, 1.0f - p)));
    const auto right = Uint8(std::lround(255 * std::min(1.0f, 1.0f + p)));
    Mix_SetPanning(ch, left, right);
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) return 0;
    unsigned id = nextId_++;
    if (id == 0) id = nextId_++;  // 0 means "nothing plays"
    channelIds_[size_t(ch)] = id;
    return id;
}

int MixerAudio::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (channelIds_[size_t(ch)] == id) return ch;
    return -1;
}

bool MixerAudio::isEffectPlaying(unsigned id) const {
    const int ch = channelOf(id);
    return ch >= 0 && Mix_Playing(ch);
}

void MixerAudio::stopEffect(unsigned id) {
    // Only the effect's own channel: a channel reused by a newer effect keeps playing.
    const int ch = channelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelIds_[size_t(ch)] = 0;
}

void MixerAudio::stopAllEffects() {
    Mix_HaltChannel(-1);
    std::fill(channelIds_.begin(), channelIds_.end(), 0u);
}

void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

}  // namespace stage::desktop
