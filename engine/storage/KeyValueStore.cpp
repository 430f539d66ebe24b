#include "storage/KeyValueStore.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <vector>

#include "core/Log.h"
#include "render/ImageWriter.h"
#include "storage/FileSystem.h"

namespace stage {
namespace {

constexpr const char* kHeader = "stage-kv 1";

// The 32-bit FNV-1a hash; the multiplication wraps by design. Reading bytes as unsigned char keeps
// those above 127 from being sign-extended.
uint32_t fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Keys and strings may hold anything. Every character the reader treats
// as a separator (all of C's white space) is escaped, so what is written
// reads back the same.
std::string escape(const std::string& s) {
    std::string o;
    for (unsigned char c : s) {
        switch (c) {
            case '\\': o += "\\\\"; break;
            case '\n': o += "\\n"; break;
            case '\r': o += "\\r"; break;
            case ' ': o += "\\s"; break;
            case '\t': o += "\\t"; break;
            case '\f': o += "\\f"; break;
            case '\v': o += "\\v"; break;
            default: o += char(c);
        }
    }
    // An empty field would vanish when the line is split at spaces, so it gets a mark of its own.
    // Real text cannot collide with it, because a backslash in the text is doubled.
    return o.empty() ? "\\0" : o;
}

std::optional<std::string> unescape(const std::string& s) {
    if (s == "\\0") return std::string();
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') { o += s[i]; continue; }
        // A backslash at the very end, like an unknown letter after one, is something escape never
        // writes, so the entry is rejected.
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '\\': o += '\\'; break;
            case 'n': o += '\n'; break;
            case 'r': o += '\r'; break;
            case 's': o += ' '; break;
            case 't': o += '\t'; break;
            case 'f': o += '\f'; break;
            case 'v': o += '\v'; break;
            default: return std::nullopt;
        }
    }
    return o;
}

// The last write handed to the photo writer's thread, until seen finished.
std::shared_ptr<ImageWriter::Job>& lastWrite() {
    static std::shared_ptr<ImageWriter::Job> job;
    return job;
}

}  // namespace

KeyValueStore& KeyValueStore::get() {
    static KeyValueStore s;
    return s;
}

std::string KeyValueStore::filePath() const { return FileSystem::get().getWritablePath() + kFileName; }

void KeyValueStore::load() {
    // What is still being written is read whole.
    ImageWriter::waitFor(filePath());
    lastWrite().reset();
    values_.clear();
    onDisk_.clear();
    const auto damaged = [this] { logWarning("key-value store \"%s\" is damaged; using defaults", filePath().c_str()); };
    // Bounded and non-blocking: a huge file, a FIFO or a device in its place
    // is damage, found before anything is read.
    auto file = FileSystem::readRegularFile(filePath(), kMaxFileBytes);
    if (file.status == FileSystem::ReadStatus::Missing) return;  // first run
    if (file.status != FileSystem::ReadStatus::Ok) return damaged();
    std::string text(file.bytes.begin(), file.bytes.end());
    file.bytes = {};
    std::istringstream in(text);
    std::string line, body;
    std::map<std::string, Value> read;
    bool closed = false, bad = false;
    if (!std::getline(in, line) || line != kHeader) bad = true;
    while (!bad && std::getline(in, line)) {
        if (closed) { bad = true; break; }  // nothing may follow the closing line
        std::istringstream ls(line);
        std::string type, k, v;
        ls >> type >> k >> v;
        if (type == "end") {
            unsigned long count = 0, sum = 0;
            char* e1 = nullptr;
            char* e2 = nullptr;
            count = std::strtoul(k.c_str(), &e1, 10);
            sum = std::strtoul(v.c_str(), &e2, 16);
            if (k.empty() || v.empty() || *e1 || *e2 || count != read.size() || sum != fnv1a(body)) bad = true;
            closed = true;
            continue;
        }
        body += line;
        body += '\n';
        auto key = unescape(k);
        if (!key || v.empty()) { bad = true; break; }
        char* end = nullptr;
        if (type == "b" && (v == "0" || v == "1")) read[*key] = v == "1";
        else if (type == "i") { long x = std::strtol(v.c_str(), &end, 10); if (*end) bad = true; else read[*key] = int(x); }
        else if (type == "d") { double x = std::strtod(v.c_str(), &end); if (*end) bad = true; else read[*key] = x; }
        else if (type == "s") { auto sv = unescape(v); if (!sv) bad = true; else read[*key] = *sv; }
        else bad = true;
    }
    if (bad || !closed) return damaged();
    values_ = std::move(read);
    onDisk_ = std::move(text);
}

bool KeyValueStore::flush() {
    ++flushes_;
    std::string body;
    for (const auto& [k, v] : values_) {
        std::string line;
        if (auto* b = std::get_if<bool>(&v)) line = "b " + escape(k) + " " + (*b ? "1" : "0");
        else if (auto* i = std::get_if<int>(&v)) line = "i " + escape(k) + " " + std::to_string(*i);
        else if (auto* d = std::get_if<double>(&v)) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.17g", *d);
            line = "d " + escape(k) + " " + buf;
        } else line = "s " + escape(k) + " " + escape(std::get<std::string>(v));
        body += line + "\n";
    }
    char end[64];
    std::snprintf(end, sizeof end, "end %zu %08x\n", values_.size(), fnv1a(body));
    const std::string text = std::string(kHeader) + "\n" + body + end;
    if (FileSystem::get().getWritablePath().empty()) return false;
    // Never write what the next start would refuse to read.
    if (text.size() > kMaxFileBytes) {
        logWarning("key-value store \"%s\" not written: %zu bytes is over the limit", filePath().c_str(), text.size());
        return false;
    }
    // A write under way lands this text if it is the same; a finished one
    // tells whether the file holds what it was given.
    std::shared_ptr<ImageWriter::Job>& last = lastWrite();
    if (last && (last->path != filePath() || last->finished.load(std::memory_order_acquire))) {
        if (last->path != filePath() || !last->ok) onDisk_.clear();
        last.reset();
    }
    if (last) {
        if (text == onDisk_) return true;
    } else {
        // Unchanged, and the file is still there at its size: nothing to write.
        struct stat st {};
        if (!onDisk_.empty() && text == onDisk_ && ::stat(filePath().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            size_t(st.st_size) == text.size())
            return true;
    }
    // Two fsyncs: on the writer's thread where the front end runs one, so
    // that a level's end does not wait for the disk. Queued after anything
    // before it, the latest text lands last; the thread empties its queue
    // before the app quits.
    onDisk_ = text;
    last = ImageWriter::writeText(filePath(), text);
    if (last->finished.load(std::memory_order_acquire)) {
        const bool ok = last->ok;
        last.reset();
        if (!ok) {
            onDisk_.clear();
            return false;
        }
    }
    return true;
}

// A stored int also answers, with non-zero as true. A double or string gives def, just like a
// missing key.
bool KeyValueStore::getBoolForKey(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
    return def;
}

// A stored bool reads as 1 or 0. A double is not truncated: a stored 2.5 gives def.
int KeyValueStore::getIntegerForKey(const std::string& key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
    return def;
}

// A stored int widens to double; a bool or string gives def.
double KeyValueStore::getDoubleForKey(const std::string& key, double def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return def;
}

// Numbers are not turned into text: a key holding the int 5 gives def.
std::string KeyValueStore::getStringForKey(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return def;
}

}  // namespace stage
