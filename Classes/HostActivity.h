// Calls into the host application: advertising, the maker's catalogue and
// the photo album. Each call looks the host's static method up by class
// path, name and signature and is skipped when the host has no such method.
#pragma once

#include <functional>

namespace HostActivity {

inline constexpr const char* kClassPath = "com/quellbrook/Tandrelix/AppActivity";

void cacheInterstitial();    // "cacheInterstitial" "()V"
void showInterstitial();     // "showInterstitial" "()V"
void showMore();             // "showMore" "()V"
void applovinInterstitial(); // "ApplovinInterstitial" "()V"
void saveImage(bool flag);   // "SaveImageAndroidJNI" "(Z)V"
// The same; `saved` hears once whether the host says the photo is in the
// album (false when the host is missing or gives no answer).
void saveImage(bool flag, std::function<void(bool saved)> saved);

}  // namespace HostActivity
