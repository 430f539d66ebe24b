// The whole game's frames against a committed list of checksums: a shot
// after every step of the whole-game play-through and every half second of
// its waits. A place moved in the layout, a timing changed or an image drawn
// differently shows as the first step whose frame differs.
//
// After a change meant to alter the pictures, refresh the list with
//   POTTERY_UPDATE_FRAMES=1 build/tests/scripts/whole_game_frames_tests
// and commit tests/scripts/whole_game_frames.txt with the change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "HeadlessGame.h"
#include "render/Texture.h"
#include "storage/FileSystem.h"

#ifndef POTTERY_ASSET_DIR
#error "POTTERY_ASSET_DIR must be defined"
#endif
#ifndef POTTERY_WHOLE_GAME_SCRIPT
#error "POTTERY_WHOLE_GAME_SCRIPT must be defined"
#endif
#ifndef POTTERY_WHOLE_GAME_FRAMES
#error "POTTERY_WHOLE_GAME_FRAMES must be defined"
#endif
#ifndef POTTERY_FRAMES_WORK_DIR
#error "POTTERY_FRAMES_WORK_DIR must be defined"
#endif

namespace {

constexpr int kFramesPerShot = 30;  // half a second of a wait

bool advancesFrames(script::Op op) {
    using script::Op;
    switch (op) {
    case Op::Wait: case Op::Tap: case Op::Down: case Op::Move: case Op::Up: case Op::Cancel: case Op::Drag:
    case Op::TapNode: case Op::DragNode: case Op::KeyBack: case Op::Background: case Op::Foreground:
        return true;
    default:
        return false;
    }
}

// The pixels, not the PNG bytes: an encoder change must not count.
uint64_t pixelHash(const stage::Image& img) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (int v : {img.width, img.height})
        for (int i = 0; i < 4; ++i) mix(uint8_t(unsigned(v) >> (8 * i)));
    for (uint8_t b : img.rgba) mix(b);
    return h;
}

struct Step {
    int line;       // the script line the shot follows
    int atFrames;   // frames into that line's wait (0: after the whole command)
    std::string file;
};

// The play-through with a shot after each step, long waits cut into halves
// of a second (the same number of frames in all).
script::Script withShots(const script::Script& s, const std::string& dir, std::vector<Step>& steps) {
    script::Script out{s.name, {}};
    auto shot = [&](int line, int at) {
        script::Command c;
        c.op = script::Op::Shot;
        c.line = line;
        c.words = {dir + "/" + std::to_string(steps.size()) + ".png"};
        steps.push_back({line, at, c.words[0]});
        out.commands.push_back(c);
    };
    for (const script::Command& c : s.commands) {
        if (c.op == script::Op::Shot || c.op == script::Op::Tree) continue;
        if (c.op == script::Op::Wait) {
            const int total = int(std::lround(c.numbers[0] * 60.0));
            for (int done = 0; done < total;) {
                const int n = std::min(kFramesPerShot, total - done);
                script::Command w = c;
                w.numbers = {double(n) / 60.0};
                out.commands.push_back(w);
                done += n;
                shot(c.line, done < total ? done : 0);
            }
            continue;
        }
        out.commands.push_back(c);
        if (advancesFrames(c.op)) shot(c.line, 0);
    }
    return out;
}

std::string lineOf(const Step& s, uint64_t hash) {
    char buf[64];
    if (s.atFrames)
        std::snprintf(buf, sizeof buf, "%d+%d %016llx", s.line, s.atFrames, static_cast<unsigned long long>(hash));
    else
        std::snprintf(buf, sizeof buf, "%d %016llx", s.line, static_cast<unsigned long long>(hash));
    return buf;
}

TEST(WholeGameFrames, EveryStepDrawsTheFrameOnTheCommittedList) {
    auto text = stage::FileSystem::readText(POTTERY_WHOLE_GAME_SCRIPT);
    ASSERT_TRUE(text);
    auto parsed = script::parse(*text, "whole_game.script");
    ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).text();

    const std::string dir = POTTERY_FRAMES_WORK_DIR;
    ASSERT_TRUE(stage::FileSystem::makeDirectories(dir));
    std::vector<Step> steps;
    const script::Script run = withShots(std::get<script::Script>(parsed), dir, steps);

    pottery::HeadlessGame::Options o;
    o.assets = POTTERY_ASSET_DIR;
    o.echoLog = false;
    o.strictAssets = true;
    std::ostringstream err;
    {
        pottery::HeadlessGame game(o);
        ASSERT_EQ(game.run(run, err), 0) << err.str();
    }

    std::string got = "# line[+frames] pixel-hash: a shot after each step of whole_game.script\n";
    for (const Step& s : steps) {
        auto bytes = stage::FileSystem::readFile(s.file);
        auto img = bytes ? stage::decodePng(bytes->data(), bytes->size()) : std::nullopt;
        ASSERT_TRUE(img) << "no shot " << s.file;
        got += lineOf(s, pixelHash(*img)) + "\n";
        std::remove(s.file.c_str());
    }

    if (const char* update = std::getenv("POTTERY_UPDATE_FRAMES"); update && *update == '1') {
        ASSERT_TRUE(stage::FileSystem::writeFileAtomic(POTTERY_WHOLE_GAME_FRAMES, got));
        GTEST_SKIP() << "wrote " << POTTERY_WHOLE_GAME_FRAMES;
    }
    auto want = stage::FileSystem::readText(POTTERY_WHOLE_GAME_FRAMES);
    ASSERT_TRUE(want) << "no list " << POTTERY_WHOLE_GAME_FRAMES;
    if (*want == got) return;

    // The first step that differs, as the script names it.
    std::istringstream a(*want), b(got);
    std::string wl, gl;
    int n = 0;
    while (true) {
        const bool ma = bool(std::getline(a, wl)), mb = bool(std::getline(b, gl));
        ++n;
        if (!ma || !mb || wl != gl) {
            const std::string saved = dir + "/whole_game_frames.txt";
            stage::FileSystem::writeFileAtomic(saved, got);
            FAIL() << "list line " << n << ": expected \"" << (ma ? wl : "(end)") << "\", got \""
                   << (mb ? gl : "(end)") << "\" (whole_game.script line[+frames]); this run's list is " << saved;
        }
    }
}

}  // namespace
