/*
 * Routes the game's sound calls to one replaceable backend and notes requested files that do not
 * exist. The static play calls go through check() first and then on to the backend whatever it
 * found. The recording backend plays nothing: it appends each request to a list and updates a few
 * flags, and its queries are answered from those.
 */
#include "audio/Audio.h"

#include <algorithm>

#include "core/Log.h"
#include "storage/FileSystem.h"

namespace stage {
namespace {
std::shared_ptr<AudioBackend>& current() {
    static std::shared_ptr<AudioBackend> b = std::make_shared<NullAudio>();
    return b;
}
}  // namespace

AudioBackend& Audio::get() { return *current(); }
// A null argument installs a fresh NullAudio, which keeps the dereference in get() valid.
void Audio::setBackend(std::shared_ptr<AudioBackend> b) { current() = b ? std::move(b) : std::make_shared<NullAudio>(); }
std::shared_ptr<AudioBackend> Audio::backend() { return current(); }

namespace {
std::vector<std::string>& missingList() {
    static std::vector<std::string> m;
    return m;
}
// An empty name passes silently. The list gets an entry for each failed request while the log is
// keyed by name, so a file missed three times gives three entries and one warning.
void check(const std::string& file) {
    if (file.empty() || FileSystem::get().assetExists(file)) return;
    missingList().push_back(file);
    logWarningOnce("sound:" + file, "sound \"%s\" not found", file.c_str());
}
}  // namespace

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    check(file);
    return get().playEffect(file, loop, pitch, pan, gain);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    check(file);
    get().playBackgroundMusic(file, loop);
}

const std::vector<std::string>& Audio::missing() { return missingList(); }
void Audio::clearMissing() { missingList().clear(); }

namespace {
// Fields the caller does not set keep the defaults of Call, such as pitch 1 and pan 0.
RecordingAudio::Call op(const char* name) {
    RecordingAudio::Call c;
    c.op = name;
    return c;
}
}  // namespace

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    { Call c = op("music"); c.file = file; c.loop = loop; calls_.push_back(c); }
    music_ = file;
    musicPlaying_ = true;
    // Starting music also ends an earlier pause; otherwise isBackgroundMusicPlaying() would stay
    // false for the new track.
    musicPaused_ = false;
}
void RecordingAudio::stopBackgroundMusic() {
    calls_.push_back(op("stopMusic"));
    // The file name and the pause flag are left as they were, so music() still names the last
    // track started.
    musicPlaying_ = false;
}
void RecordingAudio::pauseBackgroundMusic() {
    calls_.push_back(op("pauseMusic"));
    musicPaused_ = true;
}
void RecordingAudio::resumeBackgroundMusic() {
    calls_.push_back(op("resumeMusic"));
    musicPaused_ = false;
}
void RecordingAudio::setBackgroundMusicVolume(float v) {
    { Call c = op("volume"); c.value = v; calls_.push_back(c); }
    volume_ = v;
}
unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Call stores the gain before pitch and pan, unlike the parameter order: pitch 1.5, pan 0,
    // gain 0.5 is recorded as value 0.5, pitch 1.5, pan 0.
    calls_.push_back({"effect", file, loop, gain, pitch, pan});
    // Ids count up from 1, as 0 stands for an effect that did not play.
    return nextId_++;
}
// The id travels in the float value field, which is exact for ids up to 16777216.
void RecordingAudio::stopEffect(unsigned id) { { Call c = op("stopEffect"); c.value = float(id); calls_.push_back(c); }; }
void RecordingAudio::stopAllEffects() { calls_.push_back(op("stopAll")); }
void RecordingAudio::pauseAllEffects() {
    calls_.push_back(op("pauseAll"));
    effectsPaused_ = true;
}
void RecordingAudio::resumeAllEffects() {
    calls_.push_back(op("resumeAll"));
    effectsPaused_ = false;
}

// Built from the recorded calls, so effects dropped by forget() or clear() no longer appear; the
// two counts below behave the same way.
std::vector<std::string> RecordingAudio::effects() const {
    std::vector<std::string> out;
    for (const Call& c : calls_)
        if (c.op == "effect") out.push_back(c.file);
    return out;
}
size_t RecordingAudio::countEffect(const std::string& file) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == "effect" && c.file == file; }));
}
size_t RecordingAudio::countOp(const std::string& op) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.op == op; }));
}

}  // namespace stage
