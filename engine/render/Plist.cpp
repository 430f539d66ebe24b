/*
 * Turns the text of an XML property list into a dictionary of its top-level entries, in one
 * forward pass that builds no tree. A cursor moves through the string while the dictionary, array
 * and value readers call one another down the nesting. Scalars of the root dictionary are kept;
 * nested containers are walked and checked, but their content is not returned. The first failure
 * ends the parse, and no partial dictionary comes back. The base64 and inflate helpers are
 * separate steps: the parser leaves encoded data as text, so a caller decodes it first and
 * inflates the bytes afterwards.
 */
#include "render/Plist.h"

#include <cstring>

#include "render/Zlib.h"

namespace stage::plist {
namespace {

// Recursive descent over one string. pos_ never passes s_.size(), and the readers return false as
// soon as something fails, so a caller must stop there too.
class Reader {
public:
    Reader(const std::string& s, const Limits& l, std::string* err) : s_(s), lim_(l), err_(err) {}

    std::optional<Dict> document() {
        if (s_.size() > lim_.maxDocument) return fail("document too large");
        if (!prolog()) return std::nullopt;
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing)) return fail("no root element");
        if (name == "plist") {
            if (selfClosing) return fail("empty plist");
            if (!skipMisc()) return std::nullopt;
            if (!openTag(name, selfClosing)) return fail("plist without content");
        }
        // name and selfClosing now describe the dictionary, whether or not a plist element came
        // before it. A root of "<dict/>" gives an empty Dict, not a failure.
        if (name != "dict") return fail("top level is not a dictionary");
        Dict out;
        if (!selfClosing && !dict(&out, 1)) return std::nullopt;
        if (!skipMisc()) return std::nullopt;
        if (peek("</plist")) {
            if (!closeTag("plist")) return std::nullopt;
            if (!skipMisc()) return std::nullopt;
        }
        if (pos_ != s_.size()) return fail("content after the document");
        return out;
    }

private:
    std::nullopt_t fail(const char* why) {
        // The innermost cause is reported first and later messages do not replace it, so callers
        // may add a general one on the way out. A string that is not empty on entry keeps its old
        // text.
        if (err_ && err_->empty()) *err_ = why;
        failed_ = true;
        return std::nullopt;
    }
    bool failB(const char* why) {
        fail(why);
        return false;
    }
    // Near the end of the input compare() sees a shorter piece and reports a difference, so no
    // length check is needed. It would throw if pos_ were beyond the end.
    bool peek(const char* p) const { return s_.compare(pos_, std::strlen(p), p) == 0; }
    void spaces() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    bool skipPast(const char* end) {
        const size_t at = s_.find(end, pos_);
        if (at == std::string::npos) return failB("unterminated markup");
        pos_ = at + std::strlen(end);
        return true;
    }
    // Whitespace, comments and processing instructions.
    bool skipMisc() {
        for (;;) {
            spaces();
            if (peek("<!--")) {
                if (!skipPast("-->")) return false;
            } else if (peek("<?")) {
                if (!skipPast("?>")) return false;
            } else {
                return true;
            }
        }
    }
    bool prolog() {
        if (peek("\xEF\xBB\xBF")) pos_ += 3;
        for (;;) {
            if (!skipMisc()) return false;
            // skipMisc() has already consumed comments, so a "<!" found here starts a declaration.
            if (!peek("<!")) return true;
            if (!peek("<!DOCTYPE")) return failB("unexpected declaration");
            // A document type may name its DTD, but declares nothing itself:
            // an internal subset is where entity bombs live.
            const size_t end = s_.find('>', pos_);
            const size_t bracket = s_.find('[', pos_);
            if (end == std::string::npos) return failB("unterminated DOCTYPE");
            // Only a '[' before the closing '>' belongs to the DOCTYPE; a later one is ordinary
            // content.
            if (bracket != std::string::npos && bracket < end) return failB("DOCTYPE with declarations");
            pos_ = end + 1;
        }
    }
    bool nameChar(char c) const {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == ':' || c == '.';
    }
    // At '<': reads "<name attrs>" or "<name attrs/>".
    bool openTag(std::string& name, bool& selfClosing) {
        // Not being at a start tag returns false without a message, and the caller supplies its
        // own.
        if (pos_ >= s_.size() || s_[pos_] != '<' || pos_ + 1 >= s_.size() || s_[pos_ + 1] == '/') return false;
        ++pos_;
        const size_t start = pos_;
        while (pos_ < s_.size() && nameChar(s_[pos_])) ++pos_;
        if (pos_ == start) return failB("bad tag");
        name.assign(s_, start, pos_ - start);
        // Attributes are skipped, quoted values included.
        char quote = 0;
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            // Inside quotes a '>' or '/' is plain text and does not end the tag.
            if (quote) {
                if (c == quote) quote = 0;
                if (c == '<') return failB("'<' in an attribute");
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // '/' is not a name character, so in "<true/>" the name stops at "true" and the
                // slash is passed over as if it were an attribute, then seen here.
                selfClosing = pos_ > start && s_[pos_ - 1] == '/';
                ++pos_;
                return true;
            } else if (c == '<') {
                return failB("bad tag");
            }
            ++pos_;
        }
        return failB("unterminated tag");
    }
    bool closeTag(const std::string& name) {
        spaces();
        if (!peek("</")) return failB("missing end tag");
        pos_ += 2;
        if (s_.compare(pos_, name.size(), name) != 0) return failB("mismatched end tag");
        pos_ += name.size();
        spaces();
        // The comparison above only matches a prefix: "</dictx>" passes it for "dict" and is
        // refused here, at the 'x'.
        if (pos_ >= s_.size() || s_[pos_] != '>') return failB("bad end tag");
        ++pos_;
        return true;
    }
    // Character data up to the next '<', with entities decoded.
    bool text(std::string& out) {
        out.clear();
        while (pos_ < s_.size() && s_[pos_] != '<') {
            const char c = s_[pos_];
            if (c == '&') {
                const size_t semi = s_.find(';', pos_);
                // Bounds the length of an entity. The longest plain hexadecimal reference,
                // "&#x10FFFF;", has its ';' 9 places after the '&'.
                if (semi == std::string::npos || semi - pos_ > 12) return failB("bad entity");
                const std::string e = s_.substr(pos_ + 1, semi - pos_ - 1);
                pos_ = semi + 1;
                if (e == "lt") out += '<';
                else if (e == "gt") out += '>';
                else if (e == "amp") out += '&';
                else if (e == "quot") out += '"';
                else if (e == "apos") out += '\'';
                else if (e.size() > 1 && e[0] == '#') {
                    const bool hex = e[1] == 'x' || e[1] == 'X';
                    char* endp = nullptr;
                    const unsigned long v = std::strtoul(e.c_str() + (hex ? 2 : 1), &endp, hex ? 16 : 10);
                    // A nonzero *endp means characters left after the digits. "&#x;" has no
                    // digits, gives 0 and is refused with the real zero; a number too big for
                    // unsigned long comes back as its maximum and fails the range test.
                    if (!endp || *endp || v == 0 || v > 0x10FFFF) return failB("bad character reference");
                    appendUtf8(out, uint32_t(v));
                } else {
                    return failB("undeclared entity");
                }
            } else {
                out += c;
                ++pos_;
            }
            // Tested after each character, so an overlong text stops early instead of being
            // collected whole.
            if (out.size() > lim_.maxString) return failB("text too long");
        }
        return true;
    }
    // Picks the shortest UTF-8 form. 0x20AC takes the three-byte branch and gives E2 82 AC. The
    // caller's cap of 0x10FFFF keeps four bytes sufficient.
    static void appendUtf8(std::string& o, uint32_t cp) {
        if (cp < 0x80) {
            o += char(cp);
        } else if (cp < 0x800) {
            o += char(0xC0 | cp >> 6);
            o += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            o += char(0xE0 | cp >> 12);
            o += char(0x80 | (cp >> 6 & 0x3F));
            o += char(0x80 | (cp & 0x3F));
        } else {
            o += char(0xF0 | cp >> 18);
            o += char(0x80 | (cp >> 12 & 0x3F));
            o += char(0x80 | (cp >> 6 & 0x3F));
            o += char(0x80 | (cp & 0x3F));
        }
    }
    // After the opening tag of an element: its value (scalars) or its content.
    bool value(const std::string& name, bool selfClosing, Value* out, int depth) {
        // The root dictionary is depth 1, its values 2, and the items of an array among them 3.
        // Checking here bounds the recursion for arrays, which have no check of their own.
        if (depth > lim_.maxDepth) return failB("nested too deeply");
        if (name == "true" || name == "false") {
            if (out) {
                out->kind = Value::Kind::Bool;
                out->boolean = name == "true";
            }
            return selfClosing || closeTag(name);
        }
        // Nested containers leave out untouched, so their key is still stored in the root, with a
        // default Value.
        if (name == "dict") return selfClosing || dict(nullptr, depth);
        if (name == "array") return selfClosing || array(depth);
        if (name == "string" || name == "real" || name == "integer" || name == "data" || name == "date") {
            std::string t;
            if (!selfClosing) {
                if (!text(t)) return false;
                if (!closeTag(name)) return false;
            }
            if (out) {
                // Numbers are kept as written, without conversion; data and date count as strings,
                // and data stays base64.
                out->kind = name == "real" ? Value::Kind::Real : name == "integer" ? Value::Kind::Integer : Value::Kind::String;
                out->text = std::move(t);
            }
            return true;
        }
        return failB("unknown element");
    }
    bool dict(Dict* out, int depth) {
        if (depth > lim_.maxDepth) return failB("nested too deeply");
        for (;;) {
            if (!skipMisc()) return false;
            if (peek("</")) return closeTag("dict");
            std::string name;
            bool sc = false;
            if (!openTag(name, sc)) return failB("expected a key");
            if (name != "key") return failB("expected a key");
            std::string key;
            if (!sc) {
                if (!text(key) || !closeTag("key")) return false;
            }
            // One count covers the whole document, keys and array items at every level, so nesting
            // cannot get round the limit.
            if (++entries_ > lim_.maxEntries) return failB("too many entries");
            if (!skipMisc()) return false;
            if (!openTag(name, sc)) return failB("key without a value");
            Value v;
            if (!value(name, sc, out ? &v : nullptr, depth + 1)) return false;
            // A repeated key overwrites the earlier value.
            if (out) (*out)[key] = std::move(v);
        }
    }
    bool array(int depth) {
        for (;;) {
            if (!skipMisc()) return false;
            if (peek("</")) return closeTag("array");
            std::string name;
            bool sc = false;
            if (!openTag(name, sc)) return failB("bad array item");
            if (++entries_ > lim_.maxEntries) return failB("too many entries");
            if (!value(name, sc, nullptr, depth + 1)) return false;
        }
    }

    // Both references must outlive the reader; parse() uses it only within its own call.
    const std::string& s_;
    const Limits& lim_;
    std::string* err_;
    size_t pos_ = 0;
    size_t entries_ = 0;
    bool failed_ = false;
};

}  // namespace

std::optional<Dict> parse(const std::string& xml, std::string* error, const Limits& limits) {
    std::string local;
    // The reader then has a string to write to even when the caller wants no message.
    Reader r(xml, limits, error ? error : &local);
    return r.document();
}

// Whitespace is skipped anywhere, and empty text gives an empty vector, not a failure.
std::optional<std::vector<uint8_t>> decodeBase64(const std::string& t, size_t maxOut) {
    std::vector<uint8_t> out;
    uint32_t acc = 0;
    int bits = 0, pad = 0;
    for (const char c : t) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else if (c == '=') { ++pad; continue; }
        else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        else return std::nullopt;
        if (pad) return std::nullopt;  // data after padding
        // Old bits fall off the top of acc, which is harmless since at most 12 are still pending.
        acc = acc << 6 | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // The cast drops bits already written. For "TWE=", 'T' (19) and 'W' (22) make 1238,
            // and 1238 >> 4 is 77, 'M'; 'E' (4) then gives 'a' and leaves 2 bits over.
            out.push_back(uint8_t(acc >> bits));
            if (out.size() > maxOut) return std::nullopt;
        }
    }
    // Six bits left mean a lone last character, too few for a byte. With 2 or 4 left the rest is
    // dropped, and the padding itself may be absent.
    if (pad > 2 || bits >= 6) return std::nullopt;
    return out;
}

std::optional<std::vector<uint8_t>> inflate(const std::vector<uint8_t>& data, size_t maxOut) {
    return zlib::inflate(data.data(), data.size(), maxOut);
}

}  // namespace stage::plist
