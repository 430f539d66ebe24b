// Lossless WebP (the VP8L bitstream in a plain RIFF file), read only: the
// web site ships its pictures in it, under their PNG names, because it is a
// quarter smaller than the best PNG of the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace stage::webp {

// The bytes begin as a lossless WebP file.
bool isLossless(const uint8_t* data, size_t size);
// Pixel size from the first 25 bytes; nullopt unless a lossless WebP header.
std::optional<std::pair<int, int>> size(const uint8_t* data, size_t size);
// The whole file's length as its RIFF header says (a shorter file was cut).
size_t claimedLength(const uint8_t* data, size_t size);
// Straight (not premultiplied) RGBA8 pixels, row-major; nullopt for
// anything unreadable.
std::optional<std::vector<uint8_t>> decode(const uint8_t* data, size_t size, int* width, int* height);

}  // namespace stage::webp
