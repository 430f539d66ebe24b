// A small synthesiser for the game's sounds: mono float buffers at 44.1 kHz,
// oscillators with pitch sweeps, envelopes, seeded noise, filters, a room
// reverb, and loudness normalisation. Everything is deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace snd {

inline constexpr int kRate = 44100;
using Buffer = std::vector<float>;

inline size_t samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

class Noise {
 public:
  explicit Noise(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float next();  // white, in [-1, 1)

 private:
  uint64_t s_;
};

enum class Wave { Sine, Triangle, Soft };  // Soft: a rounded square, a few odd harmonics

// A tone of `seconds` whose frequency follows `hz(t)` (t in seconds).
Buffer tone(double seconds, const std::function<double(double)>& hz, Wave wave = Wave::Sine);
// A steady tone.
Buffer tone(double seconds, double hz, Wave wave = Wave::Sine);
// A tone that glides from `from` to `to` Hz over its first `over` seconds, then holds.
Buffer glide(double seconds, double from, double to, double over, Wave wave = Wave::Sine);
Buffer noise(double seconds, uint64_t seed);
// Seeded noise through a band pass round `hz`.
Buffer bandNoise(double seconds, uint64_t seed, double hz, double q);

// Envelopes multiply a buffer in place.
void attackDecay(Buffer& b, double attack, double decay);  // linear rise, exponential fall (decay = time to -60 dB)
void adsr(Buffer& b, double attack, double decay, double sustain, double release);
void fade(Buffer& b, double in, double out);
// Multiplies by env(t) for t in seconds.
void shape(Buffer& b, const std::function<double(double)>& env);

// Filters (biquads from the usual cookbook), in place.
void lowpass(Buffer& b, double hz, double q = 0.707);
void highpass(Buffer& b, double hz, double q = 0.707);
void bandpass(Buffer& b, double hz, double q);
// A low pass whose cutoff follows hz(t).
void sweepLowpass(Buffer& b, const std::function<double(double)>& hz, double q = 0.707);

// Adds src into dst at `at` seconds; `wrap` loops it round the end of dst.
void mixInto(Buffer& dst, const Buffer& src, double at, double gain = 1.0, bool wrap = false);
Buffer concat(const std::vector<Buffer>& parts);

// Room reverb. For a loop, `circular` lets the tail ring on into the start.
void reverb(Buffer& b, double wet, double size = 0.8, bool circular = false);

double peak(const Buffer& b);
// RMS over the part that sounds (louder than -45 dB of the peak), in dBFS.
double activeRmsDb(const Buffer& b);
// Scales to `rmsDb` over the sounding part, but never above `peakDb`.
void normalise(Buffer& b, double rmsDb, double peakDb);

// Voices for music and jingles.
Buffer pluck(double hz, double seconds, double brightness = 1.0);   // kalimba-like
Buffer mallet(double hz, double seconds);                            // soft marimba
Buffer padNote(double hz, double seconds, double attack, double release);

Buffer resample(const Buffer& in, int fromRate);
// 16-bit PCM WAV, mixed down to mono; empty when it cannot be read.
Buffer readWav(const std::string& path, int* rate);

}  // namespace snd
