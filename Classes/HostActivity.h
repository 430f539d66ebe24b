// Calls into the host application: advertising, the maker's catalogue and
// the photo album. Each call looks the host's static method up by class
// path, name and signature and is skipped when the host has no such method.
#pragma once

namespace HostActivity {

inline constexpr const char* kClassPath = "com/quellbrook/Tandrelix/AppActivity";

void cacheInterstitial();    // "cacheInterstitial" "()V"
void showInterstitial();     // "showInterstitial" "()V"
void showMore();             // "showMore" "()V"
void applovinInterstitial(); // "ApplovinInterstitial" "()V"
void saveImage(bool flag);   // "SaveImageAndroidJNI" "(Z)V"

}  // namespace HostActivity
