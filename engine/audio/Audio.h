// stage/audio: background music and sound effects.
//
// The game talks to one backend at a time: the null backend (silence), the
// recording backend (tests), or a platform's real one. A missing file plays
// nothing and is logged once.
#pragma once

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace stage {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual void setBackgroundMusicVolume(float v) = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    // Returns an effect id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

class NullAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    unsigned playEffect(const std::string&, bool, float, float, float) override { return 0; }
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
};

// Keeps every request in order, and the state a real backend would have.
class RecordingAudio : public AudioBackend {
public:
    struct Call {
        std::string op;    // "music", "stopMusic", "pauseMusic", "resumeMusic", "volume",
                           // "effect", "stopEffect", "stopAll", "pauseAll", "resumeAll"
        std::string file;  // for "music" and "effect"
        bool loop = false;
        float value = 0;   // volume, or the effect's gain
        float pitch = 1, pan = 0;
    };
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float v) override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    const std::vector<Call>& calls() const { return calls_; }
    // Drops the oldest `n` calls (long runs keep only what they still read).
    void forget(size_t n) { calls_.erase(calls_.begin(), calls_.begin() + long(std::min(n, calls_.size()))); }
    // File names of the effects started, in order.
    std::vector<std::string> effects() const;
    size_t countEffect(const std::string& file) const;
    size_t countOp(const std::string& op) const;
    const std::string& music() const { return music_; }
    float musicVolume() const { return volume_; }
    bool musicPaused() const { return musicPaused_; }
    bool effectsPaused() const { return effectsPaused_; }
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false, musicPaused_ = false, effectsPaused_ = false;
    float volume_ = 1;
    unsigned nextId_ = 1;
};

class Audio {
public:
    // Never null: the null backend stands in.
    static AudioBackend& get();
    static void setBackend(std::shared_ptr<AudioBackend> backend);
    static std::shared_ptr<AudioBackend> backend();

    // The game's calls: a missing file is logged once and still handed to the
    // backend (which plays nothing for it).
    static unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0,
                               float gain = 1);
    static void playBackgroundMusic(const std::string& file, bool loop);
    // Every sound file asked for and not found (for asset checks).
    static const std::vector<std::string>& missing();
    static void clearMissing();
};

}  // namespace stage
