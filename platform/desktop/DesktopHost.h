// The desktop host behind the host bridge, and where a desktop keeps files.
//
// The album is a folder of the player's pictures directory; each photo is
// copied there under a name of its own, so no earlier photo is overwritten,
// and written whole or not at all. The album copy answers the game (true:
// the photo is in the album) through the host bridge.
// Advertising does not exist on the desktop: those methods only log. There
// is no app catalogue either: "showMore" runs the game's own answer to it
// (the grown-ups' corner), and "describeAlbum" answers where the photos go. Folders follow the XDG base-directory rules; a relative
// path in an XDG variable is ignored, as those rules require.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

namespace stage::desktop {

// Reads an environment variable (tests hand in their own).
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
EnvLookup processEnvironment();

// $HOME, else the password database's entry, else "/".
std::string homeDirectory(const EnvLookup& env);
// $XDG_DATA_HOME, else ~/.local/share.
std::string dataHome(const EnvLookup& env);
// $XDG_CONFIG_HOME, else ~/.config.
std::string configHome(const EnvLookup& env);
// The value of `key` in the text of a user-dirs.dirs file ("$HOME/..." or an
// absolute path); the last assignment wins, as when a shell reads it.
std::optional<std::string> userDirFromFile(const std::string& text, const std::string& key, const std::string& home);
// $XDG_PICTURES_DIR, else user-dirs.dirs in the config folder, else ~/Pictures.
std::string picturesDirectory(const EnvLookup& env);

// "<prefix>-YYYYMMDD-HHMMSS-<n>.png" in local time.
std::string albumFileName(const std::string& prefix, std::time_t when, int n);

// Copies the PNG at `source` into `albumDir` (created when missing) under the
// first free album name for `when`; never replaces an existing file and
// never leaves part of one (a full disk, a crash). Returns
// the new file's path, or nullopt with `error` set.
std::optional<std::string> copyPhotoToAlbum(const std::string& source, const std::string& albumDir,
                                            const std::string& prefix, std::time_t when, std::string* error = nullptr);

struct HostConfig {
    std::string classPath;     // the host class the game calls
    std::string photoFile;     // the photo's name in the writable folder
    std::string albumDir;      // where photos are collected
    std::string albumPrefix;   // start of each photo's name in the album
    // The clock for photo names (tests fix it).
    std::function<std::time_t()> now = [] { return std::time(nullptr); };
    // What "showMore" opens in place of a catalogue (empty: it only logs).
    std::function<void()> showMore;
};

// Registers the host's static methods on the bridge.
void installDesktopHost(const HostConfig& config);

}  // namespace stage::desktop
