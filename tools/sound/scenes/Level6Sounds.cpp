// Level 6, packing and the auction: the spoken intro, the gavel knocking on
// its block, and a room of people clapping.
#include <cmath>

#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// A wooden gavel on a wooden block: a short knock with a hollow ring.
Buffer gavelKnock() {
  Buffer out(samples(0.45), 0.f);
  Buffer click = noise(0.03, 61);
  bandpass(click, 1500, 1.4);
  attackDecay(click, 0.0004, 0.025);
  mixInto(out, click, 0, 0.9);
  Buffer body = tone(0.3, [](double t) { return 190 + 60 * std::exp(-t * 40); });
  attackDecay(body, 0.0008, 0.18);
  mixInto(out, body, 0, 0.8);
  for (double hz : {520.0, 1130.0}) {
    Buffer ring = tone(0.25, [=](double) { return hz; }, Wave::Triangle);
    attackDecay(ring, 0.0005, hz < 600 ? 0.16 : 0.08);
    mixInto(out, ring, 0, 0.25);
  }
  lowpass(out, 5000);
  reverb(out, 0.12, 0.4);
  fade(out, 0.0005, 0.08);
  return out;
}

// One clap: a burst of noise in the hand's own band.
Buffer clap(uint64_t seed, double band) {
  Buffer c = noise(0.05, seed);
  bandpass(c, band, 1.1);
  attackDecay(c, 0.0006, 0.035);
  return c;
}

// A small crowd: claps at their own pace, swelling in and dying away.
Buffer applause() {
  const double length = 3.2;
  Buffer out(samples(length), 0.f);
  Noise jitter(17);
  for (int person = 0; person < 14; ++person) {
    const double pace = 0.19 + 0.05 * (jitter.next() * 0.5 + 0.5);
    const double band = 1100 + 1400 * (jitter.next() * 0.5 + 0.5);
    const double start = 0.05 + 0.25 * (jitter.next() * 0.5 + 0.5);
    const double stop = length - 0.9 + 0.5 * jitter.next();
    int k = 0;
    for (double at = start; at < stop; at += pace * (1 + 0.12 * jitter.next()), ++k)
      mixInto(out, clap(static_cast<uint64_t>(1000 + person * 97 + k), band), at, 0.35 + 0.1 * jitter.next());
  }
  Buffer room = noise(length, 23);
  bandpass(room, 1800, 0.6);
  mixInto(out, room, 0, 0.05);
  shape(out, [=](double t) { return std::min(1.0, t / 0.35) * std::min(1.0, (length - t) / 1.0); });
  reverb(out, 0.18, 0.6);
  return out;
}

}  // namespace

SCENE_SOUNDS(Level6) {
  set.speech("Level6Audio.mp3", "Put your pot in the box, then take it to the shop and sell it!", 69);
  set.effect("hammer.mp3", gavelKnock);
  set.effect("clapping.mp3", applause);
}
