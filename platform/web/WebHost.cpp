/*
 * Registers the host methods the game calls on the web. A save request reads the photo and hands
 * its bytes to the page; the outcome comes back through photoOffered, which logs it and answers
 * the bridge. That answer uses the class path stored by installWebHost, so installation must come
 * first.
 */
#include "WebHost.h"

#include "core/Log.h"
#include "host/HostBridge.h"
#include "storage/FileSystem.h"

extern "C" {
// lib/host.js: offers the PNG bytes; the outcome comes back through
// pottery_host_photo_result.
void pottery_host_offer_photo(const uint8_t* png, int size, const char* prefix);
}

namespace stage::web {
namespace {
// Registration and answer both use this name and signature, so the two stay matched.
constexpr const char* kSaveMethod = "SaveImageAndroidJNI";
constexpr const char* kSaveSignature = "(Z)V";
std::string g_classPath;
}  // namespace

void installWebHost(const HostConfig& config) {
    HostBridge& bridge = HostBridge::get();
    g_classPath = config.classPath;
    bridge.registerStaticMethod(
        config.classPath, kSaveMethod, kSaveSignature,
        [config](const std::vector<HostArg>&) {
            // The handler holds its own copy of config, because it runs after installWebHost has
            // returned.
            const std::string source = FileSystem::get().getWritablePath() + config.photoFile;
            auto bytes = FileSystem::readFile(source);
            // A missing or empty photo is answered at once with false, without involving the page.
            if (!bytes || bytes->empty()) {
                photoOffered(false, "cannot read " + source);
                return;
            }
            // The bytes are freed when this handler returns, so the page must copy what it needs
            // during the call.
            pottery_host_offer_photo(bytes->data(), int(bytes->size()), config.albumPrefix.c_str());
        },
        HostAnswers::Later);
    // Nothing to show or open on the web; the log says the game asked.
    for (const char* method : {"cacheInterstitial", "showInterstitial", "ApplovinInterstitial"}) {
        bridge.registerStaticMethod(config.classPath, method, "()V", [method](const std::vector<HostArg>&) {
            logTagged("host", "%s: no advertising on the web", method);
        });
    }
    bridge.registerStaticMethod(config.classPath, "showMore", "()V", [](const std::vector<HostArg>&) {
        logTagged("host", "showMore: no app catalogue on the web");
    });
}

void photoOffered(bool saved, const std::string& how) {
    if (saved) logTagged("host", "photo offered to the album: %s", how.c_str());
    else logWarning("photo not saved to the album: %s", how.c_str());
    HostBridge::get().answer(g_classPath, kSaveMethod, kSaveSignature, saved);
}

}  // namespace stage::web
