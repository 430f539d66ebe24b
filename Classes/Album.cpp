/*
 * Stores photos as PNG files whose names are the whole index: there is no separate list that could
 * go out of step with the folder. keep() reads a file and passes its bytes to keepBytes(), which
 * writes them under the first free name, deletes the oldest files over the limit and then calls
 * the change hook. list() and remove() run names through keyOf(), so files with other names are
 * neither shown, counted nor deleted. The drop count and the hook are shared by the whole process.
 */
#include "Album.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "core/Log.h"
#include "storage/FileSystem.h"

using namespace stage;

namespace Album {
namespace {

// The game's photos are a few megabytes at most.
constexpr size_t kMaxPhotoBytes = 64u << 20;
constexpr int kMaxTries = 10000;

size_t droppedSinceLaunch = 0;
std::function<void()>& changedHook() {
    static std::function<void()> hook;
    return hook;
}
void changed() {
    // Calling an empty std::function throws, so an unset hook is skipped.
    if (changedHook()) changedHook()();
}

// Sort key of an album name: its time stamp and its number (1 without one);
// nullopt for anything else in the folder.
struct Key {
    std::string stamp;
    long n = 1;
    // The stamp has a fixed width with the year first, so text order is time order. n compares as
    // a number, which puts "-10" after "-2".
    bool operator<(const Key& o) const { return stamp != o.stamp ? stamp < o.stamp : n < o.n; }
};
std::optional<Key> keyOf(const std::string& name) {
    // YYYYMMDD-HHMMSS[-n].png
    if (name.size() < 19 || name.compare(name.size() - 4, 4, ".png") != 0) return std::nullopt;
    for (size_t i = 0; i < 15; ++i) {
        const bool dash = i == 8;
        if (dash ? name[i] != '-' : !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    }
    Key k{name.substr(0, 15), 1};
    // 19 is the 15 characters of the stamp plus the 4 of ".png". "20270102-161400-12.png" has 22,
    // which leaves the 3 of "-12".
    const std::string rest = name.substr(15, name.size() - 19);
    if (rest.empty()) return k;
    // A dash and one to five digits: room for kMaxTries, and short enough for std::stol not to
    // overflow.
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '-') return std::nullopt;
    for (size_t i = 1; i < rest.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return std::nullopt;
    k.n = std::stol(rest.substr(1));
    // fileName() writes no suffix below 2, and "-1" would tie with the plain name.
    if (k.n < 2) return std::nullopt;
    return k;
}

}  // namespace

std::string folder() { return FileSystem::get().getWritablePath() + kFolder; }

std::string fileName(std::time_t when, int n) {
    std::tm tm{};
    ::localtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    // Writes over the terminator that follows the 15 characters of the stamp.
    if (n > 1) std::snprintf(stamp + 15, sizeof stamp - 15, "-%d", n);
    return std::string(stamp) + ".png";
}

std::optional<std::string> keep(const std::string& source, std::time_t when) {
    auto file = FileSystem::readRegularFile(source, kMaxPhotoBytes);
    if (file.status != FileSystem::ReadStatus::Ok || file.bytes.empty()) {
        logWarning("album: cannot read the photo \"%s\"", source.c_str());
        return std::nullopt;
    }
    return keepBytes(file.bytes.data(), file.bytes.size(), when);
}

std::optional<std::string> keepBytes(const uint8_t* png, size_t size, std::time_t when) {
    const std::string dir = folder();
    if (!png || !size || !FileSystem::makeDirectories(dir)) {
        logWarning("album: cannot keep a photo in \"%s\"", dir.c_str());
        return std::nullopt;
    }
    std::optional<std::string> kept;
    // A free name, then an atomic write (the browser's folder has no
    // exclusive rename); the game is the album's only writer.
    for (int n = 1; n <= kMaxTries && !kept; ++n) {
        const std::string name = fileName(when, n);
        if (FileSystem::exists(dir + name)) continue;
        // A failed write ends the search; a taken name just moves on to the next number.
        if (!FileSystem::writeFileAtomic(dir + name, png, size)) break;
        kept = name;
    }
    if (!kept) {
        logWarning("album: the photo could not be kept in \"%s\"", dir.c_str());
        return std::nullopt;
    }
    // The oldest go, so that the album (and the browser's store) stays bounded.
    std::vector<std::string> names = list();
    // list() is newest first, so the oldest is at the back. The name is popped whatever the
    // deletion reported, so the loop ends even when a file cannot be removed.
    while (names.size() > kMaxPhotos) {
        std::error_code ec;
        std::filesystem::remove(dir + names.back(), ec);
        names.pop_back();
        ++droppedSinceLaunch;
    }
    // After the trimming, so that the hook finds the folder in its final state.
    changed();
    return kept;
}

std::vector<std::string> list() {
    std::vector<std::pair<Key, std::string>> found;
    std::error_code ec;
    // With the error_code overload a folder that does not exist yet gives an empty list, not an
    // exception.
    for (std::filesystem::directory_iterator it(folder(), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (auto k = keyOf(name)) found.emplace_back(*k, std::move(name));
    }
    // The operands are swapped to sort newest first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
    std::vector<std::string> names;
    names.reserve(found.size());
    for (auto& f : found) names.push_back(std::move(f.second));
    return names;
}

bool remove(const std::string& name) {
    // Only album photos, never a path that leads out of the folder.
    if (!keyOf(name)) return false;
    std::error_code ec;
    const bool gone = std::filesystem::remove(folder() + name, ec);
    if (gone) changed();
    return gone;
}

size_t dropped() { return droppedSinceLaunch; }
void forgetDropped() { droppedSinceLaunch = 0; }

void setChangedHook(std::function<void()> hook) { changedHook() = std::move(hook); }

}  // namespace Album
