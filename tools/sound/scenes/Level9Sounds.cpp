// The pot shop's billing and payment: a key click, spoken steps for a child
// who cannot read the keys yet, a gentle "try again", the pick-up pop and
// the thank-you when the pot is paid for. (The shelves themselves are quiet.)
#include <algorithm>

#include "../kit/SoundSet.h"

using namespace snd;

namespace {

// A short plastic key click: a bright tick over a soft low knock.
Buffer keyClick() {
  Buffer out(samples(0.12), 0.f);
  Buffer tick = noise(0.012, 21);
  bandpass(tick, 4200, 1.2);
  attackDecay(tick, 0.0005, 0.012);
  mixInto(out, tick, 0, 1.0);
  Buffer knock = tone(0.06, [](double t) { return 900 - 3000 * t; });
  attackDecay(knock, 0.001, 0.05);
  mixInto(out, knock, 0.002, 0.6);
  Buffer beep = tone(0.07, [](double) { return 1760; }, Wave::Triangle);
  adsr(beep, 0.004, 0.02, 0.5, 0.03);
  mixInto(out, beep, 0.01, 0.25);
  lowpass(out, 7000);
  fade(out, 0.001, 0.03);
  return out;
}

// A round, rising bubble pop.
Buffer pop() {
  Buffer out(samples(0.2), 0.f);
  Buffer body = tone(0.1, [](double t) { return 300 + 1400 * std::min(1.0, t / 0.05); });
  attackDecay(body, 0.002, 0.09);
  mixInto(out, body, 0, 1.0);
  Buffer air = noise(0.04, 13);
  bandpass(air, 2500, 1.0);
  attackDecay(air, 0.001, 0.03);
  mixInto(out, air, 0, 0.4);
  lowpass(out, 5000);
  fade(out, 0.001, 0.04);
  return out;
}

}  // namespace

SCENE_SOUNDS(Level9_Pay) {
  set.effect("press.mp3", keyClick);
  set.speech("presstotalbutton.mp3", "Type the price from the tag. Then press the orange key!", 72);
  set.speech("presspaybutton.mp3", "That's right! Now press the green pay key.", 76);
  set.speech("invalidamount.mp3", "Oops! Look at the price tag, and try again.", 62);
}

SCENE_SOUNDS(PayBillView) {
  set.speech("selectoption.mp3", "Put each coin in its place in the drawer!", 70);
  set.effect("pop_13.mp3", pop);
  set.speech("paymentSuccessfull.mp3", "Thank you! The pot is sold!", 79);
}
