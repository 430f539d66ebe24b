// stage/storage: the persistent key-value store.
//
// Values live in memory and reach the file in the writable folder on flush(),
// which replaces the file atomically. The file is text: a header line, one
// "type key value" line per entry, and a closing line with the entry count and
// a checksum, so a half-written or damaged file is recognised; it then reads
// as empty (every key at its default) and is rewritten by the next flush.
// The store holds a few settings: a file over kMaxFileBytes is damage, refused
// before it is read, and a flush never writes one. A flush that would write
// what the file already holds leaves it alone: each write costs two fsyncs,
// which a busy disk can stretch past a frame. So a changed store is written
// on the photo writer's thread where the front end runs one
// (render/ImageWriter.h), in order, the latest text last; load() waits for
// it, and the thread finishes its queue before the app quits. A flush then
// answers true once the write is queued (a failure is logged).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace stage {

class KeyValueStore {
public:
    static KeyValueStore& get();
    static constexpr const char* kFileName = "store.kv";
    static constexpr size_t kMaxFileBytes = 1u << 20;

    // Re-reads the file from the writable folder (the platform calls this at start).
    void load();
    bool flush();
    std::string filePath() const;

    bool getBoolForKey(const std::string& key, bool def = false) const;
    int getIntegerForKey(const std::string& key, int def = 0) const;
    double getDoubleForKey(const std::string& key, double def = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& def = {}) const;
    void setBoolForKey(const std::string& key, bool v) { values_[key] = v; }
    void setIntegerForKey(const std::string& key, int v) { values_[key] = v; }
    void setDoubleForKey(const std::string& key, double v) { values_[key] = v; }
    void setStringForKey(const std::string& key, const std::string& v) { values_[key] = v; }
    bool hasKey(const std::string& key) const { return values_.count(key) > 0; }
    void deleteValueForKey(const std::string& key) { values_.erase(key); }
    void clear() { values_.clear(); }
    // Number of flushes so far (tests check that writes are flushed).
    unsigned flushCount() const { return flushes_; }

private:
    using Value = std::variant<bool, int, double, std::string>;
    std::map<std::string, Value> values_;
    unsigned flushes_ = 0;
    // The text the file held when last read or written (empty: unknown).
    std::string onDisk_;
};

}  // namespace stage
