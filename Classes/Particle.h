// The star burst that celebrates a completed level. A plain drawing layer
// (z-order 1000 in the level); creating it switches input back on.
#pragma once

#include "scene/Layer.h"

class Particle : public stage::Layer {
public:
    static stage::Ref<Particle> create();
    bool init() override;
    const char* className() const override { return "Particle"; }

    // Starts one burst from "successStarsParticles.plist" at the screen centre.
    void levelCompleteParticle();

    float scaleX = 0, scaleY = 0;
};
