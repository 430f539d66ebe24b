// With the guide voice switched off the game sounds exactly as it did before
// the guide existed: the whole game's play-through, every music and effect
// call in order, against the list recorded from the game without it
// (whole_game_sounds.txt). A difference prints the first call that differs;
// the calls of this run are left in the build folder for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "HeadlessGame.h"
#include "audio/Audio.h"
#include "storage/FileSystem.h"

#ifndef POTTERY_ASSET_DIR
#error "POTTERY_ASSET_DIR must be defined"
#endif

namespace {

// Passes every call on to the platform's recorder, and writes it down too:
// the runner forgets the recorder's calls as soon as its checks have read them.
class TeeAudio : public stage::AudioBackend {
public:
    explicit TeeAudio(std::shared_ptr<stage::AudioBackend> to) : to_(std::move(to)) {}
    std::vector<std::string> calls;

    void playBackgroundMusic(const std::string& f, bool loop) override {
        calls.push_back("music " + f + (loop ? " loop" : ""));
        to_->playBackgroundMusic(f, loop);
    }
    void stopBackgroundMusic() override { note("stopMusic"), to_->stopBackgroundMusic(); }
    void pauseBackgroundMusic() override { note("pauseMusic"), to_->pauseBackgroundMusic(); }
    void resumeBackgroundMusic() override { note("resumeMusic"), to_->resumeBackgroundMusic(); }
    void setBackgroundMusicVolume(float v) override {
        std::ostringstream s;
        s << "volume " << v;
        calls.push_back(s.str());
        to_->setBackgroundMusicVolume(v);
    }
    bool isBackgroundMusicPlaying() const override { return to_->isBackgroundMusicPlaying(); }
    unsigned playEffect(const std::string& f, bool loop, float pitch, float pan, float gain) override {
        calls.push_back("effect " + f + (loop ? " loop" : ""));
        return to_->playEffect(f, loop, pitch, pan, gain);
    }
    void stopEffect(unsigned id) override { note("stopEffect"), to_->stopEffect(id); }
    void stopAllEffects() override { note("stopAll"), to_->stopAllEffects(); }
    void pauseAllEffects() override { note("pauseAll"), to_->pauseAllEffects(); }
    void resumeAllEffects() override { note("resumeAll"), to_->resumeAllEffects(); }

private:
    int note(const char* op) {
        calls.emplace_back(op);
        return 0;
    }
    std::shared_ptr<stage::AudioBackend> to_;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l[0] != '#') out.push_back(l);
    return out;
}

TEST(GuideVoiceOff, TheWholeGameMakesTheSoundCallsOfTheGameWithoutAGuide) {
    auto text = stage::FileSystem::readText(POTTERY_WHOLE_GAME_SCRIPT);
    ASSERT_TRUE(text);
    auto parsed = script::parse("store guideVoice false\n" + *text, "whole_game.script");
    ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).text();
    script::Script play = std::get<script::Script>(parsed);
    std::erase_if(play.commands, [](const script::Command& c) {
        return c.op == script::Op::Shot || c.op == script::Op::Tree;
    });

    pottery::HeadlessGame::Options o;
    o.assets = POTTERY_ASSET_DIR;
    o.echoLog = false;
    o.strictAssets = true;
    pottery::HeadlessGame game(o);
    auto tee = std::make_shared<TeeAudio>(stage::Audio::backend());
    stage::Audio::setBackend(tee);
    std::ostringstream err;
    const int code = game.run(play, err);
    stage::Audio::setBackend(nullptr);
    ASSERT_EQ(code, 0) << err.str();

    std::ofstream(POTTERY_SOUNDS_OUT) << [&] {
        std::string all = "# the whole game's sound calls with the guide voice off, in order\n";
        for (const auto& c : tee->calls) all += c + "\n";
        return all;
    }();
    auto want = stage::FileSystem::readText(POTTERY_SOUNDS_LIST);
    ASSERT_TRUE(want) << POTTERY_SOUNDS_LIST;
    const std::vector<std::string> expected = lines(*want);
    const std::vector<std::string>& got = tee->calls;
    for (size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
        ASSERT_EQ(got[i], expected[i]) << "call " << i + 1 << " of " << got.size() << "; this run's calls are in "
                                       << POTTERY_SOUNDS_OUT;
    EXPECT_EQ(got.size(), expected.size()) << "this run's calls are in " << POTTERY_SOUNDS_OUT;
}

}  // namespace
