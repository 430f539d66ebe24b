// The child's album: every photo the game takes, kept in "album/" in the
// writable folder for the grown-ups' corner.
//
// One PNG per photo, named by its local date and time, "YYYYMMDD-HHMMSS.png",
// with "-2", "-3", ... when that name is taken; a photo is never written over
// another. The album keeps kMaxPhotos: a new photo past that makes the oldest
// go, and dropped() says how many went since launch, so the corner can tell.
//
//   Album::keep(photoPath);                  // after a photo is written
//   for (auto& name : Album::list()) ...     // newest first
//   Album::remove(name);
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Album {

inline constexpr const char* kFolder = "album/";
inline constexpr size_t kMaxPhotos = 300;

// The album folder's full path (ends with '/').
std::string folder();
// "YYYYMMDD-HHMMSS.png" of `when` in local time; n > 1 adds "-n".
std::string fileName(std::time_t when, int n = 1);

// Copies the PNG file at `source` into the album; the new photo's name, or
// nullopt when nothing could be kept (the photo itself stays where it is).
std::optional<std::string> keep(const std::string& source, std::time_t when = std::time(nullptr));
// The same from bytes already in memory.
std::optional<std::string> keepBytes(const uint8_t* png, size_t size, std::time_t when = std::time(nullptr));

// The photos' names, newest first.
std::vector<std::string> list();
// Deletes one photo by its name; false when there was none.
bool remove(const std::string& name);
// Photos dropped to keep the album at kMaxPhotos, since launch.
size_t dropped();
// Back to none dropped (a new run of the app; tests).
void forgetDropped();

// Called after the album changed (a host that keeps files elsewhere, such as
// the browser's store, saves them then).
void setChangedHook(std::function<void()> hook);

}  // namespace Album
