// Level 1, digging clay: the spoken intro and the scrape of a scoop in earth.
#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// One push of a scoop into soil: grainy, band-limited noise with a soft start.
Buffer scrape(double seconds, uint64_t seed) {
  Buffer b = bandNoise(seconds, seed, 1500, 0.7);
  lowpass(b, 4000);
  Noise grain(seed + 99);
  double g = 1;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % samples(0.008) == 0) g = 0.45 + 0.55 * (grain.next() * 0.5 + 0.5);
    b[i] *= static_cast<float>(g);
  }
  shape(b, [=](double t) {
    double up = std::min(1.0, t / 0.05), down = std::max(0.0, 1 - t / seconds);
    return up * down * down;
  });
  return b;
}

}  // namespace

SCENE_SOUNDS(Level1) {
  set.speech("Level1Audio.mp3", "Let's dig some clay!", 67);
  set.effect("sand-digging.mp3", [] {
    Buffer out(samples(1.3), 0.f);
    for (int i = 0; i < 2; ++i) {
      double at = i * 0.55;
      mixInto(out, scrape(0.5, 11 + i), at, 1.0);
      Buffer thud = glide(0.12, 110, 70, 0.1);
      attackDecay(thud, 0.003, 0.12);
      mixInto(out, thud, at, 0.5);
    }
    // a few crumbs trickling back
    Noise n(5);
    for (int k = 0; k < 9; ++k) {
      Buffer c = bandNoise(0.02, static_cast<uint64_t>(40 + k), 2500 + 1500 * (n.next() * 0.5 + 0.5), 2);
      attackDecay(c, 0.001, 0.02);
      mixInto(out, c, 0.3 + k * 0.1 + 0.03 * n.next(), 0.35);
    }
    fade(out, 0.003, 0.1);
    return out;
  });
}
