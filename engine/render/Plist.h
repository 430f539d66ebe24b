// stage/render: a small, defensive reader of XML property lists, and the
// decoders particle files need (base64, gzip / zlib with an output limit).
//
// Only what particle files use is read: the top-level dictionary's strings,
// numbers and booleans (nested dictionaries and arrays are walked and
// skipped). Anything that is not well-formed, nests too deep, declares
// entities (no entity is ever expanded beyond the five XML ones and
// character references) or exceeds the size limits is refused as a whole.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace stage::plist {

struct Limits {
    size_t maxDocument = 16u << 20;  // bytes of XML
    size_t maxString = 8u << 20;     // bytes of one text value
    int maxDepth = 16;               // nested elements
    size_t maxEntries = 4096;        // keys, all levels together
};

struct Value {
    enum class Kind { String, Real, Integer, Bool } kind = Kind::String;
    std::string text;  // as written (strings decoded)
    bool boolean = false;
};
using Dict = std::map<std::string, Value>;

// The top-level dictionary; nullopt with `error` set when the document is refused.
std::optional<Dict> parse(const std::string& xml, std::string* error, const Limits& limits = {});

// Base64 (whitespace ignored); nullopt on any other character or a bad length.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& text, size_t maxOut);
// gzip or zlib data, inflated; nullopt when corrupt or larger than `maxOut`.
std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& data, size_t maxOut);

}  // namespace stage::plist
