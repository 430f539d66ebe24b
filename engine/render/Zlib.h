// stage/render: deflate and inflate for PNG writing and particle files.
//
// Two backends, chosen by the build (engine/CMakeLists.txt): the system's
// zlib, or the compressor and inflater inside the stb headers where no zlib
// exists (the browser build). Both read and write the same streams, so a
// texture decodes to the same pixels either way; only the compressed size
// of a written PNG differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace stage::zlib {

// A zlib stream of `size` bytes at `level` (1 fast .. 9 small); empty on failure.
std::vector<uint8_t> compress(const uint8_t* data, size_t size, int level);
// A gzip or zlib stream (told apart by its header), inflated; nullopt when it
// is corrupt, cut short or would inflate to more than `maxOut` bytes.
std::optional<std::vector<uint8_t>> inflate(const uint8_t* data, size_t size, size_t maxOut);

}  // namespace stage::zlib
