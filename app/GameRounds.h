// The whole game played round after round in one process, for memory.
//
// Round 1 is the whole-game play-through as written, from launch. Every
// round ends by going back to the main screen (Back, leave, home), and each
// later round plays on from where the play-through leaves the main screen
// the first time. CntAds is never reset in a run, so later rounds skip the
// play-through's checks of its value (the host calls still check the
// cadence). Its shots are left out. After each round the resident memory,
// the texture cache and the engine's live objects are measured. (The script
// runner keeps only what its next expectations can ask, so its records do
// not grow either.)
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "HeadlessGame.h"
#include "ScriptParser.h"

namespace pottery {

struct RoundMeasure {
    int round = 0;
    uint64_t residentBytes = 0;
    size_t textures = 0;      // textures in the cache
    size_t textureBytes = 0;  // pixels they hold
    size_t objects = 0;       // engine objects alive (nodes, actions, textures)
    double seconds = 0;       // wall time of the round
};

// Plays `rounds` rounds of `wholeGame` on a game launched with `options`,
// calling `measured` after each. Returns the first failing script's exit
// code (its message on `err`), or 2 when the play-through never reaches the
// main screen; 0 when every round went through.
int playRounds(const script::Script& wholeGame, int rounds, const HeadlessGame::Options& options,
               const std::function<void(const RoundMeasure&)>& measured, std::ostream& err);

}  // namespace pottery
