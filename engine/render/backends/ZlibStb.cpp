// Deflate and inflate from the stb headers, for builds without zlib.
#include "render/Zlib.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Only the inflater of stb_image, none of its image formats.
#define STBI_NO_JPEG
#define STBI_NO_PNG
#define STBI_NO_BMP
#define STBI_NO_PSD
#define STBI_NO_TGA
#define STBI_NO_GIF
#define STBI_NO_HDR
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_STDIO
#define STBI_SUPPORT_ZLIB
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace stage::zlib {
namespace {

// Where the deflate data of a gzip member starts (RFC 1952), or 0.
size_t gzipBody(const uint8_t* d, size_t n) {
    if (n < 18 || d[0] != 0x1f || d[1] != 0x8b || d[2] != 8) return 0;
    const uint8_t flags = d[3];
    if (flags & 0xe0) return 0;
    size_t at = 10;
    if (flags & 4) {  // extra field
        if (at + 2 > n) return 0;
        at += 2 + (size_t(d[at]) | size_t(d[at + 1]) << 8);
    }
    for (uint8_t bit : {uint8_t(8), uint8_t(16)}) {  // name, comment: zero-terminated
        if (!(flags & bit)) continue;
        while (at < n && d[at] != 0) ++at;
        ++at;
    }
    if (flags & 2) at += 2;  // header CRC
    return at + 8 <= n ? at : 0;
}

}  // namespace

std::vector<uint8_t> compress(const uint8_t* data, size_t size, int level) {
    if (size > size_t(INT_MAX)) return {};
    int n = 0;
    unsigned char* z = stbi_zlib_compress(const_cast<unsigned char*>(data), int(size), &n, std::max(level, 5));
    if (!z) return {};
    std::vector<uint8_t> out(z, z + n);
    STBIW_FREE(z);
    return out;
}

std::optional<std::vector<uint8_t>> inflate(const uint8_t* data, size_t size, size_t maxOut) {
    if (size == 0 || size > size_t(INT_MAX)) return std::nullopt;
    const size_t body = gzipBody(data, size);
    const bool gzip = body > 0;
    const char* in = reinterpret_cast<const char*>(data + body);
    // The gzip trailer (CRC and length) goes along: stb's inflater gives up
    // when fewer than 16 bits are left before the end of its input, which the
    // last codes of a stream can need. It stops at the final block anyway.
    const int inLen = int(size - body);
    // Into a fixed buffer, which stb refuses to overrun: a stream that
    // inflates past the limit fails instead of growing without end.
    const size_t cap = std::min(maxOut, size_t(INT_MAX));
    size_t room = std::min(cap, std::max<size_t>(size * 8, 64u << 10));
    for (;;) {
        std::vector<uint8_t> out(room);
        char* o = reinterpret_cast<char*>(out.data());
        const int n = gzip ? stbi_zlib_decode_noheader_buffer(o, int(room), in, inLen)
                           : stbi_zlib_decode_buffer(o, int(room), in, inLen);
        if (n >= 0) {
            out.resize(size_t(n));
            if (gzip) {
                const uint8_t* t = data + size - 4;
                const uint32_t isize = uint32_t(t[0]) | uint32_t(t[1]) << 8 | uint32_t(t[2]) << 16 | uint32_t(t[3]) << 24;
                if (isize != uint32_t(n)) return std::nullopt;
            }
            return out;
        }
        // Corrupt, or the buffer was too small: only the second is worth a retry.
        if (room >= cap) return std::nullopt;
        room = std::min(cap, room * 4);
    }
}

}  // namespace stage::zlib
