// Which asset files each scene asks for over a run of the game: the build
// runs every play-through script with it and writes the scene asset list
// ("scene-assets.txt") that the browser's packs and the decode-ahead read.
//
// A file asked for in the steps just before a scene change counts for the
// new scene (its build runs while the old one still shows). A texture
// already in the cache is not asked for again, so each script runs in a
// process of its own.
#pragma once

#include <string>

namespace pottery {

void startAssetLog();
// Lines "Scene<TAB>file", sorted and unique, of the files that exist under
// `assetDir`; a first comment line says what the file is.
bool writeAssetLog(const std::string& path, const std::string& assetDir);

}  // namespace pottery
