// stage/scene: particle systems from particle-designer property lists.
//
// Gravity and radial emitters with the usual keys (maxParticles, duration,
// emitterType, angle, speed, gravity, radial and tangential acceleration,
// lifespan, sizes, colours, rotation, source position, radii, rotation per
// second, blend factors, textureFileName or textureImageData). A duration set
// in code overrides the file's; when it has passed the system stops emitting
// and its particles live out their lifespans. Particles advance with the
// frame step (so they stop while the runtime is paused).
#pragma once

#include <string>
#include <vector>

#include "render/DrawContext.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

struct ParticleConfig {
    int maxParticles = 0;
    float duration = -1;  // -1: emit without end
    int emitterType = 0;  // 0 gravity, 1 radial
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0, finishSize = -1, finishSizeVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
    float rotationStart = 0, rotationStartVariance = 0, rotationEnd = 0, rotationEndVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    BlendFunc blend{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
    std::string textureFileName;
    std::string textureImageData;  // base64 of a gzip'd PNG
};

// Parses a particle-designer plist; nullopt (after one warning) when the
// file is missing, malformed or hostile.
std::optional<ParticleConfig> loadParticleConfig(const std::string& plistName);
std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& nameForLog);

class ParticleSystem : public Node {
public:
    // Null (after one warning) when the file cannot be used.
    static Ref<ParticleSystem> create(const std::string& plistName);
    static Ref<ParticleSystem> createWithConfig(const ParticleConfig& config);

    void setDuration(float seconds);
    float getDuration() const;
    bool isActive() const;          // still emitting
    size_t getParticleCount() const;
    void stopSystem();
    void resetSystem();
    const ParticleConfig& config() const;

    const char* className() const override { return "ParticleSystem"; }
    void onEnter() override;
    void update(float dt) override;
    void draw(DrawContext& ctx, const Affine& nodeToWorld, uint8_t displayedOpacity) override;

    ParticleSystem();
    ~ParticleSystem() override;
    struct Impl;

private:
    Impl* impl_;
};

}  // namespace stage
