/*
 * Passes requests to static methods of the host application's class through the bridge. Plain
 * requests share one helper, while those wanting a result hand the bridge a callback that unpacks
 * an optional variant into the bool or text the caller expects.
 */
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
// The signature is a Java method descriptor, one boolean in and nothing returned, and has to agree
// with the argument list.
void saveImage(bool flag) { call("SaveImageAndroidJNI", "(Z)V", {flag}); }

void saveImage(bool flag, std::function<void(bool saved)> saved) {
    stage::HostBridge::get().callStaticVoidMethod(
        kClassPath, "SaveImageAndroidJNI", "(Z)V", {flag},
        [saved = std::move(saved)](const std::optional<stage::HostArg>& answer) {
            // No answer, or one of another type, counts as false. The type check comes first
            // because std::get throws on a mismatch.
            const bool yes = answer && std::holds_alternative<bool>(*answer) && std::get<bool>(*answer);
            if (saved) saved(yes);
        });
}

void describeAlbum(std::function<void(const std::string& text)> told) {
    stage::HostBridge::get().callStaticVoidMethod(
        kClassPath, "describeAlbum", "()V", {}, [told = std::move(told)](const std::optional<stage::HostArg>& answer) {
            // Unlike the bool answers, a missing or non-text one leaves told uncalled.
            if (told && answer && std::holds_alternative<std::string>(*answer)) told(std::get<std::string>(*answer));
        });
}

bool canShareAlbumPhoto() {
    // Name and signature must stay equal to those in shareAlbumPhoto, or this would answer for a
    // different method.
    return stage::HostBridge::get().hasStaticMethod(kClassPath, "shareAlbumPhoto", "(Ljava/lang/String;)V");
}

void shareAlbumPhoto(const std::string& path, std::function<void(bool shared)> done) {
    stage::HostBridge::get().callStaticVoidMethod(
        kClassPath, "shareAlbumPhoto", "(Ljava/lang/String;)V", {path},
        [done = std::move(done)](const std::optional<stage::HostArg>& answer) {
            const bool yes = answer && std::holds_alternative<bool>(*answer) && std::get<bool>(*answer);
            if (done) done(yes);
        });
}

}  // namespace HostActivity
