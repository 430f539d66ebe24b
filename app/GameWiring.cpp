#include "GameWiring.h"

#include <variant>

#include "GameState.h"

namespace pottery {
namespace {

struct Global {
    const char* name;
    std::variant<int*, bool*, float*> value;
};

const std::vector<Global>& globals() {
    static const std::vector<Global> g = {
        {"whichLevel", &whichLevel},
        {"whichpot", &whichpot},
        {"whichSellingPot", &whichSellingPot},
        {"SellingPotPrice", &SellingPotPrice},
        {"CntAds", &CntAds},
        {"isExitShow", &isExitShow},
        {"isFromMainScreen", &isFromMainScreen},
        {"isCameraPress", &isCameraPress},
        {"HightY", &HightY},
        {"LyrX", &LyrX},
        {"Device_Resosultion_Height", &Device_Resosultion_Height},
    };
    return g;
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& hostMethods() {
    static const std::vector<std::pair<std::string, std::string>> m = {
        {"cacheInterstitial", "()V"},
        {"showInterstitial", "()V"},
        {"showMore", "()V"},
        {"ApplovinInterstitial", "()V"},
        {"SaveImageAndroidJNI", "(Z)V"},
    };
    return m;
}

const std::set<std::string>& globalNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> s;
        for (const Global& g : globals()) s.insert(g.name);
        return s;
    }();
    return names;
}

std::optional<script::GlobalValue> gameGlobal(const std::string& name) {
    for (const Global& g : globals()) {
        if (name != g.name) continue;
        if (auto* i = std::get_if<int*>(&g.value)) return script::GlobalValue{double(**i), true};
        if (auto* b = std::get_if<bool*>(&g.value)) return script::GlobalValue{**b ? 1.0 : 0.0, true};
        return script::GlobalValue{double(*std::get<float*>(g.value)), false};
    }
    return std::nullopt;
}

}  // namespace pottery
