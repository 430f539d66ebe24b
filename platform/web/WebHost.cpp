#include "WebHost.h"

#include <emscripten.h>

#include <deque>

#include "core/Log.h"
#include "host/HostBridge.h"
#include "storage/FileSystem.h"

extern "C" {
// lib/host.js: offers the PNG bytes; the outcome comes back through
// pottery_host_photo_result.
void pottery_host_offer_photo(const uint8_t* png, int size, const char* prefix);
// lib/host.js: asks for persistent storage and reports what is kept through
// pottery_host_storage_result.
void pottery_host_describe_storage();
// lib/host.js: the writable folder to IndexedDB now.
void pottery_host_persist();
}

namespace stage::web {
namespace {
constexpr const char* kSaveMethod = "SaveImageAndroidJNI";
constexpr const char* kSaveSignature = "(Z)V";
constexpr const char* kShareMethod = "shareAlbumPhoto";
constexpr const char* kShareSignature = "(Ljava/lang/String;)V";
constexpr const char* kDescribeMethod = "describeAlbum";
std::string g_classPath;
// Photo offers are answered in the order they were made: whose each answer is.
std::deque<std::string> g_waiting;

void offer(const std::string& method, const std::string& source, const std::string& prefix) {
    g_waiting.push_back(method);
    auto bytes = FileSystem::readFile(source);
    if (!bytes || bytes->empty()) {
        photoOffered(false, "cannot read " + source);
        return;
    }
    pottery_host_offer_photo(bytes->data(), int(bytes->size()), prefix.c_str());
}
}  // namespace

void installWebHost(const HostConfig& config) {
    HostBridge& bridge = HostBridge::get();
    g_classPath = config.classPath;
    g_waiting.clear();
    bridge.registerStaticMethod(
        config.classPath, kSaveMethod, kSaveSignature,
        [config](const std::vector<HostArg>&) {
            offer(kSaveMethod, FileSystem::get().getWritablePath() + config.photoFile, config.albumPrefix);
        },
        HostAnswers::Later);
    bridge.registerStaticMethod(
        config.classPath, kShareMethod, kShareSignature,
        [config](const std::vector<HostArg>& args) {
            const std::string path =
                !args.empty() && std::holds_alternative<std::string>(args[0]) ? std::get<std::string>(args[0]) : "";
            offer(kShareMethod, path, config.albumPrefix);
        },
        HostAnswers::Later);
    bridge.registerStaticMethod(
        config.classPath, kDescribeMethod, "()V",
        [](const std::vector<HostArg>&) { pottery_host_describe_storage(); },
        HostAnswers::Later);
    // Nothing to show or open on the web; the log says the game asked.
    for (const char* method : {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial"}) {
        bridge.registerStaticMethod(config.classPath, method, "()V", [method](const std::vector<HostArg>&) {
            logTagged("host", "%s: no advertising on the web", method);
        });
    }
    bridge.registerStaticMethod(config.classPath, "showMore", "()V", [config](const std::vector<HostArg>&) {
        if (!config.showMore) {
            logTagged("host", "showMore: no app catalogue on the web");
            return;
        }
        logTagged("host", "showMore: the grown-ups' corner in place of an app catalogue");
        config.showMore();
    });
}

void storageDescribed(const std::string& text) { HostBridge::get().answer(g_classPath, kDescribeMethod, "()V", text); }

void photoOffered(bool saved, const std::string& how) {
    // The offers go one after another; the answer is the oldest's.
    const std::string method = g_waiting.empty() ? kSaveMethod : g_waiting.front();
    if (!g_waiting.empty()) g_waiting.pop_front();
    if (saved) logTagged("host", "photo offered to the album: %s", how.c_str());
    else logWarning("photo not saved to the album: %s", how.c_str());
    if (method == kShareMethod) HostBridge::get().answer(g_classPath, kShareMethod, kShareSignature, saved);
    else HostBridge::get().answer(g_classPath, kSaveMethod, kSaveSignature, saved);
}

void persistFiles() { pottery_host_persist(); }

}  // namespace stage::web

extern "C" {
// From lib/host.js: what the browser keeps, for a waiting "describeAlbum".
EMSCRIPTEN_KEEPALIVE void pottery_host_storage_result(const char* text) {
    stage::web::storageDescribed(text ? text : "");
}
}
