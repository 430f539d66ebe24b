// stage/storage: where files live, and reading and writing them.
//
// Assets are looked up by name under the asset folder; the game's own files
// (the key-value store, photos) go to the writable folder. Both are set by
// the platform and can be overridden by tests. Writes are atomic: a
// temporary file of a fresh name in the same folder, created exclusively so
// that nothing planted there is followed, then a rename and a sync of the
// folder, so the new file is there after a power cut. A folder found where
// a file is to go is damage: it is moved aside once, and the file written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace stage {

class FileSystem {
public:
    static FileSystem& get();

    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }
    // Ends with '/'; created on demand, and cleared of leftover temporary files.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writable_; }

    // An absolute path is kept; a name is resolved in the asset folder.
    std::string fullPathForAsset(const std::string& name) const;
    bool assetExists(const std::string& name) const;
    // Sees every asset name as it is resolved (the build's list of the files
    // each scene opens is recorded through it); null: none.
    using AssetObserver = void (*)(const std::string& name);
    static void setAssetObserver(AssetObserver observer);

    static bool exists(const std::string& path);
    static std::optional<std::vector<uint8_t>> readFile(const std::string& path);
    static std::optional<std::vector<uint8_t>> readFilePrefix(const std::string& path, size_t n);
    static std::optional<std::string> readText(const std::string& path);
    // A text file, inflated when it starts with gzip's magic (the web site
    // ships long texts deflated); nullopt when missing, spoilt or inflating
    // past `maxBytes`.
    static std::optional<std::string> readTextInflated(const std::string& path, size_t maxBytes = 16u << 20);

    // A regular file of at most `maxBytes`, read without ever blocking: a
    // FIFO, device or folder is refused before anything is read, and so is
    // a file that is (or grows) larger than the limit.
    enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };
    struct Bounded {
        ReadStatus status = ReadStatus::Missing;
        std::vector<uint8_t> bytes;
    };
    static Bounded readRegularFile(const std::string& path, size_t maxBytes);
    // The same for a file the game did not ship (its own saves, the
    // desktop's settings): anything but a missing file is told in one
    // warning, and the caller falls back as for a missing one.
    static std::optional<std::vector<uint8_t>> readBoundedFile(const std::string& path, size_t maxBytes);
    // A picture of at most the design size (1024 x 768), even stored
    // uncompressed, fits in 3.2 MB; a small settings file in far less.
    static constexpr size_t kMaxPictureBytes = 8u << 20;
    static constexpr size_t kMaxTextFileBytes = 64u << 10;
    // Writes a temporary file beside `path`, flushes it and renames it over.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t size);
    static bool writeFileAtomic(const std::string& path, const std::string& text) {
        return writeFileAtomic(path, text.data(), text.size());
    }
    // The same, but never replaces a file: the complete file appears under
    // `path` only if nothing is there yet (the album's photos).
    enum class Created { Yes, Exists, Failed };
    static Created createFileAtomic(const std::string& path, const void* data, size_t size);
    static bool makeDirectories(const std::string& dir);
    // Deletes what interrupted writes left in `dir`: regular files named
    // exactly NAME + ".tmp-" + 16 hex digits, and nothing else. How many.
    static int removeLeftovers(const std::string& dir);

private:
    std::string assetRoot_ = "assets/";
    std::string writable_;
};

}  // namespace stage
