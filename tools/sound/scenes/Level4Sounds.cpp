// Level 4, the kiln: the crackle of a coal fire (a loop), the clack of two
// striking stones with a tinkle of sparks, and the bellows blowing the fire
// up for six seconds.
#include <cmath>

#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// A soft roar with crackles; every part wraps round the end, so it loops.
Buffer fireLoop() {
  const double length = 2.4;
  Buffer out(samples(length), 0.f);
  Buffer roar = noise(length, 71);
  lowpass(roar, 380);
  lowpass(roar, 380);
  // a slow breath in the roar, whole cycles only so the loop has no seam
  shape(roar, [=](double t) { return 0.75 + 0.25 * std::sin(2 * M_PI * 2 * t / length); });
  mixInto(out, roar, 0, 1.0, true);
  Noise when(9);
  for (int k = 0; k < 26; ++k) {
    double at = (k + 0.5 + 0.45 * when.next()) * length / 26;
    Buffer pop = noise(0.018, static_cast<uint64_t>(100 + k));
    bandpass(pop, 1800 + 900 * (when.next() * 0.5 + 0.5), 1.5);
    attackDecay(pop, 0.0008, 0.016);
    mixInto(out, pop, at, k % 5 == 0 ? 0.9 : 0.45, true);
  }
  return out;
}

// Two flints knocked together: a bright clack, then sparks falling.
Buffer stoneClack() {
  Buffer out(samples(0.42), 0.f);
  Buffer knock = noise(0.06, 13);
  bandpass(knock, 2600, 1.2);
  attackDecay(knock, 0.0005, 0.05);
  mixInto(out, knock, 0, 1.0);
  for (double hz : {1850.0, 2930.0}) {
    Buffer ring = tone(0.12, [=](double) { return hz; });
    attackDecay(ring, 0.0005, 0.09);
    mixInto(out, ring, 0, 0.35);
  }
  Buffer body = tone(0.08, [](double t) { return 420 - 900 * t; });
  attackDecay(body, 0.001, 0.07);
  mixInto(out, body, 0, 0.4);
  Noise n(3);
  for (int k = 0; k < 5; ++k) {
    Buffer spark = tone(0.05, [=](double) { return 5200 + 700 * k; });
    attackDecay(spark, 0.001, 0.04);
    mixInto(out, spark, 0.06 + k * 0.05 + 0.015 * n.next(), 0.12);
  }
  lowpass(out, 9000);
  fade(out, 0.0005, 0.05);
  return out;
}

// The bellows: five puffs, one for each shut of the boards (1.2 s a cycle,
// the boards closing in its middle), over a fire that grows and fades.
Buffer airflow() {
  const double length = 6.0, cycle = 1.2;
  Buffer out(samples(length), 0.f);
  for (int k = 0; k < 5; ++k) {
    Buffer puff = noise(0.8, static_cast<uint64_t>(20 + k));
    sweepLowpass(puff, [](double t) { return 600 + 2600 * std::sin(std::min(1.0, t / 0.8) * M_PI); });
    highpass(puff, 180);
    shape(puff, [](double t) {
      double x = t / 0.8;
      return std::pow(std::sin(std::min(1.0, x) * M_PI), 1.6);
    });
    mixInto(out, puff, k * cycle + 0.2, 1.0);
  }
  Buffer roar = noise(length, 5);
  lowpass(roar, 300);
  shape(roar, [=](double t) { return std::min(1.0, t / 1.0) * std::min(1.0, (length - t) / 0.8); });
  mixInto(out, roar, 0, 0.6);
  fade(out, 0.02, 0.3);
  return out;
}

}  // namespace

SCENE_SOUNDS(Level4) {
  set.effect("fire.mp3", fireLoop);
  set.effect("fallingstone.mp3", stoneClack);
  set.effect("airflow.mp3", airflow);
}
