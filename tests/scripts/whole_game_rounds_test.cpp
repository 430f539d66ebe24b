// The whole game played several times in one process, going home between
// rounds: every round plays through, and from the second round on neither
// the engine's live objects, nor the texture cache, nor the resident memory
// grows. (The long form, 20 rounds, is bench/memory_rounds_bench.)
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <variant>
#include <vector>

#include "GameRounds.h"
#include "storage/FileSystem.h"

#ifndef POTTERY_ASSET_DIR
#error "POTTERY_ASSET_DIR must be defined"
#endif
#ifndef POTTERY_WHOLE_GAME_SCRIPT
#error "POTTERY_WHOLE_GAME_SCRIPT must be defined"
#endif

namespace {

constexpr int kRounds = 4;
// Allocator slack: freed blocks the C library keeps for reuse. A round that
// kept its scenes, a decoded image or a photo would add megabytes.
constexpr double kSlackBytes = 2.0 * 1024 * 1024;

// Under AddressSanitizer freed memory waits in its quarantine, so resident
// memory swings by tens of megabytes between rounds whatever the game does;
// there the object and texture counts (and the leak checker) tell.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentTells = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentTells = false;
#else
constexpr bool kResidentTells = true;
#endif
#else
constexpr bool kResidentTells = true;
#endif

TEST(WholeGameRounds, MemoryStaysFlatFromTheSecondRound) {
    auto text = stage::FileSystem::readText(POTTERY_WHOLE_GAME_SCRIPT);
    ASSERT_TRUE(text);
    auto parsed = script::parse(*text, "whole_game.script");
    ASSERT_TRUE(std::holds_alternative<script::Script>(parsed)) << std::get<script::ParseError>(parsed).text();

    pottery::HeadlessGame::Options o;
    o.assets = POTTERY_ASSET_DIR;
    o.echoLog = false;
    o.strictAssets = true;
    std::vector<pottery::RoundMeasure> rounds;
    std::ostringstream err;
    const int code = pottery::playRounds(std::get<script::Script>(parsed), kRounds, o,
                                         [&](const pottery::RoundMeasure& m) { rounds.push_back(m); }, err);
    ASSERT_EQ(code, 0) << err.str();
    ASSERT_EQ(rounds.size(), size_t(kRounds));
    for (const auto& m : rounds)
        std::printf("round %d: resident %.1f MB, %zu textures holding %.1f MB, %zu objects, %.2f s\n", m.round,
                    double(m.residentBytes) / 1048576.0, m.textures, double(m.textureBytes) / 1048576.0, m.objects,
                    m.seconds);

    const auto& second = rounds[1];
    ASSERT_GT(second.residentBytes, 0u);
    for (size_t i = 2; i < rounds.size(); ++i) {
        SCOPED_TRACE("round " + std::to_string(rounds[i].round));
        // Every node, action and texture of a round is gone by the next one.
        EXPECT_EQ(rounds[i].objects, second.objects);
        EXPECT_EQ(rounds[i].textures, second.textures);
        EXPECT_EQ(rounds[i].textureBytes, second.textureBytes);
        if (kResidentTells) {
            EXPECT_LE(double(rounds[i].residentBytes), double(second.residentBytes) + kSlackBytes);
        }
    }
}

TEST(WholeGameRounds, APlayThroughThatNeverReachesTheMainScreenCannotBeRepeated) {
    auto parsed = script::parse("expect-scene StartScreen\nwait 1\n", "short.script");
    pottery::HeadlessGame::Options o;
    o.assets = POTTERY_ASSET_DIR;
    o.echoLog = false;
    std::ostringstream err;
    int calls = 0;
    EXPECT_EQ(pottery::playRounds(std::get<script::Script>(parsed), 2, o, [&](const auto&) { ++calls; }, err), 2);
    EXPECT_EQ(calls, 0);
    EXPECT_NE(err.str().find("never expects the main screen"), std::string::npos) << err.str();
}

}  // namespace
