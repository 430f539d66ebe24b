/*
 * Turns pictures and texts into files by one of three routes: an outside encoder that accepts the
 * job, one worker thread with a queue, or at once on the caller. Each route ends in run or
 * complete, which write the file and fill in the job's results, and then sets `finished` with
 * release order, so those results must be in place before that store. The list of jobs handed to
 * the encoder has no lock and belongs to the calling thread, while the worker's queue and current
 * job are guarded by its mutex. Waiting for a path therefore has to look at both places.
 */
#include "render/ImageWriter.h"

#include <condition_variable>
#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "render/ThreadPriority.h"
#include "storage/FileSystem.h"

namespace stage {
namespace {

// Empty bytes count as a failed encode, and the file on disk is then not touched. Whichever way it
// ends, job.image is left empty, so nothing may need the source pixels afterwards.
void complete(ImageWriter::Job& job, const std::vector<uint8_t>& bytes, std::optional<Image> readBack = std::nullopt) {
    job.ok = !bytes.empty() && FileSystem::writeFileAtomic(job.path, bytes.data(), bytes.size());
    // The outside pixels are taken only if they fit the picture: 4 by 4 needs exactly 64 bytes.
    // Otherwise `same` is worked out below as if none had come.
    if (job.ok && readBack && readBack->width == job.image.width && readBack->height == job.image.height &&
        readBack->rgba.size() == size_t(job.image.width) * size_t(job.image.height) * 4) {
        job.same = std::move(*readBack);
        job.same.premultiplied = true;
        job.image = Image{};
        return;
    }
    bool opaque = job.ok && job.alpha == PngAlpha::Keep;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4. One value
    // below 255 ends the scan, and a failed job skips it.
    for (size_t i = 3; opaque && i < job.image.rgba.size(); i += 4) opaque = job.image.rgba[i] == 255;
    if (opaque) {
        // With every alpha at 255 the picture survives the round trip unchanged, so it is moved
        // and no decode is needed.
        job.same = std::move(job.image);
    } else if (job.ok) {
        // What reading the file back gives (straight alpha rounds), made
        // here rather than by a decode on the frame that next loads it.
        if (auto back = decodePng(bytes.data(), bytes.size())) job.same = std::move(*back);
    }
    job.image = Image{};
}

void run(ImageWriter::Job& job) {
    if (job.isText) {
        job.ok = FileSystem::writeFileAtomic(job.path, job.text);
        return;
    }
    complete(job, encodePng(job.image, job.alpha));
}

// The front end's encoder, and the jobs it still has (on the caller's thread only).
struct Elsewhere {
    ImageWriter::Encoder encoder;
    std::vector<std::shared_ptr<ImageWriter::Job>> out;
};
Elsewhere& elsewhere() {
    static Elsewhere e;
    return e;
}

// Encodes here the jobs handed out that `pick` names.
template <class Pick>
void finishHere(Pick pick) {
    // Matching jobs leave the list before any of them is encoded, so an answer from the encoder
    // that arrives later finds no entry and is dropped by finishEncoded.
    auto& out = elsewhere().out;
    std::vector<std::shared_ptr<ImageWriter::Job>> now;
    std::erase_if(out, [&](const auto& j) {
        if (!pick(*j)) return false;
        now.push_back(j);
        return true;
    });
    for (auto& j : now) {
        run(*j);
        j->finished.store(true, std::memory_order_release);
    }
}

class Worker {
public:
    ~Worker() { stop(); }
    void start() {
        std::lock_guard lock(m_);
        // A second start is a no-op. Clearing quit_ lets the thread be started again after a stop.
        if (thread_.joinable()) return;
        quit_ = false;
        thread_ = std::thread([this] { work(); });
    }
    // The flag is set under the lock, but the join happens outside it: the worker needs m_ to
    // drain its queue and would otherwise never finish.
    void stop() {
        {
            std::lock_guard lock(m_);
            if (!thread_.joinable()) return;
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    bool running() {
        std::lock_guard lock(m_);
        return thread_.joinable();
    }
    void add(std::shared_ptr<ImageWriter::Job> j) {
        {
            std::lock_guard lock(m_);
            queue_.push_back(std::move(j));
        }
        wake_.notify_all();
    }
    void waitFor(const std::string& path) {
        std::unique_lock lock(m_);
        // A job passes from queue_ to current_ within one hold of the lock, so checking both here
        // cannot miss it in between.
        settled_.wait(lock, [&] {
            for (const auto& j : queue_)
                if (j->path == path) return false;
            return !current_ || current_->path != path;
        });
    }
    bool busy() {
        std::lock_guard lock(m_);
        return !queue_.empty() || current_;
    }
    void waitForAll() {
        std::unique_lock lock(m_);
        settled_.wait(lock, [&] { return queue_.empty() && !current_; });
    }

private:
    void work() {
        yieldToFrames();
        std::unique_lock lock(m_);
        for (;;) {
            // The queue is emptied before the thread leaves: no photo is lost.
            wake_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (queue_.empty()) return;
            // The job is marked current before the lock is dropped, then encoded unlocked so that
            // add and busy are not held up by it. Only this thread changes current_, which is why
            // it may be read here without the lock.
            current_ = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            run(*current_);
            current_->finished.store(true, std::memory_order_release);
            lock.lock();
            // `finished` is already set by now, so whoever wakes from settled_ finds the job's
            // results ready.
            current_.reset();
            settled_.notify_all();
        }
    }

    std::mutex m_;
    std::condition_variable wake_, settled_;
    std::deque<std::shared_ptr<ImageWriter::Job>> queue_;
    std::shared_ptr<ImageWriter::Job> current_;
    std::thread thread_;
    bool quit_ = false;
};

Worker& worker() {
    static Worker w;
    return w;
}

}  // namespace

void ImageWriter::useThread(bool on) {
    if (on && elsewhere().encoder) return;  // the front end's encoder takes the jobs
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    if (on) return;  // no threads in this build: at once, unless an encoder takes them
#endif
    if (on)
        worker().start();
    else
        worker().stop();
}

std::shared_ptr<ImageWriter::Job> ImageWriter::write(const std::string& path, Image image, PngAlpha alpha) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->image = std::move(image);
    job->alpha = alpha;
    // The encoder is asked first, and if it declines the job falls through to the thread or to the
    // caller. The job is listed only once the encoder has returned, so finishEncoded has to be
    // called after that.
    if (Elsewhere& e = elsewhere(); e.encoder && e.encoder(job)) {
        e.out.push_back(job);
    } else if (worker().running()) {
        worker().add(job);
    } else {
        run(*job);
        job->finished.store(true, std::memory_order_release);
    }
    return job;
}

std::shared_ptr<ImageWriter::Job> ImageWriter::writeText(const std::string& path, std::string text) {
    auto job = std::make_shared<Job>();
    job->path = path;
    job->text = std::move(text);
    job->isText = true;
    // Never to the front end's encoder: there is nothing to encode.
    if (worker().running()) {
        worker().add(job);
    } else {
        run(*job);
        job->finished.store(true, std::memory_order_release);
    }
    return job;
}

// Jobs of this path that the encoder holds are encoded here instead of waited for, since their
// answer may need this very thread. Then the worker's jobs are waited for.
void ImageWriter::waitFor(const std::string& path) {
    finishHere([&](const Job& j) { return j.path == path; });
    worker().waitFor(path);
}

bool ImageWriter::offFrame() { return elsewhere().encoder || worker().running(); }

bool ImageWriter::busy() { return !elsewhere().out.empty() || worker().busy(); }

void ImageWriter::waitForAll() {
    finishHere([](const Job&) { return true; });
    worker().waitForAll();
}

void ImageWriter::setEncoder(Encoder encoder) {
    // Swapping one encoder for another leaves the jobs handed out on the list; only clearing it
    // finishes them here.
    elsewhere().encoder = std::move(encoder);
    // What the old one still had is made here.
    if (!elsewhere().encoder) finishHere([](const Job&) { return true; });
}

void ImageWriter::finishEncoded(const std::shared_ptr<Job>& job, const std::vector<uint8_t>& png,
                                std::optional<Image> readBack) {
    auto& out = elsewhere().out;
    auto it = std::find(out.begin(), out.end(), job);
    // A job no longer listed was already made by finishHere, so a late PNG must not write the file
    // again.
    if (it == out.end()) return;
    out.erase(it);
    // The picture is still in the job at this point, because complete, which empties it, has not
    // yet run.
    if (png.empty()) run(*job);
    else complete(*job, png, std::move(readBack));
    job->finished.store(true, std::memory_order_release);
}

}  // namespace stage
