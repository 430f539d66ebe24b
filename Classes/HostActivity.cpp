#include "HostActivity.h"

#include "host/HostBridge.h"

namespace HostActivity {
namespace {
void call(const char* method, const char* signature, const std::vector<stage::HostArg>& args = {}) {
    // A host without the method is simply not asked.
    stage::HostBridge::get().callStaticVoidMethod(kClassPath, method, signature, args);
}
}  // namespace

void cacheInterstitial() { call("cacheInterstitial", "()V"); }
void showInterstitial() { call("showInterstitial", "()V"); }
void showMore() { call("showMore", "()V"); }
void applovinInterstitial() { call("ApplovinInterstitial", "()V"); }
void saveImage(bool flag) { call("SaveImageAndroidJNI", "(Z)V", {flag}); }

}  // namespace HostActivity
