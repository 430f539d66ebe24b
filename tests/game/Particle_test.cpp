// The star burst object: it switches input back on when created, and each
// celebration adds one short burst at the screen centre.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "Particle.h"
#include "scene/ParticleSystem.h"

namespace {

std::vector<stage::ParticleSystem*> bursts(Particle* p) {
    std::vector<stage::ParticleSystem*> out;
    for (const auto& c : p->getChildren())
        if (auto* ps = dynamic_cast<stage::ParticleSystem*>(c.get())) out.push_back(ps);
    return out;
}

}  // namespace

TEST(Particle, CreatingItSwitchesInputBackOn) {
    GameHarness h;
    h.launchGame();
    auto& dispatcher = stage::Runtime::get().getEventDispatcher();
    dispatcher.setEnabled(false);
    auto particle = Particle::create();
    ASSERT_TRUE(particle);
    EXPECT_TRUE(dispatcher.isEnabled());
    EXPECT_TRUE(particle->getChildren().empty()) << "nothing bursts before a level is complete";
}

TEST(Particle, EachCelebrationAddsOneHalfSecondBurstAtTheCentre) {
    GameHarness h;
    Particle* particle = nullptr;
    h.launchIntoBuilt([&] {
        auto scene = stage::Scene::create();
        auto p = Particle::create();
        scene->addChild(p.get(), 1000);
        particle = p.get();
        return scene;
    });
    particle->levelCompleteParticle();
    ASSERT_EQ(bursts(particle).size(), 1u) << "successStarsParticles.plist must load";
    auto* burst = bursts(particle)[0];
    EXPECT_EQ(burst->getPosition(), stage::Vec2(512, 384));
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    EXPECT_EQ(h.audio().effects().size(), 0u) << "the burst plays no sound";

    // A second celebration starts a new burst; the first is not removed.
    h.advance(2);
    particle->levelCompleteParticle();
    EXPECT_EQ(bursts(particle).size(), 2u);
}
