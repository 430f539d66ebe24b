// The store's API: any sequence of sets, deletes and flushes, then a fresh
// load, gives back exactly what was set (a model map keeps the truth).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <variant>

#include <fuzzer/FuzzedDataProvider.h>

#include "FuzzSupport.h"
#include "storage/KeyValueStore.h"

namespace {
using Value = std::variant<bool, int, double, std::string>;

// Two values match only if they hold the same type, so an int 1 read back for a bool true is a
// difference. Doubles are compared by their bytes, because == would take -0 for 0 and would call a
// NaN different from itself; one NaN is accepted for another whatever its bits.
bool same(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (auto* x = std::get_if<double>(&a)) {
        const double y = std::get<double>(b);
        if (std::isnan(*x)) return std::isnan(y);
        return std::memcmp(x, &y, sizeof y) == 0;  // -0 stays -0
    }
    return a == b;
}

// The type held by the wanted value picks the getter, and the fallback passed in differs from it
// (true asks with false, 6 with 7, "a" with "a?"), so a getter that falls back shows up as a
// mismatch. A wanted NaN is the exception, which is why hasKey() is checked first.
Value read(const stage::KeyValueStore& s, const std::string& key, const Value& like) {
    switch (like.index()) {
        case 0: return s.getBoolForKey(key, !std::get<bool>(like));
        case 1: return s.getIntegerForKey(key, std::get<int>(like) ^ 1);
        case 2: return s.getDoubleForKey(key, std::nan(""));
        default: return s.getStringForKey(key, std::get<std::string>(like) + "?");
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    fuzz::scratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    stage::KeyValueStore& store = stage::KeyValueStore::get();
    // The store outlives one input, so it has to start as empty as the model.
    store.clear();
    std::map<std::string, Value> model;
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeRandomLengthString(64);
        switch (in.ConsumeIntegralInRange(0, 5)) {
            case 0: { const bool v = in.ConsumeBool(); store.setBoolForKey(key, v); model[key] = v; break; }
            case 1: { const int v = in.ConsumeIntegral<int>(); store.setIntegerForKey(key, v); model[key] = v; break; }
            case 2: {
                double v = 0;
                const auto bytes = in.ConsumeBytes<uint8_t>(sizeof v);
                // Near the end of the input fewer than eight bytes may come; the rest of v stays
                // zero.
                if (!bytes.empty()) std::memcpy(&v, bytes.data(), bytes.size());
                store.setDoubleForKey(key, v);
                model[key] = v;
                break;
            }
            case 3: { const std::string v = in.ConsumeRandomLengthString(256); store.setStringForKey(key, v); model[key] = v; break; }
            case 4: store.deleteValueForKey(key); model.erase(key); break;
            default: if (!store.flush()) fuzz::broken("flush failed"); break;
        }
    }
    if (!store.flush()) fuzz::broken("flush failed");
    // Dropped from memory after the flush, so the checks below see what load() brings back.
    store.clear();
    store.load();
    for (const auto& [key, want] : model) {
        if (!store.hasKey(key)) fuzz::broken("a key was lost");
        if (!same(read(store, key, want), want)) fuzz::broken("a value read back differently");
    }
    // Nothing more than was set: deleting every model key leaves it empty.
    for (const auto& kv : model) store.deleteValueForKey(kv.first);
    if (!store.flush()) fuzz::broken("flush failed");
    const auto text = stage::FileSystem::readText(store.filePath());
    if (!text || text->find("\nend 0 ") == std::string::npos) fuzz::broken("keys appeared that were never set");
    return 0;
}
