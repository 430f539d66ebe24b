#include "ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace script {
namespace {

struct Syntax {
    const char* word;
    Op op;
    const char* usage;  // shown when the arguments are wrong
};

constexpr Syntax kSyntax[] = {
    {"wait", Op::Wait, "wait S"},
    {"tap", Op::Tap, "tap X Y"},
    {"down", Op::Down, "down X Y"},
    {"move", Op::Move, "move X Y"},
    {"up", Op::Up, "up X Y"},
    {"drag", Op::Drag, "drag X1 Y1 X2 Y2 [S]"},
    {"tapnode", Op::TapNode, "tapnode NAME"},
    {"dragnode", Op::DragNode, "dragnode NAME1 NAME2 [S]"},
    {"key", Op::KeyBack, "key back"},
    {"shot", Op::Shot, "shot FILE"},
    {"tree", Op::Tree, "tree FILE"},
    {"expect-scene", Op::ExpectScene, "expect-scene CLASS"},
    {"expect-node", Op::ExpectNode, "expect-node NAME"},
    {"expect-global", Op::ExpectGlobal, "expect-global NAME VALUE"},
    {"expect-log", Op::ExpectLog, "expect-log TEXT"},
    {"expect-sound", Op::ExpectSound, "expect-sound NAME"},
    {"expect-host", Op::ExpectHost, "expect-host METHOD"},
};

const Syntax* findSyntax(std::string_view word) {
    for (const Syntax& s : kSyntax)
        if (word == s.word) return &s;
    return nullptr;
}

const Syntax& syntaxOf(Op op) {
    for (const Syntax& s : kSyntax)
        if (s.op == op) return s;
    return kSyntax[0];
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line without its comment and surrounding blanks.
std::string_view stripLine(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    return line;
}

std::vector<std::string> split(std::string_view s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isSpace(s[i])) ++i;
        size_t j = i;
        while (j < s.size() && !isSpace(s[j])) ++j;
        if (j > i) out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // strtod also reads hexadecimal; a script means decimal.
    if (s.find_first_of("xX") != std::string::npos) return std::nullopt;
    return v;
}

}  // namespace

const char* opName(Op op) { return syntaxOf(op).word; }

std::variant<Script, ParseError> parse(std::string_view source, const std::string& name, const ParseOptions& options) {
    Script script;
    script.name = name;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= source.size()) {
        const size_t nl = source.find('\n', pos);
        const std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        ++lineNo;
        const std::string_view line = stripLine(raw);
        if (line.empty()) continue;

        auto error = [&](const std::string& message) { return ParseError{name, lineNo, message}; };
        std::vector<std::string> tok = split(line);
        const Syntax* syn = findSyntax(tok[0]);
        if (!syn) return error("unknown command \"" + tok[0] + "\"");
        const std::vector<std::string> args(tok.begin() + 1, tok.end());
        auto usage = [&](const char* what) { return error(std::string(what) + ": use " + syn->usage); };

        Command c;
        c.op = syn->op;
        c.line = lineNo;

        // Numbers from args[from..]; `optional` of them may be left out.
        auto numbers = [&](size_t from, size_t required, size_t optional) -> std::optional<ParseError> {
            const size_t have = args.size() - from;
            if (have < required) return usage("missing argument");
            if (have > required + optional) return usage("too many arguments");
            for (size_t i = from; i < args.size(); ++i) {
                auto v = number(args[i]);
                if (!v) return error("bad number \"" + args[i] + "\": use " + syn->usage);
                c.numbers.push_back(*v);
            }
            return std::nullopt;
        };
        auto words = [&](size_t n) -> std::optional<ParseError> {
            if (args.size() < n) return usage("missing argument");
            if (args.size() > n) return usage("too many arguments");
            c.words.assign(args.begin(), args.begin() + long(n));
            return std::nullopt;
        };
        auto nonNegative = [&](size_t i) -> std::optional<ParseError> {
            if (i < c.numbers.size() && c.numbers[i] < 0)
                return error("bad number \"" + args[args.size() - c.numbers.size() + i] +
                             "\": seconds cannot be negative");
            return std::nullopt;
        };

        std::optional<ParseError> bad;
        switch (syn->op) {
        case Op::Wait:
            if (!(bad = numbers(0, 1, 0))) bad = nonNegative(0);
            break;
        case Op::Tap:
        case Op::Down:
        case Op::Move:
        case Op::Up: bad = numbers(0, 2, 0); break;
        case Op::Drag:
            if (!(bad = numbers(0, 4, 1))) bad = nonNegative(4);
            if (!bad && c.numbers.size() == 4) c.numbers.push_back(kDefaultDragSeconds);
            break;
        case Op::DragNode:
            if (args.size() < 2) {
                bad = usage("missing argument");
            } else {
                c.words = {args[0], args[1]};
                if (!(bad = numbers(2, 0, 1))) bad = nonNegative(0);
                if (!bad && c.numbers.empty()) c.numbers.push_back(kDefaultDragSeconds);
            }
            break;
        case Op::KeyBack:
            if (!(bad = words(1)) && c.words[0] != "back")
                bad = error("unknown key \"" + c.words[0] + "\": the only key is back");
            break;
        case Op::TapNode:
        case Op::Shot:
        case Op::Tree:
        case Op::ExpectScene:
        case Op::ExpectNode:
        case Op::ExpectSound:
        case Op::ExpectHost: bad = words(1); break;
        case Op::ExpectGlobal:
            if (args.size() < 2) {
                bad = usage("missing argument");
            } else if (args.size() > 2) {
                bad = usage("too many arguments");
            } else if (!options.globals.empty() && !options.globals.count(args[0])) {
                std::string known;
                for (const auto& g : options.globals) known += (known.empty() ? "" : ", ") + g;
                bad = error("unknown global \"" + args[0] + "\" (known: " + known + ")");
            } else {
                c.words = {args[0]};
                bad = numbers(1, 1, 0);
            }
            break;
        case Op::ExpectLog: {
            // The text is the rest of the line, inner spaces and all.
            std::string_view rest = line.substr(tok[0].size());
            while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
            if (rest.empty()) bad = usage("missing argument");
            else c.words = {std::string(rest)};
            break;
        }
        }
        if (bad) return *bad;
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace script
