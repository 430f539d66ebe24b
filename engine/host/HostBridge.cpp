/*
 * Routes calls from the game to registered host functions and brings their answers back to the
 * callers. The bridge keeps methods and waiting answer handlers in two maps under the same triple,
 * and each queue is served first in, first out. RecordingHost sits on top: it registers functions
 * that log each call, run an optional reaction, and then answer through the bridge or leave the
 * call waiting for answerHeld().
 */
#include "host/HostBridge.h"

#include <algorithm>

namespace stage {

HostBridge& HostBridge::get() {
    static HostBridge b;
    return b;
}

void HostBridge::registerStaticMethod(const std::string& c, const std::string& m, const std::string& s, HostMethod fn,
                                      HostAnswers answers) {
    // Registering a triple again replaces its entry, but calls already waiting under it stay
    // queued.
    methods_[{c, m, s}] = Entry{std::move(fn), answers};
}

void HostBridge::unregisterAll() {
    methods_.clear();
    // The queued handlers are destroyed without being run, and a later answer() for them returns
    // false.
    waiting_.clear();
}

bool HostBridge::hasStaticMethod(const std::string& c, const std::string& m, const std::string& s) const {
    return methods_.count({c, m, s}) > 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& c, const std::string& m, const std::string& s,
                                      const std::vector<HostArg>& args) {
    return callStaticVoidMethod(c, m, s, args, {});
}

bool HostBridge::callStaticVoidMethod(const std::string& c, const std::string& m, const std::string& s,
                                      const std::vector<HostArg>& args, HostAnswer onAnswer) {
    auto it = methods_.find({c, m, s});
    if (it == methods_.end()) {
        if (onAnswer) onAnswer(std::nullopt);
        return false;
    }
    Entry entry = it->second;  // the method may re-register itself
    // A call without a handler still takes an empty place in the queue. Otherwise its answer would
    // go to the handler of the next call.
    const bool answers = entry.answers == HostAnswers::Later;
    // Queued before the call, so that a host that answers at once finds it.
    if (answers) waiting_[{c, m, s}].push_back(onAnswer ? std::move(onAnswer) : HostAnswer{});
    if (entry.fn) entry.fn(args);
    if (!answers && onAnswer) onAnswer(std::nullopt);
    return true;
}

bool HostBridge::answer(const std::string& c, const std::string& m, const std::string& s,
                        const std::optional<HostArg>& value) {
    auto it = waiting_.find({c, m, s});
    if (it == waiting_.end() || it->second.empty()) return false;
    // Taken out of the queue before it runs, so the handler may call the same method again or
    // clear the bridge without disturbing itself.
    HostAnswer fn = std::move(it->second.front());
    it->second.pop_front();
    if (fn) fn(value);
    return true;
}

size_t HostBridge::waitingCalls(const std::string& c, const std::string& m, const std::string& s) const {
    auto it = waiting_.find({c, m, s});
    return it == waiting_.end() ? 0 : it->second.size();
}

void RecordingHost::install(const std::string& classPath, const std::vector<std::pair<std::string, std::string>>& methods) {
    for (const auto& entry : methods) {
        const std::string name = entry.first, sig = entry.second;
        // Keyed by method name alone: installing the same name under another class path redirects
        // answerHeld() to the newer one.
        installed_[name] = {classPath, sig};
        // The function keeps `this`, so the host must outlive its registration on the bridge.
        HostBridge::get().registerStaticMethod(
            classPath, name, sig,
            [this, classPath, name, sig](const std::vector<HostArg>& a) {
                calls_.push_back({classPath, name, sig, a});
                if (auto r = reactions_.find(name); r != reactions_.end() && r->second) {
                    // Runs a copy, so the reaction may replace itself through onCall().
                    auto fn = r->second;
                    fn();
                }
                // Read after the reaction, which can therefore still decide how this very call is
                // answered. A method never configured gets a default entry here: not held,
                // answered with nullopt.
                const Answering how = answering_[name];
                if (!how.hold) HostBridge::get().answer(classPath, name, sig, how.value);
            },
            HostAnswers::Later);
    }
}

size_t RecordingHost::count(const std::string& method) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

void RecordingHost::answerCalls(const std::string& method, const std::optional<HostArg>& value) {
    // Also ends holding for later calls; those already held stay in the bridge's queue.
    answering_[method] = {false, value};
}

void RecordingHost::holdAnswers(const std::string& method) { answering_[method].hold = true; }

bool RecordingHost::answerHeld(const std::string& method, const std::optional<HostArg>& value) {
    auto it = installed_.find(method);
    if (it == installed_.end()) return false;
    return HostBridge::get().answer(it->second.first, method, it->second.second, value);
}

void RecordingHost::onCall(const std::string& method, std::function<void()> fn) { reactions_[method] = std::move(fn); }

}  // namespace stage
