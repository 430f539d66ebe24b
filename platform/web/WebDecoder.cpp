/*
 * Connects the engine's decodes ahead and photo encodes to the page's image worker. A request
 * leaves through the sink or encoder set in useImageWorker, tagged with an int. Its answer comes
 * in two steps: the page asks for room in this module's memory and fills it, then decoded or
 * encoded moves the result on to TextureCache or ImageWriter. The maps, keyed by that int, hold
 * answers in between. For a photo, encodedRoom must come before encodedPixelsRoom, and both before
 * encoded. Once g_failed is set the worker is not used again.
 */
#include "WebDecoder.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Log.h"
#include "render/ImageWriter.h"
#include "render/Texture.h"

extern "C" {
// lib/decode.js
int pottery_decoder_start();
int pottery_decoder_decode(int ticket, const char* path);
int pottery_decoder_encode(int id, const uint8_t* rgba, int width, int height, int premultiplied, int dropAlpha);
}

namespace stage::web {
namespace {
bool g_failed = false;
// Answers under way into our memory: the worker's pixels and files.
std::unordered_map<int, Image> g_pixels;
std::unordered_map<int, std::vector<uint8_t>> g_files;
std::unordered_map<int, std::shared_ptr<ImageWriter::Job>> g_jobs;
// Jobs whose picture buffer now holds the file read back (the worker's decode).
std::unordered_map<int, bool> g_readBack;
int g_lastJob = 0;
}  // namespace

bool useImageWorker() {
    if (g_failed || !pottery_decoder_start()) return false;
    TextureCache::setAheadSink([](uint64_t ticket, const std::string& path) {
        return pottery_decoder_decode(int(ticket), path.c_str()) != 0;
    });
    ImageWriter::useThread(false);
    ImageWriter::setEncoder([](const std::shared_ptr<ImageWriter::Job>& job) {
        const int id = ++g_lastJob;
        const Image& im = job->image;
        // The job is stored after the worker accepts it, so a refusal leaves no entry behind; its
        // id is simply skipped.
        if (!pottery_decoder_encode(id, im.rgba.data(), im.width, im.height, im.premultiplied ? 1 : 0,
                                    job->alpha == PngAlpha::Drop ? 1 : 0))
            return false;
        g_jobs[id] = job;
        return true;
    });
    return true;
}

void stopUsingImageWorker() {
    TextureCache::setAheadSink(nullptr);
    ImageWriter::setEncoder(nullptr);
    g_jobs.clear();
    g_readBack.clear();
}

uint8_t* decodedRoom(int ticket, int width, int height) {
    // Each side is checked before the product, which is taken in 64 bits so it cannot overflow. On
    // null no entry exists, and decoded then finishes the ticket without an image.
    if (width <= 0 || height <= 0 || width > Texture::kMaxSide || height > Texture::kMaxSide ||
        int64_t(width) * height > Texture::kMaxPixels)
        return nullptr;
    Image& im = g_pixels[ticket];
    im.width = width;
    im.height = height;
    im.premultiplied = true;
    im.rgba.resize(size_t(width) * size_t(height) * 4);
    // The pointer stays good while other tickets are added, since unordered_map does not move its
    // elements; it ends when decoded erases the entry.
    return im.rgba.data();
}

void decoded(int ticket, bool ok) {
    auto it = g_pixels.find(ticket);
    std::optional<Image> image;
    if (it != g_pixels.end()) {
        if (ok) image = std::move(it->second);
        g_pixels.erase(it);
    }
    // Going through unsigned undoes the narrowing to int without sign extension: -1 becomes
    // 4294967295, not a full 64-bit run of ones.
    TextureCache::finishAhead(uint64_t(unsigned(ticket)), std::move(image));
}

uint8_t* encodedRoom(int id, int length) {
    if (length <= 0 || !g_jobs.count(id)) return nullptr;
    auto& f = g_files[id];
    f.resize(size_t(length));
    return f.data();
}

uint8_t* encodedPixelsRoom(int id, int length) {
    // The picture sent is no longer needed once its file is here: the
    // pixels read back go into its buffer (no fresh one in this frame).
    auto j = g_jobs.find(id);
    if (j == g_jobs.end() || !g_files.count(id) || length <= 0) return nullptr;
    std::vector<uint8_t>& px = j->second->image.rgba;
    // The buffer is never resized here, so the length must match the sent picture exactly.
    if (px.size() != size_t(length)) return nullptr;
    g_readBack[id] = true;
    return px.data();
}

void encoded(int id, bool ok) {
    std::vector<uint8_t> png;
    if (auto f = g_files.find(id); f != g_files.end()) {
        if (ok) png = std::move(f->second);
        g_files.erase(f);
    }
    const bool readBack = g_readBack.erase(id) > 0;
    auto j = g_jobs.find(id);
    // After stopUsingImageWorker the jobs are gone: a late answer ends here, its file and
    // read-back flag already cleared above.
    if (j == g_jobs.end()) return;
    auto job = std::move(j->second);
    g_jobs.erase(j);
    std::optional<Image> back;
    if (readBack && !png.empty()) {
        back = std::move(job->image);
        back->premultiplied = true;
    }
    ImageWriter::finishEncoded(job, png, std::move(back));
}

void imageWorkerFailed(const char* why) {
    // Later reports return here, so the warning appears once.
    if (g_failed) return;
    g_failed = true;
    logWarning("%s: images are decoded and photos encoded as the game needs them", why && *why ? why : "the image worker failed");
    g_pixels.clear();
    g_files.clear();
    stopUsingImageWorker();
}

}  // namespace stage::web
