// A group of firework particle systems on the victory screen: once started, it shows them all
// and then plays one of them, picked at random, every cycle until the scene is left. Joins the
// level canvas manager's list on creation (Awake); the loop is a timed routine of its own.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class ParticleSystem;
}

class FireworkParticlesController : public platform::Component {
public:
    FireworkParticlesController();
    FireworkParticlesController(const FireworkParticlesController& other);
    ~FireworkParticlesController() override;

    // --- authored; at least one
    std::vector<platform::Ref<platform::ParticleSystem>> particleSystems;

    void Awake() override;
    void OnDestroy() override;

    // Starts the loop: every system's object is shown, then one random system plays each
    // `cycleDelay` seconds (the same one may play twice in a row).
    void StartParticle(float cycleDelay);

private:
    platform::Routine ParticleLoop(float cycleDelay);
};
