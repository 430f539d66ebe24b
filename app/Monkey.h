// The monkey: a seeded random player over every scene.
//
// It boots the game as the script runner does (headless platform, virtual
// clock, recording host and audio) and feeds it random taps and drags (most
// on the centres of nodes on screen, some anywhere), second fingers,
// cancelled touches, Back presses and trips to the background, at random
// times. After every frame it checks what must always hold:
//
//   - isExitShow is never true without the exit popup on screen;
//   - input is never off for more than kMaxInputOffSeconds outside a fade
//     (the levels' own pauses of input are shorter than that);
//   - Back always answers, within a second: a popup, a scene change, or the
//     app ending; a scene change already under way answers it too (the
//     start screen, which takes no input while it loads, excepted);
//   - a scene change under way lands within kMaxChangeSeconds, unless the
//     exit popup holds it back;
//   - nothing of the level is drawn over an open exit popup;
//   - in the cash payment, the amount due only ever falls by the value of a
//     piece let go, after a drag, with its carried copy in its own
//     compartment;
//   - the grown-ups' corner never gets past its gate.
//
// Among its events: an item carried from one node to another while Back is
// pressed, or a second finger taps the panel's back button, and let go at
// its end behind the popup.
//
// A crash or a sanitizer report ends the process as usual. When the app
// ends (Back on the main screen) it is launched again, state reset, as a
// player would. Each event is also written as a script line, so a failing
// seed leaves a script that replays the launch it failed in.
#pragma once

#include <cstdint>
#include <string>

namespace pottery {

struct MonkeyOptions {
    uint64_t seed = 1;
    uint64_t events = 1000;
    std::string assets;     // the asset folder
    // Where a failing seed's script goes (empty: monkey-seed-N.script); when
    // set, a run that passes writes its last launch's script there too.
    std::string replayOut;
    // A desktop's host: more apps opens the grown-ups' corner, and the
    // monkey goes for the more-apps buttons; its gate must never open.
    bool gate = false;
    // At every launch, first go to this station (1-9) by the level select
    // screen, as a player would, so that a short run reaches the late
    // levels too; 0: wander from the start screen.
    int startAt = 0;
};

inline constexpr double kMaxInputOffSeconds = 4.0;
inline constexpr double kBackAnswerSeconds = 1.0;
inline constexpr double kMaxChangeSeconds = 10.0;

// 0 when every check held; 1 when one failed (the replay script is written).
int runMonkey(const MonkeyOptions& options);

}  // namespace pottery
