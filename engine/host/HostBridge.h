// stage/host: static methods of the host application, by class path, name
// and signature.
//
// The platform registers what its host offers; the game calls by the triple.
// A call to a method that is not registered does nothing and reports false.
//
// Answers. A method registered with HostAnswers::Later tells the caller how
// its call went, now or later (a copy into the photo album, a share sheet
// the player closes a minute later), without a change to its signature:
// the host hands the bridge its answer with answer(), which goes to the
// oldest call of that method still waiting. The caller hears each call's
// answer once, through the handler it gave to the call; a call of a missing
// method, or of one that never answers, hears "no answer" (nullopt) at once.
// Everything happens on the main thread: a host that works on threads of its
// own brings its answer back to the main thread before it calls answer().
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace stage {

using HostArg = std::variant<bool, int, double, std::string>;
using HostMethod = std::function<void(const std::vector<HostArg>&)>;
// Hears how one call went; nullopt: the host gives no answer.
using HostAnswer = std::function<void(const std::optional<HostArg>& answer)>;
enum class HostAnswers { Never, Later };

class HostBridge {
public:
    static HostBridge& get();

    void registerStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              HostMethod fn, HostAnswers answers = HostAnswers::Never);
    // Drops every method and every call still waiting for its answer.
    void unregisterAll();
    bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature) const;
    // True when the method was found and called.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<HostArg>& args = {});
    // The same, and `onAnswer` hears how the call went (see above); it may
    // run before this returns, when the host answers at once.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<HostArg>& args, HostAnswer onAnswer);

    // The host's answer to the oldest waiting call of the method (nullopt:
    // it has nothing to say). False when no call waits.
    bool answer(const std::string& classPath, const std::string& method, const std::string& signature,
                const std::optional<HostArg>& value);
    size_t waitingCalls(const std::string& classPath, const std::string& method, const std::string& signature) const;

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        HostMethod fn;
        HostAnswers answers = HostAnswers::Never;
    };
    std::map<Key, Entry> methods_;
    std::map<Key, std::deque<HostAnswer>> waiting_;
};

// A host that offers the given methods and remembers each call. Unless told
// otherwise a method gives no answer; tests and scripts make a method
// answer every call at once, or hold its calls and answer them one by one.
class RecordingHost {
public:
    struct Call {
        std::string classPath, method, signature;
        std::vector<HostArg> args;
    };
    // Registers `methods` (name, signature) under `classPath` on the bridge.
    void install(const std::string& classPath, const std::vector<std::pair<std::string, std::string>>& methods);
    const std::vector<Call>& calls() const { return calls_; }
    size_t count(const std::string& method) const;
    void clear() { calls_.clear(); }
    // Drops the oldest `n` calls (long runs keep only what they still read).
    void forget(size_t n) { calls_.erase(calls_.begin(), calls_.begin() + long(std::min(n, calls_.size()))); }

    // From now on every call of `method` is answered with `value` at once
    // (nullopt: no answer, the default).
    void answerCalls(const std::string& method, const std::optional<HostArg>& value);
    // From now on calls of `method` wait until answerHeld().
    void holdAnswers(const std::string& method);
    // Answers the oldest held call of `method`; false when none waits.
    bool answerHeld(const std::string& method, const std::optional<HostArg>& value);
    // From now on each call of `method` also runs `fn` (empty: no longer),
    // as a host that does something for it would.
    void onCall(const std::string& method, std::function<void()> fn);

private:
    struct Answering {
        bool hold = false;
        std::optional<HostArg> value;
    };
    std::vector<Call> calls_;
    std::map<std::string, Answering> answering_;
    std::map<std::string, std::function<void()>> reactions_;
    std::map<std::string, std::pair<std::string, std::string>> installed_;  // method -> class path, signature
};

}  // namespace stage
