// stage/render: images as textures, and the texture cache.
//
// A texture knows its pixel size from the PNG header at once; its pixels
// (premultiplied RGBA8, top row first) are decoded on first use, so scenes
// that are never drawn (tests, the script runner) pay nothing for them.
// One point is one pixel.
//
// Decoding ahead (TextureCache::decodeAhead): a few threads of their own,
// at low priority, start decoding each image as soon as a scene asks for it
// (or, with the list of each scene's images, as soon as the scene before it
// points at it), so that its first frame finds the pixels made. Only those threads decode ahead; they
// touch no texture, only their own result, which the texture takes on first
// use (waiting for it if it is half made, decoding itself if it has not
// begun). The pixels are the same either way. A front end without threads
// (the browser) hands the same requests to a sink of its own instead
// (setAheadSink), which answers on a later frame.
//
// A file that is missing, not a PNG, cut short or of absurd size gives no
// texture (and one warning per name). A body that still fails to decode
// later leaves the texture without pixels: it draws nothing, after one
// warning.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"

namespace stage {

// Straight or premultiplied 8-bit RGBA pixels, row-major, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool premultiplied = false;
};

// Pixel size from a PNG's header; nullopt when the bytes are not a sane PNG.
std::optional<std::pair<int, int>> pngSize(const uint8_t* data, size_t size);

class Texture : public RefCounted {
public:
    // Largest side accepted from a file; anything bigger is refused as absurd.
    static constexpr int kMaxSide = 8192;
    // Largest pixel count (64 MiB of pixels): a tiny file must not claim a huge image.
    static constexpr int64_t kMaxPixels = int64_t(4096) * 4096;

    static Ref<Texture> fromFile(const std::string& path, const std::string& name);
    static Ref<Texture> fromImage(Image image, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }

    // Premultiplied RGBA8, width*height*4 bytes; empty if decoding failed.
    const std::vector<uint8_t>& pixels() const;
    bool isDecoded() const { return decoded_; }
    // Whether a decode ahead of these pixels is queued or under way (one is
    // queued now if decoding ahead is on and none has begun). False once the
    // pixels are made, or when they will be made on first use.
    bool decodePending() const;
    // Every pixel has alpha 255 (lets the renderer store instead of blend).
    bool isOpaque() const;
    // The texels that are not wholly transparent lie inside this octagon:
    // bounds of x, y, x + y and x - y of their indices. A draw may leave out
    // the pixels whose taps all fall outside (a spark's empty corners).
    struct Support {
        bool empty = true;
        int x0 = 0, x1 = 0, y0 = 0, y1 = 0, s0 = 0, s1 = 0, d0 = 0, d1 = 0;
    };
    const Support& support() const;
    // The pixels with the edge texels repeated one texel outward, (width + 2)
    // x (height + 2): a bilinear tap there equals a tap clamped to the edge,
    // so transformed draws need no clamping. Made on first use; empty if the
    // pixels are.
    const std::vector<uint8_t>& paddedPixels() const;
    // Bytes held for the pixels and the padded copy (0 until decoded).
    size_t memoryBytes() const { return pixels_.capacity() + padded_.capacity(); }
    // Changes the pixels (render targets draw into their texture).
    std::vector<uint8_t>& mutablePixels();
    // Bumped whenever the pixels change, so renderers can cache derived data.
    uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

    struct Ahead;  // a decode begun ahead of first use

private:
    friend class TextureCache;
    int width_ = 0, height_ = 0;
    std::string name_, path_;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = false;
    mutable std::shared_ptr<Ahead> ahead_;
    mutable uint64_t opaqueGeneration_ = ~uint64_t(0);
    mutable bool opaque_ = false;
    mutable Support support_;
    mutable uint64_t supportGeneration_ = ~uint64_t(0);
    mutable std::vector<uint8_t> padded_;
    mutable uint64_t paddedGeneration_ = ~uint64_t(0);
    uint64_t generation_ = 0;
};

// Decodes PNG bytes into premultiplied RGBA8; nullopt for anything unreadable.
// Lossless WebP bytes decode too (the web site's pictures, PNGs by name).
std::optional<Image> decodePng(const uint8_t* data, size_t size);

enum class PngAlpha { Keep, Drop };
// Encodes straight-alpha PNG bytes from RGBA8 pixels (premultiplied or not,
// as the image says). Dropping alpha writes RGB as seen over black.
std::vector<uint8_t> encodePng(const Image& image, PngAlpha alpha = PngAlpha::Keep);

class TextureCache {
public:
    static TextureCache& instance();

    // By asset name (resolved against the asset folder) or absolute path.
    // Returns null, after one warning per name, when the image can't be read.
    Ref<Texture> addImage(const std::string& nameOrPath);
    Texture* find(const std::string& nameOrPath) const;
    // Later loads of `nameOrPath` get `texture` (replacing any entry): a
    // picture made in memory whose file could not be written still shows.
    // Null drops the entry.
    void insert(const std::string& nameOrPath, const Ref<Texture>& texture);
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }
    // Bytes of pixels the cached textures hold.
    size_t bytes() const;
    // Every name asked for and not found (for asset checks).
    const std::vector<std::string>& missing() const { return missing_; }
    // From now on, images asked for are decoded ahead on `threads` threads
    // (0: no longer; images already begun are finished). For front ends on
    // machines with cores to spare; without it, pixels are made on first use.
    void decodeAhead(unsigned threads);
    // Decodes queued or under way on those threads.
    static bool decodingAhead();
    void clearMissing() { missing_.clear(); }

    // Decoding ahead somewhere other than threads of ours (the browser's
    // worker): while set, `sink` is handed each image to decode ahead in
    // place of the threads and answers whether it took it; the pixels come
    // back later through finishAhead (nullopt: made on first use instead).
    // Null: no longer; what it still had is made on first use.
    using AheadSink = std::function<bool(uint64_t ticket, const std::string& path)>;
    static void setAheadSink(AheadSink sink);
    // Ends ticket's decode (an unknown or stale ticket is ignored).
    static void finishAhead(uint64_t ticket, std::optional<Image> image);
    // Images decoded on first use, by the thread that drew them, so far.
    static size_t decodedOnFirstUse();

    // The images each scene opens, from a list of lines "SceneClass<TAB>file"
    // (# starts a comment; gzip inflated); false when there is no such file.
    bool loadSceneAssets(const std::string& path);
    // Starts decoding ahead the images `sceneClass` will ask for (nothing
    // when decoding ahead is off or the scene is not in the list), so that
    // they are made before it starts (null: none). Returns how many were begun.
    size_t prefetchScene(const char* sceneClass);

private:
    std::unordered_map<std::string, Ref<Texture>> textures_;
    std::unordered_map<std::string, std::vector<std::string>> sceneAssets_;
    std::vector<std::string> missing_;
};

}  // namespace stage
