/*
 * Plays spoken effects only while a stored setting allows it and keeps finished levels as one flag
 * per position in the store, so progress outlives the process while the journey record does not.
 */
#include "GuideVoice.h"

#include <string>

#include "audio/Audio.h"
#include "core/Random.h"
#include "storage/KeyValueStore.h"

using namespace stage;

namespace {
constexpr const char* kVoiceKey = "guideVoice";
constexpr const char* kPraise[4] = {"excellent.mp3", "great.mp3", "fantastic.mp3", "awesome.mp3"};

std::string doneKey(int position) { return "levelDone" + std::to_string(position); }
}  // namespace

bool guideVoiceOn() { return KeyValueStore::get().getBoolForKey(kVoiceKey, true); }

namespace guide {

void say(const char* line) {
    if (line && guideVoiceOn()) Audio::playEffect(line);
}

void praise() {
    if (!guideVoiceOn()) return;
    Audio::playEffect(kPraise[randomInt(1, 4) - 1]);
}

Journey& journey() {
    static Journey j;
    return j;
}

void markLevelDone(int position) {
    if (position < 1 || position > 9) return;
    auto& store = KeyValueStore::get();
    // A replayed level returns here, so only its first finish writes and flushes.
    if (store.getBoolForKey(doneKey(position), false)) return;
    store.setBoolForKey(doneKey(position), true);
    store.flush();
}

bool levelDone(int position) {
    return position >= 1 && position <= 9 && KeyValueStore::get().getBoolForKey(doneKey(position), false);
}

int nextToPlay() {
    // The lowest gap wins: with 1, 2 and 4 done, this returns 3.
    for (int p = 1; p <= 9; ++p)
        if (!levelDone(p)) return p;
    return 0;
}

}  // namespace guide
