// The sound kit: loudness rules, the MP3 round trip, the WAV reader that takes
// espeak's output, and the registered sounds before they are encoded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "Support.h"
#include "kit/Mp3.h"
#include "kit/SoundSet.h"
#include "kit/Synth.h"

using namespace assettest;

namespace {

snd::Buffer sine(double seconds, double hz, double amp) {
  snd::Buffer b = snd::tone(seconds, [=](double) { return hz; });
  for (float& x : b) x = static_cast<float>(x * amp);
  return b;
}

const snd::SoundItem* registered(const std::string& name) {
  static std::vector<snd::SoundItem> all = [] {
    std::vector<snd::SoundItem> v;
    for (const auto& e : snd::sceneSoundRegistry()) {
      snd::SoundSet set(e.scene);
      e.fn(set);
      for (const auto& s : set.sounds()) v.push_back(s);
    }
    return v;
  }();
  for (const auto& s : all)
    if (s.name == name) return &s;
  return nullptr;
}

double rmsDb(const snd::Buffer& b, size_t from, size_t n) {
  double s = 0;
  for (size_t i = from; i < from + n; ++i) s += static_cast<double>(b[i]) * b[i];
  return 10 * std::log10(s / n + 1e-20);
}

}  // namespace

TEST(SoundKit, NormaliseReachesTheLoudnessOrStopsAtThePeakCap) {
  struct Case {
    const char* what;
    snd::Buffer in;
    double rmsDb, peakDb;
    bool peakBound;  // the cap, not the loudness, decides
  };
  // ticks: loud single samples far apart, quiet on average
  snd::Buffer ticks(snd::samples(0.5), 0.f);
  for (size_t i = 0; i < ticks.size(); i += 220) ticks[i] = 0.5f;
  Case cases[] = {
      {"quiet steady tone", sine(1, 440, 0.01), -18, -3, false},
      {"loud steady tone", sine(1, 440, 0.99), -18, -3, false},
      {"sparse ticks", ticks, -18, -3, true},
  };
  for (auto& c : cases) {
    snd::normalise(c.in, c.rmsDb, c.peakDb);
    double peak = snd::peak(c.in);
    EXPECT_LE(20 * std::log10(peak), c.peakDb + 0.01) << c.what;
    if (c.peakBound) {
      EXPECT_NEAR(20 * std::log10(peak), c.peakDb, 0.01) << c.what;
    } else {
      EXPECT_NEAR(snd::activeRmsDb(c.in), c.rmsDb, 0.1) << c.what;
    }
  }
}

TEST(SoundKit, Mp3KeepsTheExactLength) {
  // the gapless tag lets decoders drop the encoder's padding: a loop stays a
  // loop, at the full rate and at the half rate the voice and the tune use
  for (const snd::Mp3Encoding enc : {snd::kEffectMp3, snd::kSpeechMp3, snd::kMusicMp3}) {
    for (double seconds : {0.3, 1.234, 5.0}) {
      fs::path f = scratchDir("mp3") / "tone.mp3";
      std::string error;
      snd::Buffer b = sine(seconds, 330, 0.5);
      ASSERT_TRUE(snd::writeMp3(f.string(), b, enc.kbps, error, enc.rate)) << error;
      auto pcm = decodeMp3(f);
      ASSERT_TRUE(pcm);
      EXPECT_EQ(pcm->rate, enc.rate);
      EXPECT_NEAR(double(pcm->samples.size()), double(b.size()) * enc.rate / snd::kRate, 1.0) << seconds << " s at " << enc.rate;
    }
  }
}

TEST(SoundKit, ReadsWavFilesAsEspeakWritesThem) {
  // 16-bit mono with an extra chunk before the data, and a data length that
  // runs past the end of the file (what espeak writes when it cannot seek)
  fs::path f = scratchDir("wav") / "voice.wav";
  std::vector<int16_t> s = {0, 16384, -16384, 32767};
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  {
    std::ofstream o(f, std::ios::binary);
    o.write("RIFF", 4);
    u32(o, 0x7fffffff);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1), u16(o, 1), u32(o, 22050), u32(o, 44100), u16(o, 2), u16(o, 16);
    o.write("LIST", 4);
    u32(o, 3);
    o.write("abc\0", 4);  // odd length, padded
    o.write("data", 4);
    u32(o, 0x7fffffff);
    o.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
  }
  int rate = 0;
  snd::Buffer b = snd::readWav(f.string(), &rate);
  EXPECT_EQ(rate, 22050);
  ASSERT_EQ(b.size(), s.size());
  EXPECT_FLOAT_EQ(b[1], 0.5f);
  EXPECT_FLOAT_EQ(b[2], -0.5f);
}

TEST(SoundKit, BackgroundTuneJoinsItsEndToItsStart) {
  const snd::SoundItem* item = registered("mainscreenBgSound.mp3");
  ASSERT_NE(item, nullptr);
  snd::Buffer b = item->make("");
  ASSERT_GT(b.size(), snd::samples(20));
  // the join sounds like any other bar line: no fade out, no fade in ...
  const size_t bar = b.size() / 12, q = snd::samples(0.25);
  for (size_t k : {4u, 8u}) {
    EXPECT_NEAR(rmsDb(b, b.size() - q, q), rmsDb(b, k * bar - q, q), 4.0) << "end against bar " << k;
    EXPECT_NEAR(rmsDb(b, 0, q), rmsDb(b, k * bar, q), 4.0) << "start against bar " << k;
  }
  // ... and no step: across the seam the wave moves no more than it does
  // between neighbouring samples elsewhere
  double maxStep = 0;
  for (size_t i = 1; i < b.size(); ++i) maxStep = std::max(maxStep, static_cast<double>(std::fabs(b[i] - b[i - 1])));
  EXPECT_LE(std::fabs(b.front() - b.back()), maxStep);
  EXPECT_GT(rmsDb(b, 0, snd::samples(0.05)), -40);  // sounding right from the first note
}

TEST(SoundKit, EffectsStartAtOnceAndStayShort) {
  for (const char* name : {"blub.mp3", "tool_pick_up.mp3", "put.mp3", "sand-digging.mp3"}) {
    const snd::SoundItem* item = registered(name);
    ASSERT_NE(item, nullptr) << name;
    snd::Buffer b = item->make("");
    EXPECT_LT(b.size(), snd::samples(2.0)) << name;
    // a touch is answered within 10 ms
    double early = 0;
    for (size_t i = 0; i < snd::samples(0.01); ++i) early = std::max(early, static_cast<double>(std::fabs(b[i])));
    EXPECT_GT(early, 0.05) << name;
  }
}
