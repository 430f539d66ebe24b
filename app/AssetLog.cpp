#include "AssetLog.h"

#include <set>
#include <utility>
#include <vector>

#include "runtime/Runtime.h"
#include "storage/FileSystem.h"

namespace pottery {
namespace {

struct Asked {
    std::string name, scene;  // the scene running when it was asked for
};

struct Log {
    std::vector<Asked> pending;
    bool armed = false;
    uint64_t armedAt = 0;
    std::set<std::pair<std::string, std::string>> lines;
};

Log& log() {
    static Log l;
    return l;
}

std::string runningClass() {
    stage::Scene* s = stage::Runtime::get().getRunningScene();
    return s && !s->getChildren().empty() ? s->getChildren().front()->className() : "";
}

void settle() {
    Log& l = log();
    l.armed = false;
    const std::string now = runningClass();
    for (const Asked& a : l.pending) l.lines.insert({now.empty() ? a.scene : now, a.name});
    l.pending.clear();
}

// Two frame steps later the scene built meanwhile is running (a change asked
// for in a touch handler lands at the end of the step after it).
void settleLater(int steps) {
    stage::Runtime::get().runNextFrame([steps] {
        if (steps > 1) settleLater(steps - 1);
        else settle();
    });
}

void observe(const std::string& name) {
    Log& l = log();
    const uint64_t frame = stage::Runtime::get().getFrameCount();
    // A runtime reset drops the pending call: settle what was asked before.
    if (l.armed && (frame < l.armedAt || frame > l.armedAt + 4)) settle();
    l.pending.push_back({name, runningClass()});
    if (!l.armed) {
        l.armed = true;
        l.armedAt = frame;
        settleLater(2);
    }
}

}  // namespace

void startAssetLog() { stage::FileSystem::setAssetObserver(observe); }

bool writeAssetLog(const std::string& path, const std::string& assetDir) {
    settle();
    stage::FileSystem::setAssetObserver(nullptr);
    std::string dir = assetDir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string text = "# scene\tasset file it asks for (one play-through's record)\n";
    for (const auto& [scene, name] : log().lines) {
        if (!stage::FileSystem::exists(dir + name)) continue;
        text += scene + "\t" + name + "\n";
    }
    return stage::FileSystem::writeFileAtomic(path, text);
}

}  // namespace pottery
