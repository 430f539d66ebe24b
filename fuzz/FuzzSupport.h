// What every fuzz target shares: a quiet log, and a writable folder on a
// memory file system where there is one (flushes sync, and syncing a disk
// per input would make the run crawl).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "storage/FileSystem.h"

namespace fuzz {

inline void quietLog() {
    stage::setLogSink([](stage::LogLevel, const std::string&, const std::string&) {});
}

// A fresh folder for this process, made the engine's writable folder.
inline std::string scratchFolder() {
    static std::string dir = [] {
        std::string tmpl = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                           "/pottery-fuzz-XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    stage::FileSystem::get().setWritablePath(dir);
    return dir + "/";
}

// Stops the run with a message the fuzzer shows beside the input.
[[noreturn]] inline void broken(const char* what) {
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
