// Review aids: a contact sheet of every image, a listing of every file, the
// merged manifest, and scene composites laid out at the game's positions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace review {

struct Entry {
  std::string kind;   // image, sound, font, particle, licence
  std::string name;   // path relative to the asset folder
  std::string scene;  // who makes it
  std::string group;  // images shown by one sprite (animation frames), or "-"
  int w = 0, h = 0;   // images only
};

// Reads tab-separated manifests (lines starting with '#' are comments).
std::vector<Entry> readManifests(const std::vector<std::filesystem::path>& files, std::string& error);

bool writeContactSheets(const std::filesystem::path& assets, const std::vector<Entry>& entries,
                        const std::filesystem::path& reviewDir, const std::string& labelFont, std::string& error);
bool writeListing(const std::filesystem::path& assets, const std::vector<Entry>& entries,
                  const std::filesystem::path& file, std::string& error);
bool writeComposites(const std::filesystem::path& assets, const std::filesystem::path& reviewDir,
                     const std::string& labelFont, std::string& error);

// Seconds of decoded audio in an MP3 file, or < 0 when it does not decode.
double mp3Duration(const std::filesystem::path& file);

}  // namespace review
