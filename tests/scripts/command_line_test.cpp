// The game executable's options: what each means, and what is refused.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "CommandLine.h"

using pottery::CommandLine;

namespace {

// Gives either the options or the text of the refusal. Tests check which one is held before taking
// it out, because std::get throws on the wrong alternative.
std::variant<CommandLine, std::string> parse(std::vector<std::string> args) {
    return pottery::parseCommandLine(args);
}

TEST(CommandLine, DesktopByDefault) {
    auto r = parse({});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r));
    const auto& cl = std::get<CommandLine>(r);
    EXPECT_FALSE(cl.headless);
    EXPECT_EQ(cl.windowWidth, 1024);
    EXPECT_EQ(cl.windowHeight, 758);
    // No seed given is a state of its own, distinct from a seed of 0, which is a valid value.
    EXPECT_FALSE(cl.seed);
}

TEST(CommandLine, ScriptOptions) {
    // The lone "-" after --script is its value, standard input, and is not taken for an option.
    auto r = parse({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--seed", "42", "--strict-assets",
                    "--assets", "/a", "--final-shot", "end.png"});
    // The message after << is evaluated only when the assertion fails, and then the variant does
    // hold the error text.
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    const auto& cl = std::get<CommandLine>(r);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.script, "-");
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_TRUE(cl.strictAssets);
    EXPECT_EQ(cl.assets, "/a");
    EXPECT_EQ(cl.finalShot, "end.png");
    // An empty list means that no profile was asked for.
    EXPECT_TRUE(cl.profileSizes.empty());
    // A script alone means headless.
    EXPECT_TRUE(std::get<CommandLine>(parse({"--script", "x.script"})).headless);
}

// --monkey needs no --headless beside it: on its own it sets headless too, as a script does.
TEST(CommandLine, MonkeyOptions) {
    auto r = parse({"--headless", "--monkey", "--seed", "7", "--events", "150000", "--replay-out", "m.script"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    const auto& cl = std::get<CommandLine>(r);
    EXPECT_TRUE(cl.monkey);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.seed, 7u);
    EXPECT_EQ(cl.events, 150000u);
    EXPECT_EQ(cl.replayOut, "m.script");
    // 0 stands for "no station given". It cannot clash with a real choice, since stations run from
    // 1 to 9 and an explicit 0 is refused.
    EXPECT_EQ(cl.startAt, 0);
    EXPECT_TRUE(std::get<CommandLine>(parse({"--monkey"})).headless);
    // The two ends of the accepted range; their neighbours 0 and 10 are among the refusals below.
    for (int station : {1, 9})
        EXPECT_EQ(std::get<CommandLine>(parse({"--monkey", "--start-at", std::to_string(station)})).startAt, station);
}

TEST(CommandLine, WindowAndDebugOptions) {
    auto r = parse({"--window", "800x600", "--log-scenes", "--log-node", "playPieces[2]", "--log-node", "homeButton",
                    "--timings"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    const auto& cl = std::get<CommandLine>(r);
    EXPECT_EQ(cl.windowWidth, 800);
    EXPECT_EQ(cl.windowHeight, 600);
    EXPECT_TRUE(cl.logScenes);
    EXPECT_TRUE(cl.timings);
    // A repeated --log-node adds to the list in the order given and does not replace the earlier
    // name. The extra parentheses keep the macro from splitting its argument at the comma inside
    // the braces.
    EXPECT_EQ(cl.logNodes, (std::vector<std::string>{"playPieces[2]", "homeButton"}));
}

// One argument holds all the sizes, split at the commas, and their order is kept.
TEST(CommandLine, ProfileSizesAreAListInOrder) {
    auto r = parse({"--script", "x.script", "--profile", "1024x758,1920x1080,3840x2160"});
    ASSERT_TRUE(std::holds_alternative<CommandLine>(r)) << std::get<std::string>(r);
    EXPECT_EQ(std::get<CommandLine>(r).profileSizes,
              (std::vector<std::pair<int, int>>{{1024, 758}, {1920, 1080}, {3840, 2160}}));
}

// Covers unknown options, options that do not go together, values out of range and values left
// out. One bad piece refuses the whole list: "1024x758," ends in an empty piece, so the message
// quotes "", and "1024x758,4k" is refused for its second size. A seed too big for 64 bits is
// refused as well, not wrapped round to a smaller number.
TEST(CommandLine, RefusesWhatCannotBeMeant) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless"}, "--headless needs --script FILE (or --monkey)"},
        {{"--monkey", "--script", "x"}, "--monkey and --script are two ways to run: choose one"},
        {{"--monkey", "--events", "0"}, "--events needs a whole number above 0, not \"0\""},
        {{"--events", "10"}, "--events and --replay-out are for --monkey"},
        {{"--start-at", "3"}, "--start-at is for --monkey"},
        {{"--monkey", "--start-at", "0"}, "--start-at needs a station 1 to 9, not \"0\""},
        {{"--monkey", "--start-at", "10"}, "--start-at needs a station 1 to 9, not \"10\""},
        {{"--monkey", "--start-at"}, "--start-at needs a station 1 to 9"},
        {{"--headless", "--script"}, "--script needs a FILE (or - for standard input)"},
        {{"--seed", "-3"}, "--seed needs a whole number 0 or more, not \"-3\""},
        {{"--seed", "1.5"}, "--seed needs a whole number 0 or more, not \"1.5\""},
        {{"--seed", "99999999999999999999999"}, "--seed needs a whole number 0 or more, not \"99999999999999999999999\""},
        {{"--seed"}, "--seed needs a number"},
        {{"--data-dir"}, "--data-dir needs a DIR"},
        {{"--window", "10x10"}, "--window needs WIDTHxHEIGHT of at least 320x240, not \"10x10\""},
        {{"--window", "big"}, "--window needs WIDTHxHEIGHT of at least 320x240, not \"big\""},
        {{"--strict-assets"}, "--strict-assets is for scripts (--headless --script FILE)"},
        {{"--final-shot", "x.png"}, "--final-shot is for scripts (--headless --script FILE)"},
        {{"--log-node"}, "--log-node needs a NAME"},
        {{"--script", "x", "--profile"}, "--profile needs WIDTHxHEIGHT[,WIDTHxHEIGHT...]"},
        {{"--script", "x", "--profile", "1024x758,"}, "--profile needs sizes WIDTHxHEIGHT of at least 320x240, not \"\""},
        {{"--script", "x", "--profile", "1024x758,4k"},
         "--profile needs sizes WIDTHxHEIGHT of at least 320x240, not \"4k\""},
        {{"--profile", "1024x758"}, "--profile is for scripts (--headless --script FILE)"},
    };
    for (const Case& c : cases) {
        auto r = parse(c.args);
        // Ends the test at the first case that is accepted, since there would be no error text to
        // compare. Each case has at least one argument, so naming it by args[0] is valid.
        ASSERT_TRUE(std::holds_alternative<std::string>(r)) << c.args[0];
        // Compares the whole message, so a change of wording in the parser has to be made in this
        // table too.
        EXPECT_EQ(std::get<std::string>(r), c.error);
    }
}

}  // namespace
