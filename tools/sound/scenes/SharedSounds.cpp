// Effects that many scenes play: the button "blub", picking a thing up and
// putting it down. Short and soft, with no hard edges.
#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// A bubble: a sine whose pitch rises quickly as it pops.
Buffer bubble(double from, double to, double seconds) {
  Buffer b = glide(seconds, from, to, seconds * 0.7);
  attackDecay(b, 0.006, seconds);
  return b;
}

}  // namespace

SCENE_SOUNDS(Shared) {
  set.effect("blub.mp3", [] {
    Buffer out(samples(0.34), 0.f);
    mixInto(out, bubble(260, 640, 0.16), 0.0, 1.0);
    mixInto(out, bubble(380, 900, 0.12), 0.075, 0.6);
    lowpass(out, 3000);
    reverb(out, 0.12, 0.4);
    fade(out, 0.002, 0.06);
    return out;
  });
  set.effect("tool_pick_up.mp3", [] {
    // a cheerful "pop" with a breath of air rising behind it
    Buffer out(samples(0.3), 0.f);
    Buffer pop = glide(0.12, 420, 1320, 0.06);
    attackDecay(pop, 0.003, 0.12);
    mixInto(out, pop, 0.0, 1.0);
    Buffer air = bandNoise(0.18, 7, 1800, 0.9);
    shape(air, [](double t) { return std::sin(std::min(1.0, t / 0.18) * M_PI) * 0.5; });
    mixInto(out, air, 0.0, 0.5);
    lowpass(out, 5000);
    fade(out, 0.002, 0.05);
    return out;
  });
  set.effect("put.mp3", [] {
    // a soft wooden "tok" as a thing is set down
    Buffer out(samples(0.3), 0.f);
    Buffer body = glide(0.22, 210, 150, 0.1);
    attackDecay(body, 0.002, 0.2);
    mixInto(out, body, 0, 1.0);
    Buffer knock = tone(0.08, 620);
    attackDecay(knock, 0.001, 0.06);
    mixInto(out, knock, 0, 0.35);
    Buffer thump = noise(0.05, 3);
    lowpass(thump, 900);
    attackDecay(thump, 0.001, 0.04);
    mixInto(out, thump, 0, 0.5);
    lowpass(out, 2500);
    fade(out, 0.001, 0.05);
    return out;
  });
}
