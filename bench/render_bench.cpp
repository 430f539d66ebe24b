// The CPU renderer against two software peers, on one fixed scene.
//
// The scene is what a level looks like: a full-screen 1024 x 768 background
// squeezed onto the 1024 x 758 window, 40 sprites of 64 to 320 px (plain,
// scaled, rotated, semi-transparent) and 500 particles of 16 to 32 px (tinted,
// rotated, half of them additive). It is drawn by our renderer through a real
// node tree, by SDL2's software renderer (SDL_RenderCopyF / CopyExF with
// linear scaling) and by cairo image surfaces (bilinear sources, OVER / ADD).
// All three are single-threaded. After the runs a summary gives milliseconds
// per frame, our time as a ratio to each peer, and nanoseconds per covered
// output pixel of three kernels for us and cairo.
//
// RENDER_BENCH_DUMP=<folder> writes each peer's frame as PNG, to compare them by eye.
// With --benchmark_repetitions=N the summary takes each benchmark's fastest run.
// RENDER_BENCH_SSE2=1 keeps our kernels to the SSE2 baseline (no AVX2).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Headless.h"
#include "render/Canvas.h"
#include "render/CpuRenderer.h"
#include "render/PixelOps.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"
#include "RenderBenchScene.h"

using namespace stage;

namespace {

using namespace render_bench;

// --- SDL2 software renderer ----------------------------------------------------------

struct Sdl {
    // The renderer draws straight into this surface, so the surface has to outlive it.
    SDL_Surface* target = nullptr;
    SDL_Renderer* r = nullptr;
    // Same order as SceneDef::pictures, so Item::picture indexes both.
    std::vector<SDL_Texture*> textures;

    Sdl() {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // On a little-endian machine ABGR8888 lies in memory as R, G, B, A, the byte order of
        // Image::rgba, so pixels pass both ways without swapping.
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ABGR8888);
        r = SDL_CreateSoftwareRenderer(target);
        for (const auto& p : sceneDef().pictures) {
            // SDL blends straight alpha.
            std::vector<uint8_t> straight = p.img.rgba;
            for (size_t i = 0; i < straight.size(); i += 4) {
                const unsigned a = straight[i + 3];
                // Undoes the premultiplication with rounding; 8-bit storage loses a little, as 200
                // at alpha 128 was stored as 100 and comes back as 199. Alpha 0 has no colour to
                // recover and would divide by zero, so it gives 0.
                for (int c = 0; c < 3; ++c) straight[i + size_t(c)] = a ? uint8_t(std::min(255u, (straight[i + size_t(c)] * 255u + a / 2) / a)) : 0;
            }
            // The surface borrows the buffer of the local vector. Creating the texture copies the
            // pixels, so the surface can be freed right after it and the vector can go at the end
            // of the loop pass.
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(straight.data(), p.img.width, p.img.height, 32,
                                                                p.img.width * 4, SDL_PIXELFORMAT_ABGR8888);
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            SDL_FreeSurface(s);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            textures.push_back(t);
        }
    }
    ~Sdl() {
        // Textures go before their renderer, because destroying the renderer frees the textures it
        // still owns and would leave these pointers dangling.
        for (auto* t : textures) SDL_DestroyTexture(t);
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(target);
    }
    void frame() {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Item& it : sceneDef().items) {
            SDL_Texture* t = textures[size_t(it.picture)];
            const Image& img = sceneDef().pictures[size_t(it.picture)].img;
            const float sy = it.picture == 0 ? float(kH) / 768.0f : it.scale;
            const float w = float(img.width) * it.scale, h = float(img.height) * sy;
            // Items give a centre with y up, SDL wants the top left corner with y down. For the
            // background that is 512 - 512 = 0 and 758 - 379 - 379 = 0.
            const SDL_FRect dst{it.x - w / 2, float(kH) - it.y - h / 2, w, h};
            SDL_SetTextureBlendMode(t, it.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetTextureAlphaMod(t, it.opacity);
            SDL_SetTextureColorMod(t, it.tint.r, it.tint.g, it.tint.b);
            // SDL also turns clockwise in degrees, and the null centre means the middle of dst, so
            // the item's angle passes through unchanged.
            if (it.rotation != 0) SDL_RenderCopyExF(r, t, nullptr, &dst, it.rotation, nullptr, SDL_FLIP_NONE);
            else SDL_RenderCopyF(r, t, nullptr, &dst);
        }
        // SDL may queue render commands; flushing makes the drawing happen inside the timed
        // iteration and before the surface's pixels are read.
        SDL_RenderFlush(r);
    }
};

// --- cairo ----------------------------------------------------------------------------

cairo_surface_t* cairoImage(const Image& img, std::vector<uint8_t>& store) {
    // cairo's ARGB32 is premultiplied, native-endian: B, G, R, A in memory here.
    store.resize(img.rgba.size());
    // Swaps red and blue on the way from RGBA to cairo's order; alpha stays where it is, and so
    // does the premultiplication.
    for (size_t i = 0; i < store.size(); i += 4) {
        store[i] = img.rgba[i + 2];
        store[i + 1] = img.rgba[i + 1];
        store[i + 2] = img.rgba[i];
        store[i + 3] = img.rgba[i + 3];
    }
    // The surface uses the store's memory without copying it, so the caller must keep the store
    // alive and at its size until the surface is destroyed.
    return cairo_image_surface_create_for_data(store.data(), CAIRO_FORMAT_ARGB32, img.width, img.height, img.width * 4);
}

struct Cairo {
    // Declared before cr because members are initialised in order of declaration, and the context
    // is created from this surface.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(target);
    // The pixel memory behind images, index by index. The destructor's body releases the surfaces
    // before this member is freed.
    std::vector<std::vector<uint8_t>> stores;
    std::vector<cairo_surface_t*> images;
    std::vector<cairo_pattern_t*> patterns;

    Cairo() {
        stores.resize(sceneDef().pictures.size());
        for (size_t i = 0; i < stores.size(); ++i) {
            images.push_back(cairoImage(sceneDef().pictures[i].img, stores[i]));
            cairo_pattern_t* p = cairo_pattern_create_for_surface(images.back());
            cairo_pattern_set_filter(p, CAIRO_FILTER_BILINEAR);
            patterns.push_back(p);
        }
    }
    ~Cairo() {
        for (auto* p : patterns) cairo_pattern_destroy(p);
        for (auto* s : images) cairo_surface_destroy(s);
        cairo_destroy(cr);
        cairo_surface_destroy(target);
    }
    void draw(const Item& it) {
        const Image& img = sceneDef().pictures[size_t(it.picture)].img;
        cairo_save(cr);
        // The transforms reach the picture in reverse order of the calls: its centre moves to the
        // origin, then it is scaled, rotated and moved to the item's position. Subtracting y from
        // kH turns y up into cairo's y down.
        cairo_translate(cr, it.x, kH - it.y);
        // With y pointing down, a positive cairo angle turns clockwise, as Item::rotation does;
        // cairo just wants radians.
        if (it.rotation != 0) cairo_rotate(cr, it.rotation * M_PI / 180.0);
        cairo_scale(cr, it.scale, it.picture == 0 ? double(kH) / 768.0 : it.scale);
        cairo_translate(cr, -img.width / 2.0, -img.height / 2.0);
        cairo_matrix_t m;
        // An identity matrix maps one picture pixel to one user unit, so the transforms above
        // alone place the picture.
        cairo_matrix_init_identity(&m);
        cairo_pattern_set_matrix(patterns[size_t(it.picture)], &m);
        cairo_set_source(cr, patterns[size_t(it.picture)]);
        cairo_set_operator(cr, it.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
        cairo_rectangle(cr, 0, 0, img.width, img.height);
        // Paint covers the whole clip, so the clip limits it to the picture's rectangle. The
        // restore at the end lifts the clip and the transforms again; without it they would pile
        // up from item to item.
        cairo_clip(cr);
        if (it.opacity == 255) cairo_paint(cr);
        else cairo_paint_with_alpha(cr, it.opacity / 255.0);
        cairo_restore(cr);
    }
    void frame() {
        cairo_set_source_rgb(cr, 0, 0, 0);
        // SOURCE replaces the previous frame outright; draw() sets its own operator inside a save
        // and restore, so this one is set anew for the clear.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        for (const Item& it : sceneDef().items) draw(it);
        cairo_surface_flush(target);
    }
};

// --- scene benchmarks --------------------------------------------------------------------

void BM_SceneOurs(benchmark::State& st, Part part) {
    // Building the textures and the node tree stays outside the timed loop, so an iteration
    // measures one frame.
    Ours o(part);
    for (auto _ : st) {
        o.frame();
        // Makes the pixels count as used, so the compiler can't drop the drawing as having no
        // effect.
        benchmark::DoNotOptimize(o.renderer.framebuffer().rgba.data());
    }
}
void BM_SceneSdl(benchmark::State& st) {
    Sdl s;
    for (auto _ : st) {
        s.frame();
        benchmark::DoNotOptimize(s.target->pixels);
    }
}
void BM_SceneCairo(benchmark::State& st) {
    Cairo c;
    for (auto _ : st) {
        c.frame();
        benchmark::DoNotOptimize(cairo_image_surface_get_data(c.target));
    }
}

// --- kernels ---------------------------------------------------------------------------

enum class Kernel { Copy, Scaled, Rotated };
constexpr float kScale = 1.37f, kAngle = 30, kOpacity = 160;

// Positions that keep every draw fully on screen; enough draws for ~2 M pixels.
struct KernelPlan {
    int n;
    // The y values point up, so a drawer with y down has to flip them.
    std::vector<std::pair<float, float>> at;  // lower-left corners, design points
    double covered = 0;                       // output pixels per pass
};
KernelPlan plan(Kernel k, int n) {
    KernelPlan p;
    p.n = n;
    const float side = k == Kernel::Scaled ? n * kScale : n;
    // A square turned by any angle fits into a box of its side times the square root of 2, about
    // 1.414; 1.42 leaves a little room.
    const float reach = k == Kernel::Rotated ? side * 1.42f : side;
    // A 16 px copy gets 7812 draws and a 256 px copy 30, so small and large sizes cover about the
    // same area per pass. Four is the floor for larger squares.
    const int draws = std::max(4, int(2e6 / (side * side)));
    uint32_t seed = 99;
    // The fixed seed gives both benchmarks of a kernel and size the same positions. They are
    // rounded to whole points, so a plain copy needs no resampling.
    for (int i = 0; i < draws; ++i)
        p.at.push_back({std::round(2 + unit(seed) * (kW - reach - 4)), std::round(2 + unit(seed) * (kH - reach - 4))});
    // Rotation keeps the area, so side * side holds for the three kernels. It counts the whole
    // square, transparent corners included: 30 copies of 256 px make 1966080.
    p.covered = double(draws) * side * side;
    return p;
}

const Image& kernelImage(int n) {
    static std::map<int, Image> m;
    auto it = m.find(n);
    // Made on first use and kept. Adding to a std::map doesn't move its other entries, so
    // references handed out earlier stay valid.
    if (it == m.end()) it = m.emplace(n, makeImage(n, n, false, 7)).first;
    return it->second;
}

void BM_KernelOurs(benchmark::State& st, Kernel k, int n) {
    const KernelPlan p = plan(k, n);
    Ref<Texture> t = Texture::fromImage(kernelImage(n), "kernel");
    Image fb;
    fb.width = kW;
    fb.height = kH;
    // A dark, partly transparent start. The buffer isn't cleared between passes, so later draws
    // blend over earlier ones.
    fb.rgba.assign(size_t(kW) * kH * 4, 40);
    Canvas c;
    c.reset(fb.rgba.data(), kW, kH, Canvas::flipY(kH));
    const Rect src(0, 0, float(n), float(n));
    for (auto _ : st) {
        for (const auto& [x, y] : p.at) {
            switch (k) {
                case Kernel::Copy: c.drawTexture(*t, src, {float(n), float(n)}, Affine::translation(x, y), {255, 255, 255, 255}, {}); break;
                case Kernel::Scaled:
                    c.drawTexture(*t, src, {float(n), float(n)}, Affine::translation(x, y) * Affine::scaling(kScale, kScale),
                                  {255, 255, 255, 255}, {});
                    break;
                case Kernel::Rotated:
                    // Read from the right: the picture's centre goes to the origin, is turned
                    // there, then moved 0.71 n in from the corner. Half the diagonal is about
                    // 0.707 n, so for n = 64 the corners reach 45.25 and the centre sits at 45.44,
                    // inside the planned box.
                    c.drawTexture(*t, src, {float(n), float(n)},
                                  Affine::translation(x + n * 0.71f, y + n * 0.71f) * Affine::rotation(kAngle) *
                                      Affine::translation(-n / 2.0f, -n / 2.0f),
                                  {255, 255, 255, uint8_t(kOpacity)}, {});
                    break;
            }
        }
        benchmark::DoNotOptimize(fb.rgba.data());
    }
    // The summary divides the time of one pass by this number, so it must be the pixels of a pass,
    // not of the whole run.
    st.counters["px"] = p.covered;
}

void BM_KernelCairo(benchmark::State& st, Kernel k, int n) {
    const KernelPlan p = plan(k, n);
    std::vector<uint8_t> store;
    cairo_surface_t* img = cairoImage(kernelImage(n), store);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(target);
    cairo_pattern_t* pat = cairo_pattern_create_for_surface(img);
    cairo_pattern_set_filter(pat, CAIRO_FILTER_BILINEAR);
    for (auto _ : st) {
        for (const auto& [x, y] : p.at) {
            cairo_save(cr);
            switch (k) {
                // The plan gives the lower edge with y up, cairo needs the upper edge with y down:
                // for y = 100 and n = 64 that is 758 - 100 - 64 = 594.
                case Kernel::Copy: cairo_translate(cr, x, kH - y - n); break;
                case Kernel::Scaled:
                    cairo_translate(cr, x, kH - y - n * kScale);
                    cairo_scale(cr, kScale, kScale);
                    break;
                case Kernel::Rotated:
                    // The centre used by our kernel, flipped to y down, so both turn the picture
                    // about the same point.
                    cairo_translate(cr, x + n * 0.71, kH - y - n * 0.71);
                    cairo_rotate(cr, kAngle * M_PI / 180);
                    cairo_translate(cr, -n / 2.0, -n / 2.0);
                    break;
            }
            cairo_matrix_t m;
            cairo_matrix_init_identity(&m);
            cairo_pattern_set_matrix(pat, &m);
            cairo_set_source(cr, pat);
            cairo_rectangle(cr, 0, 0, n, n);
            cairo_clip(cr);
            if (k == Kernel::Rotated) cairo_paint_with_alpha(cr, kOpacity / 255.0);
            else cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_flush(target);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
    }
    st.counters["px"] = p.covered;
    // The pattern and context let go of the surfaces first; store outlives img because it is a
    // local that is freed on return.
    cairo_pattern_destroy(pat);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(img);
}

// --- summary ---------------------------------------------------------------------------

struct Collect : benchmark::ConsoleReporter {
    // Keyed by the names registered in main(), which the summary uses to look the times up.
    std::map<std::string, std::pair<double, double>> seconds;  // name -> (s per iteration, pixels)
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs) {
            // With repetitions the library also reports mean, median and the like as runs; taking
            // those in would mix them with real measurements.
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            // The accumulated time is in seconds for the whole run, whatever unit the benchmark
            // was registered to print.
            const double s = r.real_accumulated_time / double(r.iterations);
            auto px = r.counters.find("px");
            // With repetitions the fastest one counts: the least disturbed by other work on the machine.
            auto [it, fresh] = seconds.try_emplace(r.benchmark_name(), s, px == r.counters.end() ? 0.0 : double(px->second));
            if (!fresh && s < it->second.first) it->second.first = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

void dumpFrames(const std::string& dir) {
    FileSystem::makeDirectories(dir);
    {
        Ours o;
        o.frame();
        const auto b = encodePng(o.pixels());
        FileSystem::writeFileAtomic(dir + "/ours.png", b.data(), b.size());
    }
    {
        Sdl s;
        s.frame();
        Image img;
        img.width = kW;
        img.height = kH;
        img.premultiplied = false;
        const auto* px = static_cast<const uint8_t*>(s.target->pixels);
        // Copied row by row, because the surface's pitch may be larger than the kW * 4 bytes in
        // use.
        for (int y = 0; y < kH; ++y) img.rgba.insert(img.rgba.end(), px + y * s.target->pitch, px + y * s.target->pitch + kW * 4);
        const auto b = encodePng(img);
        FileSystem::writeFileAtomic(dir + "/sdl.png", b.data(), b.size());
    }
    {
        Cairo c;
        c.frame();
        Image img;
        img.width = kW;
        img.height = kH;
        img.premultiplied = true;
        const uint8_t* px = cairo_image_surface_get_data(c.target);
        const int stride = cairo_image_surface_get_stride(c.target);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Picks cairo's B, G, R, A bytes by stride, and the next line puts them back in
                // RGBA order, the reverse of cairoImage().
                const uint8_t* p = px + y * stride + x * 4;
                img.rgba.insert(img.rgba.end(), {p[2], p[1], p[0], p[3]});
            }
        const auto b = encodePng(img);
        FileSystem::writeFileAtomic(dir + "/cairo.png", b.data(), b.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // No subsystem is started: the software renderer draws into a memory surface and needs no
    // window.
    SDL_Init(0);
    sceneDef();
    // Runs before the kernel switch below, so the dumped frames don't depend on RENDER_BENCH_SSE2.
    if (const char* d = std::getenv("RENDER_BENCH_DUMP")) dumpFrames(d);
    // Being set is what counts; the variable's value isn't looked at.
    if (std::getenv("RENDER_BENCH_SSE2")) px::setWideKernels(false);

    // The summary finds its results by these exact names, so a renamed benchmark silently drops
    // out of it unless the lookups change too.
    benchmark::RegisterBenchmark("scene/ours", BM_SceneOurs, Part::All)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene/sdl2", BM_SceneSdl)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scene/cairo", BM_SceneCairo)->Unit(benchmark::kMillisecond);
    // Where our frame's time goes: each part alone on a cleared frame.
    benchmark::RegisterBenchmark("part/ours/background", BM_SceneOurs, Part::Background)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("part/ours/sprites", BM_SceneOurs, Part::Sprites)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("part/ours/particles", BM_SceneOurs, Part::Particles)->Unit(benchmark::kMillisecond);
    const std::pair<Kernel, const char*> kernels[] = {
        {Kernel::Copy, "copy"}, {Kernel::Scaled, "scaled"}, {Kernel::Rotated, "rotated"}};
    for (const auto& [k, name] : kernels)
        for (int n : {16, 64, 256}) {
            const std::string base = std::string("kernel/") + name + "/" + std::to_string(n);
            benchmark::RegisterBenchmark((base + "/ours").c_str(), BM_KernelOurs, k, n)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark((base + "/cairo").c_str(), BM_KernelCairo, k, n)->Unit(benchmark::kMillisecond);
        }

    benchmark::Initialize(&argc, argv);
    Collect rep;
    benchmark::RunSpecifiedBenchmarks(&rep);

    // Gives 0 for a benchmark that didn't run, for instance because a filter left it out; the
    // checks below then skip its line.
    const auto ms = [&](const std::string& n) { auto it = rep.seconds.find(n); return it == rep.seconds.end() ? 0.0 : it->second.first * 1e3; };
    const double ours = ms("scene/ours"), sdl = ms("scene/sdl2"), cairo = ms("scene/cairo");
    const bool wide = px::setWideKernels(true);
    px::setWideKernels(wide);
    if (ours > 0) {
        std::printf("\nScene %dx%d: background, 40 sprites, 500 particles (ms per frame, one core; our kernels: %s)\n", kW,
                    kH, wide ? "AVX2" : "SSE2 or portable");
        std::printf("  ours   %8.3f\n", ours);
        // A ratio below 1 means ours is faster: 2 ms against 8 ms prints 0.250 and 4.0x.
        if (sdl > 0) std::printf("  SDL2   %8.3f   ours/SDL2  = %.3f  (%.1fx faster)\n", sdl, ours / sdl, sdl / ours);
        if (cairo > 0) std::printf("  cairo  %8.3f   ours/cairo = %.3f  (%.1fx faster)\n", cairo, ours / cairo, cairo / ours);
        const double bg = ms("part/ours/background"), sp = ms("part/ours/sprites"), pa = ms("part/ours/particles");
        // The three parts don't add up to the full frame, since each one includes its own clear.
        if (bg > 0 && sp > 0 && pa > 0)
            std::printf("  ours, each part alone (clear included): background %.3f, 40 sprites %.3f, 500 particles %.3f\n", bg, sp, pa);
    }
    bool header = false;
    // Goes through the same kernels and sizes as the registration loop and rebuilds the same
    // names; the two loops have to change together.
    for (const auto& [k, name] : kernels)
        for (int n : {16, 64, 256}) {
            const std::string base = std::string("kernel/") + name + "/" + std::to_string(n);
            auto a = rep.seconds.find(base + "/ours"), b = rep.seconds.find(base + "/cairo");
            // A ratio needs both sides, so a half-filtered pair is left out. The header waits for
            // the first complete pair and isn't printed without one.
            if (a == rep.seconds.end() || b == rep.seconds.end()) continue;
            if (!header) {
                std::printf("\nKernels (ns per covered output pixel)\n  %-8s %5s %8s %8s %8s\n", "kernel", "size", "ours", "cairo", "ratio");
                header = true;
            }
            // Seconds per pass become nanoseconds per pixel: 4 ms over 2000000 pixels is 2 ns.
            const double o = a->second.first * 1e9 / a->second.second, c = b->second.first * 1e9 / b->second.second;
            std::printf("  %-8s %5d %8.3f %8.3f %8.3f\n", name, n, o, c, o / c);
        }
    SDL_Quit();
    return 0;
}
