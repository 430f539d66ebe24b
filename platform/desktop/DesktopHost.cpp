/*
 * Finds the desktop user's folders and answers the calls the game makes to its host, chiefly
 * copying a photo into an album folder. The folder functions take an EnvLookup instead of reading
 * the environment themselves, and fall back step by step from a variable to a default under the
 * home directory. installDesktopHost registers handlers on the HostBridge, and its photo handler
 * runs copyPhotoToAlbum and sends the outcome back through the bridge. Nothing here keeps state of
 * its own: each handler carries its own copy of what it needs.
 */
#include "DesktopHost.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "core/Log.h"
#include "host/HostBridge.h"
#include "storage/FileSystem.h"

namespace stage::desktop {
namespace {

bool isAbsolute(const std::string& p) { return !p.empty() && p[0] == '/'; }

// Keeps a lone "/" so that the root stays a valid path: "/a//" becomes "/a", and "//" becomes "/".
std::string stripSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// An unset, empty or relative value gives the same nullopt, so callers go on to their next source
// in all three cases.
std::optional<std::string> absoluteVar(const EnvLookup& env, const std::string& name) {
    auto v = env(name);
    if (v && isAbsolute(*v)) return stripSlashes(*v);
    return std::nullopt;
}

// The game's photos are a few megabytes at most.
constexpr size_t kMaxPhotoBytes = 64u << 20;

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

EnvLookup processEnvironment() {
    // A variable that is set but empty comes back as an empty string, not nullopt. The value is
    // copied because getenv's pointer may not survive a later change to the environment.
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
}

std::string homeDirectory(const EnvLookup& env) {
    if (auto h = absoluteVar(env, "HOME")) return *h;
    // The passwd record lives in storage that a later lookup may overwrite, so the path is copied
    // out before returning.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && isAbsolute(pw->pw_dir))
        return stripSlashes(pw->pw_dir);
    return "/";
}

std::string dataHome(const EnvLookup& env) {
    if (auto d = absoluteVar(env, "XDG_DATA_HOME")) return *d;
    return homeDirectory(env) + "/.local/share";
}

std::string configHome(const EnvLookup& env) {
    if (auto d = absoluteVar(env, "XDG_CONFIG_HOME")) return *d;
    return homeDirectory(env) + "/.config";
}

// Scans the text line by line and skips whatever does not fit. The last usable line for the key
// wins, and a bad line after a good one does not undo it.
std::optional<std::string> userDirFromFile(const std::string& text, const std::string& key, const std::string& home) {
    std::optional<std::string> found;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        if (i == std::string::npos || line[i] == '#') continue;
        if (line.compare(i, key.size(), key) != 0) continue;
        i += key.size();
        // The compare above matches only a prefix. Requiring '=' right after it rejects longer
        // names such as XDG_PICTURES_DIR2, and also a space before the sign.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        // The file's own format: a double-quoted value, backslash escapes.
        if (i >= line.size() || line[i] != '"') continue;
        ++i;
        std::string value;
        bool closed = false;
        for (; i < line.size(); ++i) {
            // The character after a backslash is taken literally, so \" does not end the value.
            if (line[i] == '\\' && i + 1 < line.size()) {
                value += line[++i];
            } else if (line[i] == '"') {
                closed = true;
                break;
            } else {
                value += line[i];
            }
        }
        if (!closed) continue;
        // $HOME counts only as a whole path component. With home "/home/ann", "$HOME/Pics/"
        // becomes "/home/ann/Pics/" and is stored as "/home/ann/Pics", while "$HOMES/Pics" stays
        // unexpanded and is dropped below as not absolute.
        if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/'))
            value = home + value.substr(5);
        else if (value.rfind("${HOME}", 0) == 0 && (value.size() == 7 || value[7] == '/'))
            value = home + value.substr(7);
        if (!isAbsolute(value)) continue;
        found = stripSlashes(value);
    }
    return found;
}

// The environment variable comes first, then the user-dirs file in the config folder, then
// "Pictures" under home. An unreadable file and one without a usable entry both end at that last
// default.
std::string picturesDirectory(const EnvLookup& env) {
    if (auto d = absoluteVar(env, "XDG_PICTURES_DIR")) return *d;
    const std::string home = homeDirectory(env);
    if (auto bytes = FileSystem::readBoundedFile(configHome(env) + "/user-dirs.dirs", FileSystem::kMaxTextFileBytes))
        if (auto d = userDirFromFile(std::string(bytes->begin(), bytes->end()), "XDG_PICTURES_DIR", home)) return *d;
    return home + "/Pictures";
}

// Gives prefix-YYYYMMDD-HHMMSS-n.png in local time; n tells apart photos that share the same
// second.
std::string albumFileName(const std::string& prefix, std::time_t when, int n) {
    std::tm tm{};
    ::localtime_r(&when, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    return prefix + "-" + stamp + "-" + std::to_string(n) + ".png";
}

std::optional<std::string> copyPhotoToAlbum(const std::string& source, const std::string& albumDir,
                                            const std::string& prefix, std::time_t when, std::string* error) {
    // Lets each early exit set the reason and return nullopt in one statement; error may be null.
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    // Opened without blocking, and only a regular file is copied: a FIFO
    // planted under the photo's name would otherwise hang the game for ever.
    auto file = FileSystem::readRegularFile(source, kMaxPhotoBytes);
    switch (file.status) {
        case FileSystem::ReadStatus::Ok: break;
        case FileSystem::ReadStatus::NotRegular: return fail(source + " is not a regular file");
        case FileSystem::ReadStatus::TooLarge: return fail(source + " is too large for a photo");
        default: return fail("cannot read " + source);
    }
    const std::vector<uint8_t>* bytes = &file.bytes;
    // The length is checked first so that memcmp never reads past the end of a short file. Only
    // the signature is compared; the image is not decoded.
    if (bytes->size() < sizeof kPngSignature || std::memcmp(bytes->data(), kPngSignature, sizeof kPngSignature) != 0)
        return fail(source + " is not a PNG image");
    if (!FileSystem::makeDirectories(albumDir)) return fail("cannot create " + albumDir);

    // Each photo appears whole under a name nobody has taken, or not at
    // all: never half a picture, never over another photo, even one saved a
    // moment ago by a second copy of the game.
    constexpr int kMaxTries = 10000;
    // The time stamp stays fixed, so only the number changes between tries. A taken name moves on
    // to the next number, while any other failure ends the search.
    for (int n = 1; n <= kMaxTries; ++n) {
        const std::string path = albumDir + "/" + albumFileName(prefix, when, n);
        switch (FileSystem::createFileAtomic(path, bytes->data(), bytes->size())) {
            case FileSystem::Created::Yes: return path;
            case FileSystem::Created::Exists: continue;
            case FileSystem::Created::Failed: return fail("cannot write " + path + ": " + std::strerror(errno));
        }
    }
    return fail("no free name left in " + albumDir);
}

void installDesktopHost(const HostConfig& config) {
    HostBridge& bridge = HostBridge::get();
    // what a photo copy killed midway left in the album
    FileSystem::removeLeftovers(config.albumDir);
    // Answers whether the photo is in the album, so that the game can say so.
    bridge.registerStaticMethod(
        config.classPath, "SaveImageAndroidJNI", "(Z)V",
        [config](const std::vector<HostArg>&) {
            // The writable folder is looked up on each call, so a later change of it is followed.
            // The two parts are joined with no separator added.
            const std::string source = FileSystem::get().getWritablePath() + config.photoFile;
            std::string why;
            auto saved = copyPhotoToAlbum(source, config.albumDir, config.albumPrefix, config.now(), &why);
            if (saved)
                logTagged("host", "photo saved to %s", saved->c_str());
            else
                logWarning("photo not saved to the album: %s", why.c_str());
            // Sent on success and failure alike, since the method is registered as answering
            // later. The class, name and signature repeat those of the registration.
            HostBridge::get().answer(config.classPath, "SaveImageAndroidJNI", "(Z)V", saved.has_value());
        },
        HostAnswers::Later);
    // Nothing to show or open on the desktop; the log says the game asked.
    for (const char* method : {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial"}) {
        // The captured pointer refers to a string literal, so it remains valid after this loop has
        // ended.
        bridge.registerStaticMethod(config.classPath, method, "()V", [method](const std::vector<HostArg>&) {
            logTagged("host", "%s: no advertising on the desktop", method);
        });
    }
    bridge.registerStaticMethod(config.classPath, "showMore", "()V", [config](const std::vector<HostArg>&) {
        if (!config.showMore) {
            logTagged("host", "showMore: no app catalogue on the desktop");
            return;
        }
        logTagged("host", "showMore: the grown-ups' corner in place of an app catalogue");
        config.showMore();
    });
    bridge.registerStaticMethod(
        config.classPath, "describeAlbum", "()V",
        [config](const std::vector<HostArg>&) {
            HostBridge::get().answer(config.classPath, "describeAlbum", "()V",
                                     std::string("Each photo is also copied to ") + config.albumDir);
        },
        HostAnswers::Later);
}

}  // namespace stage::desktop
