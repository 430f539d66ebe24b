// Particle files: the property-list reader, then the particle set-up with its
// base64, gzip / zlib and embedded PNG. A file is used or refused whole.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "render/Plist.h"
#include "scene/ParticleSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto dict = stage::plist::parse(xml, &why);
    if (!dict && why.empty()) fuzz::broken("refused without a reason");
    const auto cfg = stage::parseParticleConfig(xml, "fuzz.plist");
    if (cfg && !dict) fuzz::broken("a particle set-up from a refused document");
    if (!cfg) return 0;
    if (cfg->maxParticles < 0 || cfg->maxParticles > 10000) fuzz::broken("particle count out of range");
    for (float v : {cfg->speed, cfg->lifespan, cfg->startSize, cfg->gravity.x, cfg->sourcePosition.y, cfg->maxRadius})
        if (!std::isfinite(v)) fuzz::broken("a number that is not finite");
    // A system made from it advances without trouble.
    auto ps = stage::ParticleSystem::createWithConfig(*cfg);
    for (int i = 0; i < 3; ++i) ps->update(1.0f / 60);
    return 0;
}
