// The guide a child who cannot read can follow: spoken steps, praise, and
// the road so far (which levels are done).
//
// The voice is a saved setting, "guideVoice", on unless a grown-up switched
// it off. Switched off, the game makes no sound call it did not make before
// the guide existed, and draws no random number for it either (a sale price
// comes out the same).
#pragma once

// True unless the store says "guideVoice" false.
bool guideVoiceOn();

namespace guide {

// Speaks `line` (a spoken effect) when the voice is on; null says nothing.
void say(const char* line);
// One of the four praises, picked by the seeded random source, when the voice is on.
void praise();
// "tap the arrow": the line of the next button's nudge.
inline constexpr const char* kTapTheArrow = "tapthearrow.mp3";

// What this play made, for the finale to show back (0: not made this time).
struct Journey {
    int auctionPrice = 0;  // the decorated pot's price at the auction
    int statue = 0;        // the statue design chosen
};
Journey& journey();

// The level at `position` (1 to 9) has been finished: "levelDoneN", kept in the store.
void markLevelDone(int position);
bool levelDone(int position);
// The first position not yet done, in play order (1 when none is; 0 when all are).
int nextToPlay();

}  // namespace guide
