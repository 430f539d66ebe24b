/*
 * Connects the game to its front ends: it looks up game globals by name for scripts, lists the
 * host methods to install, and builds the picture for the band above the scene. One table pairs
 * names with pointers to the globals, and both the set of names and the value lookup read it, so a
 * name a script may check has a value to report. The tables are built on first use and shared from
 * then on.
 */
#include "GameWiring.h"

#include <cmath>
#include <variant>

#include "GameApplication.h"
#include "GameState.h"
#include "render/Texture.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"

namespace pottery {
namespace {

struct Global {
    const char* name;
    std::variant<int*, bool*, float*> value;
};

// The entries hold addresses, not copies, so a lookup sees the value of that moment. A global
// added here becomes known to globalNames() and gameGlobal() together.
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

stage::Ref<stage::Node> bannerBandBackdrop() {
    using namespace stage;
    // The scenes' skies meet the band in this blue; the band pales upwards.
    constexpr Color4B kSeam{143, 211, 244, 255};  // #8fd3f4
    constexpr Color4B kTop{216, 241, 251, 255};   // #d8f1fb
    constexpr int kSteps = 64;
    const float width = GameApplication::kDesignWidth, height = GameApplication::kDesignHeight;
    const float bandBottom = height * GameApplication::kBannerScaleY;

    Ref<Node> backdrop = Node::create();
    backdrop->setName("bannerBandBackdrop");
    // Under the scenes too, in case one leaves a gap.
    backdrop->addChild(LayerColor::create(kSeam).get());

    // One pixel of width is enough, as the colour changes from row to row alone; the sprite's
    // scale stretches it.
    Image band;
    band.width = 1;
    band.height = kSteps;
    band.premultiplied = true;  // opaque: the same either way
    band.rgba.resize(size_t(kSteps) * 4);
    for (int row = 0; row < kSteps; ++row) {
        // Row 0 is the image's top, at the window's top edge.
        const float t = float(row) / float(kSteps - 1);
        // The bytes are promoted to int, so seam - top may be negative. For red, row 0 gives 216,
        // row 21 (t = 1/3) gives 192 and row 63 gives 143, the seam's own value.
        auto mix = [t](uint8_t top, uint8_t seam) { return uint8_t(std::lround(top + (seam - top) * t)); };
        uint8_t* p = &band.rgba[size_t(row) * 4];
        p[0] = mix(kTop.r, kSeam.r);
        p[1] = mix(kTop.g, kSeam.g);
        p[2] = mix(kTop.b, kSeam.b);
        p[3] = 255;
    }
    Ref<Sprite> sky = Sprite::createWithTexture(Texture::fromImage(std::move(band), "(banner band)"));
    sky->setName("bannerBand");
    sky->setAnchorPoint({0, 0});
    sky->setPosition(0, bandBottom);
    sky->setScale(width, (height - bandBottom) / float(kSteps));
    backdrop->addChild(sky.get());
    return backdrop;
}

const std::vector<std::pair<std::string, std::string>>& hostMethods() {
    static const std::vector<std::pair<std::string, std::string>> m = {
        {"cacheInterstitial", "()V"},
        {"showInterstitial", "()V"},
        {"showMore", "()V"},
        {"ApplovinInterstitial", "()V"},
        {"SaveImageAndroidJNI", "(Z)V"},
        // the grown-ups' corner's album, on hosts that keep it
        {"describeAlbum", "()V"},
        {"shareAlbumPhoto", "(Ljava/lang/String;)V"},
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
        // Ints and bools come back with the second field true, floats with false. The last line
        // takes a float for granted: another pointer type in the variant needs its own branch
        // before it, or std::get throws.
        if (auto* i = std::get_if<int*>(&g.value)) return script::GlobalValue{double(**i), true};
        if (auto* b = std::get_if<bool*>(&g.value)) return script::GlobalValue{**b ? 1.0 : 0.0, true};
        return script::GlobalValue{double(*std::get<float*>(g.value)), false};
    }
    return std::nullopt;
}

}  // namespace pottery
