#include "storage/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/Log.h"

namespace stage {
namespace {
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
    writable_ = withSlash(dir);
    if (!writable_.empty()) makeDirectories(writable_);
}

std::string FileSystem::fullPathForAsset(const std::string& name) const {
    if (!name.empty() && name[0] == '/') return name;
    return assetRoot_ + name;
}

bool FileSystem::assetExists(const std::string& name) const { return exists(fullPathForAsset(name)); }

bool FileSystem::exists(const std::string& path) {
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
    const bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> FileSystem::readFilePrefix(const std::string& path, size_t n) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> out(n);
    out.resize(std::fread(out.data(), 1, n, f));
    std::fclose(f);
    return out;
}

std::optional<std::string> FileSystem::readText(const std::string& path) {
    auto b = readFile(path);
    if (!b) return std::nullopt;
    return std::string(b->begin(), b->end());
}

namespace {

// Writes and flushes a temporary file beside `path`; its name, or empty.
std::string writeTemporary(const std::string& path, const void* data, size_t size) {
    const std::string tmp = path + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {};
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    bool ok = true;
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
    if (ok && ::fsync(fd) != 0) ok = false;
    const int saved = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(tmp.c_str());
        errno = saved;
        return {};
    }
    return tmp;
}

}  // namespace

bool FileSystem::writeFileAtomic(const std::string& path, const void* data, size_t size) {
    const std::string tmp = writeTemporary(path, data, size);
    if (tmp.empty() || ::rename(tmp.c_str(), path.c_str()) != 0) {
        logWarning("cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        if (!tmp.empty()) ::unlink(tmp.c_str());
        return false;
    }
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
    errno = ENOSYS;
#ifdef RENAME_NOREPLACE
    r = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
#endif
    if (r != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        r = ::link(tmp.c_str(), path.c_str());
        const int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
    }
    if (r == 0) return Created::Yes;
    const bool exists = errno == EEXIST;
    if (!exists) logWarning("cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
    ::unlink(tmp.c_str());
    return exists ? Created::Exists : Created::Failed;
}

bool FileSystem::makeDirectories(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return !ec;
}

}  // namespace stage
