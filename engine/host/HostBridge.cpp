#include "host/HostBridge.h"

#include <algorithm>

namespace stage {

HostBridge& HostBridge::get() {
    static HostBridge b;
    return b;
}

void HostBridge::registerStaticMethod(const std::string& c, const std::string& m, const std::string& s, HostMethod fn) {
    methods_[{c, m, s}] = std::move(fn);
}

bool HostBridge::hasStaticMethod(const std::string& c, const std::string& m, const std::string& s) const {
    return methods_.count({c, m, s}) > 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& c, const std::string& m, const std::string& s,
                                      const std::vector<HostArg>& args) {
    auto it = methods_.find({c, m, s});
    if (it == methods_.end()) return false;
    HostMethod fn = it->second;  // the method may re-register itself
    if (fn) fn(args);
    return true;
}

void RecordingHost::install(const std::string& classPath, const std::vector<std::pair<std::string, std::string>>& methods) {
    for (const auto& [name, sig] : methods) {
        // Init-captures: some compilers refuse to capture a structured binding.
        HostBridge::get().registerStaticMethod(classPath, name, sig,
                                               [this, classPath, n = name, s = sig](const std::vector<HostArg>& a) {
                                                   calls_.push_back({classPath, n, s, a});
                                               });
    }
}

size_t RecordingHost::count(const std::string& method) const {
    return size_t(std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace stage
