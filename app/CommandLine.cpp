/*
 * Turns the program's arguments into a CommandLine, or into one line saying why they cannot be
 * used. A loop first checks each option by itself and fills in its fields; the checks on how
 * options go together come after it, because options may stand in any order. The first problem
 * found ends the parse. Numbers and sizes go through two helpers that answer nullopt for bad text
 * and leave the wording of the message to the parser.
 */
#include "CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace pottery {
namespace {

// Takes plain decimal digits only. The check comes before strtoull because that function would
// skip leading spaces, accept a sign ("-1" would wrap to a huge value) and stop quietly at
// trailing letters.
std::optional<uint64_t> unsignedNumber(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // strtoull reports overflow only through errno and never clears it, so an old error would
    // otherwise refuse a good number. 18446744073709551616, one past the 64-bit range, ends here
    // as nullopt.
    errno = 0;
    const unsigned long long v = std::strtoull(s.c_str(), nullptr, 10);
    if (errno != 0) return std::nullopt;
    return uint64_t(v);
}

// "WxH" within the window limits.
std::optional<std::pair<int, int>> windowSize(const std::string& v) {
    // Splits at the first x: "1024x758" gives "1024" and "758". In "640x480x2" the second part is
    // "480x2", which unsignedNumber refuses, as it does an empty side.
    const size_t x = v.find('x');
    auto w = x == std::string::npos ? std::nullopt : unsignedNumber(v.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : unsignedNumber(v.substr(x + 1));
    // The limits are tested on the 64-bit values, so the casts to int below cannot overflow.
    if (!w || !h || *w < 320 || *h < 240 || *w > 16384 || *h > 16384) return std::nullopt;
    return std::make_pair(int(*w), int(*h));
}

}  // namespace

std::variant<CommandLine, std::string> parseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    bool scriptOnly = false;  // an option that makes sense only for scripts
    std::string scriptOption;
    for (size_t i = 0; i < args.size(); ++i) {
        // Refers to the option's own text, not to position i, so messages and scriptOption still
        // name the option after value() has moved i on.
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            // Fails when the option is the last argument. Otherwise i moves onto the value, so the
            // loop does not read it again as an option. An empty value still succeeds here;
            // callers that need text test for that themselves.
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "-h" || a == "--help") {
            cl.help = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--script") {
            if (!value(cl.script) || cl.script.empty()) return "--script needs a FILE (or - for standard input)";
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir) || cl.dataDir.empty()) return "--data-dir needs a DIR";
        } else if (a == "--assets") {
            if (!value(cl.assets) || cl.assets.empty()) return "--assets needs a DIR";
        } else if (a == "--seed") {
            if (!value(v)) return "--seed needs a number";
            cl.seed = unsignedNumber(v);
            if (!cl.seed) return "--seed needs a whole number 0 or more, not \"" + v + "\"";
        } else if (a == "--strict-assets") {
            cl.strictAssets = true;
            scriptOnly = true;
            scriptOption = a;
        } else if (std::string* file = a == "--final-shot" ? &cl.finalShot
                                       : a == "--asset-log"  ? &cl.assetLog
                                       : a == "--draw-log"   ? &cl.drawLog
                                                             : nullptr) {
            // the files a script run writes
            if (!value(*file) || file->empty()) return a + " needs a FILE";
            // Only noted here, since --script may still follow; the check after the loop decides.
            // If several such options are given, the message names the last.
            scriptOnly = true;
            scriptOption = a;
        } else if (a == "--decode-ahead") {
            if (!value(v)) return "--decode-ahead needs a number of threads";
            auto n = unsignedNumber(v);
            if (!n || *n > 16) return "--decode-ahead needs 0 to 16 threads, not \"" + v + "\"";
            // 0 is stored as a set value, which differs from leaving the option out: runDesktop
            // picks its own thread count only when nothing is set.
            cl.decodeAhead = unsigned(*n);
        } else if (a == "--timings") {
            cl.timings = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--monkey") {
            cl.monkey = true;
        } else if (a == "--gate") {
            cl.gate = true;
        } else if (a == "--events") {
            if (!value(v)) return "--events needs a number";
            auto n = unsignedNumber(v);
            if (!n || *n == 0) return "--events needs a whole number above 0, not \"" + v + "\"";
            cl.events = *n;
        } else if (a == "--start-at") {
            if (!value(v)) return "--start-at needs a station 1 to 9";
            auto n = unsignedNumber(v);
            if (!n || *n < 1 || *n > 9) return "--start-at needs a station 1 to 9, not \"" + v + "\"";
            cl.startAt = int(*n);
        } else if (a == "--replay-out") {
            if (!value(cl.replayOut) || cl.replayOut.empty()) return "--replay-out needs a FILE";
        } else if (a == "--log-scenes") {
            cl.logScenes = true;
        } else if (a == "--log-node") {
            if (!value(v) || v.empty()) return "--log-node needs a NAME";
            // May be given more than once; each NAME is added to the list.
            cl.logNodes.push_back(v);
        } else if (a == "--window") {
            if (!value(v)) return "--window needs WIDTHxHEIGHT";
            auto size = windowSize(v);
            if (!size) return "--window needs WIDTHxHEIGHT of at least 320x240, not \"" + v + "\"";
            cl.windowWidth = size->first;
            cl.windowHeight = size->second;
        } else if (a == "--profile") {
            if (!value(v)) return "--profile needs WIDTHxHEIGHT[,WIDTHxHEIGHT...]";
            // A repeated --profile replaces the earlier sizes instead of adding to them.
            cl.profileSizes.clear();
            size_t from = 0;
            while (true) {
                const size_t comma = v.find(',', from);
                // For "640x480,800x600" the comma is at 7, so the first piece is characters 0 to 6
                // and the next starts at 8. An empty piece, as after a trailing comma, fails in
                // windowSize.
                const std::string one = v.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
                auto size = windowSize(one);
                if (!size) return "--profile needs sizes WIDTHxHEIGHT of at least 320x240, not \"" + one + "\"";
                cl.profileSizes.push_back(*size);
                if (comma == std::string::npos) break;
                from = comma + 1;
            }
            scriptOnly = true;
            scriptOption = a;
        } else {
            return "unknown option \"" + a + "\"";
        }
    }
    // Help skips the checks on combinations below, but an unknown option or a bad value has
    // already ended the parse above.
    if (cl.help) return cl;
    if (cl.monkey && !cl.script.empty()) return "--monkey and --script are two ways to run: choose one";
    // A script or the monkey implies headless. This has to come before the last check, so that
    // "--script F --draw-log G" passes without --headless, while "--draw-log G" alone is refused.
    if (!cl.script.empty() || cl.monkey) cl.headless = true;
    if (cl.headless && cl.script.empty() && !cl.monkey) return "--headless needs --script FILE (or --monkey)";
    // 1000 here means "not given" and must stay equal to the default of events in CommandLine.h;
    // otherwise plain runs without --monkey would be refused.
    if (!cl.monkey && (cl.events != 1000 || !cl.replayOut.empty())) return "--events and --replay-out are for --monkey";
    if (!cl.monkey && cl.gate) return "--gate is for --monkey";
    // 0 means "not given", as the parser accepts only 1 to 9.
    if (!cl.monkey && cl.startAt) return "--start-at is for --monkey";
    if (!cl.headless && scriptOnly) return scriptOption + " is for scripts (--headless --script FILE)";
    return cl;
}

// The text is kept by hand, so an option added to the parser has to be added here and in the
// header's synopsis too.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [--data-dir DIR] [--assets DIR] [--seed N] [--window WxH] [--log-scenes] [--log-node NAME]"
           " [--decode-ahead N] [--timings] [--verbose]\n"
           "       " + program +
           " --headless --script FILE|- [--data-dir DIR] [--seed N] [--strict-assets] [--assets DIR]"
           " [--final-shot FILE] [--asset-log FILE] [--draw-log FILE]\n"
           "       [--profile WxH[,WxH...]] [--decode-ahead N] [--timings]\n"
           "       " + program + " --headless --monkey [--seed N] [--events N] [--assets DIR] [--replay-out FILE]\n"
           "       [--start-at POSITION] [--gate]  (--gate: a desktop's host: more apps opens the grown-ups' gate, which must hold)\n";
}

}  // namespace pottery
