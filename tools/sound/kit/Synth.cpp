/*
 * Builds sounds as sample buffers: oscillators and seeded noise fill a buffer, then envelopes,
 * filters and reverb change it in place, and mixInto layers the results. The envelopes all go
 * through shape and the fixed filters through one biquad loop, so a change there reaches nearly
 * every sound. Nothing is kept between calls, which lets several threads render at once. The end
 * of the file brings recorded audio into the same form by reading a WAV and converting its rate.
 */
#include <cmath>

#include "Synth.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace snd {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// A second-order filter that remembers its last two inputs and outputs. The coefficients are
// already divided by a0, so run has no division. One instance must see the samples of a single
// signal in order.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  float run(float x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
  }
};

enum class Kind { Low, High, Band };

Biquad design(Kind k, double hz, double q) {
  // Keeps the cutoff between 10 Hz and 19845 Hz, below half the sample rate, where the formulas
  // would break down. q must be above zero because alpha divides by it.
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  double w = kTwoPi * hz / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
  double b0, b1, b2, a0 = 1 + alpha, a1 = -2 * c, a2 = 1 - alpha;
  switch (k) {
    case Kind::Low:
      b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
      break;
    case Kind::High:
      b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
      break;
    default:
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

void filter(Buffer& b, Kind k, double hz, double q) {
  Biquad f = design(k, hz, q);
  for (float& x : b) x = f.run(x);
}

}  // namespace

float Noise::next() {
  // The state moves on by a fixed step and the following lines scramble a copy of it, so the
  // sequence depends on the seed alone. The top 53 bits, which a double holds exactly, are then
  // scaled to the range from -1 to 1.
  uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<float>(static_cast<double>(z >> 11) * (2.0 / 9007199254740992.0) - 1.0);
}

Buffer tone(double seconds, const std::function<double(double)>& hz, Wave wave) {
  Buffer b(samples(seconds));
  // The phase is summed sample by sample instead of computed as hz * t, so a changing pitch bends
  // the wave without a jump.
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v;
    switch (wave) {
      case Wave::Sine:
        v = std::sin(phase);
        break;
      case Wave::Triangle:
        v = 2 / M_PI * std::asin(std::sin(phase));
        break;
      default:
        v = std::sin(phase) + std::sin(3 * phase) / 6 + std::sin(5 * phase) / 20;
        break;
    }
    b[i] = static_cast<float>(v);
    phase += kTwoPi * hz(t) / kRate;
    // Drops whole turns now and then to keep the phase small and precise. Whole turns also leave
    // the 3x and 5x harmonics unchanged.
    if (phase > kTwoPi * 1024) phase = std::fmod(phase, kTwoPi);
  }
  return b;
}

Buffer tone(double seconds, double hz, Wave wave) {
  return tone(seconds, [=](double) { return hz; }, wave);
}

Buffer glide(double seconds, double from, double to, double over, Wave wave) {
  return tone(seconds, [=](double t) { return from + (to - from) * std::min(1.0, t / over); }, wave);
}

Buffer noise(double seconds, uint64_t seed) {
  Buffer b(samples(seconds));
  Noise n(seed);
  for (float& x : b) x = n.next();
  return b;
}

Buffer bandNoise(double seconds, uint64_t seed, double hz, double q) {
  Buffer b = noise(seconds, seed);
  bandpass(b, hz, q);
  return b;
}

void shape(Buffer& b, const std::function<double(double)>& env) {
  for (size_t i = 0; i < b.size(); ++i) b[i] *= static_cast<float>(env(static_cast<double>(i) / kRate));
}

void attackDecay(Buffer& b, double attack, double decay) {
  // ln(1000) makes the gain fall to 1/1000, which is -60 dB, `decay` seconds after the attack
  // ends. The floor avoids a division by zero.
  double k = std::log(1000.0) / std::max(1e-4, decay);
  shape(b, [=](double t) { return t < attack ? t / attack : std::exp(-(t - attack) * k); });
}

void adsr(Buffer& b, double attack, double decay, double sustain, double release) {
  double len = static_cast<double>(b.size()) / kRate;
  shape(b, [=](double t) {
    double v;
    if (t < attack)
      v = t / attack;
    else if (t < attack + decay)
      v = 1 - (1 - sustain) * (t - attack) / decay;
    else
      v = sustain;
    // The release is counted back from the end of the buffer and multiplies whatever stage is
    // running, so in a short note it can overlap the attack or decay.
    double r = len - t;
    if (r < release) v *= std::max(0.0, r / release);
    return v;
  });
}

void fade(Buffer& b, double in, double out) {
  double len = static_cast<double>(b.size()) / kRate;
  shape(b, [=](double t) {
    double v = 1;
    if (in > 0 && t < in) v *= t / in;
    if (out > 0 && len - t < out) v *= std::max(0.0, (len - t) / out);
    return v;
  });
}

void lowpass(Buffer& b, double hz, double q) { filter(b, Kind::Low, hz, q); }
void highpass(Buffer& b, double hz, double q) { filter(b, Kind::High, hz, q); }
void bandpass(Buffer& b, double hz, double q) { filter(b, Kind::Band, hz, q); }

void sweepLowpass(Buffer& b, const std::function<double(double)>& hz, double q) {
  Biquad f = design(Kind::Low, hz(0), q);
  for (size_t i = 0; i < b.size(); ++i) {
    // New coefficients every 32 samples, about 0.7 ms, spare most of the trigonometry. The
    // filter's history is carried over, since starting from zero each time would click.
    if (i % 32 == 0) {
      Biquad n = design(Kind::Low, hz(static_cast<double>(i) / kRate), q);
      n.x1 = f.x1, n.x2 = f.x2, n.y1 = f.y1, n.y2 = f.y2;
      f = n;
    }
    b[i] = f.run(b[i]);
  }
}

// `at` must not be negative, as it becomes an unsigned index. Samples past the end are dropped, or
// with `wrap` continue at the start: 10 samples placed at 95 in a buffer of 100 fill 95 to 99,
// then 0 to 4. dst never grows.
void mixInto(Buffer& dst, const Buffer& src, double at, double gain, bool wrap) {
  size_t start = samples(at);
  for (size_t i = 0; i < src.size(); ++i) {
    size_t j = start + i;
    if (j >= dst.size()) {
      if (!wrap || dst.empty()) break;
      j %= dst.size();
    }
    dst[j] += static_cast<float>(src[i] * gain);
  }
}

Buffer concat(const std::vector<Buffer>& parts) {
  Buffer out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

void reverb(Buffer& b, double wet, double size, bool circular) {
  // Schroeder: four damped combs in parallel, two all-passes in series.
  const int combLen[4] = {1557, 1617, 1491, 1422}, apLen[2] = {556, 225};
  std::vector<std::vector<float>> comb(4), ap(2);
  // The delay lengths scale with `size`, and the added 1 keeps at least one cell so the modulo
  // below never divides by zero.
  for (int i = 0; i < 4; ++i) comb[i].assign(static_cast<size_t>(combLen[i] * size + 1), 0.f);
  for (int i = 0; i < 2; ++i) ap[i].assign(static_cast<size_t>(apLen[i]), 0.f);
  size_t ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
  float damp[4] = {0, 0, 0, 0};
  const float fb = 0.8f, d = 0.3f;
  Buffer out(b.size(), 0.f);
  // a loop runs through twice, so its end's tail is already ringing at its start
  int passes = circular ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t n = 0; n < b.size(); ++n) {
      float x = b[n] * 0.25f, y = 0;
      for (int i = 0; i < 4; ++i) {
        float& cell = comb[i][ci[i]];
        float o = cell;
        // A one-pole low pass inside the feedback loop makes high frequencies die sooner than low
        // ones. With fb below 1 the echoes fade out.
        damp[i] = o * (1 - d) + damp[i] * d;
        cell = x + damp[i] * fb;
        ci[i] = (ci[i] + 1) % comb[i].size();
        y += o;
      }
      for (int i = 0; i < 2; ++i) {
        float& cell = ap[i][ai[i]];
        float o = cell;
        cell = y + o * 0.5f;
        y = o - y * 0.5f;
        ai[i] = (ai[i] + 1) % ap[i].size();
      }
      if (pass == passes - 1) out[n] = y;
    }
  }
  // The dry signal gives way by half the wet amount: wet 0.22 keeps 0.89 of it. The length stays
  // the same, so the caller must leave room at the end for the tail.
  for (size_t n = 0; n < b.size(); ++n) b[n] = static_cast<float>(b[n] * (1 - wet * 0.5) + out[n] * wet);
}

double peak(const Buffer& b) {
  double p = 0;
  for (float x : b) p = std::max(p, static_cast<double>(std::fabs(x)));
  return p;
}

double activeRmsDb(const Buffer& b) {
  double p = peak(b);
  if (p <= 0) return -200;
  // 10 ms windows; only those that sound count
  const size_t win = kRate / 100;
  double sum = 0;
  size_t n = 0;
  double gate = p * std::pow(10.0, -45.0 / 20);
  for (size_t i = 0; i + win <= b.size(); i += win) {
    double s = 0;
    for (size_t j = i; j < i + win; ++j) s += static_cast<double>(b[j]) * b[j];
    if (std::sqrt(s / win) > gate) sum += s, n += win;
  }
  if (n == 0) return -200;
  return 20 * std::log10(std::sqrt(sum / n));
}

void normalise(Buffer& b, double rmsDb, double peakDb) {
  double p = peak(b);
  if (p <= 0) return;
  double g = std::pow(10.0, (rmsDb - activeRmsDb(b)) / 20);
  // The smaller gain wins. A buffer at -30 dB with peak 0.5, aimed at -18 and -3 dB, wants a gain
  // of 3.98 but gets 0.708 / 0.5 = 1.42, so it ends quieter than the target instead of too high.
  g = std::min(g, std::pow(10.0, peakDb / 20) / p);
  for (float& x : b) x = static_cast<float>(x * g);
}

Buffer pluck(double hz, double seconds, double brightness) {
  // a struck tine: the fundamental rings, an inharmonic overtone dies fast
  Buffer a = tone(seconds, [=](double) { return hz; });
  attackDecay(a, 0.004, seconds);
  Buffer o = tone(seconds, [=](double) { return hz * 5.4; });
  attackDecay(o, 0.002, 0.18);
  Buffer h = tone(seconds, [=](double) { return hz * 2; });
  attackDecay(h, 0.003, seconds * 0.5);
  // All three partials have the same length, so one index serves them. Brightness scales only the
  // 5.4x overtone.
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>(a[i] + h[i] * 0.25 + o[i] * 0.18 * brightness);
  return a;
}

Buffer mallet(double hz, double seconds) {
  Buffer a = tone(seconds, [=](double) { return hz; });
  attackDecay(a, 0.003, seconds);
  Buffer o = tone(seconds, [=](double) { return hz * 4; });
  attackDecay(o, 0.002, 0.12);
  Buffer p = tone(seconds, [=](double) { return hz * 10; });
  attackDecay(p, 0.001, 0.04);
  for (size_t i = 0; i < a.size(); ++i) a[i] = static_cast<float>(a[i] + o[i] * 0.3 + p[i] * 0.06);
  return a;
}

Buffer padNote(double hz, double seconds, double attack, double release) {
  Buffer out(samples(seconds), 0.f);
  // Three slightly detuned copies beat against each other: at 440 Hz they sound at 438.24, 440 and
  // 442.2 Hz. At 0.33 each, their sum stays within 1.
  for (double detune : {-0.004, 0.0, 0.005}) {
    Buffer v = tone(seconds, [=](double) { return hz * (1 + detune); }, Wave::Triangle);
    mixInto(out, v, 0, 0.33);
  }
  lowpass(out, std::min(2400.0, hz * 4));
  adsr(out, attack, 0.2, 0.85, release);
  return out;
}

Buffer resample(const Buffer& in, int fromRate) {
  if (fromRate == kRate || in.empty()) return in;
  // Input samples per output sample: 22050 Hz gives 0.5, so 1000 samples become 2000. fromRate
  // must be positive.
  double ratio = static_cast<double>(fromRate) / kRate;
  Buffer src = in;
  // When going down in rate, frequencies the new rate cannot hold must be removed first, or they
  // would fold back as false tones.
  if (fromRate > kRate) lowpass(src, kRate * 0.45);
  size_t n = static_cast<size_t>(in.size() / ratio);
  Buffer out(n);
  for (size_t i = 0; i < n; ++i) {
    // cubic (Catmull-Rom) interpolation between input samples
    double x = i * ratio;
    long k = static_cast<long>(x);
    double t = x - k;
    // Clamping repeats the edge samples, since the curve needs one neighbour before and two after
    // each position.
    auto at = [&](long j) { return src[static_cast<size_t>(std::clamp(j, 0L, static_cast<long>(src.size()) - 1))]; };
    double p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    out[i] = static_cast<float>(p1 + 0.5 * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0))));
  }
  // interpolation leaves images above the old band edge
  if (fromRate < kRate) lowpass(out, fromRate * 0.45);
  return out;
}

Buffer readWav(const std::string& path, int* rate) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t o) {
    uint32_t v;
    std::memcpy(&v, d.data() + o, 4);
    return v;
  };
  auto u16 = [&](size_t o) {
    uint16_t v;
    std::memcpy(&v, d.data() + o, 2);
    return v;
  };
  // On this return *rate is left untouched, so the caller should set it beforehand, as speak does.
  if (d.size() < 44 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return {};
  int channels = 1, bits = 16;
  *rate = 0;
  size_t pos = 12;
  Buffer out;
  // Walks the chunks until the first "data". The format chunk has to come before it, because
  // channels and bits are used at once.
  while (pos + 8 <= d.size()) {
    uint32_t len = u32(pos + 4);
    size_t body = pos + 8;
    if (std::memcmp(d.data() + pos, "fmt ", 4) == 0 && body + 16 <= d.size()) {
      channels = u16(body + 2);
      *rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
    } else if (std::memcmp(d.data() + pos, "data", 4) == 0) {
      // espeak writes a huge placeholder length when writing to a pipe
      size_t end = std::min(d.size(), body + static_cast<size_t>(len));
      if (bits != 16 || channels < 1) return {};
      // Takes whole frames only and averages their channels, so a cut-off last frame is skipped.
      for (size_t i = body; i + 2 * channels <= end; i += 2 * channels) {
        double s = 0;
        for (int c = 0; c < channels; ++c) s += static_cast<int16_t>(u16(i + 2 * c)) / 32768.0;
        out.push_back(static_cast<float>(s / channels));
      }
      break;
    }
    // Chunks are padded to an even length: one of 5 bytes takes up 6.
    pos = body + len + (len & 1);
  }
  return out;
}

}  // namespace snd
