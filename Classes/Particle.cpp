#include "Particle.h"

#include "layout/Place.h"
#include "runtime/Runtime.h"
#include "scene/ParticleSystem.h"

stage::Ref<Particle> Particle::create() { return stage::createNode<Particle>(); }

bool Particle::init() {
    if (!Layer::init()) return false;
    const auto win = stage::Runtime::get().getWinSize();
    scaleX = win.width / 1024.0f;
    scaleY = win.height / 768.0f;
    // A level that builds this late (at completion) gets its touches back here.
    stage::Runtime::get().getEventDispatcher().setEnabled(true);
    return true;
}

void Particle::levelCompleteParticle() {
    auto burst = stage::ParticleSystem::create("successStarsParticles.plist");
    if (!burst) return;
    burst->setPosition(layout::vec(layout::kCentre));
    // Emits for half a second, then the stars live out their lifespans.
    burst->setDuration(0.5f);
    addChild(burst.get());
}
