/*
 * Collects frame times by scene and reduces them to statistics and a printable table. add() stores
 * raw samples, each pointing to its scene by index; stats() works everything out from them on each
 * call, and table() formats those rows.
 */
#include "FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "render/ImageWriter.h"
#include "render/Texture.h"

namespace script {

bool FrameProfile::backgroundBusy() { return stage::TextureCache::decodingAhead() || stage::ImageWriter::busy(); }

void FrameProfile::finishWrites() {
#ifdef __EMSCRIPTEN__
    // The browser's worker encodes; its answer comes between the page's tasks.
    for (int i = 0; i < 500 && stage::ImageWriter::busy(); ++i) emscripten_sleep(4);
#endif
    // In the browser the loop above first gives the worker about two seconds (500 waits of 4 ms)
    // to answer.
    stage::ImageWriter::waitForAll();
}

void FrameProfile::add(const std::string& scene, double frameMs, double drawMs) {
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    // For a new scene this is the old size of scenes_, which is the place push_back then gives it.
    // It is taken first because push_back may invalidate the iterator.
    const size_t index = size_t(it - scenes_.begin());
    if (it == scenes_.end()) scenes_.push_back(scene);
    samples_.push_back({index, frameMs, drawMs});
}

// Takes its own copy, because nth_element reorders the values.
double FrameProfile::percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * double(values.size()));
    // For p = 99 and 50 samples the rank is ceil(49.5) = 50, so k = 49, the largest. The clamp
    // keeps a rank of 0 from wrapping around when 1 is subtracted.
    const size_t k = size_t(std::clamp(rank, 1.0, double(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + long(k), values.end());
    return values[k];
}

std::vector<FrameProfile::Stats> FrameProfile::stats() const {
    auto make = [&](const std::string& name, auto keep) {
        Stats s;
        s.scene = name;
        std::vector<double> frame, draw;
        for (const Sample& x : samples_) {
            if (!keep(x)) continue;
            frame.push_back(x.frameMs);
            draw.push_back(x.drawMs);
            s.maxMs = std::max(s.maxMs, x.frameMs);
            // The limits are strict and overlap: a 40 ms frame counts in both, one of exactly 16
            // ms in neither.
            if (x.frameMs > 16.0) ++s.over16;
            if (x.frameMs > 33.0) ++s.over33;
        }
        s.frames = frame.size();
        s.medianMs = percentile(frame, 50);
        s.p99Ms = percentile(frame, 99);
        s.drawP99Ms = percentile(draw, 99);
        return s;
    };
    std::vector<Stats> out;
    for (size_t i = 0; i < scenes_.size(); ++i)
        out.push_back(make(scenes_[i].empty() ? "(none)" : scenes_[i], [i](const Sample& x) { return x.scene == i; }));
    // Added even when there are no samples, as a row of zeros.
    out.push_back(make("all", [](const Sample&) { return true; }));
    return out;
}

std::string FrameProfile::table(const std::string& title) const {
    std::string out = title + "\n";
    char line[160];
    std::snprintf(line, sizeof line, "%-14s %7s %8s %8s %8s %9s %7s %7s\n", "scene", "frames", "median", "p99", "max",
                  "draw p99", ">16ms", ">33ms");
    out += line;
    for (const Stats& s : stats()) {
        // The column widths must match those of the heading above.
        std::snprintf(line, sizeof line, "%-14s %7zu %8.2f %8.2f %8.2f %9.2f %7zu %7zu\n", s.scene.c_str(), s.frames,
                      s.medianMs, s.p99Ms, s.maxMs, s.drawP99Ms, s.over16, s.over33);
        out += line;
    }
    // Each frame over 16 ms by its number in the run, so it can be found again.
    for (size_t i = 0; i < samples_.size(); ++i) {
        const Sample& x = samples_[i];
        if (x.frameMs <= 16.0) continue;
        // The conditional yields a temporary string, which this reference keeps alive until
        // snprintf has used it.
        const std::string& scene = scenes_[x.scene].empty() ? std::string("(none)") : scenes_[x.scene];
        std::snprintf(line, sizeof line, "over 16 ms: frame %zu %s %.2f ms (draw %.2f)\n", i, scene.c_str(), x.frameMs,
                      x.drawMs);
        out += line;
    }
    return out;
}

}  // namespace script
