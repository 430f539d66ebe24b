/*
 * Reads PNG and lossless WebP pictures into premultiplied RGBA textures, writes PNGs back out, and
 * keeps a cache of textures by name. Loading a texture reads its header and checks the file's end;
 * the pixels are made on the first call to pixels(), which takes a result decoded ahead if one
 * exists and otherwise decodes on the spot. Work begun ahead goes either to a pool of threads or
 * to a sink installed by the front end, and both hand over through a shared Ahead record whose
 * state decides who makes the pixels. Data derived from the pixels (opacity, support, padded copy)
 * is remembered with a generation number that mutablePixels() raises.
 */
#include "render/Texture.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "render/ImageWriter.h"
#include "render/PixelOps.h"
#include "render/ThreadPriority.h"
#include "render/Webp.h"
#include "render/Zlib.h"
#include "storage/FileSystem.h"

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
namespace {
// The build's deflate (zlib where it exists) rather than the writer's own.
// Photos are written while the game runs, inside one frame: level 3 with
// unfiltered rows takes a quarter of the time of the writer's adaptive
// filters at level 6 on the game's flat cartoon pictures (about 12 ms for
// 1024 x 768 instead of 50), for files about a fifth bigger.
constexpr int kPngDeflateLevel = 3;
// The result must come from malloc, because stb_image_write releases it with free. A null return
// makes the writer give up before it emits anything, so encodePng then returns an empty vector.
unsigned char* deflateForPng(unsigned char* data, int len, int* outLen, int quality) {
    (void)quality;
    const std::vector<uint8_t> z = stage::zlib::compress(data, size_t(len), kPngDeflateLevel);
    if (z.empty()) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(z.size()));
    if (!out) return nullptr;
    std::memcpy(out, z.data(), z.size());
    *outLen = int(z.size());
    return out;
}
}  // namespace
// Must be defined before the header below is included, since its implementation picks the
// compressor at that point.
#define STBIW_ZLIB_COMPRESS deflateForPng
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage {
namespace {
// A PNG cut short has lost its closing IEND chunk; looking at the tail
// catches that without reading (or decoding) the whole file.
bool hasPngEnd(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    uint8_t tail[64];
    size_t n = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        const long size = std::ftell(f);
        const long from = size > long(sizeof tail) ? size - long(sizeof tail) : 0;
        if (size > 0 && std::fseek(f, from, SEEK_SET) == 0) n = std::fread(tail, 1, sizeof tail, f);
    }
    std::fclose(f);
    static const uint8_t iend[8] = {'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    // The match may sit anywhere in the last 64 bytes, so up to 56 stray bytes after IEND are
    // tolerated. With n below 8 the loop does not run and the file is refused.
    for (size_t i = 0; i + 8 <= n; ++i)
        if (std::memcmp(tail + i, iend, 8) == 0) return true;
    return false;
}

// A WebP file is whole when it is as long as its header says.
bool hasWebpEnd(const std::string& path, size_t claimed) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // A failed seek gives -1 and counts as cut short. Extra bytes past the claimed length are
    // accepted.
    const long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    return size >= 0 && size_t(size) >= claimed;
}

// Lossless WebP, which the web site ships under the pictures' PNG names.
std::optional<Image> decodeWebp(const uint8_t* data, size_t size) {
    const auto sz = webp::size(data, size);
    // The limits are checked on the header's numbers, before decoding reserves memory for them.
    // The product is taken in 64 bits so that two large sides cannot overflow an int.
    if (!sz || sz->first > Texture::kMaxSide || sz->second > Texture::kMaxSide ||
        int64_t(sz->first) * sz->second > Texture::kMaxPixels)
        return std::nullopt;
    Image img;
    auto rgba = webp::decode(data, size, &img.width, &img.height);
    if (!rgba) return std::nullopt;
    img.rgba = std::move(*rgba);
    auto* p = reinterpret_cast<px::Pixel*>(img.rgba.data());
    px::premultiply(p, p, img.rgba.size() / 4);
    img.premultiplied = true;
    return img;
}
}  // namespace

// A decode begun ahead: the file, and the result once made. Shared by the
// texture and the decoding thread; only `state` and `image` change, under `m`.
struct Texture::Ahead {
    // Queued goes to Running and then Done when a pool thread decodes, or straight to Done when a
    // sink delivers. Dropped means the texture has claimed the result or will decode by itself, so
    // a late worker or sink must leave the record alone.
    enum class State { Queued, Running, Done, Dropped };
    std::string path;
    std::mutex m;
    std::condition_variable done;
    State state = State::Queued;
    std::optional<Image> image;

    // The pixels, once made; nullopt when not begun (it is dropped then, and
    // the caller decodes).
    std::optional<Image> take() {
        // Call at most once: a second call would find Dropped and wait for a Done that never
        // comes. Texture::pixels() keeps to this by releasing its record right after. An empty
        // result after Done means the decode ahead failed.
        std::unique_lock lock(m);
        if (state == State::Queued) {
            state = State::Dropped;
            return std::nullopt;
        }
        // Running is the one state that blocks here. Waiting for the worker costs less than
        // starting the same decode again, and Done passes straight through.
        done.wait(lock, [this] { return state == State::Done; });
        state = State::Dropped;
        return std::move(image);
    }
};

namespace {

// Runs on pool threads as well as on the thread that first asks for pixels, so it must not touch
// texture or cache state.
std::optional<Image> decodeFile(const std::string& path) {
    auto bytes = FileSystem::readFile(path);
    if (!bytes) return std::nullopt;
    return decodePng(bytes->data(), bytes->size());
}

// The threads that decode ahead, and their queue.
class AheadPool {
public:
    ~AheadPool() { resize(0); }
    // Grows or shrinks the pool to n threads. threads_ is not guarded by m_, so resize and running
    // belong on one thread. Shrinking blocks until the leaving threads finish the decode they are
    // in; jobs still queued stay there, and their textures can still take them back and decode on
    // first use.
    void resize(unsigned n) {
        {
            std::lock_guard lock(m_);
            // Set before any thread starts, because a new worker compares its index with want_ at
            // once and would leave if the old, smaller value were still there.
            want_ = n;
        }
        wake_.notify_all();
        if (n < threads_.size()) {
            // Those beyond `n` leave once they see it; wait for them.
            for (size_t i = n; i < threads_.size(); ++i) threads_[i].join();
            threads_.resize(n);
        }
        while (threads_.size() < n) {
            const size_t index = threads_.size();
            threads_.emplace_back([this, index] { work(index); });
        }
    }
    bool running() const { return !threads_.empty(); }
    void add(std::shared_ptr<Texture::Ahead> a) {
        {
            std::lock_guard lock(m_);
            queue_.push_back(std::move(a));
        }
        wake_.notify_one();
    }
    // Decodes queued or under way.
    bool busy() {
        // Counts jobs whose texture has already dropped them, until a worker pops them. Taking a
        // job and raising working_ happen under one lock, so a job in transit is never reported as
        // idle.
        std::lock_guard lock(m_);
        return !queue_.empty() || working_ > 0;
    }

private:
    void work(size_t index) {
        lowerPriority();
        for (;;) {
            std::shared_ptr<Texture::Ahead> a;
            {
                std::unique_lock lock(m_);
                wake_.wait(lock, [&] { return index >= want_ || !queue_.empty(); });
                // Tested before the queue is touched, so a retiring worker leaves even when jobs
                // remain. Going from 4 threads to 2, indices 2 and 3 leave while 0 and 1 carry on.
                if (index >= want_) return;
                a = std::move(queue_.front());
                queue_.pop_front();
                ++working_;
            }
            bool run = false;
            {
                // The queue lock is already released, and the job's own lock settles the race with
                // take(): whichever sees Queued first makes the pixels.
                std::lock_guard lock(a->m);
                run = a->state == Texture::Ahead::State::Queued;  // else taken on the main thread first
                if (run) a->state = Texture::Ahead::State::Running;
            }
            if (run) {
                // Decoded with no lock held, so other workers can fetch jobs and the texture can
                // look at the state meanwhile. The shared pointer keeps the record alive even if
                // the texture is destroyed during the decode.
                std::optional<Image> img = decodeFile(a->path);
                {
                    std::lock_guard lock(a->m);
                    a->image = std::move(img);
                    a->state = Texture::Ahead::State::Done;
                }
                a->done.notify_all();
            }
            std::lock_guard lock(m_);
            --working_;
        }
    }

    // The frame comes first (render/ThreadPriority.h).
    static void lowerPriority() { yieldToFrames(); }

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Texture::Ahead>> queue_;
    std::vector<std::thread> threads_;
    size_t want_ = 0;
    unsigned working_ = 0;
};

AheadPool& aheadPool() {
    static AheadPool pool;
    return pool;
}

// The front end's own way to decode ahead, and what it still has.
struct AheadElsewhere {
    // The sink gets a ticket and a path and returns whether it accepts the job. Records are held
    // weakly in the map, so a texture that goes away frees its record and a late delivery finds
    // nothing to fill.
    TextureCache::AheadSink sink;
    uint64_t lastTicket = 0;
    std::unordered_map<uint64_t, std::weak_ptr<Texture::Ahead>> out;
};
AheadElsewhere& elsewhere() {
    static AheadElsewhere e;
    return e;
}

bool aheadOn() { return elsewhere().sink || aheadPool().running(); }

// Decodes made inside pixels() on the caller's thread, including those repeated after a decode
// ahead came back empty.
size_t g_firstUseDecodes = 0;

}  // namespace

std::optional<std::pair<int, int>> pngSize(const uint8_t* d, size_t n) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // type, then width at 16 and height at 20.
    if (n < 24 || std::memcmp(d, sig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    auto be32 = [&](size_t o) { return uint32_t(d[o]) << 24 | uint32_t(d[o + 1]) << 16 | uint32_t(d[o + 2]) << 8 | d[o + 3]; };
    const uint32_t w = be32(16), h = be32(20);
    // Compared while still unsigned: a width of 0x80000000 would turn negative as an int and slip
    // under the limit.
    if (w == 0 || h == 0 || w > uint32_t(Texture::kMaxSide) || h > uint32_t(Texture::kMaxSide)) return std::nullopt;
    if (int64_t(w) * int64_t(h) > Texture::kMaxPixels) return std::nullopt;
    return std::make_pair(int(w), int(h));
}

namespace {
uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Every chunk up to IEND lies wholly inside the data. The decoder trusts a
// chunk's length and reserves room for it before reading, so a tiny file
// whose IDAT claims gigabytes must be refused here. Also tells whether an
// empty IDAT is among them (legal, but the decoder copies from a null
// buffer for it).
bool chunksFit(const uint8_t* d, size_t n, bool* emptyIdat) {
    // Needs at least the 8 signature bytes, which pngSize has checked by the time decodePng calls
    // this; with fewer, n - at would wrap round.
    size_t at = 8;
    for (;;) {
        if (n - at < 12) return false;  // length, type and CRC at least
        const uint32_t len = be32(d + at);
        // Written as a subtraction so that a huge length cannot overflow the sum. With n = 100 and
        // at = 33, 67 bytes remain and a chunk may hold at most 55. This also keeps at from
        // passing n on the next turn.
        if (len > 0x7fffffffu || len > n - at - 12) return false;
        if (std::memcmp(d + at + 4, "IEND", 4) == 0) return true;
        if (len == 0 && std::memcmp(d + at + 4, "IDAT", 4) == 0) *emptyIdat = true;
        at += 12 + size_t(len);
    }
}

// The same PNG without its empty IDAT chunks: the same image.
std::vector<uint8_t> withoutEmptyIdat(const uint8_t* d, size_t n) {
    // Copies chunks whole, CRC included, so none has to be recomputed. The lengths are not checked
    // again here: chunksFit must have accepted the data first. Whatever follows IEND is left out.
    std::vector<uint8_t> out(d, d + 8);
    for (size_t at = 8; at + 12 <= n;) {
        const size_t len = be32(d + at);
        const bool iend = std::memcmp(d + at + 4, "IEND", 4) == 0;
        if (len != 0 || std::memcmp(d + at + 4, "IDAT", 4) != 0) out.insert(out.end(), d + at, d + at + 12 + len);
        if (iend) break;
        at += 12 + len;
    }
    return out;
}
}  // namespace

std::optional<Image> decodePng(const uint8_t* data, size_t size) {
    // Goes by the content, not the file name, since WebP data can arrive under a PNG name.
    if (webp::isLossless(data, size)) return decodeWebp(data, size);
    bool emptyIdat = false;
    // The order matters: pngSize guarantees the length chunksFit relies on, and the INT32_MAX test
    // keeps the cast to int for the decoder from going negative.
    if (!pngSize(data, size) || size > size_t(INT32_MAX) || !chunksFit(data, size, &emptyIdat)) return std::nullopt;
    std::vector<uint8_t> cleaned;
    if (emptyIdat) {
        cleaned = withoutEmptyIdat(data, size);
        // data now points into cleaned, which therefore has to outlive the decoder call below.
        data = cleaned.data();
        size = cleaned.size();
    }
    int w = 0, h = 0, comp = 0;
    // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes even for
    // grey or palette pictures; comp receives the file's own channel count and is not used.
    stbi_uc* raw = stbi_load_from_memory(data, int(size), &w, &h, &comp, 4);
    if (!raw) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    // One pass from the decoder's buffer into ours, premultiplying on the way.
    const size_t n = size_t(w) * size_t(h);
    img.rgba.resize(n * 4);
    px::premultiply(reinterpret_cast<const px::Pixel*>(raw), reinterpret_cast<px::Pixel*>(img.rgba.data()), n);
    stbi_image_free(raw);
    img.premultiplied = true;
    return img;
}

namespace {
std::vector<uint8_t> writePng(int w, int h, int channels, const uint8_t* px) {
    std::vector<uint8_t> out;
    stbi_write_force_png_filter = 0;  // rows as they are (see kPngDeflateLevel)
    stbi_write_png_to_func(
        [](void* ctx, void* data, int n) {
            auto* o = static_cast<std::vector<uint8_t>*>(ctx);
            const auto* p = static_cast<const uint8_t*>(data);
            o->insert(o->end(), p, p + n);
        },
        &out, w, h, channels, px, w * channels);
    return out;
}
}  // namespace

std::vector<uint8_t> encodePng(const Image& src, PngAlpha alpha) {
    // An image whose buffer does not match its size yields an empty vector, as a failed write
    // does.
    if (src.width <= 0 || src.height <= 0 || src.rgba.size() != size_t(src.width) * size_t(src.height) * 4) return {};
    if (alpha == PngAlpha::Drop) {
        // Premultiplied colour is what the pixel looks like over black.
        std::vector<uint8_t> rgb(size_t(src.width) * size_t(src.height) * 3);
        for (size_t i = 0, j = 0; i < src.rgba.size(); i += 4, j += 3) {
            const unsigned a = src.rgba[i + 3];
            for (int c = 0; c < 3; ++c)
                rgb[j + c] = src.premultiplied ? src.rgba[i + c] : uint8_t((src.rgba[i + c] * a + 127) / 255);
        }
        return writePng(src.width, src.height, 3, rgb.data());
    }
    std::vector<uint8_t> straight = src.rgba;
    if (src.premultiplied) {
        for (size_t i = 0; i < straight.size(); i += 4) {
            const unsigned a = straight[i + 3];
            if (a == 255) continue;
            // Nothing can be recovered from zero alpha, and dividing by it must be avoided, so the
            // colour is written as black.
            if (a == 0) { straight[i] = straight[i + 1] = straight[i + 2] = 0; continue; }
            for (int c = 0; c < 3; ++c) {
                // Rounded division back to straight colour. The 8-bit steps lose a little: 200 at
                // alpha 128 is stored as 100 and comes back as (25500 + 64) / 128 = 199. A colour
                // larger than its alpha, such as 200 at alpha 100, would give 510 and is held to
                // 255.
                const unsigned v = (straight[i + c] * 255u + a / 2) / a;
                straight[i + c] = uint8_t(v > 255 ? 255 : v);
            }
        }
    }
    return writePng(src.width, src.height, 4, straight.data());
}

Ref<Texture> Texture::fromFile(const std::string& path, const std::string& name) {
    // Only the header is read now; the pixels on first use.
    auto head = FileSystem::readFilePrefix(path, 32);
    if (!head) return nullptr;
    std::optional<std::pair<int, int>> sz;
    if (webp::isLossless(head->data(), head->size())) {
        sz = webp::size(head->data(), head->size());
        if (!sz || sz->first > kMaxSide || sz->second > kMaxSide || int64_t(sz->first) * sz->second > kMaxPixels ||
            !hasWebpEnd(path, webp::claimedLength(head->data(), head->size())))
            return nullptr;
    } else {
        sz = pngSize(head->data(), head->size());
        if (!sz || !hasPngEnd(path)) return nullptr;
    }
    Ref<Texture> t = make<Texture>();
    t->width_ = sz->first;
    t->height_ = sz->second;
    t->name_ = name;
    t->path_ = path;
    return t;
}

Ref<Texture> Texture::fromImage(Image image, const std::string& name) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return nullptr;
    Ref<Texture> t = make<Texture>();
    t->width_ = image.width;
    t->height_ = image.height;
    t->name_ = name;
    if (!image.premultiplied) {
        auto* p = reinterpret_cast<px::Pixel*>(image.rgba.data());
        px::premultiply(p, p, image.rgba.size() / 4);
    }
    t->pixels_ = std::move(image.rgba);
    t->decoded_ = true;
    return t;
}

const std::vector<uint8_t>& Texture::pixels() const {
    if (!decoded_) {
        // Set before the attempt, so a file that fails is not read and decoded again on each call;
        // pixels() stays empty from then on.
        decoded_ = true;
        std::optional<Image> img;
        if (ahead_) {
            img = ahead_->take();
            ahead_.reset();
        }
        // Reached when nothing was begun ahead, when the job was still queued, or when it ended
        // without an image.
        if (!img) {
            img = decodeFile(path_);
            ++g_firstUseDecodes;
        }
        // The size was promised from the header at load time and other methods index by it, so a
        // picture that has changed on disk since then is refused.
        if (img && img->width == width_ && img->height == height_) {
            pixels_ = std::move(img->rgba);
        } else {
            logWarningOnce("decode:" + path_, "image \"%s\" could not be decoded", name_.c_str());
            pixels_.clear();
        }
    }
    return pixels_;
}

bool Texture::isOpaque() const {
    const auto& px = pixels();
    // Rescanned once per generation. The loop stops at the first alpha below 255, and a texture
    // without pixels counts as not opaque.
    if (opaqueGeneration_ != generation_) {
        opaqueGeneration_ = generation_;
        opaque_ = !px.empty();
        for (size_t i = 3; i < px.size() && opaque_; i += 4) opaque_ = px[i] == 255;
    }
    return opaque_;
}

// Bounds of the pixels with non-zero alpha, inclusive, along x, y and the two diagonals x + y and
// x - y, which together enclose the shape in an octagon. Pixels at (1, 0) and (0, 2) give x 0 to
// 1, y 0 to 2, sums 1 to 2 and differences -2 to 1. A fully transparent or undecoded texture keeps
// the default Support.
const Texture::Support& Texture::support() const {
    const auto& px = pixels();
    if (supportGeneration_ != generation_) {
        supportGeneration_ = generation_;
        Support s;
        for (int y = 0; y < height_ && !px.empty(); ++y)
            for (int x = 0; x < width_; ++x) {
                if (px[(size_t(y) * size_t(width_) + size_t(x)) * 4 + 3] == 0) continue;
                if (s.empty) {
                    s = {false, x, x, y, y, x + y, x + y, x - y, x - y};
                    continue;
                }
                s.x0 = std::min(s.x0, x), s.x1 = std::max(s.x1, x);
                s.y0 = std::min(s.y0, y), s.y1 = std::max(s.y1, y);
                s.s0 = std::min(s.s0, x + y), s.s1 = std::max(s.s1, x + y);
                s.d0 = std::min(s.d0, x - y), s.d1 = std::max(s.d1, x - y);
            }
        support_ = s;
    }
    return support_;
}

// A copy with a border one texel wide that repeats the edges, the layout sampleAffineInterior
// needs for taps at -1 and at width or height. Texel (x, y) lies at (x + 1, y + 1), and a row is
// width + 2 texels long.
const std::vector<uint8_t>& Texture::paddedPixels() const {
    const auto& px = pixels();
    if (paddedGeneration_ != generation_ || (padded_.empty() && !px.empty())) {
        paddedGeneration_ = generation_;
        padded_.clear();
        if (px.empty()) return padded_;
        const size_t w = size_t(width_), h = size_t(height_), pw = w + 2;
        padded_.resize(pw * (h + 2) * 4);
        for (size_t y = 0; y < h + 2; ++y) {
            // Padded row to source row, clamped at both ends: a texture 2 rows high becomes 4
            // rows, taken from 0, 0, 1, 1.
            const size_t sy = y == 0 ? 0 : y > h ? h - 1 : y - 1;
            const uint8_t* src = px.data() + sy * w * 4;
            uint8_t* dst = padded_.data() + y * pw * 4;
            std::memcpy(dst + 4, src, w * 4);
            std::memcpy(dst, src, 4);
            std::memcpy(dst + (w + 1) * 4, src + (w - 1) * 4, 4);
        }
    }
    return padded_;
}

std::vector<uint8_t>& Texture::mutablePixels() {
    (void)pixels();
    // After a failed decode the caller still gets a full-sized, transparent buffer to draw in.
    if (pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
    // Raised before the caller writes. Someone who keeps the reference and writes again after
    // isOpaque(), support() or paddedPixels() has run must call mutablePixels() again, or those
    // keep their old answers.
    ++generation_;
    return pixels_;
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

// The cache key is the name as given, so two names for one file make two textures. Failures are
// not cached: a later call tries the file again, and missing_ gains another entry if it fails once
// more.
Ref<Texture> TextureCache::addImage(const std::string& nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    auto it = textures_.find(nameOrPath);
    if (it != textures_.end()) return it->second;
    const std::string path = FileSystem::get().fullPathForAsset(nameOrPath);
    ImageWriter::waitFor(path);  // a photo being written is read whole
    Ref<Texture> t = Texture::fromFile(path, nameOrPath);
    if (!t) {
        missing_.push_back(nameOrPath);
        logWarningOnce("image:" + nameOrPath, "image \"%s\" not found or unreadable", nameOrPath.c_str());
        return nullptr;
    }
    textures_.emplace(nameOrPath, t);
    // Called for its side effect, which is to start decoding ahead where that is switched on; the
    // answer does not matter here.
    t->decodePending();
    return t;
}

void TextureCache::decodeAhead(unsigned threads) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 0;  // a build without threads decodes on first use, or through a sink
#endif
    // A front end that decodes elsewhere has no threads to give.
    if (!elsewhere().sink) aheadPool().resize(threads);
}

bool TextureCache::decodingAhead() {
    if (elsewhere().sink) return !elsewhere().out.empty();
    return aheadPool().running() && aheadPool().busy();
}

namespace {
// Completes a record from a sink. No one needs waking: take() waits only on a Running job, and
// that state is set by pool threads alone. A null record means the texture has gone.
void finish(const std::shared_ptr<Texture::Ahead>& a, std::optional<Image> image) {
    if (!a) return;
    std::lock_guard lock(a->m);
    if (a->state != Texture::Ahead::State::Queued) return;  // made on first use meanwhile
    a->image = std::move(image);
    a->state = Texture::Ahead::State::Done;
}
}  // namespace

void TextureCache::setAheadSink(AheadSink sink) {
    AheadElsewhere& e = elsewhere();
    e.sink = std::move(sink);
    if (e.sink) return;
    // Removing the sink closes what it still owed. Those records become Done without an image, so
    // decodePending() stops reporting them and pixels() decodes for itself. Replacing one sink by
    // another keeps the open tickets valid.
    auto out = std::move(e.out);
    e.out.clear();
    for (auto& kv : out) finish(kv.second.lock(), std::nullopt);
}

void TextureCache::finishAhead(uint64_t ticket, std::optional<Image> image) {
    AheadElsewhere& e = elsewhere();
    auto it = e.out.find(ticket);
    // Unknown tickets are ignored, which covers a second delivery and one that comes after the
    // sink was removed.
    if (it == e.out.end()) return;
    auto a = it->second.lock();
    e.out.erase(it);
    finish(a, std::move(image));
}

size_t TextureCache::decodedOnFirstUse() { return g_firstUseDecodes; }

// Reads lines of scene name, tab, file: "Intro<TAB>sky.png" adds sky.png under Intro, and a name
// on several lines gathers its files in order. The old table is cleared first, so a failed read
// leaves none. Blank lines, lines starting with # and lines without a tab are skipped.
bool TextureCache::loadSceneAssets(const std::string& path) {
    sceneAssets_.clear();
    // deflated on the web site
    auto read = FileSystem::readTextInflated(path);
    if (!read) return false;
    const std::string& text = *read;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        std::string file = line.substr(tab + 1);
        // Only pictures are decoded ahead.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".png") != 0) continue;
        sceneAssets_[line.substr(0, tab)].push_back(std::move(file));
    }
    return true;
}

// Returns how many textures were newly loaded, not how many are decoded; decodingAhead() tells
// when the decoding itself has finished.
size_t TextureCache::prefetchScene(const char* sceneClass) {
    if (!sceneClass || !aheadOn()) return 0;
    auto it = sceneAssets_.find(sceneClass);
    if (it == sceneAssets_.end()) return 0;
    size_t n = 0;
    for (const std::string& file : it->second) {
        // A file not here yet (the browser fetches them as the child plays) is left for later.
        if (textures_.count(file) || !FileSystem::get().assetExists(file)) continue;
        if (addImage(file)) ++n;
    }
    return n;
}

// Starts a decode ahead if none has begun, and returns whether one is still outstanding. False can
// therefore mean decoded, finished and waiting to be taken, or not possible to begin.
bool Texture::decodePending() const {
    if (decoded_) return false;
    if (!ahead_) {
        if (path_.empty() || !aheadOn()) return false;
        auto a = std::make_shared<Ahead>();
        a->path = path_;
        if (AheadElsewhere& e = elsewhere(); e.sink) {
            const uint64_t ticket = ++e.lastTicket;
            // The ticket is recorded after the sink accepts it, so a sink must deliver later and
            // not from inside this call, where finishAhead would not know the ticket yet. A
            // refusal leaves no record, and the next call asks again.
            if (!e.sink(ticket, path_)) return false;
            e.out.emplace(ticket, a);
            ahead_ = std::move(a);
            return true;
        }
        ahead_ = a;
        aheadPool().add(std::move(a));
        return true;
    }
    std::lock_guard lock(ahead_->m);
    return ahead_->state != Ahead::State::Done;
}

// Looks up without loading. The pointer is borrowed: it holds no reference, so the texture may go
// when the cache lets it go.
Texture* TextureCache::find(const std::string& nameOrPath) const {
    auto it = textures_.find(nameOrPath);
    return it == textures_.end() ? nullptr : it->second.get();
}

size_t TextureCache::bytes() const {
    size_t n = 0;
    for (const auto& kv : textures_) n += kv.second->memoryBytes();
    return n;
}

// Replaces any texture already under that name; a null texture removes the entry.
void TextureCache::insert(const std::string& nameOrPath, const Ref<Texture>& texture) {
    if (texture)
        textures_[nameOrPath] = texture;
    else
        textures_.erase(nameOrPath);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference, so nobody else holds the texture.
    std::erase_if(textures_, [](const auto& kv) { return kv.second->referenceCount() == 1; });
}

}  // namespace stage
