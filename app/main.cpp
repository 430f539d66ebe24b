// pottery-game: the desktop window by default, the script runner with
// --headless --script FILE.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Modes.h"

#ifndef POTTERY_ASSET_DIR
#error "POTTERY_ASSET_DIR must be defined"
#endif

// Turns the command line into one of three runs and returns that run's exit code. A command line
// that doesn't parse ends with 2 and the usage text on stderr, while help prints the same text to
// stdout and ends with 0.
const char* pottery::builtAssetDir() { return POTTERY_ASSET_DIR; }

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = pottery::parseCommandLine(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "pottery-game: %s\n%s", error->c_str(), pottery::usageText("pottery-game").c_str());
        return 2;
    }
    const auto& cl = std::get<pottery::CommandLine>(parsed);
    if (cl.help) {
        std::printf("%s", pottery::usageText("pottery-game").c_str());
        return 0;
    }
    // Tested before headless, so monkey wins when both are set.
    if (cl.monkey) return pottery::runMonkey(cl);
    return cl.headless ? pottery::runScript(cl) : pottery::runDesktop(cl);
}
