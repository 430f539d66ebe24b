/*
 * Turns a pot into a checked run of bytes and back, and keeps such files in the shelf folder.
 * encodePot and decodePot mirror each other field by field through Writer and Reader, so a change
 * to one needs the same change in the other and a new kPotFileVersion. keepPot picks a number,
 * encodes and writes; readShelf lists, sorts and decodes, dropping what decodePot refuses.
 */
#include "studio/PotFile.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "core/Log.h"
#include "render/Zlib.h"
#include "storage/FileSystem.h"

namespace studio {
namespace {

constexpr char kMagic[4] = {'P', 'O', 'T', 'F'};
// 4 MiB, the size limit readShelf hands to the file reader.
constexpr size_t kMaxFileBytes = 4u << 20;

// The result depends on byte order as well as values, and the product wraps modulo 2^32, which
// unsigned arithmetic defines.
uint32_t fnv1a(const uint8_t* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 16777619u;
    return h;
}

struct Writer {
    std::vector<uint8_t> out;
    void u8(uint8_t v) { out.push_back(v); }
    // Low byte first whatever the machine: 1 is written as 01 00 00 00.
    void u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    // Copies the bits, so a float comes back exactly as it was, with no rounding through text.
    void f32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
};

struct Reader {
    const std::vector<uint8_t>& in;
    size_t at = 0;
    bool ok = true;
    // Failure sticks: once a read runs past the end, ok stays false, later reads give 0 and `at`
    // stops moving. That lets decodePot read many fields and test ok once.
    bool has(size_t n) {
        if (in.size() - at < n) ok = false;
        return ok;
    }
    uint8_t u8() { return has(1) ? in[at++] : 0; }
    uint32_t u32() {
        if (!has(4)) return 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= uint32_t(in[at++]) << (8 * i);
        return v;
    }
    float f32() {
        const uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

// A new file under `path`, never replacing one. The game alone writes
// these folders, on one thread, so a look before the atomic write is enough
// (and works in the browser, whose file system cannot link).
enum class Made { Yes, Exists, Failed };
// Exists and Failed are kept apart because keepPot tries the next number after the first and gives
// up after the second.
Made createNew(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (stage::FileSystem::exists(path)) return Made::Exists;
    return stage::FileSystem::writeFileAtomic(path, bytes.data(), bytes.size()) ? Made::Yes : Made::Failed;
}

}  // namespace

std::vector<uint8_t> encodePot(const KeptPot& pot) {
    Writer w;
    for (char c : kMagic) w.u8(uint8_t(c));
    w.u32(kPotFileVersion);
    w.f32(pot.profile.height());
    w.u32(PotProfile::kRings);
    for (int i = 0; i < PotProfile::kRings; ++i) w.f32(pot.profile.radius(i));
    for (int i = 0; i < PotProfile::kRings; ++i) w.f32(pot.profile.wall(i));
    w.u8(pot.clay.r);
    w.u8(pot.clay.g);
    w.u8(pot.clay.b);
    w.u32(PotPaint::kW);
    w.u32(PotPaint::kH);
    const auto& texels = pot.paint.texels();
    const auto packed = stage::zlib::compress(texels.data(), texels.size(), 6);
    w.u32(uint32_t(packed.size()));
    w.out.insert(w.out.end(), packed.begin(), packed.end());
    // The sum is worked out before u32 appends it, so it covers everything from the magic to the
    // last packed byte but not itself.
    w.u32(fnv1a(w.out.data(), w.out.size()));
    return w.out;
}

std::optional<KeptPot> decodePot(const std::vector<uint8_t>& bytes) {
    // 12 bytes hold the magic, the version and the sum; the test also keeps the subtraction of 4
    // below from wrapping.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kMagic, 4) != 0) return std::nullopt;
    uint32_t sum = 0;
    for (int i = 0; i < 4; ++i) sum |= uint32_t(bytes[bytes.size() - 4 + size_t(i)]) << (8 * i);
    if (sum != fnv1a(bytes.data(), bytes.size() - 4)) return std::nullopt;
    Reader r{bytes};
    r.at = 4;
    if (r.u32() != kPotFileVersion) return std::nullopt;
    const float height = r.f32();
    // The arrays have a fixed length, so another ring count would shift every field after them.
    if (r.u32() != uint32_t(PotProfile::kRings)) return std::nullopt;
    std::array<float, PotProfile::kRings> radius{}, wall{};
    for (float& v : radius) v = r.f32();
    for (float& v : wall) v = r.f32();
    KeptPot pot;
    pot.clay.r = r.u8();
    pot.clay.g = r.u8();
    pot.clay.b = r.u8();
    if (r.u32() != uint32_t(PotPaint::kW) || r.u32() != uint32_t(PotPaint::kH)) return std::nullopt;
    const uint32_t packedSize = r.u32();
    // The packed texels must fill the file exactly up to the sum, with no bytes left over.
    if (!r.ok || packedSize != bytes.size() - 4 - r.at) return std::nullopt;
    auto texels = stage::zlib::inflate(bytes.data() + r.at, packedSize, size_t(PotPaint::kW) * PotPaint::kH * 4);
    // Paint and profile each have the last word through assign; a refusal by either drops the
    // whole pot.
    if (!texels || !pot.paint.assign(std::move(*texels))) return std::nullopt;
    if (!pot.profile.assign(height, radius, wall)) return std::nullopt;
    return pot;
}

std::vector<KeptPot> readShelf(const std::string& writable) {
    std::vector<KeptPot> pots;
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path dir = std::filesystem::path(writable) / kShelfFolder;
    // With the error code form, a shelf folder that does not exist yet gives an empty list instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pot") == 0) names.push_back(name);
    }
    // Directory order is unspecified. Numbers padded to four digits sort as text in number order,
    // 0009 before 0010.
    std::sort(names.begin(), names.end());
    int bad = 0;
    std::string firstBad;
    for (const auto& name : names) {
        const auto read = stage::FileSystem::readRegularFile((dir / name).string(), kMaxFileBytes);
        std::optional<KeptPot> pot;
        if (read.status == stage::FileSystem::ReadStatus::Ok) pot = decodePot(read.bytes);
        if (!pot) {
            if (bad++ == 0) firstBad = name;
            continue;
        }
        pot->file = name;
        pots.push_back(std::move(*pot));
    }
    if (bad) stage::logWarning("shelf: skipped %d unreadable pot file(s), first %s", bad, firstBad.c_str());
    return pots;
}

// The folder name is appended as plain text, so `writable` must end in a separator. The pot's own
// `file` is left as it was; the caller gets the name back.
std::optional<std::string> keepPot(const std::string& writable, const KeptPot& pot) {
    const std::string dir = writable + kShelfFolder;
    if (!stage::FileSystem::makeDirectories(dir)) return std::nullopt;
    int next = 1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        int n = 0;
        // sscanf returns 1 as soon as the number is read, so "pot-7.bak" counts too. Gaps are not
        // filled: 1 and 3 lead to 4.
        if (std::sscanf(name.c_str(), "pot-%d.pot", &n) == 1) next = std::max(next, n + 1);
    }
    const auto bytes = encodePot(pot);
    for (int attempt = 0; attempt < 100; ++attempt, ++next) {
        char name[32];
        std::snprintf(name, sizeof name, "pot-%04d.pot", next);
        const Made made = createNew(dir + name, bytes);
        if (made == Made::Yes) return std::string(name);
        if (made == Made::Failed) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace studio
