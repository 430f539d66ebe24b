// Play-through scripts: any text parses into commands or is refused with a
// line number inside the text; what parses never asks for an absurd time or
// a point the game would get as a non-finite float.
#include <algorithm>
#include <cmath>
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
    using script::Op;
    for (const script::Command& c : std::get<script::Script>(parsed).commands) {
        if (c.line < 1 || c.line > lines) fuzz::broken("a command outside the script");
        for (double v : c.numbers)
            if (!std::isfinite(v)) fuzz::broken("a number that is not finite");
        size_t points = 0, time = SIZE_MAX;
        switch (c.op) {
            case Op::Wait: time = 0; break;
            case Op::Tap: case Op::Down: case Op::Move: case Op::Up: case Op::Cancel: points = 2; break;
            case Op::Drag: points = 4; time = 4; break;
            case Op::DragNode: time = 0; break;
            default: break;
        }
        for (size_t i = 0; i < points; ++i)
            if (!std::isfinite(float(c.numbers.at(i))) || std::fabs(c.numbers[i]) > script::kMaxPoint)
                fuzz::broken("a point far off the window");
        if (time != SIZE_MAX && !(c.numbers.at(time) >= 0 && c.numbers[time] <= script::kMaxSeconds))
            fuzz::broken("a time out of range");
    }
    return 0;
}
