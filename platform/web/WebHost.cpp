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

void installWebHost(const HostConfig& config) {
    HostBridge& bridge = HostBridge::get();
    bridge.registerStaticMethod(config.classPath, "SaveImageAndroidJNI", "(Z)V", [config](const std::vector<HostArg>&) {
        const std::string source = FileSystem::get().getWritablePath() + config.photoFile;
        auto bytes = FileSystem::readFile(source);
        if (!bytes || bytes->empty()) {
            logWarning("photo not offered: cannot read %s", source.c_str());
            return;
        }
        pottery_host_offer_photo(bytes->data(), int(bytes->size()), config.albumPrefix.c_str());
    });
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

}  // namespace stage::web
