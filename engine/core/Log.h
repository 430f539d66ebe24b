// stage/core: printf-style logging at debug and warning level.
//
// Lines come out exactly as printf formats them. Every line goes to the
// installed sink (standard output by default); tests install a capturing sink.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace stage {

enum class LogLevel { Debug, Warning };

using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& line)>;

void logDebug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A debug line with an explicit tag (the start-up hook logs under "main").
void logTagged(const char* tag, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Logs a warning only the first time `key` is seen (missing assets).
void logWarningOnce(const std::string& key, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Replaces the sink; returns the previous one. An empty sink restores the default.
LogSink setLogSink(LogSink sink);
void resetWarningOnce();

// Keeps every line for inspection, and restores the previous sink when it goes.
class LogCapture {
public:
    struct Line { LogLevel level; std::string tag; std::string text; };
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    std::vector<std::string> warnings() const;
    void clear() { lines_.clear(); }
    // Drops the oldest `n` lines (long runs keep only what they still read).
    void forget(size_t n) { lines_.erase(lines_.begin(), lines_.begin() + long(std::min(n, lines_.size()))); }

private:
    std::vector<Line> lines_;
    LogSink previous_;
    bool echo_;
};

}  // namespace stage
