// stage/host: static methods of the host application, by class path, name
// and signature.
//
// The platform registers what its host offers; the game calls by the triple.
// A call to a method that is not registered does nothing and reports false.
#pragma once

#include <algorithm>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace stage {

using HostArg = std::variant<bool, int, double, std::string>;
using HostMethod = std::function<void(const std::vector<HostArg>&)>;

class HostBridge {
public:
    static HostBridge& get();

    void registerStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              HostMethod fn);
    void unregisterAll() { methods_.clear(); }
    bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature) const;
    // True when the method was found and called.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              const std::vector<HostArg>& args = {});

private:
    std::map<std::tuple<std::string, std::string, std::string>, HostMethod> methods_;
};

// A host that offers the given methods and remembers each call.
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

private:
    std::vector<Call> calls_;
};

}  // namespace stage
