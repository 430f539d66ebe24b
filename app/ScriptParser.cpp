/*
 * Turns the text of a script into a list of commands, or into one error that names the script, the
 * line and the fault. Lines are taken one at a time: comment and outer blanks are cut off, the
 * first word is looked up in a table, and a switch checks the remaining words and stores them as
 * the command's words and numbers. The first bad line ends the parse, so a caller gets a whole
 * script or none of it. The same table supplies the usage text in errors and the way back from a
 * command to its word.
 */
#include "ScriptParser.h"

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

namespace script {
namespace {

// One row per command, read both ways: from word to op when parsing, from op to word for opName. A
// new command needs a row here and a case in parse's switch; without the case its arguments would
// be accepted unchecked and dropped.
struct Syntax {
    const char* word;
    Op op;
    const char* usage;  // shown when the arguments are wrong
};

constexpr Syntax kSyntax[] = {
    {"wait", Op::Wait, "wait S"},
    {"tap", Op::Tap, "tap X Y"},
    {"down", Op::Down, "down X Y [FINGER]"},
    {"move", Op::Move, "move X Y [FINGER]"},
    {"up", Op::Up, "up X Y [FINGER]"},
    {"cancel", Op::Cancel, "cancel X Y [FINGER]"},
    {"drag", Op::Drag, "drag X1 Y1 X2 Y2 [S]"},
    {"tapnode", Op::TapNode, "tapnode NAME"},
    {"dragnode", Op::DragNode, "dragnode NAME1 NAME2 [S]"},
    {"key", Op::KeyBack, "key back"},
    {"background", Op::Background, "background"},
    {"foreground", Op::Foreground, "foreground"},
    {"shot", Op::Shot, "shot FILE"},
    {"tree", Op::Tree, "tree FILE"},
    {"expect-scene", Op::ExpectScene, "expect-scene CLASS"},
    {"expect-node", Op::ExpectNode, "expect-node NAME"},
    {"expect-global", Op::ExpectGlobal, "expect-global NAME VALUE"},
    {"expect-log", Op::ExpectLog, "expect-log TEXT"},
    {"expect-sound", Op::ExpectSound, "expect-sound NAME"},
    {"expect-host", Op::ExpectHost, "expect-host METHOD"},
    {"expect-no-sound", Op::ExpectNoSound, "expect-no-sound NAME"},
    {"expect-no-host", Op::ExpectNoHost, "expect-no-host METHOD"},
    {"expect-prop", Op::ExpectProp, "expect-prop NAME PROP VALUE"},
    {"expect-file", Op::ExpectFile, "expect-file NAME [MIN_BYTES]"},
    {"expect-count", Op::ExpectCount, "expect-count NAME N"},
    {"host-answers", Op::HostAnswers, "host-answers METHOD true|false|none"},
    {"expect-alert", Op::ExpectAlert, "expect-alert TITLE"},
    {"expect-warning", Op::ExpectWarning, "expect-warning TEXT"},
    {"host-kind", Op::HostKind, "host-kind android|desktop"},
    {"answer-gate", Op::AnswerGate, "answer-gate"},
    {"store", Op::Store, "store KEY VALUE"},
    {"relaunch", Op::Relaunch, "relaunch"},
};

// Searched from word to property for expect-prop and the other way for propName. The list of known
// properties in the error message is built from it too, so a row added here shows up there.
constexpr std::pair<const char*, Prop> kProps[] = {
    {"image", Prop::Image},   {"opacity", Prop::Opacity}, {"visible", Prop::Visible}, {"scaleX", Prop::ScaleX},
    {"scaleY", Prop::ScaleY}, {"x", Prop::X},             {"y", Prop::Y},             {"rotation", Prop::Rotation},
    {"text", Prop::Text},     {"number", Prop::Number},   {"actions", Prop::Actions},
};

std::optional<Prop> findProp(std::string_view word) {
    for (const auto& [name, prop] : kProps)
        if (word == name) return prop;
    return std::nullopt;
}

// The match is on the whole word and its case, so "Tap" is unknown. The pointer goes into a static
// table and stays valid after the call.
const Syntax* findSyntax(std::string_view word) {
    for (const Syntax& s : kSyntax)
        if (word == s.word) return &s;
    return nullptr;
}

// An op without a row falls back to the first one, so the reference is valid for whatever op comes
// in, but opName would then say "wait".
const Syntax& syntaxOf(Op op) {
    for (const Syntax& s : kSyntax)
        if (s.op == op) return s;
    return kSyntax[0];
}

// '\n' is left out because parse has already split the text there. '\r' is in, so a line that ends
// in "\r\n" loses its '\r' with the other trailing blanks.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line without its comment and surrounding blanks.
std::string_view stripLine(std::string_view line) {
    // A '#' starts a comment at the start of the line or after a blank; inside a word it is plain
    // text. "tap 10 20 # start" becomes "tap 10 20", while "shot a#1.png" is kept whole. This
    // holds for free text as well: in "expect-log level #2" the text ends at "level".
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    while (!line.empty() && isSpace(line.front())) line.remove_prefix(1);
    while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
    return line;
}

// Runs of blanks count as one separator, and the j > i test keeps trailing blanks from adding an
// empty word. Callers rely on no word being empty.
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

// What follows the first `n` words of a line, inner blanks kept.
std::string_view restAfter(std::string_view line, size_t n) {
    // Each round skips blanks and then one word, and the last loop skips the blanks before the
    // rest. With n = 2, "store name Old  Tom" gives "Old  Tom", both inner blanks kept. A line
    // with no more than n words gives an empty view, as i stops at the line's size.
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        while (i < line.size() && isSpace(line[i])) ++i;
        while (i < line.size() && !isSpace(line[i])) ++i;
    }
    while (i < line.size() && isSpace(line[i])) ++i;
    return line.substr(i);
}

// A file name that stays inside the folder it is taken from.
bool staysInside(const std::string& name) {
    // An absolute path is refused here; the loop then looks at each part between slashes and
    // refuses one that is exactly "..". So "a/../b" is refused, while "a..b" and "..a" pass.
    if (name.empty() || name.front() == '/') return false;
    size_t i = 0;
    // The <= lets the part after the last slash be looked at even when it is empty. For "a/" the
    // second round starts at i = 2, the size of the name, and sets i to 3, which ends the loop.
    while (i <= name.size()) {
        const size_t j = std::min(name.find('/', i), name.size());
        if (name.compare(i, j - i, "..") == 0 && j - i == 2) return false;
        i = j + 1;
    }
    return true;
}

// The whole string has to be one finite decimal number; anything else gives nullopt, which callers
// turn into an error or, for store, into plain text.
std::optional<double> number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    // strtod sets errno on a value out of range but does not clear it on success, so a value left
    // by an earlier call would make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // The test on end refuses trailing characters, as in "12px", where strtod stops at the p.
    // isfinite refuses "inf" and "nan", which strtod reads without an error.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    // strtod also reads hexadecimal; a script means decimal.
    if (s.find_first_of("xX") != std::string::npos) return std::nullopt;
    return v;
}

}  // namespace

const char* opName(Op op) { return syntaxOf(op).word; }

const char* propName(Prop prop) {
    for (const auto& [name, p] : kProps)
        if (p == prop) return name;
    // A property without a row gives an empty name rather than a null pointer.
    return "";
}

std::variant<Script, ParseError> parse(std::string_view source, const std::string& name, const ParseOptions& options) {
    Script script;
    script.name = name;
    int lineNo = 0;
    size_t pos = 0;
    // The <= gives the last line its turn when no newline follows it. A text that ends in a
    // newline gets one more, empty line, which is skipped; an empty text gives a script without
    // commands.
    while (pos <= source.size()) {
        const size_t nl = source.find('\n', pos);
        const std::string_view raw = source.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // With no newline left, pos goes one past the size and the loop ends after this line.
        pos = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so the number in an error agrees
        // with the line in the script's text.
        ++lineNo;
        const std::string_view line = stripLine(raw);
        if (line.empty()) continue;

        auto error = [&](const std::string& message) { return ParseError{name, lineNo, message}; };
        std::vector<std::string> tok = split(line);
        // tok[0] exists, because a stripped line that is not empty holds at least one word.
        const Syntax* syn = findSyntax(tok[0]);
        if (!syn) return error("unknown command \"" + tok[0] + "\"");
        const std::vector<std::string> args(tok.begin() + 1, tok.end());
        auto usage = [&](const char* what) { return error(std::string(what) + ": use " + syn->usage); };

        Command c;
        c.op = syn->op;
        c.line = lineNo;

        // Numbers from args[from..]; `optional` of them may be left out.
        auto numbers = [&](size_t from, size_t required, size_t optional) -> std::optional<ParseError> {
            // The subtraction is unsigned, so `from` must not exceed the number of arguments.
            // Cases that pass a `from` above 0 check the count first.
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
        // Takes exactly n arguments as they are written; whether a word is one of the allowed
        // values is left to the case.
        auto words = [&](size_t n) -> std::optional<ParseError> {
            if (args.size() < n) return usage("missing argument");
            if (args.size() > n) return usage("too many arguments");
            c.words.assign(args.begin(), args.begin() + long(n));
            return std::nullopt;
        };
        // The number args[i] as a whole number from `low` to `high`.
        auto whole = [&](size_t i, double low, double high, const char* what) -> std::optional<ParseError> {
            // The caller must have made sure that args[i] exists. The value is added to the end of
            // c.numbers, so the order of calls decides the order of the numbers.
            auto v = number(args[i]);
            if (!v) return error("bad number \"" + args[i] + "\": use " + syn->usage);
            if (*v != std::floor(*v) || *v < low || *v > high)
                return error("bad number \"" + args[i] + "\": " + what);
            c.numbers.push_back(*v);
            return std::nullopt;
        };
        // The argument that gave c.numbers[i] (the numbers are the last arguments).
        auto argOf = [&](size_t i) { return args[args.size() - c.numbers.size() + i]; };
        // Times run the game for real: none negative, none beyond all use.
        auto seconds = [&](size_t i) -> std::optional<ParseError> {
            // A time that was left out has no entry yet and passes; its default is added later.
            if (i >= c.numbers.size()) return std::nullopt;
            if (c.numbers[i] < 0) return error("bad number \"" + argOf(i) + "\": seconds cannot be negative");
            if (c.numbers[i] > kMaxSeconds)
                return error("bad number \"" + argOf(i) + "\": seconds must be at most " + std::to_string(int(kMaxSeconds)));
            return std::nullopt;
        };
        // Points reach the game as floats: far off the window is a typo.
        auto points = [&](size_t count) -> std::optional<ParseError> {
            for (size_t i = 0; i < count && i < c.numbers.size(); ++i)
                if (std::fabs(c.numbers[i]) > kMaxPoint)
                    return error("bad number \"" + argOf(i) + "\": a point lies within " +
                                 std::to_string(int(kMaxPoint)) + " of the window");
            return std::nullopt;
        };

        // The cases chain their checks as `!(bad = ...)`: each check runs if the one before it
        // found nothing, so the first error is the one reported.
        std::optional<ParseError> bad;
        switch (syn->op) {
        case Op::Wait:
            if (!(bad = numbers(0, 1, 0))) bad = seconds(0);
            break;
        case Op::Tap:
            if (!(bad = numbers(0, 2, 0))) bad = points(2);
            break;
        case Op::Down:
        case Op::Move:
        case Op::Up:
        case Op::Cancel:
            if (!(bad = numbers(0, 2, 1)) && !(bad = points(2)) && c.numbers.size() == 3) {
                // The finger was read as a plain number above. It is taken off and read again by
                // `whole`, which checks the range and puts it back: "down 10 20 3" goes from {10,
                // 20, 3} to {10, 20} and back. Without this the list would hold the finger twice.
                c.numbers.pop_back();
                bad = whole(2, 0, kMaxFinger, "a finger is a whole number from 0 to 9");
            }
            break;
        case Op::Background:
        case Op::Foreground:
        case Op::AnswerGate:
        case Op::Relaunch: bad = words(0); break;
        case Op::HostKind:
            if (!(bad = words(1)) && c.words[0] != "android" && c.words[0] != "desktop")
                bad = error("unknown host \"" + c.words[0] + "\": a host is android or desktop");
            break;
        case Op::Store:
            // words = {key, text}; numbers = {value} for a number, {} otherwise.
            if (args.size() < 2) {
                bad = usage("missing argument");
            } else {
                // The text skips the command and the key and keeps its inner blanks. "store coins
                // 12" gives the words {coins, 12} and the number 12; "store title 12 pots" has
                // three arguments, so it gives text alone.
                c.words = {args[0], std::string(restAfter(line, 2))};
                if (args.size() == 2 && args[1] != "true" && args[1] != "false")
                    if (auto v = number(args[1])) c.numbers = {*v};
            }
            break;
        case Op::Drag:
            if (!(bad = numbers(0, 4, 1)) && !(bad = points(4))) bad = seconds(4);
            // Added after the checks, since argOf counts numbers back from the last argument. From
            // here a drag has five numbers, whether or not the time was written.
            if (!bad && c.numbers.size() == 4) c.numbers.push_back(kDefaultDragSeconds);
            break;
        case Op::DragNode:
            if (args.size() < 2) {
                bad = usage("missing argument");
            } else {
                // The names are set by hand because `words` would refuse the optional time. The
                // count test above also keeps numbers(2, ...) from starting past the end.
                c.words = {args[0], args[1]};
                if (!(bad = numbers(2, 0, 1))) bad = seconds(0);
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
        case Op::ExpectHost:
        case Op::ExpectNoHost: bad = words(1); break;
        case Op::ExpectSound:
        case Op::ExpectNoSound:
            if (!(bad = words(1))) {
                // A|B|C: any of them; no empty name between the bars.
                const std::string& v = c.words[0];
                // v has at least one character, as split makes no empty words, so front() and
                // back() have something to read. A lone "|" is refused by the first test.
                if (v.front() == '|' || v.back() == '|' || v.find("||") != std::string::npos)
                    bad = error("bad sound list \"" + v + "\": use NAME or NAME|NAME|...");
            }
            break;
        case Op::ExpectCount:
            // The count is tested before `whole` reads args[1].
            if (args.size() < 2) bad = usage("missing argument");
            else if (args.size() > 2) bad = usage("too many arguments");
            else if (!(bad = whole(1, 0, 1e9, "a count is a whole number of 0 or more"))) c.words = {args[0]};
            break;
        case Op::ExpectFile:
            if (args.empty()) {
                bad = usage("missing argument");
            } else if (args.size() > 2) {
                bad = usage("too many arguments");
            } else if (!staysInside(args[0])) {
                bad = error("bad file name \"" + args[0] + "\": use a name inside the data folder");
            } else {
                // The command ends up with one number in either form: the given size, or 0 when
                // none is given.
                c.words = {args[0]};
                if (args.size() == 2) bad = whole(1, 0, 1e15, "a size is a whole number of bytes");
                else c.numbers.push_back(0);
            }
            break;
        case Op::ExpectProp: {
            if (args.size() < 3) {
                bad = usage("missing argument");
                break;
            }
            // The property is looked up before the value, because it decides how the rest of the
            // line is read.
            const auto prop = findProp(args[1]);
            if (!prop) {
                std::string known;
                for (const auto& [word, p] : kProps) known += (known.empty() ? "" : ", ") + std::string(word);
                bad = error("unknown property \"" + args[1] + "\" (known: " + known + ")");
                break;
            }
            c.prop = *prop;
            // This comes before the test for too many arguments, since a text may run over several
            // words. "expect-prop title text Well  done" skips three words and keeps "Well  done".
            if (*prop == Prop::Text) {
                // A label's text may hold blanks: it is the rest of the line.
                c.words = {args[0], std::string(restAfter(line, 3))};
                break;
            }
            if (args.size() > 3) {
                bad = usage("too many arguments");
                break;
            }
            // The value is kept as written next to its parsed number; for an image the word is all
            // there is.
            c.words = {args[0], args[2]};
            switch (*prop) {
                case Prop::Image: break;
                case Prop::Visible:
                    if (args[2] == "1" || args[2] == "true") c.numbers = {1};
                    else if (args[2] == "0" || args[2] == "false") c.numbers = {0};
                    else bad = error("bad value \"" + args[2] + "\": visible is 1, 0, true or false");
                    break;
                case Prop::Opacity: bad = whole(2, 0, 255, "an opacity is a whole number from 0 to 255"); break;
                case Prop::Actions: bad = whole(2, 0, 1e9, "a count is a whole number of 0 or more"); break;
                case Prop::Number: {
                    // N, or LO..HI for a value drawn at random (a price)
                    const std::string& v = args[2];
                    // "10..20" is cut at the first ".." and gives {10, 20}; a plain "7" has no
                    // dots, so hi is lo and the result is {7, 7}. Either way there are two
                    // numbers. "5.." is refused because its upper end is empty, and "20..10"
                    // because it runs backwards.
                    const size_t dots = v.find("..");
                    const auto lo = number(dots == std::string::npos ? v : v.substr(0, dots));
                    const auto hi = dots == std::string::npos ? lo : number(v.substr(dots + 2));
                    if (lo && hi && *lo <= *hi && *lo == std::floor(*lo) && *hi == std::floor(*hi))
                        c.numbers = {*lo, *hi};
                    else
                        bad = error("bad value \"" + v + "\": number is a whole number N or a range LO..HI");
                    break;
                }
                // Position, scale and rotation come here and take any finite decimal, fractions
                // and negatives included.
                default:
                    if (auto v = number(args[2])) c.numbers = {*v};
                    else bad = error("bad number \"" + args[2] + "\": use " + syn->usage);
            }
            break;
        }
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
        case Op::HostAnswers:
            if (!(bad = words(2)) && c.words[1] != "true" && c.words[1] != "false" && c.words[1] != "none")
                bad = error("bad answer \"" + c.words[1] + "\": a host answers true, false or none");
            break;
        case Op::ExpectAlert:
            if (args.empty()) bad = usage("missing argument");
            else c.words = {std::string(restAfter(line, 1))};
            break;
        case Op::ExpectLog:
        case Op::ExpectWarning: {
            // The text is the rest of the line, inner spaces and all.
            std::string_view rest = line.substr(tok[0].size());
            while (!rest.empty() && isSpace(rest.front())) rest.remove_prefix(1);
            if (rest.empty()) bad = usage("missing argument");
            else c.words = {std::string(rest)};
            break;
        }
        }
        // Reached before the command is stored, so a half-filled command does not get into the
        // script.
        if (bad) return *bad;
        script.commands.push_back(std::move(c));
    }
    return script;
}

}  // namespace script
