// The SDL2_mixer backend on SDL's dummy sound driver (no hardware needed),
// and the silence that stands in when no device opens.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "MixerAudio.h"
#include "core/Log.h"
#include "storage/FileSystem.h"

using stage::desktop::MixerAudio;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit tone as a WAV file.
void writeTone(const std::string& path, double seconds) {
    // A fraction of a sample is cut off; 2.0 s gives n = 44100 samples, two bytes each.
    const uint32_t rate = 22050, n = uint32_t(rate * seconds);
    // Both helpers copy the value's bytes as they lie in memory, while WAV fields are
    // little-endian, so the header comes out right on a little-endian machine.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36, so a 2 s tone stores 88236.
    u32(o, 36 + n * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, rate);
    u32(o, rate * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, n * 2);
    // The sine goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined.
    for (uint32_t i = 0; i < n; ++i) u16(o, uint16_t(int16_t(8000 * std::sin(i * 0.05))));
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio is initialised, so this has to come before the backend
        // opens.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // mkdtemp writes the final name over the X's, so it needs a buffer it can change.
        std::string t = (fs::temp_directory_path() / "mixer-test-XXXXXX").string();
        dir = ::mkdtemp(t.data());
        writeTone(dir + "/tone.wav", 2.0);
        std::ofstream(dir + "/broken.mp3") << "not a sound";
        // The file system object is shared by the whole process, so the old root is kept for
        // TearDown to put back.
        oldRoot = stage::FileSystem::get().assetRoot();
        stage::FileSystem::get().setAssetRoot(dir);
        std::string why;
        audio = MixerAudio::open(&why);
        ASSERT_TRUE(audio) << why;
    }
    void TearDown() override {
        // The backend goes first, while the folder it was playing from still exists.
        audio.reset();
        stage::FileSystem::get().setAssetRoot(oldRoot);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Mix_Playing ignores pausing, so paused channels are counted too.
    static int playingChannels() {
        int n = 0;
        for (int ch = 0; ch < MixerAudio::kChannels; ++ch) n += Mix_Playing(ch) ? 1 : 0;
        return n;
    }

    std::string dir, oldRoot;
    std::shared_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, MusicLoopsAtItsVolumeAndPausesAndResumes) {
    audio->setBackgroundMusicVolume(0.1f);
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // 0.1 * 128 is 12.8, so the volume must be rounded, not cut to 12; passing -1 only reads it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);  // 0.1 of the mixer's 128
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A new tune keeps the volume that was set.
    audio->playBackgroundMusic("tone.wav", true);
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, EffectsPlayWithTheirGainAndStopByIdOrAll) {
    // Both effects loop, so neither can run out while the checks below are made.
    const unsigned a = audio->playEffect("tone.wav", true, 1, 0, 0.5f);
    const unsigned b = audio->playEffect("tone.wav", true, 1, -1, 1);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_EQ(playingChannels(), 2);
    // Gains are collected in channel order, so the first effect is expected on the lower channel:
    // 0.5 * 128 = 64, then the full 128. A leftover -1 would mean fewer than two channels were
    // playing.
    int gains[2] = {-1, -1}, k = 0;
    for (int ch = 0; ch < MixerAudio::kChannels && k < 2; ++ch)
        if (Mix_Playing(ch)) gains[k++] = Mix_Volume(ch, -1);
    EXPECT_EQ(gains[0], 64);
    EXPECT_EQ(gains[1], 128);

    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopEffect(a);  // twice, or an unknown id: nothing else stops
    audio->stopEffect(12345);
    EXPECT_TRUE(audio->isEffectPlaying(b));

    audio->pauseAllEffects();
    for (int ch = 0; ch < MixerAudio::kChannels; ++ch)
        if (Mix_Playing(ch)) {
            EXPECT_TRUE(Mix_Paused(ch));
        }
    audio->resumeAllEffects();
    // With -1 the mixer returns how many channels are paused.
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio->stopAllEffects();
    EXPECT_EQ(playingChannels(), 0);
}

TEST_F(MixerAudioTest, AChannelReusedByANewEffectIsNotStoppedByTheOldId) {
    // If an id were just the channel number, stopping this old one would silence the new effect
    // that took over its channel.
    const unsigned old = audio->playEffect("tone.wav", false, 1, 0, 1);
    audio->stopAllEffects();
    const unsigned fresh = audio->playEffect("tone.wav", true, 1, 0, 1);
    audio->stopEffect(old);
    EXPECT_TRUE(audio->isEffectPlaying(fresh));
}

TEST_F(MixerAudioTest, MissingOrBrokenFilesPlayNothingAndABrokenOneWarnsOnce) {
    stage::LogCapture log;
    // An earlier test in the same process could otherwise have used up the once-only warning.
    stage::resetWarningOnce();
    EXPECT_EQ(audio->playEffect("none.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio->playEffect("broken.mp3", false, 1, 0, 1), 0u);
    audio->playBackgroundMusic("none.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // A missing file is the audio layer's to report; a broken one is the backend's.
    EXPECT_EQ(log.warnings().size(), 1u);
    EXPECT_EQ(playingChannels(), 0);
}

#ifdef POTTERY_ASSET_DIR
TEST_F(MixerAudioTest, PlaysTheGamesMp3Files) {
    const std::string blub = std::string(POTTERY_ASSET_DIR) + "/blub.mp3";
    if (!fs::exists(blub)) GTEST_SKIP() << "no generated sounds in " << POTTERY_ASSET_DIR;
    EXPECT_NE(audio->playEffect(blub, false, 1, 0, 1), 0u);
    audio->playBackgroundMusic(std::string(POTTERY_ASSET_DIR) + "/mainscreenBgSound.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}
#endif

// This stays outside the fixture, whose SetUp requires a device that opens.
TEST(MixerAudioOpen, NoDeviceMeansNoBackend) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_EQ(MixerAudio::open(&why), nullptr);
    EXPECT_FALSE(why.empty());
    // The environment belongs to the whole process, so the bad driver name must not stay behind
    // for later tests.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
