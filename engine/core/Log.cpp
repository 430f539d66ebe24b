/*
 * Formats printf-style messages into strings and passes them to a single process-wide sink. The
 * public log functions each unpack their arguments, call vformat() and hand the text to emit().
 * LogCapture swaps in a sink of its own for its lifetime and keeps the lines for later queries.
 */
#include "core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>

namespace stage {
namespace {

// The "stage" tag is left out as the default, so a debug line "ready" tagged "main" prints as
// "main: ready". Warnings show no tag.
void defaultSink(LogLevel level, const std::string& tag, const std::string& line) {
    if (level == LogLevel::Warning)
        std::fprintf(stderr, "warning: %s\n", line.c_str());
    else if (!tag.empty() && tag != "stage")
        std::fprintf(stdout, "%s: %s\n", tag.c_str(), line.c_str());
    else
        std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

LogSink& sink() {
    static LogSink s = defaultSink;
    return s;
}

std::unordered_set<std::string>& warnedKeys() {
    static std::unordered_set<std::string> keys;
    return keys;
}

std::string vformat(const char* fmt, va_list ap) {
    // The first vsnprintf only measures and uses up its argument list, so it works on a copy and
    // leaves ap for the second pass.
    va_list copy;
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(size_t(n), '\0');
    // The extra byte is for the terminator, which lands on the string's own: "%d" with 42 gives n
    // = 2 and a limit of 3.
    std::vsnprintf(out.data(), out.size() + 1, fmt, ap);
    return out;
}

void emit(LogLevel level, const char* tag, const std::string& text) { sink()(level, tag, text); }

}  // namespace

void logDebug(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(LogLevel::Debug, "stage", s);
}

void logWarning(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(LogLevel::Warning, "stage", s);
}

void logTagged(const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(LogLevel::Debug, tag, s);
}

void logWarningOnce(const std::string& key, const char* fmt, ...) {
    // The key alone decides, not the text. A repeat returns before any formatting, until
    // resetWarningOnce() forgets the keys.
    if (!warnedKeys().insert(key).second) return;
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    emit(LogLevel::Warning, "stage", s);
}

LogSink setLogSink(LogSink s) {
    LogSink old = sink();
    // The stored sink is never empty, which is why emit() can call it without a test.
    sink() = s ? std::move(s) : LogSink(defaultSink);
    return old;
}

void resetWarningOnce() { warnedKeys().clear(); }

// The sink holds this object's address, so the capture must stay put while installed. Nested
// captures must end in reverse order, as each one puts back the sink it found.
LogCapture::LogCapture(bool echo) : echo_(echo) {
    previous_ = setLogSink([this](LogLevel l, const std::string& tag, const std::string& text) {
        lines_.push_back({l, tag, text});
        if (echo_ && previous_) previous_(l, tag, text);
    });
}

LogCapture::~LogCapture() { setLogSink(previous_); }

bool LogCapture::contains(const std::string& text) const { return count(text) > 0; }

// Counts matching lines, not occurrences: a line containing the text twice adds one.
size_t LogCapture::count(const std::string& text) const {
    size_t n = 0;
    for (const Line& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

std::vector<std::string> LogCapture::warnings() const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
        if (l.level == LogLevel::Warning) out.push_back(l.text);
    return out;
}

}  // namespace stage
