// The renderer benchmark's scene in the browser: the same scene as the
// native render_bench, drawn by the same CPU renderer, timed by the page.
#include <emscripten.h>

#include "RenderBenchScene.h"

extern "C" {

// Milliseconds per frame, the fastest of `rounds` rounds of `frames` frames.
EMSCRIPTEN_KEEPALIVE double bench_scene_ms(int frames, int rounds) {
    render_bench::Ours o;
    o.frame();  // the first frame also builds the padded textures
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = emscripten_get_now();
        for (int i = 0; i < frames; ++i) o.frame();
        best = std::min(best, (emscripten_get_now() - t0) / frames);
    }
    return best;
}

}

int main() { return 0; }
