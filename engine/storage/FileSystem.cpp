/*
 * Resolves asset names to paths, reads whole files under several degrees of caution, and replaces
 * or creates files so that a reader never meets a half-written one. Both writers run the same
 * course: writeTemporary fills and syncs a file beside the target, a rename or hard link gives it
 * the final name, and syncFolder makes that name last. The steps report failure through errno, so
 * clean-up calls are placed or wrapped to keep it for the warning. Setting the writable path also
 * sweeps old temporary files, so it belongs before any write into that folder is under way.
 */
#include "storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

#include "core/Log.h"
#include "render/Zlib.h"

namespace stage {
namespace {
// An empty string stays empty: a slash there would turn a relative path into one from the file
// system's root.
std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}
}  // namespace

FileSystem& FileSystem::get() {
    static FileSystem fs;
    return fs;
}

void FileSystem::setAssetRoot(const std::string& dir) { assetRoot_ = withSlash(dir); }

void FileSystem::setWritablePath(const std::string& dir) {
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) must fail the write, as a full disk
    // does, rather than kill the game in the middle of a photo.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    writable_ = withSlash(dir);
    // An empty path leaves the writable folder unset, with nothing created or swept;
    // KeyValueStore::flush tests for this and then writes nothing.
    if (writable_.empty()) return;
    makeDirectories(writable_);
    // A temporary file still being written has the same kind of name as a leftover, so this sweep
    // must not overlap a write.
    removeLeftovers(writable_);
}

namespace {
FileSystem::AssetObserver g_assetObserver = nullptr;
}

void FileSystem::setAssetObserver(AssetObserver observer) { g_assetObserver = observer; }

std::string FileSystem::fullPathForAsset(const std::string& name) const {
    // Absolute paths return before the observer is told; it hears only of names resolved under the
    // asset root.
    if (!name.empty() && name[0] == '/') return name;
    if (g_assetObserver) g_assetObserver(name);
    return assetRoot_ + name;
}

// Resolving goes through fullPathForAsset, so a mere check for existence reaches the observer too.
bool FileSystem::assetExists(const std::string& name) const { return exists(fullPathForAsset(name)); }

bool FileSystem::exists(const std::string& path) {
    // stat follows links: a link to a regular file counts as existing, a folder does not.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> FileSystem::readFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before fclose. An empty file is thus an empty vector, not nullopt.
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> FileSystem::readFilePrefix(const std::string& path, size_t n) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> out(n);
    // Trimmed to what fread delivered: asking for 64 bytes of a 10-byte file gives 10.
    out.resize(std::fread(out.data(), 1, n, f));
    std::fclose(f);
    return out;
}

std::optional<std::string> FileSystem::readText(const std::string& path) {
    auto b = readFile(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

std::optional<std::string> FileSystem::readTextInflated(const std::string& path, size_t maxBytes) {
    auto text = readText(path);
    // The casts matter where char is signed, since 0x8b would otherwise compare as a negative
    // number. A missing file, a text under two bytes and plain text all go back as readText gave
    // them.
    if (!text || text->size() < 2 || uint8_t((*text)[0]) != 0x1f || uint8_t((*text)[1]) != 0x8b) return text;
    auto plain = zlib::inflate(reinterpret_cast<const uint8_t*>(text->data()), text->size(), maxBytes);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

FileSystem::Bounded FileSystem::readRegularFile(const std::string& path, size_t maxBytes) {
    Bounded out;
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.status = errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        return out;
    }
    // Asked of the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        out.status = ReadStatus::Failed;
    } else if (!S_ISREG(st.st_mode)) {
        out.status = ReadStatus::NotRegular;
    } else if (uint64_t(st.st_size) > maxBytes) {
        out.status = ReadStatus::TooLarge;
    } else {
        // The guard keeps the addition from wrapping to 0 when the limit is SIZE_MAX.
        const size_t cap = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
        out.status = ReadStatus::Ok;
        out.bytes.resize(size_t(st.st_size));
        size_t have = 0;
        // One byte past the limit tells a file that grew since fstat.
        for (;;) {
            // The buffer is grown before it is full at a read, so a result of 0 means the end of
            // the file. With a limit of 100 and a size of 60, the first 60 bytes fill it and it
            // grows to min(101, 60 + 4096) = 101. The next read gives 0 and the file is accepted,
            // or the file has grown, the count reaches 101 and the loop stops as too large.
            if (have == out.bytes.size()) {
                if (have > maxBytes) break;
                out.bytes.resize(std::min(cap, have + std::max<size_t>(have, 4096)));
            }
            const ssize_t n = ::read(fd, out.bytes.data() + have, out.bytes.size() - have);
            if (n < 0) {
                if (errno == EINTR) continue;
                out.status = ReadStatus::Failed;
                break;
            }
            if (n == 0) break;
            have += size_t(n);
        }
        if (out.status == ReadStatus::Ok && have > maxBytes) out.status = ReadStatus::TooLarge;
        // Cuts off the unused room from the last growth, or from a file that shrank after fstat.
        out.bytes.resize(out.status == ReadStatus::Ok ? have : 0);
    }
    ::close(fd);
    if (out.status != ReadStatus::Ok) out.bytes.clear();
    return out;
}

std::optional<std::vector<uint8_t>> FileSystem::readBoundedFile(const std::string& path, size_t maxBytes) {
    Bounded file = readRegularFile(path, maxBytes);
    switch (file.status) {
        // A member of a local is not moved implicitly on return; without std::move the bytes would
        // be copied.
        case ReadStatus::Ok: return std::move(file.bytes);
        case ReadStatus::Missing: return std::nullopt;
        case ReadStatus::NotRegular: logWarning("\"%s\" is not a regular file; not read", path.c_str()); break;
        case ReadStatus::TooLarge:
            logWarning("\"%s\" is larger than %zu bytes; not read", path.c_str(), maxBytes);
            break;
        case ReadStatus::Failed: logWarning("cannot read \"%s\": %s", path.c_str(), std::strerror(errno)); break;
    }
    return std::nullopt;
}

namespace {

// NAME + ".tmp-" + 16 hex digits, as writeTemporary names them.
bool isLeftoverName(const char* name) {
    // At least one character must precede the 21 of the suffix, so a bare suffix is no match. Only
    // lower-case digits pass, as "%08x" writes them.
    const size_t n = std::strlen(name), tail = 5 + 16;
    if (n <= tail || std::memcmp(name + n - tail, ".tmp-", 5) != 0) return false;
    for (size_t i = n - 16; i < n; ++i)
        if (!((name[i] >= '0' && name[i] <= '9') || (name[i] >= 'a' && name[i] <= 'f'))) return false;
    return true;
}

}  // namespace

int FileSystem::removeLeftovers(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        if (!isLeftoverName(e->d_name)) continue;
        struct stat st;
        // Looked up relative to the open folder and without following links, so a link that bears
        // such a name stays.
        if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(d);
    if (removed > 0) logTagged("storage", "removed %d unfinished file(s) from %s", removed, dir.c_str());
    return removed;
}

namespace {

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened as
// a folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Writes and flushes a temporary file beside `path`; its name, or empty.
// A fresh name claimed with O_EXCL | O_NOFOLLOW: a file or link planted
// beside the target is never opened, let alone written through. The name
// is hidden (a dot first), since it may lie in a folder a person browses.
std::string writeTemporary(const std::string& path, const void* data, size_t size) {
    // The dot goes before the last component: "dir/save" becomes "dir/.save" plus the suffix.
    // Staying in the same folder keeps the later rename within one file system.
    const size_t slash = path.find_last_of('/');
    const std::string hidden = slash == std::string::npos ? "." + path
                                                          : path.substr(0, slash + 1) + "." + path.substr(slash + 1);
    std::string tmp;
    int fd = -1;
    std::random_device entropy;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[24];
        // Two 32-bit values make the 16 digits isLeftoverName looks for; with ".tmp-" and the
        // terminator that is 22 of the 24 bytes.
        std::snprintf(suffix, sizeof suffix, ".tmp-%08x%08x", unsigned(entropy()), unsigned(entropy()));
        tmp = hidden + suffix;
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try; any other error would come back each
        // time.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return {};
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    bool ok = true;
    // write may take fewer bytes than offered, so the rest is offered again. A size of 0 skips the
    // loop and leaves an empty file.
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += w;
        left -= size_t(w);
    }
    // Synced before the caller renames it, or after a power cut the final name could stand for
    // contents that never reached the disk.
    if (ok && ::fsync(fd) != 0) ok = false;
    // close and unlink may overwrite errno, which the callers print.
    const int saved = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = saved;
        return {};
    }
    return tmp;
}

// The rename lives in the folder: sync it too, or a power cut may bring back
// the old file (or none). Folders that cannot be synced are no error.
void syncFolder(const std::string& path) {
    const int dfd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

// A folder where a file is to go (damage: nothing of the game makes one)
// is renamed beside it, so that the file can be written. False if it stays.
bool moveFolderAside(const std::string& path) {
    struct stat st;
    // lstat, so a link to a folder is not taken for a folder and stays where it is.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".moved-aside" + (n > 1 ? "-" + std::to_string(n) : "");
        // Taken names are skipped because rename would silently replace an empty folder. The first
        // try is "save.moved-aside", the second "save.moved-aside-2", up to "-100".
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(path.c_str(), aside.c_str()) != 0) return false;
        logWarning("\"%s\" was a folder; moved aside to \"%s\"", path.c_str(), aside.c_str());
        return true;
    }
    return false;
}

}  // namespace

bool FileSystem::writeFileAtomic(const std::string& path, const void* data, size_t size) {
    const std::string tmp = writeTemporary(path, data, size);
    bool renamed = !tmp.empty() && ::rename(tmp.c_str(), path.c_str()) == 0;
    // Relies on errno from the rename just above; an empty name, meaning the temporary file
    // failed, never gets this far. The rename is tried once more only if a folder was really
    // moved.
    if (!renamed && !tmp.empty() && (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && moveFolderAside(path))
        renamed = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!renamed) {
        // Logged before the unlink, which could change errno.
        logWarning("cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(path);
    return true;
}

FileSystem::Created FileSystem::createFileAtomic(const std::string& path, const void* data, size_t size) {
    const std::string tmp = writeTemporary(path, data, size);
    if (tmp.empty()) {
        logWarning("cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return Created::Failed;
    }
    // A rename that refuses to replace; where the file system has none, a
    // hard link does the same.
    int r = -1;
    // Preset so that a build without RENAME_NOREPLACE, where r is still -1, enters the hard-link
    // branch below.
    errno = ENOSYS;
#ifdef RENAME_NOREPLACE
    r = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#endif
    if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // link fails with EEXIST when the name is taken, which keeps the promise not to replace.
        // On success the file has two names, and dropping the temporary one leaves the final.
        r = ::link(tmp.c_str(), path.c_str());
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
    }
    if (r == 0) {
        syncFolder(path);
        return Created::Yes;
    }
    // Kept in a variable because the warning and the unlink may change errno. A taken name is an
    // ordinary answer and is not logged.
    const bool exists = errno == EEXIST;
    if (!exists) logWarning("cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return exists ? Created::Exists : Created::Failed;
}

bool FileSystem::makeDirectories(const std::string& dir) {
    // With an error code the call does not throw. Its own result is false for a folder that
    // already exists, so success is judged by the code instead.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
}

}  // namespace stage
