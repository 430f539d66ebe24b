// The studio: the guide's short spoken line for each step (throwing,
// painting, firing, the shelf), the clay's squish under a finger, and the
// kiln's whoosh and crackle.
#include <cmath>

#include "../kit/SoundSet.h"
#include "../kit/Speech.h"

using namespace snd;

namespace {

// The kiln door shuts with a soft whoosh, the fire crackles, and a little
// chime says the pot is done.
Buffer kilnMoment() {
  const double length = 2.8;
  Buffer out(samples(length), 0.f);
  Buffer whoosh = bandNoise(0.6, 31, 500, 0.8);
  adsr(whoosh, 0.15, 0.2, 0.5, 0.3);
  mixInto(out, whoosh, 0, 0.8);
  Buffer roar = noise(2.0, 32);
  lowpass(roar, 420);
  lowpass(roar, 420);
  fade(roar, 0.3, 0.5);
  mixInto(out, roar, 0.3, 0.7);
  Noise when(5);
  for (int k = 0; k < 20; ++k) {
    const double at = 0.4 + k * 0.09 + 0.04 * when.next();
    Buffer pop = bandNoise(0.018, static_cast<uint64_t>(200 + k), 1900 + 800 * (when.next() * 0.5 + 0.5), 1.5);
    attackDecay(pop, 0.0008, 0.016);
    mixInto(out, pop, at, k % 4 == 0 ? 0.8 : 0.4);
  }
  mixInto(out, jingle(3, 79), 2.3, 0.5);
  return out;
}

// A soft wet squish as a finger takes the clay.
Buffer claySquish() {
  Buffer out(samples(0.35), 0.f);
  Buffer body = bandNoise(0.3, 41, 320, 1.1);
  adsr(body, 0.03, 0.12, 0.4, 0.15);
  mixInto(out, body, 0, 0.9);
  Buffer slap = bandNoise(0.05, 42, 900, 1.4);
  attackDecay(slap, 0.002, 0.04);
  mixInto(out, slap, 0, 0.35);
  lowpass(out, 1800);
  return out;
}

}  // namespace

SCENE_SOUNDS(StudioScreen) {
  set.speech("Studio_Throw.mp3", "Touch the clay! Slide up to make it tall.", 67);
  set.speech("Studio_Paint.mp3", "Pick a colour and paint your pot!", 72);
  set.speech("Studio_Fire.mp3", "Into the kiln it goes!", 69);
  set.speech("Studio_Shelf.mp3", "Your pot is on your shelf!", 74);
  set.effect("Studio_Kiln.mp3", kilnMoment);
  set.effect("Studio_Clay.mp3", claySquish);
}
