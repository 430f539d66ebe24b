#include "GameRounds.h"

#include <chrono>
#include <string>
#include <ostream>
#include <variant>

#include "core/Ref.h"
#include "render/Texture.h"

namespace pottery {
namespace {

// From the statue's fireworks (or wherever a round ends in a level) home.
constexpr const char* kBackToMain =
    "key back\n"
    "wait 0.5\n"
    "tapnode leaveButton\n"
    "wait 0.3\n"
    "expect-scene LevelScreen\n"
    "wait 0.5\n"
    "tapnode homeButton\n"
    "wait 1.6\n"
    "expect-scene MainScreen\n";

}  // namespace

int playRounds(const script::Script& wholeGame, int rounds, const HeadlessGame::Options& options,
               const std::function<void(const RoundMeasure&)>& measured, std::ostream& err) {
    // Shots and trees are the runner's, for looking at; rounds write none.
    script::Script first{wholeGame.name, {}}, later{wholeGame.name, {}};
    bool atMain = false;
    for (const script::Command& c : wholeGame.commands) {
        // A round is one run of the app: what follows a relaunch is another.
        if (c.op == script::Op::Relaunch) break;
        if (c.op == script::Op::Shot || c.op == script::Op::Tree) continue;
        first.commands.push_back(c);
        if (atMain) {
            const bool countsStarts = c.op == script::Op::ExpectGlobal && c.words[0] == "CntAds";
            if (!countsStarts) later.commands.push_back(c);
        } else if (c.op == script::Op::ExpectScene && c.words[0] == "MainScreen") {
            atMain = true;
        }
    }
    if (!atMain) {
        err << wholeGame.name << ": the play-through never expects the main screen, so no round can start there\n";
        return 2;
    }
    auto back = script::parse(kBackToMain, "back-to-main");
    const script::Script& home = std::get<script::Script>(back);

    HeadlessGame game(options);
    for (int round = 1; round <= rounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        if (int code = game.run(round == 1 ? first : later, err)) return code;
        // A play that ended in a level goes home; one that went home itself is there.
        const stage::Scene* scene = game.platform().scene();
        const bool atHome = scene && !scene->getChildren().empty() &&
                            std::string(scene->getChildren().front()->className()) == "MainScreen";
        if (!atHome)
            if (int code = game.run(home, err)) return code;
        RoundMeasure m;
        m.round = round;
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Freed memory the C library still keeps would make the count swing
        // by tens of megabytes from round to round; hand it back first.
        releaseFreeMemory();
        m.residentBytes = residentBytes();
        m.textures = stage::TextureCache::instance().size();
        m.textureBytes = stage::TextureCache::instance().bytes();
        m.objects = stage::RefCounted::liveObjects();
        measured(m);
    }
    return 0;
}

}  // namespace pottery
