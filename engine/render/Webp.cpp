/*
 * Decodes a lossless WebP held in memory into 8-bit RGBA, with colours as stored, not multiplied
 * by alpha. decode checks the header through size, then takes the rest from one Bits reader in
 * strict order: the transforms with their data, then the main image. Each picture goes through
 * readImage, which builds prefix codes with readCode and expands literals, copies and colour-cache
 * hits into 0xAARRGGBB pixels. The transforms are then undone, last to first, and the channels
 * written out as bytes.
 */
#include "render/Webp.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace stage::webp {
namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

constexpr size_t kHeader = 25;  // RIFF, size, WEBP, VP8L, size, signature, 4 bytes of size and flags
constexpr int kMaxSide = 16384;

// Bits are read from the least significant end of each byte. Past the end
// the reader gives zeros and remembers it; the decoder checks that.
class Bits {
public:
    Bits(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    uint32_t peek(int n) {
        // The bits stay buffered until skip, and n must be below 32 for the mask. A refill leaves
        // more than 56 bits, which covers any such n.
        if (have_ < n) fill();
        return uint32_t(buf_) & ((1u << n) - 1);
    }
    void skip(int n) {
        buf_ >>= n;
        have_ -= n;
    }
    uint32_t read(int n) {
        if (n == 0) return 0;
        const uint32_t v = peek(n);
        skip(n);
        return v;
    }
    // Bits loaded, invented zeros included, less those still buffered are the bits used. With 2
    // bytes of input, one fill loads 64 bits; once 17 are used, 64 - 47 = 17 exceeds 16. Merely
    // peeking past the end does not count.
    bool overrun() const { return at_ * 8 - size_t(have_) > n_ * 8; }

private:
    void fill() {
        while (have_ <= 56) {
            const uint64_t b = at_ < n_ ? d_[at_] : 0;
            buf_ |= b << have_;
            have_ += 8;
            ++at_;
        }
    }
    const uint8_t* d_;
    size_t n_, at_ = 0;
    uint64_t buf_ = 0;
    int have_ = 0;
};

// A canonical prefix code: a table for codes of up to kFast bits, the
// longer ones by walking the lengths.
class Code {
public:
    static constexpr int kFast = 8;

    // Turns one code length per symbol (0: unused) into the tables read needs. False when a length
    // exceeds 15, no symbol is used, or several lengths do not fill the code space exactly.
    bool build(const std::vector<uint8_t>& lengths) {
        count_.fill(0);
        single_ = -1;
        int used = 0, last = 0;
        for (size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s]) {
                if (lengths[s] > 15) return false;
                ++count_[lengths[s]];
                ++used;
                last = int(s);
            }
        if (used == 0) return false;
        if (used == 1) {  // read with no bits at all
            single_ = last;
            return true;
        }
        int left = 1;
        for (int len = 1; len <= 15; ++len) {
            // left counts the codes still free at this length. Lengths 1, 2, 2 give 2 - 1 = 1,
            // then 2 - 2 = 0; below zero there are more codes than room.
            left = (left << 1) - count_[len];
            if (left < 0) return false;
        }
        if (left != 0) return false;  // an incomplete code is not a valid file
        std::array<int, 17> offs{};
        for (int len = 1; len <= 15; ++len) offs[len + 1] = offs[len] + count_[len];
        sorted_.assign(size_t(used), 0);
        // Taking the symbols in rising order keeps those of one length sorted, which the canonical
        // numbering relies on.
        for (size_t s = 0; s < lengths.size(); ++s)
            if (lengths[s]) sorted_[size_t(offs[lengths[s]]++)] = uint16_t(s);
        fast_.assign(size_t(1) << kFast, 0);
        // Codes in order: by length, then by symbol; the first bit read is
        // the code's highest.
        uint32_t code = 0;
        size_t i = 0;
        for (int len = 1; len <= 15; ++len, code <<= 1)
            for (int k = 0; k < count_[len]; ++k, ++code, ++i) {
                // Longer codes get no entry, so their slots stay 0 and read takes the slow walk;
                // code and i still advance past them.
                if (len > kFast) continue;
                uint32_t rev = 0;
                // Codes are numbered highest bit first, but peek puts the first bit read lowest,
                // so the code is mirrored. Code 10 of length 2 becomes 01 and fills slots 1, 5, 9
                // and so on, whatever bits follow. An entry keeps the symbol in its low 12 bits
                // and the length above them.
                for (int b = 0; b < len; ++b) rev |= ((code >> b) & 1u) << (len - 1 - b);
                for (uint32_t at = rev; at < (1u << kFast); at += 1u << len)
                    fast_[at] = uint16_t(sorted_[i] | len << 12);
            }
        return true;
    }

    // The next symbol, or -1.
    int read(Bits& in) const {
        if (single_ >= 0) return single_;
        const uint16_t e = fast_[in.peek(kFast)];
        if (e) {
            in.skip(e >> 12);
            return e & 0xfff;
        }
        // Nothing was skipped, so the walk starts from the code's first bit. first is the lowest
        // code of the current length, index its place in sorted_. With lengths 1, 2, 2 the bits 1,
        // 1 reach code = 3, first = 2, index = 1, giving sorted_[2].
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= 15; ++len) {
            code |= int(in.read(1));
            const int n = count_[len];
            if (code - first < n) return sorted_[size_t(index + code - first)];
            index += n;
            first = (first + n) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    std::array<int, 16> count_{};
    std::vector<uint16_t> sorted_;
    std::vector<uint16_t> fast_;
    int single_ = -1;
};

// Reads one prefix code, given as plain symbols or as lengths that are themselves prefix coded.
// False for a symbol or run outside the alphabet, a bad code, or input that ran out.
bool readCode(Bits& in, size_t alphabet, Code& out) {
    std::vector<uint8_t> lengths(alphabet, 0);
    if (in.read(1)) {  // one or two symbols, given outright
        const int symbols = int(in.read(1)) + 1;
        const uint32_t first = in.read(in.read(1) ? 8 : 1);
        if (first >= alphabet) return false;
        lengths[first] = 1;
        if (symbols == 2) {
            const uint32_t second = in.read(8);
            if (second >= alphabet) return false;
            lengths[second] = 1;
        }
    } else {
        static const uint8_t order[19] = {17, 18, 0, 1, 2, 3, 4, 5, 16, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        std::vector<uint8_t> lengthLengths(19, 0);
        const int n = 4 + int(in.read(4));
        for (int i = 0; i < n; ++i) lengthLengths[order[i]] = uint8_t(in.read(3));
        Code lengthCode;
        if (!lengthCode.build(lengthLengths)) return false;
        size_t max = alphabet;
        if (in.read(1)) {
            const int bits = 2 + 2 * int(in.read(3));
            // max limits how many length symbols are read, not how many lengths they yield: a run
            // counts once. When it is used up, the remaining symbols keep length 0.
            max = 2 + in.read(bits);
            if (max > alphabet) return false;
        }
        uint8_t prev = 8;
        for (size_t s = 0; s < alphabet;) {
            if (max-- == 0) break;
            const int c = lengthCode.read(in);
            if (c < 0) return false;
            if (c < 16) {
                lengths[s++] = uint8_t(c);
                if (c) prev = uint8_t(c);
                continue;
            }
            // Symbol 16 repeats the last nonzero length (8 if there was none) 3 to 6 times; 17 and
            // 18 write 3 to 10 and 11 to 138 zeros.
            static const int extra[3] = {2, 3, 7}, offset[3] = {3, 3, 11};
            const size_t repeat = in.read(extra[c - 16]) + size_t(offset[c - 16]);
            if (s + repeat > alphabet) return false;
            std::fill_n(lengths.begin() + long(s), repeat, c == 16 ? prev : uint8_t(0));
            s += repeat;
        }
    }
    return !in.overrun() && out.build(lengths);
}

// A length or distance from its prefix symbol and extra bits.
uint32_t prefixValue(int symbol, Bits& in) {
    if (symbol < 4) return uint32_t(symbol) + 1;
    // From 4 on, each pair of symbols shares a count of extra bits. Symbol 5 has one, and offset 3
    // << 1 = 6, so it gives 7 or 8.
    const int extra = (symbol - 2) >> 1;
    const uint32_t offset = uint32_t(2 + (symbol & 1)) << extra;
    return offset + in.read(extra) + 1;
}

// The first 120 distance codes are nearby pixels, (dx, dy) from this one.
const int8_t kNear[120][2] = {
    {0, 1},  {1, 0},  {1, 1},  {-1, 1}, {0, 2},  {2, 0},  {1, 2},  {-1, 2}, {2, 1},  {-2, 1}, {2, 2},  {-2, 2},
    {0, 3},  {3, 0},  {1, 3},  {-1, 3}, {3, 1},  {-3, 1}, {2, 3},  {-2, 3}, {3, 2},  {-3, 2}, {0, 4},  {4, 0},
    {1, 4},  {-1, 4}, {4, 1},  {-4, 1}, {3, 3},  {-3, 3}, {2, 4},  {-2, 4}, {4, 2},  {-4, 2}, {0, 5},  {3, 4},
    {-3, 4}, {4, 3},  {-4, 3}, {5, 0},  {1, 5},  {-1, 5}, {5, 1},  {-5, 1}, {2, 5},  {-2, 5}, {5, 2},  {-5, 2},
    {4, 4},  {-4, 4}, {3, 5},  {-3, 5}, {5, 3},  {-5, 3}, {0, 6},  {6, 0},  {1, 6},  {-1, 6}, {6, 1},  {-6, 1},
    {2, 6},  {-2, 6}, {6, 2},  {-6, 2}, {4, 5},  {-4, 5}, {5, 4},  {-5, 4}, {3, 6},  {-3, 6}, {6, 3},  {-6, 3},
    {0, 7},  {7, 0},  {1, 7},  {-1, 7}, {5, 5},  {-5, 5}, {7, 1},  {-7, 1}, {4, 6},  {-4, 6}, {6, 4},  {-6, 4},
    {2, 7},  {-2, 7}, {7, 2},  {-7, 2}, {3, 7},  {-3, 7}, {7, 3},  {-7, 3}, {5, 6},  {-5, 6}, {6, 5},  {-6, 5},
    {8, 0},  {4, 7},  {-4, 7}, {7, 4},  {-7, 4}, {8, 1},  {8, 2},  {6, 6},  {-6, 6}, {8, 3},  {5, 7},  {-5, 7},
    {7, 5},  {-7, 5}, {8, 4},  {6, 7},  {-6, 7}, {7, 6},  {-7, 6}, {8, 5},  {7, 7},  {-7, 7}, {8, 6},  {8, 7}};

// Codes above 120 are a plain distance plus 120. In an image 10 wide, code 1 is the pixel above
// (10 back) and code 4 the one to its right (9 back). In a very narrow image the sum can fall
// below 1; it is raised to 1, so a copy never reads the pixel being written.
size_t distance(uint32_t code, int width) {
    if (code > 120) return code - 120;
    const long d = long(kNear[code - 1][0]) + long(kNear[code - 1][1]) * width;
    return d >= 1 ? size_t(d) : 1;
}

int blocks(int size, int bits) { return (size + (1 << bits) - 1) >> bits; }

using Pixels = std::vector<uint32_t>;

// The pixels of one image: its colour cache, its prefix codes (per block
// for the main image), then the codes themselves.
bool readImage(Bits& in, int w, int h, bool main, Pixels& out) {
    int cacheBits = 0;
    if (in.read(1)) {
        cacheBits = int(in.read(4));
        if (cacheBits < 1 || cacheBits > 11) return false;
    }
    int metaBits = 0, metaW = 0;
    Pixels meta;
    size_t groups = 1;
    // This bit is read for the main image alone; other pictures do not have it, so the recursion
    // goes one level deep.
    if (main && in.read(1)) {
        metaBits = int(in.read(3)) + 2;
        metaW = blocks(w, metaBits);
        if (!readImage(in, metaW, blocks(h, metaBits), false, meta)) return false;
        for (uint32_t& m : meta) {
            // The block's group number sits in the red and green bytes. groups ends as the highest
            // one plus one, so the lookup by block stays within codes.
            m = (m >> 8) & 0xffff;
            groups = std::max(groups, size_t(m) + 1);
        }
    }
    const size_t cacheSize = cacheBits ? size_t(1) << cacheBits : 0;
    std::vector<std::array<Code, 5>> codes(groups);
    for (auto& g : codes) {
        // Green shares its alphabet with 24 length symbols and the colour-cache slots; then come
        // red, blue, alpha and distance, in stored order.
        const size_t alphabets[5] = {256 + 24 + cacheSize, 256, 256, 256, 40};
        for (int i = 0; i < 5; ++i)
            if (!readCode(in, alphabets[i], g[size_t(i)])) return false;
    }
    std::vector<uint32_t> cache(cacheSize);
    const int cacheShift = 32 - cacheBits;
    auto remember = [&](uint32_t argb) {
        // The guard also avoids shifting a 32-bit value by 32 when there is no cache.
        if (cacheBits) cache[(0x1e35a7bdu * argb) >> cacheShift] = argb;
    };
    const size_t total = size_t(w) * size_t(h);
    out.assign(total, 0);
    const auto* g = &codes[0];
    int x = 0, y = 0;  // of `at`, for the codes of its block
    for (size_t at = 0; at < total;) {
        // A copy may run over several rows, so x is brought back into the row before the block is
        // looked up.
        if (metaBits) {
            while (x >= w) x -= w, ++y;
            g = &codes[meta[size_t(y >> metaBits) * size_t(metaW) + size_t(x >> metaBits)]];
        }
        const int s = (*g)[0].read(in);
        if (s < 0) return false;
        if (s < 256) {
            const int r = (*g)[1].read(in), b = (*g)[2].read(in), a = (*g)[3].read(in);
            if (r < 0 || b < 0 || a < 0) return false;
            out[at] = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(s) << 8 | uint32_t(b);
            remember(out[at++]);
            ++x;
        } else if (s < 256 + 24) {
            const size_t length = prefixValue(s - 256, in);
            const int ds = (*g)[4].read(in);
            if (ds < 0) return false;
            const size_t dist = distance(prefixValue(ds, in), w);
            if (dist > at || length > total - at) return false;
            // Goes pixel by pixel since source and target may overlap: distance 1 repeats the last
            // pixel. Copied pixels enter the cache too, because later cache symbols count on them.
            for (size_t i = 0; i < length; ++i, ++at) {
                out[at] = out[at - dist];
                remember(out[at]);
            }
            x += int(length);
        } else {
            const size_t i = size_t(s - 256 - 24);
            if (i >= cacheSize) return false;
            out[at] = cache[i];
            remember(out[at++]);
            ++x;
        }
        // Checked after each symbol, so input cut short stops here rather than filling the rest
        // from zeros.
        if (in.overrun()) return false;
    }
    return true;
}

uint32_t addPixels(uint32_t a, uint32_t b) {
    // Adds per channel modulo 256. Alternate channels are added apart, so a carry lands in a gap
    // or off the top and is masked away: 0xff + 0x02 gives 0x01.
    const uint32_t ag = (a & 0xff00ff00u) + (b & 0xff00ff00u);
    const uint32_t rb = (a & 0x00ff00ffu) + (b & 0x00ff00ffu);
    return (ag & 0xff00ff00u) | (rb & 0x00ff00ffu);
}

int channel(uint32_t p, int shift) { return int((p >> shift) & 0xff); }

// Average per channel, rounded down: the shared bits plus half the differing ones. The mask stops
// a channel's low bit from sliding into the one below. 5 and 8 give 12 / 2 + 0 = 6.
uint32_t average2(uint32_t a, uint32_t b) { return (((a ^ b) & 0xfefefefeu) >> 1) + (a & b); }

uint32_t select(uint32_t l, uint32_t t, uint32_t tl) {
    int toL = 0, toT = 0;  // distances of the estimate l + t - tl to l and to t
    for (int sh = 0; sh < 32; sh += 8) {
        toL += std::abs(channel(t, sh) - channel(tl, sh));
        toT += std::abs(channel(l, sh) - channel(tl, sh));
    }
    // A tie goes to t. If one channel has l = 10, t = 50, tl = 12 and the others are equal, the
    // estimate is 48, toL is 38 and toT is 2, so t wins.
    return toL < toT ? l : t;
}

uint32_t clamp8(int v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); }

uint32_t addSubtractFull(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) out |= clamp8(channel(a, sh) + channel(b, sh) - channel(c, sh)) << sh;
    return out;
}

uint32_t addSubtractHalf(uint32_t a, uint32_t b) {
    uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const int x = channel(a, sh);
        // The division rounds toward zero, where a shift would round down: 10 against 13 gives 10
        // + (-3 / 2) = 9, not 8.
        out |= clamp8(x + (x - channel(b, sh)) / 2) << sh;
    }
    return out;
}

// Adds the prediction of `mode` to `n` pixels from `p` on, left to right
// (each prediction may use the pixel just made).
template <class Predict>
void addPredicted(uint32_t* p, int n, int w, Predict f) {
    // All four neighbours are read whatever the mode, so p must not lie in the top row or left
    // column. In the last column p[-w + 1] is the first pixel of the same row, already restored.
    for (int i = 0; i < n; ++i, ++p) *p = addPixels(*p, f(p[-1], p[-w], p[-w - 1], p[-w + 1]));
}

void addPredicted(int mode, uint32_t* p, int n, int w) {
    using P = uint32_t;
    switch (mode) {
        case 1: return addPredicted(p, n, w, [](P l, P, P, P) { return l; });
        case 2: return addPredicted(p, n, w, [](P, P t, P, P) { return t; });
        case 3: return addPredicted(p, n, w, [](P, P, P, P tr) { return tr; });
        case 4: return addPredicted(p, n, w, [](P, P, P tl, P) { return tl; });
        case 5: return addPredicted(p, n, w, [](P l, P t, P, P tr) { return average2(average2(l, tr), t); });
        case 6: return addPredicted(p, n, w, [](P l, P, P tl, P) { return average2(l, tl); });
        case 7: return addPredicted(p, n, w, [](P l, P t, P, P) { return average2(l, t); });
        case 8: return addPredicted(p, n, w, [](P, P t, P tl, P) { return average2(tl, t); });
        case 9: return addPredicted(p, n, w, [](P, P t, P, P tr) { return average2(t, tr); });
        case 10:
            return addPredicted(p, n, w, [](P l, P t, P tl, P tr) { return average2(average2(l, tl), average2(t, tr)); });
        case 11: return addPredicted(p, n, w, [](P l, P t, P tl, P) { return select(l, t, tl); });
        case 12: return addPredicted(p, n, w, [](P l, P t, P tl, P) { return addSubtractFull(l, t, tl); });
        case 13: return addPredicted(p, n, w, [](P l, P t, P tl, P) { return addSubtractHalf(average2(l, t), tl); });
        default: return addPredicted(p, n, w, [](P, P, P, P) { return 0xff000000u; });
    }
}

// A step to be undone: type 0 is prediction, 1 colour, 2 subtracted green, 3 a colour table. data
// holds per-block parameters or the table; bits gives the block size or the packing as a power of
// two.
struct Transform {
    int type = 0, bits = 0, width = 0;  // width: the image's as the transform was read
    Pixels data;
};

void undoPredictor(const Transform& t, Pixels& px, int h) {
    const int w = t.width, bw = blocks(w, t.bits), block = 1 << t.bits;
    // the top row from the left, the left column from above
    px[0] = addPixels(px[0], 0xff000000u);
    for (int x = 1; x < w; ++x) px[size_t(x)] = addPixels(px[size_t(x)], px[size_t(x) - 1]);
    for (int y = 1; y < h; ++y) {
        uint32_t* row = &px[size_t(y) * size_t(w)];
        row[0] = addPixels(row[0], row[-w]);
        const uint32_t* modes = &t.data[size_t(y >> t.bits) * size_t(bw)];
        for (int x = 1; x < w;) {
            // A run stays within one block, since the next may use another mode: with blocks of 4,
            // x goes 1, 4, 8.
            const int end = std::min(w, (x / block + 1) * block);
            addPredicted(int((modes[x >> t.bits] >> 8) & 0xf), row + x, end - x, w);
            x = end;
        }
    }
}

// t is a signed factor in 32nds: t = 16 and c = 20 give 320 >> 5 = 10.
int delta(int8_t t, int8_t c) { return (int(t) * int(c)) >> 5; }

void undoColour(const Transform& t, Pixels& px, int h) {
    const int w = t.width, bw = blocks(w, t.bits);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t m = t.data[size_t(y >> t.bits) * size_t(bw) + size_t(x >> t.bits)];
            uint32_t& p = px[size_t(y) * size_t(w) + size_t(x)];
            const auto green = int8_t(p >> 8);
            int red = int((p >> 16) & 0xff), blue = int(p & 0xff);
            red = (red + delta(int8_t(m), green)) & 0xff;
            blue += delta(int8_t(m >> 8), green);
            // Uses the red restored above, not the stored one, so red must be finished first.
            blue = (blue + delta(int8_t(m >> 16), int8_t(red))) & 0xff;
            p = (p & 0xff00ff00u) | uint32_t(red) << 16 | uint32_t(blue);
        }
}

void undoSubtractGreen(Pixels& px) {
    for (uint32_t& p : px) {
        const uint32_t g = (p >> 8) & 0xff;
        p = (p & 0xff00ff00u) | ((((p >> 16) + g) & 0xff) << 16) | ((p + g) & 0xff);
    }
}

Pixels undoIndexing(const Transform& t, const Pixels& px, int h) {
    const int w = t.width, packed = blocks(w, t.bits);
    // Several indices can share one green byte, lowest bits first. With bits = 2 there are four of
    // 2 bits each: x = 6 takes packed pixel 1 and shifts by 4. An index is at most 255, within the
    // 256 entries decode gives the table.
    const int per = 1 << t.bits, bitsEach = 8 >> t.bits, mask = (1 << bitsEach) - 1;
    Pixels out(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t g = (px[size_t(y) * size_t(packed) + size_t(x >> t.bits)] >> 8) & 0xff;
            const uint32_t i = (g >> ((x & (per - 1)) * bitsEach)) & uint32_t(mask);
            out[size_t(y) * size_t(w) + size_t(x)] = t.data[i];
        }
    return out;
}

}  // namespace

bool isLossless(const uint8_t* d, size_t n) {
    return n >= 21 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WEBPVP8L", 8) == 0 && d[20] == 0x2f;
}

std::optional<std::pair<int, int>> size(const uint8_t* d, size_t n) {
    if (n < kHeader || !isLossless(d, n)) return std::nullopt;
    // Two 14-bit fields hold width and height less one, so sizes run from 1 to 16384.
    const uint32_t v = le32(d + 21);
    if ((v >> 29) != 0) return std::nullopt;  // version 0 only
    return std::make_pair(int(v & 0x3fff) + 1, int((v >> 14) & 0x3fff) + 1);
}

// The size field leaves out the first 8 bytes, so they are added; 0 means too short to tell. The
// signature is not checked here.
size_t claimedLength(const uint8_t* d, size_t n) { return n >= 8 ? size_t(le32(d + 4)) + 8 : 0; }

std::optional<std::vector<uint8_t>> decode(const uint8_t* d, size_t n, int* width, int* height) {
    const auto sz = size(d, n);
    if (!sz) return std::nullopt;
    const size_t chunk = le32(d + 16);
    // The chunk must hold the 5 header bytes and end inside the buffer, which keeps the reader
    // below within d. size has made sure of 25 bytes, so n - 20 does not wrap.
    if (chunk < 5 || chunk > n - 20) return std::nullopt;
    const int w = sz->first, h = sz->second;
    if (w > kMaxSide || h > kMaxSide) return std::nullopt;
    Bits in(d + kHeader, chunk - 5);

    std::vector<Transform> transforms;
    int seen = 0, codedWidth = w;
    // Past the end the reader gives 0, and no type may repeat, so this ends after at most four
    // transforms.
    while (in.read(1)) {
        Transform t;
        t.type = int(in.read(2));
        if (seen & (1 << t.type)) return std::nullopt;  // each at most once
        seen |= 1 << t.type;
        t.width = codedWidth;
        if (t.type == 0 || t.type == 1) {
            t.bits = int(in.read(3)) + 2;
            if (!readImage(in, blocks(codedWidth, t.bits), blocks(h, t.bits), false, t.data)) return std::nullopt;
        } else if (t.type == 3) {
            const int colours = int(in.read(8)) + 1;
            t.bits = colours <= 2 ? 3 : colours <= 4 ? 2 : colours <= 16 ? 1 : 0;
            if (!readImage(in, colours, 1, false, t.data)) return std::nullopt;
            // Each table entry is stored as its difference from the one before, so the sums must
            // run left to right.
            for (size_t i = 1; i < t.data.size(); ++i) t.data[i] = addPixels(t.data[i], t.data[i - 1]);
            t.data.resize(256, 0);  // indices past the table are transparent black
            // The pixels that follow are packed: 100 wide with 4 colours are stored 25 wide. Later
            // transforms and the main image use that width.
            codedWidth = blocks(codedWidth, t.bits);
        }
        transforms.push_back(std::move(t));
    }
    Pixels px;
    if (!readImage(in, codedWidth, h, true, px)) return std::nullopt;
    // The last one read is undone first, so each step meets the width and values its transform was
    // recorded for.
    for (auto t = transforms.rbegin(); t != transforms.rend(); ++t) {
        switch (t->type) {
            case 0: undoPredictor(*t, px, h); break;
            case 1: undoColour(*t, px, h); break;
            case 2: undoSubtractGreen(px); break;
            default: px = undoIndexing(*t, px, h); break;
        }
    }
    std::vector<uint8_t> rgba(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const uint32_t p = px[i];
        rgba[i * 4] = uint8_t(p >> 16);
        rgba[i * 4 + 1] = uint8_t(p >> 8);
        rgba[i * 4 + 2] = uint8_t(p);
        rgba[i * 4 + 3] = uint8_t(p >> 24);
    }
    *width = w;
    *height = h;
    return rgba;
}

}  // namespace stage::webp
