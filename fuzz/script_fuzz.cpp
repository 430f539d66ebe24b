// Play-through scripts: any text parses into commands or is refused with a
// line number inside the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "ScriptParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    const auto parsed = script::parse(text, "fuzz.script");
    if (auto* e = std::get_if<script::ParseError>(&parsed)) {
        if (e->line < 1 || e->line > lines) fuzz::broken("an error outside the script");
        if (e->message.empty()) fuzz::broken("an error without a message");
        return 0;
    }
    for (const script::Command& c : std::get<script::Script>(parsed).commands)
        if (c.line < 1 || c.line > lines) fuzz::broken("a command outside the script");
    return 0;
}
