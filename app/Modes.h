// The two ways the game runs: in a desktop window, or headless on a script.
#pragma once

#include "CommandLine.h"

namespace pottery {

// Returns the process exit code.
int runDesktop(const CommandLine& cl);
int runScript(const CommandLine& cl);
int runMonkey(const CommandLine& cl);

// The folder the build generated the assets into.
const char* builtAssetDir();

}  // namespace pottery
