// stage/render: PNG files encoded and written off the frame.
//
// write() takes a picture and a path and hands both to a thread of its own
// (when the front end has switched it on; else it works at once): the PNG is
// encoded there and written atomically, so the file is the old one or the
// new one, never half of either. done() tells the caller, on any later
// frame, whether the file is complete (or failed). A load of a path still
// being written waits for it (TextureCache does), so it never reads the old
// file.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "render/Texture.h"

namespace stage {

class ImageWriter {
public:
    struct Job {
        std::string path;
        Image image;
        PngAlpha alpha = PngAlpha::Keep;
        std::atomic<bool> finished{false};
        bool ok = false;  // read once finished
        // Once finished: the pixels reading the file back gives (the picture
        // itself when opaque with alpha kept), else empty.
        Image same;
        // Written as it is in place of a picture (a settings file).
        std::string text;
        bool isText = false;
    };
    // Writes on a thread from now on (false: at once, on the caller's).
    static void useThread(bool on);
    static std::shared_ptr<Job> write(const std::string& path, Image image, PngAlpha alpha);
    // Writes `text` to `path` atomically on the same thread, after every
    // write queued before it (so the latest text of a file lands last).
    static std::shared_ptr<Job> writeText(const std::string& path, std::string text);
    // Waits for any write of `path` still under way.
    static void waitFor(const std::string& path);
    // Whether a write now is encoded off the frame (on the thread, or by the
    // front end's encoder) rather than at once.
    static bool offFrame();
    // Writes queued or under way.
    static bool busy();
    // Waits until none is.
    static void waitForAll();

    // Encoding somewhere other than a thread of ours (the browser's worker):
    // while set, `encoder` is handed each job in place of the thread and
    // answers whether it took it; the PNG comes back through finishEncoded,
    // which writes it as the thread would. A job asked for before then (a
    // load of its path, waitForAll) is encoded at once instead.
    using Encoder = std::function<bool(const std::shared_ptr<Job>& job)>;
    static void setEncoder(Encoder encoder);
    // Writes the PNG of a job handed out (empty: encoded here after all);
    // nothing for a job already finished. `readBack`, when the encoder made
    // it, is what decoding that PNG gives: kept as the job's `same` instead
    // of a decode here.
    static void finishEncoded(const std::shared_ptr<Job>& job, const std::vector<uint8_t>& png,
                              std::optional<Image> readBack = std::nullopt);
};

}  // namespace stage
