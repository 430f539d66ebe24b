/*
 * Reads a particle property list into a checked config, then emits, moves and draws the particles
 * it describes. The parser refuses a file with an unusable number or image, createWithConfig
 * copies the config and finds the texture, update spawns and advances particles, and draw puts out
 * a textured square for each. A particle gets its random values once, in spawn; after that update
 * only adds rates times the frame step. Positions are relative to the node, so moving the node
 * carries its live particles along.
 */
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/Log.h"
#include "core/Random.h"
#include "render/Plist.h"
#include "storage/FileSystem.h"

namespace stage {
namespace {

constexpr int kMaxParticles = 10000;
constexpr size_t kMaxImageData = 4u << 20;      // base64 characters
constexpr size_t kMaxInflated = 16u << 20;      // bytes of PNG once inflated
constexpr double kMaxMagnitude = 1e6;           // positions, speeds, accelerations
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Textures decoded from embedded image data, by the data itself.
std::unordered_map<std::string, Ref<Texture>>& embeddedTextures() {
    static std::unordered_map<std::string, Ref<Texture>> m;
    return m;
}

// Returns the texture for a base64 string, or null if a stage of decoding fails. The parser calls
// this first, so createWithConfig normally finds the result in the cache. Failures are not cached
// and are decoded again on each call.
Ref<Texture> decodeEmbedded(const std::string& base64) {
    auto& cache = embeddedTextures();
    auto it = cache.find(base64);
    if (it != cache.end()) return it->second;
    auto packed = plist::decodeBase64(base64, kMaxImageData);
    if (!packed || packed->size() < 8) return nullptr;
    static const uint8_t png[4] = {0x89, 'P', 'N', 'G'};
    std::optional<std::vector<uint8_t>> bytes;
    if (std::equal(png, png + 4, packed->begin())) bytes = std::move(packed);  // stored without compression
    else bytes = plist::inflate(*packed, kMaxInflated);
    if (!bytes) return nullptr;
    auto img = decodePng(bytes->data(), bytes->size());
    if (!img) return nullptr;
    Ref<Texture> t = Texture::fromImage(std::move(*img), "particle-image");
    // Clearing before adding keeps the cache at 65 entries or fewer without losing the new
    // texture. Systems hold their own Ref, so textures in use survive the clearing.
    if (cache.size() > 64) cache.clear();
    cache.emplace(base64, t);
    return t;
}

// One live particle. The delta fields are rates per second, set by spawn so that each value
// reaches its end as timeToLive runs out. Of the gravity and radial groups, only the one chosen by
// the config's emitterType is filled and read.
struct Particle {
    Vec2 pos;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float timeToLive = 0;
    // gravity emitters
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radial emitters
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

struct ParticleSystem::Impl {
    ParticleConfig cfg;
    std::vector<Particle> particles;
    Ref<Texture> texture;
    float elapsed = 0;
    // Emission time in seconds not yet spent; update pays one interval from it for each spawn.
    float emitCounter = 0;
    bool active = true;
};

// --- files ---------------------------------------------------------------------

std::optional<ParticleConfig> parseParticleConfig(const std::string& xml, const std::string& name) {
    std::string why;
    const auto refuse = [&](const std::string& reason) -> std::optional<ParticleConfig> {
        logWarningOnce("plist:" + name, "particle file \"%s\" refused: %s", name.c_str(), reason.c_str());
        return std::nullopt;
    };
    auto dict = plist::parse(xml, &why);
    if (!dict) return refuse(why);

    bool bad = false;
    std::string badKey;
    // Reads one numeric key within lo..hi. An absent key quietly gives the fallback. Text that is
    // empty, has trailing characters or is out of range sets bad and parsing goes on, so bad must
    // be tested before the config is returned. "12.5 " gives 12.5, but "12.5px" is refused.
    const auto number = [&](const char* key, double fallback, double lo, double hi) -> double {
        auto it = dict->find(key);
        if (it == dict->end()) return fallback;
        const plist::Value& v = it->second;
        if (v.kind == plist::Value::Kind::Bool) return v.boolean ? 1 : 0;
        char* end = nullptr;
        const double d = std::strtod(v.text.c_str(), &end);
        while (end && (*end == ' ' || *end == '\n' || *end == '\t' || *end == '\r')) ++end;
        if (!end || end == v.text.c_str() || *end || !std::isfinite(d) || d < lo || d > hi) {
            if (!bad) badKey = key;
            bad = true;
            return fallback;
        }
        return d;
    };
    const auto num = [&](const char* key, double fallback = 0) { return float(number(key, fallback, -kMaxMagnitude, kMaxMagnitude)); };
    // Reads four keys made from the prefix, such as startColorRed. A channel of 1.02 becomes 1,
    // but one beyond num's limits still refuses the file. A negative variance becomes 0.
    const auto colour = [&](const char* prefix, Color4F fallback) {
        const std::string p = prefix;
        // Designers write values a hair outside 0..1; keep them in range.
        return Color4F{clamp01(num((p + "Red").c_str(), fallback.r)), clamp01(num((p + "Green").c_str(), fallback.g)),
                       clamp01(num((p + "Blue").c_str(), fallback.b)), clamp01(num((p + "Alpha").c_str(), fallback.a))};
    };

    ParticleConfig c;
    const double maxP = number("maxParticles", 0, 0, kMaxParticles);
    c.maxParticles = int(maxP);
    c.duration = float(number("duration", -1, -1, kMaxMagnitude));
    // The range lets fractions through, and int would cut 0.5 to 0, a gravity emitter, so the test
    // below refuses them. If a number is already bad, the later check reports it instead.
    const double type = number("emitterType", 0, 0, 1);
    c.emitterType = int(type);
    if (!bad && type != 0 && type != 1) return refuse("emitterType");
    c.angle = num("angle");
    c.angleVariance = num("angleVariance");
    c.speed = num("speed");
    c.speedVariance = num("speedVariance");
    c.gravity = {num("gravityx"), num("gravityy")};
    c.radialAccel = num("radialAcceleration");
    c.radialAccelVariance = num("radialAccelVariance");
    c.tangentialAccel = num("tangentialAcceleration");
    c.tangentialAccelVariance = num("tangentialAccelVariance");
    c.lifespan = float(number("particleLifespan", 0, 0, 1e4));
    c.lifespanVariance = float(number("particleLifespanVariance", 0, -1e4, 1e4));
    c.startSize = float(number("startParticleSize", 0, 0, 4096));
    c.startSizeVariance = float(number("startParticleSizeVariance", 0, -4096, 4096));
    // A negative finish size, the default, tells spawn to keep the particle at its starting size.
    c.finishSize = float(number("finishParticleSize", -1, -1, 4096));
    c.finishSizeVariance = float(number("finishParticleSizeVariance", 0, -4096, 4096));
    c.startColor = colour("startColor", {1, 1, 1, 1});
    c.startColorVariance = colour("startColorVariance", {0, 0, 0, 0});
    c.finishColor = colour("finishColor", {1, 1, 1, 0});
    c.finishColorVariance = colour("finishColorVariance", {0, 0, 0, 0});
    c.rotationStart = num("rotationStart");
    c.rotationStartVariance = num("rotationStartVariance");
    c.rotationEnd = num("rotationEnd");
    c.rotationEndVariance = num("rotationEndVariance");
    c.sourcePosition = {num("sourcePositionx"), num("sourcePositiony")};
    c.sourcePositionVariance = {num("sourcePositionVariancex"), num("sourcePositionVariancey")};
    c.maxRadius = num("maxRadius");
    c.maxRadiusVariance = num("maxRadiusVariance");
    c.minRadius = num("minRadius");
    c.minRadiusVariance = num("minRadiusVariance");
    c.rotatePerSecond = num("rotatePerSecond");
    c.rotatePerSecondVariance = num("rotatePerSecondVariance");
    c.blend.src = uint32_t(number("blendFuncSource", blend::ONE, 0, 0xFFFF));
    c.blend.dst = uint32_t(number("blendFuncDestination", blend::ONE_MINUS_SRC_ALPHA, 0, 0xFFFF));
    // Comes after the last number and before the image, so a file with a bad number costs no
    // decoding.
    if (bad) return refuse("value of \"" + badKey + "\" missing or out of range");
    if (auto it = dict->find("textureFileName"); it != dict->end()) c.textureFileName = it->second.text;
    if (auto it = dict->find("textureImageData"); it != dict->end()) {
        if (it->second.text.size() > kMaxImageData) return refuse("textureImageData too large");
        c.textureImageData = it->second.text;
        // Checked now, so that a broken image refuses the file, not a later frame.
        if (!c.textureImageData.empty() && !decodeEmbedded(c.textureImageData)) return refuse("textureImageData unreadable");
    }
    return c;
}

std::optional<ParticleConfig> loadParticleConfig(const std::string& name) {
    const std::string path = FileSystem::get().fullPathForAsset(name);
    auto bytes = FileSystem::exists(path) ? FileSystem::readFile(path) : std::nullopt;
    if (!bytes) {
        logWarningOnce("plist:" + name, "particle file \"%s\" not found", name.c_str());
        return std::nullopt;
    }
    if (bytes->size() > (16u << 20)) {
        logWarningOnce("plist:" + name, "particle file \"%s\" refused: too large", name.c_str());
        return std::nullopt;
    }
    auto cfg = parseParticleConfig(std::string(bytes->begin(), bytes->end()), name);
    // A texture file name is relative to the particle file.
    if (cfg && !cfg->textureFileName.empty() && cfg->textureFileName[0] != '/') {
        const size_t slash = name.find_last_of('/');
        if (slash != std::string::npos) {
            // For "fx/fire.plist" naming "spark.png" this is "fx/spark.png". It replaces the name
            // only if that asset exists; otherwise the name stays as written.
            const std::string beside = name.substr(0, slash + 1) + cfg->textureFileName;
            if (FileSystem::get().assetExists(beside)) cfg->textureFileName = beside;
        }
    }
    return cfg;
}

// --- the system ------------------------------------------------------------------

ParticleSystem::ParticleSystem() : impl_(new Impl) { setAnchorPoint({0, 0}); }
ParticleSystem::~ParticleSystem() { delete impl_; }

Ref<ParticleSystem> ParticleSystem::create(const std::string& plist) {
    auto cfg = loadParticleConfig(plist);
    if (!cfg) return nullptr;
    return createWithConfig(*cfg);
}

// Takes a parsed config or one built in code. Of the numbers only maxParticles is clamped here.
// sourcePosition is used once, as the node's starting position; spawn adds only its variance.
Ref<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
    Ref<ParticleSystem> p = createNode<ParticleSystem>();
    Impl& im = *p->impl_;
    im.cfg = config;
    im.cfg.maxParticles = std::clamp(config.maxParticles, 0, kMaxParticles);
    im.particles.reserve(size_t(im.cfg.maxParticles));
    if (!im.cfg.textureImageData.empty()) im.texture = decodeEmbedded(im.cfg.textureImageData);
    if (!im.texture && !im.cfg.textureFileName.empty()) im.texture = TextureCache::instance().addImage(im.cfg.textureFileName);
    // Our textures are premultiplied: the designer's straight-alpha "over"
    // becomes the premultiplied one, or edges would darken.
    if (im.cfg.blend == BlendFunc{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA}) im.cfg.blend = BlendFunc::premultiplied();
    // The file's source position is where the emitter starts.
    p->setPosition(config.sourcePosition);
    return p;
}

// NaN or infinity becomes -1, endless emission. Elapsed time is kept, so a duration shorter than
// the time already run ends emission at the next update.
void ParticleSystem::setDuration(float s) { impl_->cfg.duration = std::isfinite(s) ? s : -1; }
float ParticleSystem::getDuration() const { return impl_->cfg.duration; }
bool ParticleSystem::isActive() const { return impl_->active; }
size_t ParticleSystem::getParticleCount() const { return impl_->particles.size(); }
const ParticleConfig& ParticleSystem::config() const { return impl_->cfg; }

// Ends emission but leaves live particles to run out under update. Only resetSystem makes the
// system active again.
void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->elapsed = impl_->cfg.duration;
    impl_->emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    impl_->active = true;
    impl_->elapsed = 0;
    impl_->emitCounter = 0;
    impl_->particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

namespace {

// Fills a new particle with its starting values and rates. Each call of r() draws a new number
// from -1 to 1, so values lie within base plus or minus variance and the colour channels vary
// independently.
void spawn(const ParticleConfig& c, Particle& p) {
    const auto r = randomMinus1To1;
    // With lifespan 1 and variance 2, a draw of -0.75 gives -0.5, which becomes 0; such a particle
    // is removed in the same update that spawned it.
    p.timeToLive = std::max(0.0f, c.lifespan + c.lifespanVariance * r());
    p.pos = {c.sourcePositionVariance.x * r(), c.sourcePositionVariance.y * r()};
    const Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * r()), clamp01(c.startColor.g + c.startColorVariance.g * r()),
                        clamp01(c.startColor.b + c.startColorVariance.b * r()), clamp01(c.startColor.a + c.startColorVariance.a * r())};
    const Color4F end{clamp01(c.finishColor.r + c.finishColorVariance.r * r()), clamp01(c.finishColor.g + c.finishColorVariance.g * r()),
                      clamp01(c.finishColor.b + c.finishColorVariance.b * r()), clamp01(c.finishColor.a + c.finishColorVariance.a * r())};
    // Divisor for the rates; a lifetime of 0 is replaced by 1 to avoid dividing by zero.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.color = start;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life};
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * r());
    const float endSize = c.finishSize < 0 ? p.size : std::max(0.0f, c.finishSize + c.finishSizeVariance * r());
    p.deltaSize = (endSize - p.size) / life;
    p.rotation = c.rotationStart + c.rotationStartVariance * r();
    p.deltaRotation = (c.rotationEnd + c.rotationEndVariance * r() - p.rotation) / life;
    if (c.emitterType == 0) {
        const float a = (c.angle + c.angleVariance * r()) * kDegToRad;
        const float speed = c.speed + c.speedVariance * r();
        p.dir = {std::cos(a) * speed, std::sin(a) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * r();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * r();
    } else {
        p.radius = c.maxRadius + c.maxRadiusVariance * r();
        p.deltaRadius = (c.minRadius + c.minRadiusVariance * r() - p.radius) / life;
        p.angle = (c.angle + c.angleVariance * r()) * kDegToRad;
        // Holds radians per second despite the field's name, because update adds it to an angle in
        // radians; 180 in the config becomes about 3.14.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * r()) * kDegToRad;
        // Replaces the position drawn above, so sourcePositionVariance counts only for gravity
        // emitters. The minus signs put angle 0 to the left of the centre, at (-radius, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
}

}  // namespace

void ParticleSystem::update(float dt) {
    Impl& im = *impl_;
    const ParticleConfig& c = im.cfg;
    if (!(dt > 0)) return;
    if (im.active && c.maxParticles > 0) {
        // maxParticles alive at once over a lifespan: that many per lifespan.
        const float interval = c.lifespan > 0 ? c.lifespan / float(c.maxParticles) : 0;
        // Time is not gathered while the system is full, or a burst would build up behind it.
        if (im.particles.size() < size_t(c.maxParticles)) im.emitCounter += dt;
        // With lifespan 2 and 100 particles the interval is 0.02 s. A step of 0.05 s from an empty
        // counter spawns two particles and carries 0.01 s over, so uneven frame steps keep the
        // same average rate.
        while (im.particles.size() < size_t(c.maxParticles) && im.emitCounter > interval) {
            im.particles.emplace_back();
            spawn(c, im.particles.back());
            im.emitCounter -= interval;
            // With no lifespan the interval is 0 and the subtraction takes nothing away; zeroing
            // the counter ends the loop after one particle per update.
            if (interval <= 0) im.emitCounter = 0;
        }
        im.elapsed += dt;
        // Checked after emitting, so even a duration of 0 gets one step of emission time.
        if (c.duration >= 0 && im.elapsed > c.duration) stopSystem();
    }
    for (size_t i = 0; i < im.particles.size();) {
        Particle& p = im.particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index does not advance, because the particle moved here has not been updated yet.
            p = im.particles.back();
            im.particles.pop_back();
            continue;
        }
        if (c.emitterType == 0) {
            Vec2 radial;
            const float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + c.gravity;
            // Velocity changes before position, so this step's acceleration already affects this
            // step's move.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(DrawContext& ctx, const Affine& m, uint8_t opacity) {
    Impl& im = *impl_;
    if (!im.texture || im.particles.empty() || opacity == 0) return;
    const Texture& t = *im.texture;
    const Rect src(0, 0, float(t.width()), float(t.height()));
    const auto byte = [](float v) { return uint8_t(std::lround(clamp01(v) * 255)); };
    for (const Particle& p : im.particles) {
        if (p.size <= 0) continue;
        const float half = p.size / 2;
        // The product works from right to left: the square is shifted so that its centre is at the
        // origin, then turned, then moved to the particle's position. Without the shift it would
        // turn about its corner.
        Affine pm = m * Affine::translation(p.pos.x, p.pos.y);
        if (p.rotation != 0) pm = pm * Affine::rotation(p.rotation);
        pm = pm * Affine::translation(-half, -half);
        // Adding 127 rounds to the nearest value instead of down: 200 times 127 is 25400, which
        // gives 100 rather than 99.
        const uint8_t a = uint8_t((unsigned(byte(p.color.a)) * opacity + 127) / 255);
        ctx.drawTexture(t, src, Size(p.size, p.size), pm, {byte(p.color.r), byte(p.color.g), byte(p.color.b), a}, im.cfg.blend);
    }
}

}  // namespace stage
