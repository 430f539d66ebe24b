// What the front ends know of the game: its globals by name (for scripts),
// the host methods it may call, and where a desktop keeps its files.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ScriptRunner.h"
#include "scene/Node.h"

namespace pottery {

inline constexpr const char* kPhotoFile = "Morvatti.png";   // written by the decoration level
inline constexpr const char* kDataFolder = "pottery";       // under the XDG data folder
inline constexpr const char* kAlbumFolder = "Pottery";      // under the pictures folder
inline constexpr const char* kAlbumPrefix = "pottery";
inline constexpr const char* kWindowFallbackTitle = "Pottery";
inline constexpr const char* kGameTitle = "Little Potter";     // the window's title, as on the start screen

// Every host static method the game calls: (name, signature).
const std::vector<std::pair<std::string, std::string>>& hostMethods();

// For front ends whose host shows no banner (the desktop, the browser, the
// script runner): a soft sky that fills the band the banner squeeze leaves
// free at the top, instead of black. Set it as the runtime's backdrop.
stage::Ref<stage::Node> bannerBandBackdrop();

// The game globals a script may check.
const std::set<std::string>& globalNames();
std::optional<script::GlobalValue> gameGlobal(const std::string& name);

}  // namespace pottery
