// Frame times of a script run, per scene: how long each frame took from the
// input it handled to the end of its draw, and how much of that was the draw.
//
// A frame belongs to the scene that runs when it ends, so the frame that
// builds a scene (its creation, its first textures) counts for that scene.
// Percentiles are nearest-rank: the p-th percentile of n sorted samples is
// the ceil(p/100 * n)-th of them, a time some frame really took.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace script {

class FrameProfile {
public:
    struct Stats {
        std::string scene;  // "all" for the whole run
        size_t frames = 0;
        double medianMs = 0, p99Ms = 0, maxMs = 0;
        double drawP99Ms = 0;
        size_t over16 = 0;  // frames longer than 16 ms, a 60 Hz frame missed
        size_t over33 = 0;  // longer than 33 ms, two missed
    };

    void add(const std::string& scene, double frameMs, double drawMs);
    size_t frames() const { return samples_.size(); }

    // One row per scene in the order they first ran, then the whole run.
    std::vector<Stats> stats() const;
    // The rows as a fixed-width table under `title`, then one line per frame
    // over 16 ms ("over 16 ms: frame N SCENE MS ms (draw MS)", N counting
    // the run's frames from 0).
    std::string table(const std::string& title) const;

    // Whether images are being decoded or files written in the background.
    static bool backgroundBusy();
    // Waits for the files being written in the background (not timed).
    static void finishWrites();

    // The nearest-rank percentile (0 < p <= 100) of unsorted values; 0 if none.
    static double percentile(std::vector<double> values, double p);

private:
    struct Sample {
        size_t scene;
        double frameMs, drawMs;
    };
    std::vector<std::string> scenes_;
    std::vector<Sample> samples_;
};

}  // namespace script
