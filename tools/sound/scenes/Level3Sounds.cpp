// Level 3, preparing the clay: the sieve rubbed back and forth, water poured
// from the jug, and the soft chop of the cutter through clay.
#include <algorithm>

#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// One rub of the sieve: a breathy, grainy sweep that swells and fades.
Buffer rub(double seconds, double centre, uint64_t seed) {
  Buffer b = noise(seconds, seed);
  bandpass(b, centre, 0.8);
  highpass(b, 500);
  Noise grain(seed + 7);
  double g = 1;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % samples(0.006) == 0) g = 0.55 + 0.45 * (grain.next() * 0.5 + 0.5);
    b[i] *= static_cast<float>(g);
  }
  shape(b, [=](double t) { return std::sin(std::min(1.0, t / seconds) * M_PI); });
  return b;
}

}  // namespace

SCENE_SOUNDS(Level3) {
  set.effect("sand-paper.mp3", [] {
    // eight strokes, one for each push of the sieve, alternating a little in pitch
    Buffer out(samples(2.6), 0.f);
    for (int i = 0; i < 8; ++i) mixInto(out, rub(0.3, i % 2 ? 2300 : 1900, 20 + i), i * 0.3, 1.0);
    lowpass(out, 6000);
    fade(out, 0.005, 0.1);
    return out;
  });
  set.effect("water.mp3", [] {
    // a steady pour: rushing noise under a string of bubbles
    const double len = 2.8;
    Buffer out(samples(len), 0.f);
    Buffer rush = noise(len, 3);
    bandpass(rush, 900, 0.6);
    lowpass(rush, 3000);
    shape(rush, [=](double t) { return std::min(1.0, t / 0.25) * std::min(1.0, (len - t) / 0.4) * 0.6; });
    mixInto(out, rush, 0);
    Noise n(11);
    for (int k = 0; k < 34; ++k) {
      const double at = 0.1 + k * 0.075 + 0.03 * n.next();
      const double from = 500 + 350 * (n.next() * 0.5 + 0.5);
      Buffer bubble = tone(0.06, [=](double t) { return from + 1400 * t / 0.06; });
      attackDecay(bubble, 0.004, 0.06);
      mixInto(out, bubble, at, 0.35);
    }
    reverb(out, 0.15, 0.35);
    fade(out, 0.01, 0.3);
    return out;
  });
  set.effect("claycut.mp3", [] {
    // a soft, wet "thup": a low thump and a short squelch as the blade goes through
    Buffer out(samples(0.35), 0.f);
    Buffer thump = tone(0.16, [](double t) { return 150 - 70 * std::min(1.0, t / 0.12); });
    attackDecay(thump, 0.003, 0.15);
    mixInto(out, thump, 0.0, 1.0);
    Buffer squelch = noise(0.14, 9);
    sweepLowpass(squelch, [](double t) { return 2200 - 1600 * std::min(1.0, t / 0.14); }, 2.0);
    attackDecay(squelch, 0.008, 0.13);
    mixInto(out, squelch, 0.01, 0.6);
    lowpass(out, 3500);
    fade(out, 0.002, 0.06);
    return out;
  });
}
