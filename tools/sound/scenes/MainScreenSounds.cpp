// Title screen: the spoken name of the game, and the gentle tune that loops
// under the whole game (started at launch, played at a tenth of full volume).
#include "../kit/SoundSet.h"

using namespace snd;

namespace {

constexpr double kBeat = 60.0 / 96;  // 96 beats a minute
constexpr int kBars = 12;

struct Chord {
  int root;  // MIDI note in the middle octave
  bool minor;
};

// C G Am F | C G F G | Am F C G, which leads back to C at the top of the loop.
const Chord kChords[kBars] = {{60, false}, {55, false}, {57, true}, {53, false}, {60, false}, {55, false},
                              {53, false}, {55, false}, {57, true}, {53, false}, {60, false}, {55, false}};

struct Note {
  double beat, note, beats;
};

// A simple tune on the C major pentatonic, two phrases of question and answer.
const Note kMelody[] = {
    {0, 76, 1},  {1, 79, 1},  {2, 81, 1},  {3, 79, 1},             // bar 1
    {4, 74, 1},  {5, 76, 1},  {6, 74, 2},                          // 2
    {8, 72, 1},  {9, 76, 1},  {10, 81, 1}, {11, 79, 1},            // 3
    {12, 81, 2}, {14, 79, 1}, {15, 76, 1},                         // 4
    {16, 76, 1}, {17, 79, 1}, {18, 84, 1}, {19, 81, 1},            // 5
    {20, 79, 3}, {23, 74, 1},                                      // 6
    {24, 72, 1}, {25, 74, 1}, {26, 76, 1}, {27, 81, 1},            // 7
    {28, 79, 4},                                                   // 8
    {32, 81, 1}, {33, 79, 1}, {34, 76, 1}, {35, 72, 1},            // 9
    {36, 74, 1}, {37, 76, 1}, {38, 69, 2},                         // 10
    {40, 76, 1}, {41, 74, 1}, {42, 72, 2},                         // 11
    {44, 74, 1}, {45, 76, 1}, {46, 79, 2},                         // 12
};

Buffer backgroundTune() {
  double length = kBars * 4 * kBeat;
  Buffer mix(samples(length), 0.f);
  // every note is added with wrap, so what rings past the end sounds at the start
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& c = kChords[bar];
    double t0 = bar * 4 * kBeat;
    int third = c.root + (c.minor ? 3 : 4), fifth = c.root + 7;
    // soft pad under everything, each chord fading into the next
    for (int n : {c.root - 12, third - 12, fifth - 12})
      mixInto(mix, padNote(midiHz(n), 4 * kBeat + 0.6, 0.35, 0.6), t0, 0.07, true);
    // bass on beats one and three
    mixInto(mix, pluck(midiHz(c.root - 24), 1.2, 0.2), t0, 0.32, true);
    mixInto(mix, pluck(midiHz(fifth - 24), 1.0, 0.2), t0 + 2 * kBeat, 0.24, true);
    // kalimba arpeggio in eighths
    const int pattern[8] = {c.root, fifth, third + 12, fifth, c.root + 12, fifth, third, fifth};
    for (int e = 0; e < 8; ++e)
      mixInto(mix, pluck(midiHz(pattern[e]), 0.7, 0.6), t0 + e * kBeat / 2, e % 2 ? 0.07 : 0.1, true);
    // a shaker, very light, on the off-beats
    for (int b = 0; b < 4; ++b) {
      Buffer s = bandNoise(0.06, static_cast<uint64_t>(bar * 4 + b + 100), 6500, 1.2);
      attackDecay(s, 0.004, 0.05);
      mixInto(mix, s, t0 + (b + 0.5) * kBeat, 0.05, true);
    }
  }
  for (const Note& n : kMelody)
    mixInto(mix, mallet(midiHz(n.note), std::max(0.8, n.beats * kBeat + 0.5)), n.beat * kBeat, 0.3, true);
  lowpass(mix, 6000);
  reverb(mix, 0.25, 0.9, true);
  return mix;
}

}  // namespace

SCENE_SOUNDS(MainScreen) {
  set.speech("MainTitleAudio.mp3", "Little Potter!", 72);
  set.music("mainscreenBgSound.mp3", backgroundTune);
}
