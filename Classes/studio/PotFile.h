// Pots kept on "my shelf": one small file per pot in the writable folder's
// "shelf/" (its profile, its clay colour and its paint, so that it can be
// drawn again at any size).
//
// A pot file: "POTF", a format version (1), the height, the ring count and
// the radii and walls (little-endian floats), the clay colour, the paint
// map's size and its deflated texels, and an FNV-1a sum of everything
// before it. A file that is cut short, damaged or of another version is
// skipped when the shelf is read, with one warning for the lot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "studio/PotPaint.h"
#include "studio/PotProfile.h"

namespace studio {

struct KeptPot {
    PotProfile profile;
    PotPaint paint;
    stage::Color3B clay{200, 110, 66};
    std::string file;  // its name in the shelf folder
};

constexpr uint32_t kPotFileVersion = 1;
constexpr const char* kShelfFolder = "shelf/";

std::vector<uint8_t> encodePot(const KeptPot& pot);
std::optional<KeptPot> decodePot(const std::vector<uint8_t>& bytes);

// Every good pot in the shelf folder of `writable`, oldest first (by file
// name). Bad files are left alone and skipped, with one warning.
std::vector<KeptPot> readShelf(const std::string& writable);
// Writes the pot under the next free name ("pot-0001.pot", ...), atomically;
// the name on success.
std::optional<std::string> keepPot(const std::string& writable, const KeptPot& pot);

}  // namespace studio
