/*
 * Plays a parsed script against a headless platform and stops at the first command that fails.
 * Runner::run hands each command to execute, which sends input, steps frames or checks an
 * expectation, and gives back a Failure holding an exit code and a message. Log lines, sounds and
 * host calls pass from the platform's recorders through absorb into one Since per kind, which
 * matches them against the needle that aimAt took from the next expectation of that kind. Needles
 * therefore have to be aimed before recordings are absorbed, and an expectation starts its kind
 * afresh once it has been checked. OnDemandRenderer saves time by drawing only the frames it is
 * told to draw.
 */
#include "ScriptRunner.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "NodeTree.h"
#include "audio/Audio.h"
#include "render/Texture.h"
#include "scene/Label.h"
#include "scene/AlertBox.h"
#include "scene/RenderTarget.h"
#include "scene/Sprite.h"
#include "storage/FileSystem.h"
#include "storage/KeyValueStore.h"

namespace script {
namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Whole values print without decimals or exponent. The others get the six significant digits of
// %g, so 1234567 with integral false reads 1.23457e+06. The buffer bounds the output: a huge whole
// value is cut short, not written past the end.
std::string number(double v, bool integral) {
    char b[48];
    if (integral) std::snprintf(b, sizeof b, "%.0f", v);
    else std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// The starting node counts too, so a scene that bears the name itself adds one to its descendants.
size_t countNamed(const stage::Node* n, const std::string& name) {
    size_t k = n->getName() == name ? 1 : 0;
    for (const auto& c : n->getChildren()) k += countNamed(c.get(), name);
    return k;
}

bool endsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    for (char& ch : tail) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return tail == ".png";
}

// The steady clock never runs backwards, so a change of the system time cannot yield a negative
// duration.
double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// An exact needle may list names as A|B|C: any of them matches.
bool oneOf(const std::string& needle, const std::string& matched) {
    size_t i = 0;
    while (i <= needle.size()) {
        // Without a further bar find gives npos, and min turns that into the end of the needle.
        // For "a|b" the slices are [0,1) and [2,3), then i becomes 4 and the loop ends.
        const size_t j = std::min(needle.find('|', i), needle.size());
        if (needle.compare(i, j - i, matched) == 0 && j - i == matched.size()) return true;
        i = j + 1;
    }
    return false;
}

bool sameValue(double got, double want, bool integral) {
    // Rounding alone would let a wanted 2.5 match 3, so a whole global also requires the wanted
    // value to be whole.
    if (integral) return std::llround(got) == std::llround(want) && want == std::round(want);
    // The tolerance grows with the wanted value but never drops below 1e-4: wanting 1000 allows
    // 0.1 either way, wanting 0.5 allows 0.0001.
    return std::fabs(got - want) <= 1e-4 * std::max(1.0, std::fabs(want));
}

}  // namespace

// A skipped frame leaves drawn_ and lastDrawMs_ alone. Runner::frames relies on this, as it
// compares framesDrawn() before and after a step to learn whether the step drew.
void OnDemandRenderer::renderFrame(const stage::FrameContent& frame, const stage::View& view) {
    if (!drawing_) {
        // Off-screen drawings still happen when the renderer would do them.
        stage::RenderTarget::flushAll();
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    if (pixels_.width > 0 && pixels_.height > 0) {
        if (!sized_) sized_ = stage::View::create(view.getName(), pixels_);
        // The design size is copied from the live view for each drawn frame, so the private view
        // follows any change of it while keeping its own pixel size.
        const stage::Size design = view.getDesignResolutionSize();
        sized_->setFrameSize(pixels_);
        sized_->setDesignResolutionSize(design.width, design.height);
        cpu_->renderFrame(frame, *sized_);
    } else {
        cpu_->renderFrame(frame, view);
    }
    lastDrawMs_ = msSince(t0);
    ++drawn_;
}

// Sounds and host calls must equal a name in the needle, while log lines and warnings need only
// contain it.
Runner::Runner(stage::headless::Platform& p, std::shared_ptr<OnDemandRenderer> r, GlobalLookup g, Options o)
    : platform_(p), renderer_(std::move(r)), globals_(std::move(g)), options_(o) {
    sounds_.exact = hosts_.exact = true;
}

// Takes in one recorded event: matched is compared with the needle, shown is what a failure
// message quotes. With no needle set the event waits in unclaimed for claim() to judge it later.
// That queue is bounded, and what falls off its front survives only as a number in unclaimedLost.
void Runner::Since::add(const std::string& matched, const std::string& shown) {
    if (needle.empty()) {
        if (unclaimed.size() == kUnclaimed) {
            unclaimed.pop_front();
            ++unclaimedLost;
        }
        unclaimed.emplace_back(matched, shown);
        return;
    }
    ++count;
    hits += exact ? oneOf(needle, matched) : matched.find(needle) != std::string::npos;
    // Only the newest kRecent events are kept for messages, while count goes on growing, so count
    // can exceed recent.size().
    if (recent.size() == kRecent) recent.erase(recent.begin());
    recent.push_back(shown);
}

// Judges the waiting events once a needle is known, oldest first, so recent ends with the newest.
// Events that fell off the queue still raise count, but having no text left they can add no hit.
void Runner::Since::claim() {
    if (needle.empty()) return;
    count += unclaimedLost;
    unclaimedLost = 0;
    auto waiting = std::move(unclaimed);
    unclaimed.clear();
    for (const auto& [matched, shown] : waiting) add(matched, shown);
}

// The needles of the next expectations of each kind, from command `next` on.
void Runner::aimAt(size_t next) {
    // Outside run() there is no script to look ahead in, and the needle is set by the lone
    // expectation itself in execute.
    if (!script_) return;
    const auto& cs = script_->commands;
    // Finds the first command from next on whose op is in the list and returns its first word. An
    // empty result means that no such expectation lies ahead, and later events of that kind go to
    // the unclaimed queue.
    auto find = [&](std::initializer_list<Op> ops) -> std::string {
        for (size_t i = next; i < cs.size(); ++i)
            for (Op op : ops)
                if (cs[i].op == op) return cs[i].words.empty() ? std::string() : cs[i].words[0];
        return {};
    };
    log_.needle = find({Op::ExpectLog});
    warns_.needle = find({Op::ExpectWarning});
    // The positive and the negative form share one needle and one tally, so whichever comes first
    // in the script is the one being aimed at. Suppose a and b both play before "expect-sound a":
    // b counts only as another sound there, and a following "expect-sound b" needs b to start
    // again after that check.
    sounds_.needle = find({Op::ExpectSound, Op::ExpectNoSound});
    hosts_.needle = find({Op::ExpectHost, Op::ExpectNoHost});
    for (Since* k : {&log_, &warns_, &sounds_, &hosts_}) k->claim();
}

// Empties the platform's recorders into the tallies. Each recorder is told to forget exactly what
// was read, so no event is counted twice however often this is called. A warning goes to both log_
// and warns_, and can thus satisfy an expectation of either kind.
void Runner::absorb() {
    auto& log = platform_.log();
    for (const auto& l : log.lines()) {
        // "tag: text" holds every text the line can be found by.
        log_.add(l.tag + ": " + l.text, l.text);
        if (l.level == stage::LogLevel::Warning) warns_.add(l.text, l.text);
        if (options_.strictAssets && l.level == stage::LogLevel::Warning) warnings_.push_back(l.text);
    }
    log.forget(log.lines().size());
    auto& audio = platform_.audio();
    for (const auto& c : audio.calls())
        if (c.op == "effect") sounds_.add(c.file, c.file);
    audio.forget(audio.calls().size());
    auto& host = platform_.host();
    for (const auto& c : host.calls()) hosts_.add(c.method, c.method);
    host.forget(host.calls().size());
}

// Steps the game n frames, and zero steps nothing. Without a profile only the last frame is drawn,
// so a 60-frame wait costs one drawing. With a profile each frame is drawn, because its drawing
// time is part of what is measured.
void Runner::frames(int n) {
    FrameProfile* profile = options_.profile;
    for (int i = 0; i < n; ++i) {
        // Only the last frame of a command can be seen by a shot.
        if (renderer_) renderer_->setDrawing(profile || i == n - 1);
        const unsigned drawn = renderer_ ? renderer_->framesDrawn() : 0;
        const auto t0 = std::chrono::steady_clock::now();
        platform_.frames(1);
        // Input handled since the previous frame is charged to this one, then cleared so that it
        // is charged once.
        const double ms = msSince(t0) + pendingInputMs_;
        pendingInputMs_ = 0;
        const bool didDraw = renderer_ && renderer_->framesDrawn() != drawn;
        if (profile) profile->add(sceneClass(), ms, didDraw ? renderer_->lastDrawMs() : 0);
        // As a display would, a profiled frame leaves the rest of its 1/60 s
        // to the threads working in the background (on one core they have
        // no other time).
        if (profile && FrameProfile::backgroundBusy()) {
#ifdef __EMSCRIPTEN__
            // The page's workers answer only between its tasks: the rest of
            // the frame goes back to the browser.
            const double left = 16.667 - msSince(t0);
            // The wait is cut to whole milliseconds: after 10 ms of work 6 remain. An overlong
            // frame passes 0, since converting a negative double to unsigned is undefined.
            emscripten_sleep(left > 0 ? unsigned(left) : 0);
#else
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
#endif
            // A photo is written within that time on the machines we aim at;
            // the script hears of it on the next frame as it always has.
            FrameProfile::finishWrites();
        }
        if (options_.afterFrame) options_.afterFrame(didDraw);
    }
    // Drawing goes back on so that a frame rendered outside this loop, such as the one writeShot
    // asks for, is not skipped.
    if (renderer_) renderer_->setDrawing(true);
}

// Runs one piece of input and, when profiling, adds its time to pendingInputMs_. Several inputs in
// a row, such as two fingers going down, add up until the next frame takes the sum.
template <class Fn>
void Runner::input(Fn&& fn) {
    if (!options_.profile) {
        fn();
        return;
    }
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    pendingInputMs_ += msSince(t0);
}

// The class reported is that of the scene's first child, not of the scene object. Empty stands for
// both no scene and a scene without children, and messages word both as "no running scene".
std::string Runner::sceneClass() const {
    stage::Scene* s = platform_.scene();
    if (!s || s->getChildren().empty()) return "";
    return s->getChildren().front()->className();
}

// The purpose follows the quoted name directly, so it must begin with a space, as in " to tap".
Failure Runner::missingNode(const std::string& name, const char* purpose) const {
    const std::string cls = sceneClass();
    return {1, std::string("expected node ") + quoted(name) + purpose + ", got " +
                   (cls.empty() ? std::string("no running scene") : "no such node in scene " + cls)};
}

// Gives the window point at which a node is touched and its x and y are checked: the centre of its
// screen box. Nothing is returned only when no node has the name. For a node without a visible
// box, the position is taken from the parent's space to world space and then to the window.
std::optional<stage::Vec2> Runner::nodePoint(const std::string& name) const {
    stage::Node* n = platform_.find(name);
    if (!n) return std::nullopt;
    const stage::Rect r = platform_.screenBox(n);
    if (r.size.width > 0 && r.size.height > 0) return r.center();
    // Nothing to see: its position stands in for it.
    const stage::Node* parent = n->getParent();
    return platform_.designToWindow(parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition());
}

bool Runner::writeShot(const std::string& file) {
    if (!renderer_ || file.empty()) return false;
    // Before the first step nothing has been drawn: draw what is there now.
    if (renderer_->framesDrawn() == 0) {
        stage::View* view = stage::Runtime::get().getView();
        if (!view) return false;
        renderer_->renderFrame(stage::Runtime::get().currentFrame(), *view);
    }
    // A script's files are relative to where it was started, not to the game's folder.
    std::error_code ec;
    const auto path = std::filesystem::absolute(file, ec);
    if (ec) return false;
    return renderer_->cpu().savePng(path.string());
}

// Reports what has gone missing since the previous call, all in one message. imagesSeen_ and
// soundsSeen_ mark how far the lists of missing assets were already read, which works as long as
// those lists only grow at the end.
std::optional<Failure> Runner::checkAssets() {
    if (!options_.strictAssets) return std::nullopt;
    absorb();
    const auto& images = stage::TextureCache::instance().missing();
    const auto& sounds = stage::Audio::missing();
    std::string found;
    auto add = [&](const std::string& s) { found += (found.empty() ? "" : ", ") + s; };
    for (size_t i = imagesSeen_; i < images.size(); ++i) add("missing image " + quoted(images[i]));
    for (size_t i = soundsSeen_; i < sounds.size(); ++i) add("missing sound " + quoted(sounds[i]));
    // Fonts and particle files report themselves as warnings only.
    auto expected = [this](const std::string& warning) {
        for (const auto& text : expectedWarnings_)
            if (warning.find(text) != std::string::npos) return true;
        return false;
    };
    // A warning passes if it contains the text of an expect-warning from anywhere in the script,
    // whether that command has run yet or not.
    for (const auto& w : warnings_)
        if (!expected(w)) add("warning " + quoted(w));
    imagesSeen_ = images.size();
    soundsSeen_ = sounds.size();
    warnings_.clear();
    if (found.empty()) return std::nullopt;
    return Failure{1, "expected every asset the game asks for to exist, got " + found};
}

// Runs one command, where an empty result means success. The cases index numbers and words without
// checking their sizes, so the parser must have filled in what each op needs, including a drag's
// time as n[4].
std::optional<Failure> Runner::execute(const Command& c) {
    using stage::Vec2;
    const auto& n = c.numbers;
    const auto& w = c.words;
    // Script time is counted in frames of 1/60 s and rounded to the nearest: 0.5 s is 30 frames,
    // 0.005 s is none.
    auto framesOf = [](double seconds) { return int(std::lround(seconds * 60.0)); };

    switch (c.op) {
    case Op::Wait: frames(framesOf(n[0])); break;
    case Op::Tap:
        input([&] { platform_.touchDown({float(n[0]), float(n[1])}); });
        frames(1);
        input([&] { platform_.touchUp({float(n[0]), float(n[1])}); });
        frames(1);
        break;
    // These send the touch and step no frame, so a script can put several fingers down within the
    // same frame. The game moves on only with the next command that steps frames, such as wait.
    case Op::Down:
    case Op::Move:
    case Op::Up:
    case Op::Cancel: {
        const Vec2 p{float(n[0]), float(n[1])};
        const int finger = n.size() > 2 ? int(n[2]) : 0;
        input([&] {
            if (c.op == Op::Down) platform_.touchDown(p, finger);
            else if (c.op == Op::Move) platform_.touchMove(p, finger);
            else if (c.op == Op::Up) platform_.touchUp(p, finger);
            else platform_.touchCancel(p, finger);
        });
        break;
    }
    case Op::Background:
    case Op::Foreground:
        if (!options_.lifecycle) return Failure{2, std::string("cannot run ") + opName(c.op) + ": no app to send"};
        options_.lifecycle(c.op == Op::Background);
        break;
    case Op::Drag:
    case Op::DragNode: {
        Vec2 from, to;
        double seconds;
        if (c.op == Op::Drag) {
            from = {float(n[0]), float(n[1])};
            to = {float(n[2]), float(n[3])};
            seconds = n[4];
        } else {
            // Both ends are looked up before the finger goes down, so a node that follows the
            // finger does not shift the path.
            auto a = nodePoint(w[0]);
            if (!a) return missingNode(w[0], " to drag from");
            auto b = nodePoint(w[1]);
            if (!b) return missingNode(w[1], " to drag to");
            from = *a;
            to = *b;
            seconds = n[0];
        }
        // As the platform's drag: down, one move per frame, up.
        input([&] { platform_.touchDown(from); });
        frames(1);
        // At least one step is made, so even a drag of zero seconds sends a move that reaches the
        // end point. With 0.5 s there are 30 moves and 32 frames in all, counting one after the
        // down and one after the up.
        const int steps = std::max(1, framesOf(seconds));
        for (int i = 1; i <= steps; ++i) {
            input([&] { platform_.touchMove(from + (to - from) * (float(i) / float(steps))); });
            frames(1);
        }
        input([&] { platform_.touchUp(to); });
        frames(1);
        break;
    }
    case Op::TapNode: {
        // The finger lifts at the point where it went down, even if the node moves during the
        // frame between.
        auto p = nodePoint(w[0]);
        if (!p) return missingNode(w[0], " to tap");
        input([&] { platform_.touchDown(*p); });
        frames(1);
        input([&] { platform_.touchUp(*p); });
        frames(1);
        break;
    }
    case Op::KeyBack: input([&] { platform_.pressBack(); }); break;
    case Op::HostKind:
        if (!options_.hostKind) return Failure{1, "this runner has no host kinds"};
        options_.hostKind(w[0]);
        break;
    case Op::AnswerGate: {
        const auto keys = options_.gateAnswerKeys ? options_.gateAnswerKeys() : std::vector<std::string>{};
        if (keys.empty()) return Failure{1, "expected a gate to answer, got none"};
        // Each key is located just before its own tap, as the frames of earlier taps may have
        // moved or removed nodes. If one is gone, the keys before it have already been tapped.
        for (const std::string& key : keys) {
            auto p = nodePoint(key);
            if (!p) return missingNode(key, " to tap");
            input([&] { platform_.touchDown(*p); });
            frames(1);
            input([&] { platform_.touchUp(*p); });
            frames(1);
        }
        break;
    }
    case Op::Store: {
        // As the grown-ups' settings would: set and flush, for the game to read.
        auto& store = stage::KeyValueStore::get();
        // A whole number below 2e9 in size fits an int and is stored as one. Thus 3 becomes an
        // integer, while 2.5 and 3e9 are stored as doubles. The word w[1] is read only when the
        // command carries no number.
        if (!n.empty() && n[0] == std::round(n[0]) && std::fabs(n[0]) < 2e9) store.setIntegerForKey(w[0], int(n[0]));
        else if (!n.empty()) store.setDoubleForKey(w[0], n[0]);
        else if (w[1] == "true" || w[1] == "false") store.setBoolForKey(w[0], w[1] == "true");
        else store.setStringForKey(w[0], w[1]);
        if (!store.flush()) return Failure{2, "cannot write the store for " + quoted(w[0])};
        break;
    }
    case Op::Relaunch:
        if (!options_.relaunch) return Failure{2, "cannot run relaunch: no app to start again"};
        // The runner keeps using the same platform_ reference after the restart, so the callback
        // must leave that object alive.
        options_.relaunch();
        break;
    case Op::Shot:
        if (!writeShot(w[0])) return Failure{2, "cannot write the shot " + quoted(w[0])};
        break;
    case Op::Tree: {
        const std::string json =
            nodeTreeJson(platform_.scene(), [this](const stage::Node* node) { return platform_.screenBox(node); });
        std::ofstream out(w[0], std::ios::binary | std::ios::trunc);
        out << json;
        // Closing before the test flushes the buffer, so a write that fails only at that moment is
        // still reported. A file that could not be opened ends in the same failure.
        out.close();
        if (!out) return Failure{2, "cannot write the tree " + quoted(w[0])};
        break;
    }
    case Op::ExpectScene: {
        const std::string cls = sceneClass();
        if (cls != w[0])
            return Failure{1, "expected scene " + w[0] + ", got " + (cls.empty() ? std::string("no running scene") : cls)};
        break;
    }
    case Op::ExpectNode: {
        stage::Node* node = platform_.find(w[0]);
        if (!node) return missingNode(w[0], " on screen");
        const stage::Rect r = platform_.screenBox(node);
        // Written as a negated test so that a NaN size fails as well. A node that exists but has
        // no area is reported with its box, apart from one that is not found.
        if (!(r.size.width > 0 && r.size.height > 0)) {
            char b[96];
            std::snprintf(b, sizeof b, "a box of %g x %g at (%g, %g)", r.size.width, r.size.height, r.origin.x,
                          r.origin.y);
            return Failure{1, "expected node " + quoted(w[0]) + " on screen, got " + b};
        }
        break;
    }
    case Op::ExpectGlobal: {
        auto v = globals_ ? globals_(w[0]) : std::nullopt;
        if (!v) return Failure{1, "expected global " + w[0] + " = " + number(n[0], false) + ", got no such global"};
        // The wanted value is printed as whole only if it is whole. Wanting 2.5 from an integral
        // global that holds 3 reads "= 2.5, got 3", where %.0f would have shown 2.
        if (!sameValue(v->value, n[0], v->integral))
            return Failure{1, "expected global " + w[0] + " = " + number(n[0], v->integral && n[0] == std::round(n[0])) +
                                  ", got " + number(v->value, v->integral)};
        break;
    }
    case Op::ExpectLog: {
        if (!script_) {  // a lone command
            log_.needle = w[0];
            log_.claim();
        }
        // Takes in whatever has been recorded up to now, so the check does not depend on an
        // earlier absorb.
        absorb();
        // The copy keeps the hits, the count and the recent lines for the messages below, while
        // log_ itself is reset on success and failure alike.
        const Since got = log_;
        log_.reset();
        if (got.hits) return std::nullopt;
        if (!got.count) return Failure{1, "expected a log line containing " + quoted(w[0]) + ", got no new log line"};
        return Failure{1, "expected a log line containing " + quoted(w[0]) + ", got " + std::to_string(got.count) +
                              " other line(s), the last " + quoted(got.recent.back())};
    }
    case Op::ExpectWarning: {
        if (!script_) {
            warns_.needle = w[0];
            warns_.claim();
        }
        absorb();
        const Since got = warns_;
        warns_.reset();
        if (got.hits) return std::nullopt;
        if (!got.count) return Failure{1, "expected a warning containing " + quoted(w[0]) + ", got no new warning"};
        return Failure{1, "expected a warning containing " + quoted(w[0]) + ", got " + quoted(got.recent.back())};
    }
    case Op::ExpectSound:
    case Op::ExpectHost: {
        const bool sound = c.op == Op::ExpectSound;
        // Taken by reference, because the reset below has to reach the member and not a copy.
        Since& kind = sound ? sounds_ : hosts_;
        if (!script_) {
            kind.needle = w[0];
            kind.claim();
        }
        absorb();
        const Since got = kind;
        kind.reset();
        if (got.hits) return std::nullopt;
        const std::string what = sound ? "expected sound " + quoted(w[0]) : "expected host call " + quoted(w[0]);
        if (!got.count) return Failure{1, what + (sound ? ", got no sound" : ", got no host call")};
        // The last few of many, as "... a, b".
        std::string list = got.count > got.recent.size() ? "... " : "";
        // Quotes the kept names oldest first. The leading dots appear only when more events were
        // counted than recent holds.
        for (size_t i = 0; i < got.recent.size(); ++i) list += (i ? ", " : "") + quoted(got.recent[i]);
        return Failure{1, what + ", got " + list};
    }
    case Op::ExpectNoSound:
    case Op::ExpectNoHost: {
        const bool sound = c.op == Op::ExpectNoSound;
        Since& kind = sound ? sounds_ : hosts_;
        if (!script_) {
            kind.needle = w[0];
            kind.claim();
        }
        absorb();
        // Only hits matter here, so other sounds or calls do not fail the command. The stretch it
        // covers begins at the previous expectation of the same kind, positive or negative, since
        // both reset the same tally.
        const size_t made = kind.hits;
        kind.reset();
        if (!made) break;
        if (sound)
            return Failure{1, "expected no sound " + quoted(w[0]) + ", got it started " + std::to_string(made) + " time(s)"};
        return Failure{1, "expected no host call " + quoted(w[0]) + ", got it " + std::to_string(made) + " time(s)"};
    }
    case Op::HostAnswers:
        // From now on, as a host whose album works, fails, or says nothing.
        if (w[1] == "none")
            platform_.host().answerCalls(w[0], std::nullopt);
        else
            platform_.host().answerCalls(w[0], w[1] == "true");
        break;
    case Op::ExpectAlert: {
        const bool showing = stage::AlertBox::isShowing();
        const std::string got = showing ? "the alert " + quoted(stage::AlertBox::title()) : "no alert";
        // The word "none" is reserved: it passes only while no alert shows. Any other text must
        // equal the whole title of an alert that is showing.
        if (w[0] == "none" ? showing : (!showing || stage::AlertBox::title() != w[0]))
            return Failure{1, "expected " + (w[0] == "none" ? std::string("no alert") : "the alert " + quoted(w[0])) +
                                  ", got " + got};
        break;
    }
    case Op::ExpectProp: return checkProp(c);
    case Op::ExpectFile: return checkFile(w[0], n[0]);
    case Op::ExpectCount: {
        stage::Scene* s = platform_.scene();
        // Without a scene the count is 0, so expecting 0 nodes then passes.
        const size_t got = s ? countNamed(s, w[0]) : 0;
        if (double(got) != n[0])
            return Failure{1, "expected " + number(n[0], true) + " node(s) named " + quoted(w[0]) + ", got " +
                                  std::to_string(got)};
        break;
    }
    }
    return std::nullopt;
}

// Compares one property of a node with the command: texts against words[1], numbers against
// numbers[0], and Number against the range from numbers[0] to numbers[1]. Properties that only
// sprites or labels have fail with the node's class name if the node is of another type.
std::optional<Failure> Runner::checkProp(const Command& c) const {
    const std::string& name = c.words[0];
    const std::string& want = c.words[1];
    stage::Node* node = platform_.find(name);
    if (!node) return missingNode(name, " to check");
    const std::string what = std::string("expected node ") + quoted(name) + " " + propName(c.prop) + " ";
    auto lacks = [&](const char* kind) {
        return Failure{1, what + quoted(want) + ", got a " + node->className() + ", which has no " + kind};
    };
    auto text = [&](const std::string& got) -> std::optional<Failure> {
        if (got == want) return std::nullopt;
        return Failure{1, what + quoted(want) + ", got " + quoted(got)};
    };
    // Numbers: whole ones exactly, the rest within `tolerance`.
    auto value = [&](double got, double tolerance, bool integral) -> std::optional<Failure> {
        const double expected = c.numbers[0];
        // The tolerance alone decides the match, and integral affects only how the two values are
        // printed. A tolerance of 0 demands equality.
        if (std::fabs(got - expected) <= tolerance) return std::nullopt;
        return Failure{1, what + number(expected, integral) + ", got " + number(got, integral)};
    };
    switch (c.prop) {
        case Prop::Image:
            if (auto* s = dynamic_cast<stage::Sprite*>(node)) return text(s->getImageName());
            return lacks("image");
        case Prop::Text:
            if (auto* l = dynamic_cast<stage::Label*>(node)) return text(l->getString());
            return lacks("text");
        case Prop::Number: {
            auto* l = dynamic_cast<stage::Label*>(node);
            if (!l) return lacks("text");
            // The first whole number in the label, "$1078" or "23$" alike.
            const std::string& s = l->getString();
            const size_t at = s.find_first_of("0123456789");
            // Shows the range as "10..20", or as plain "10" when the upper bound is not above the
            // lower.
            const std::string range = number(c.numbers[0], true) +
                                      (c.numbers[1] > c.numbers[0] ? ".." + number(c.numbers[1], true) : "");
            if (at == std::string::npos) return Failure{1, what + range + ", got " + quoted(s)};
            // Reading starts at the first digit, so "$1078" gives 1078 and lies within 1000..1100.
            // A minus sign before the digits is not read: "-5" gives 5.
            const double got = std::strtod(s.c_str() + at, nullptr);
            if (got >= c.numbers[0] && got <= c.numbers[1]) return std::nullopt;
            return Failure{1, what + range + ", got " + quoted(s)};
        }
        case Prop::Opacity: return value(node->getOpacity(), 0, true);
        case Prop::Visible: return value(node->isVisible() ? 1 : 0, 0, true);
        case Prop::Actions: return value(double(node->getNumberOfRunningActions()), 0, true);
        // Scales and angles come out of actions with float rounding.
        case Prop::ScaleX: return value(node->getScaleX(), 1e-3, false);
        case Prop::ScaleY: return value(node->getScaleY(), 1e-3, false);
        case Prop::Rotation: return value(node->getRotation(), 1e-3, false);
        case Prop::X:
        case Prop::Y: {
            // The optional can be opened unchecked because the same name was found above and no
            // frame has run since. The value is the centre of the node's box in window points, not
            // its position within its parent.
            const stage::Vec2 p = *nodePoint(name);
            return value(c.prop == Prop::X ? p.x : p.y, 0.5, false);
        }
    }
    return std::nullopt;
}

// Checks in order that the file exists, can be read, is large enough and, for a .png name in
// either case, decodes. The first check that fails gives the message.
std::optional<Failure> Runner::checkFile(const std::string& name, double minBytes) const {
    const std::string what = "expected file " + quoted(name) + " in the data folder";
    const auto path = std::filesystem::path(platform_.writableDir()) / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return Failure{1, what + ", got no such file"};
    const auto bytes = stage::FileSystem::readFile(path.string());
    if (!bytes) return Failure{1, what + ", got a file that cannot be read"};
    // The minimum is inclusive, so a file of exactly minBytes passes, and with a minimum of 0 an
    // empty file passes this step.
    if (double(bytes->size()) < minBytes)
        return Failure{1, what + " of at least " + number(minBytes, true) + " bytes, got " +
                              std::to_string(bytes->size())};
    if (endsWithPng(name) && !stage::decodePng(bytes->data(), bytes->size()))
        return Failure{1, what + " to be a readable PNG, got " + std::to_string(bytes->size()) +
                              " bytes that are not one"};
    return std::nullopt;
}

// Returns 0 when all commands succeed, otherwise the exit code of the first failure, after writing
// it as "name:line: message". Commands after a failed one are not run.
int Runner::run(const Script& script, std::ostream& err) {
    auto report = [&](int line, const Failure& f) {
        err << script.name << ":" << line << ": " << f.message << std::endl;
        return f.exitCode;
    };
    // Gathered from the whole script before anything is checked, because a warning may turn up
    // several commands ahead of the line that expects it, and checkAssets would otherwise fail on
    // it at once.
    for (const Command& c : script.commands)
        if (c.op == Op::ExpectWarning) expectedWarnings_.push_back(c.words[0]);
    script_ = &script;
    // Clears script_ on every way out, including the early returns. The pointer would otherwise
    // outlive the caller's script, and later lone commands would look ahead in it.
    struct Done {
        const Script*& s;
        ~Done() { s = nullptr; }
    } done{script_};
    // Aiming comes first so that what the launch logged, played or called is matched against the
    // script's first expectations.
    aimAt(0);
    absorb();
    // What the launch itself asked for counts against the first line.
    const int first = script.commands.empty() ? 0 : script.commands.front().line;
    if (auto f = checkAssets()) return report(first, *f);
    for (size_t i = 0; i < script.commands.size(); ++i) {
        const Command& c = script.commands[i];
        // A failing command returns before the asset check, so its own message is the one
        // reported, even if it also brought up a missing asset.
        if (auto f = execute(c)) return report(c.line, *f);
        // What the command brought is kept only as the next expectations need it.
        aimAt(i + 1);
        absorb();
        if (auto f = checkAssets()) return report(c.line, *f);
    }
    return 0;
}

}  // namespace script
