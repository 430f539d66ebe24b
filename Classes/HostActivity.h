// Calls into the host application: advertising, the maker's catalogue and
// the photo album. Each call looks the host's static method up by class
// path, name and signature and is skipped when the host has no such method.
#pragma once

#include <functional>
#include <string>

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

// Hosts without an app catalogue keep the grown-ups' corner's album extras:
// "describeAlbum" "()V" answers a line on where the album's photos also go
// (or how much the browser keeps); "shareAlbumPhoto" "(Ljava/lang/String;)V"
// offers the photo at that path as the photo offer does, answering true
// when it was shared or downloaded.
void describeAlbum(std::function<void(const std::string& text)> told);
bool canShareAlbumPhoto();
void shareAlbumPhoto(const std::string& path, std::function<void(bool shared)> done);

}  // namespace HostActivity
