// A holder of one particle effect that end-game targets and the money roll play and stop.
// Plain authored reference; leans on the particle systems of the rendering model.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class ParticleSystem;
}

class Effect : public platform::Component {
public:
    // Copied out of line: the particle system type is only declared here.
    Effect();
    Effect(const Effect& other);
    ~Effect() override;

    platform::Ref<platform::ParticleSystem> particle;
};
