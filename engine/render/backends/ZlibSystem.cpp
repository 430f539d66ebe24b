// Deflate and inflate through the system's zlib.
#include "render/Zlib.h"

#include <zlib.h>
#if STAGE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace stage::zlib {

// When libdeflate is built in but gives no compressor or returns 0, control falls through to zlib
// below, so an empty result means that compress2 failed.
std::vector<uint8_t> compress(const uint8_t* data, size_t size, int level) {
#if STAGE_LIBDEFLATE
    // The same stream format, made faster; its level 1 is about zlib's 3 in size.
    if (libdeflate_compressor* c = libdeflate_alloc_compressor(level <= 3 ? 1 : level)) {
        std::vector<uint8_t> out(libdeflate_zlib_compress_bound(c, size));
        const size_t n = libdeflate_zlib_compress(c, data, size, out.data(), out.size());
        libdeflate_free_compressor(c);
        if (n > 0) {
            out.resize(n);
            return out;
        }
    }
#endif
    // n goes in as the buffer's capacity and comes back as the stream's real length, hence the
    // resize after the call.
    uLongf n = compressBound(uLong(size));
    std::vector<uint8_t> out(n);
    if (compress2(out.data(), &n, data, uLong(size), level) != Z_OK) return {};
    out.resize(n);
    return out;
}

// Inflates through a 16 KiB stack buffer and checks the limit after each chunk, so the output
// passes maxOut by one chunk at most: with maxOut 20000, a second full chunk makes 32768 and the
// call fails.
std::optional<std::vector<uint8_t>> inflate(const uint8_t* data, size_t size, size_t maxOut) {
    if (size == 0) return std::nullopt;
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;  // gzip or zlib, by header
    std::vector<uint8_t> out;
    uint8_t buf[16384];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = uInt(size);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
        if (out.size() > maxOut) {
            rc = Z_MEM_ERROR;
            break;
        }
        // Spare room in buf shows that zlib has nothing left to write. A buffer filled exactly may
        // leave output waiting inside zlib, so then the loop goes round again even without input.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_DATA_ERROR;  // cut short
            break;
        }
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

}  // namespace stage::zlib
