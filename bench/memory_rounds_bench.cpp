// The whole game played 20 times in one process, going home between rounds
// (tests/scripts/whole_game.script, see app/GameRounds.h): the resident
// memory, the texture cache and the engine's live objects after each round.
// None may grow after the second round; the exit code is 1 if one does.
// The short form runs in the tests (whole_game_rounds_tests).
//
//   memory_rounds_bench [ROUNDS]
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <variant>
#include <vector>

#include "GameRounds.h"
#include "storage/FileSystem.h"

int main(int argc, char** argv) {
    // ./pottery bench hands every benchmark the same options: only a number is ours.
    int rounds = 20;
    if (argc > 1 && argv[1][0] >= '0' && argv[1][0] <= '9') rounds = std::max(2, std::atoi(argv[1]));
    auto text = stage::FileSystem::readText(POTTERY_WHOLE_GAME_SCRIPT);
    if (!text) {
        std::fprintf(stderr, "memory_rounds_bench: cannot read %s\n", POTTERY_WHOLE_GAME_SCRIPT);
        return 2;
    }
    auto parsed = script::parse(*text, POTTERY_WHOLE_GAME_SCRIPT);
    if (auto* e = std::get_if<script::ParseError>(&parsed)) {
        std::fprintf(stderr, "%s\n", e->text().c_str());
        return 2;
    }
    pottery::HeadlessGame::Options o;
    o.assets = POTTERY_ASSET_DIR;
    o.echoLog = false;
    o.strictAssets = true;

    std::printf("memory over %d rounds of the whole game in one process\n", rounds);
    std::printf("%5s %12s %9s %12s %8s %8s\n", "round", "resident MB", "textures", "texture MB", "objects", "wall s");
    std::vector<pottery::RoundMeasure> all;
    const int code = pottery::playRounds(std::get<script::Script>(parsed), rounds, o,
                                         [&](const pottery::RoundMeasure& m) {
                                             all.push_back(m);
                                             std::printf("%5d %12.1f %9zu %12.1f %8zu %8.2f\n", m.round,
                                                         double(m.residentBytes) / 1048576.0, m.textures,
                                                         double(m.textureBytes) / 1048576.0, m.objects, m.seconds);
                                             std::fflush(stdout);
                                         },
                                         std::cerr);
    if (code != 0) return code;
    // The C library keeps some freed memory for reuse: a few pages up or down are no growth.
    constexpr uint64_t kSlack = 2u << 20;
    const auto& second = all[1];
    bool grew = false;
    for (size_t i = 2; i < all.size(); ++i)
        grew = grew || all[i].residentBytes > second.residentBytes + kSlack ||
               all[i].textureBytes > second.textureBytes || all[i].objects > second.objects;
    std::printf("%s\n", grew ? "GREW after the second round" : "flat from the second round on");
    return grew ? 1 : 0;
}
