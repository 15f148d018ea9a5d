// FireworkParticlesController: registration with the canvases and the endless firework loop.
#include "shell/firework_particles_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/particles.h"
#include "shell/level_canvas_manager.h"

FireworkParticlesController::FireworkParticlesController() = default;
FireworkParticlesController::FireworkParticlesController(const FireworkParticlesController& other) =
    default;
FireworkParticlesController::~FireworkParticlesController() = default;

// Registration happens only here, so a group that wakes while no canvas manager is registered
// stays off the list; nothing in this class retries.
void FireworkParticlesController::Awake() {
    if (auto* canvases = LevelCanvasManager::Instance())
        canvases->FireworkParticlesControllers().emplace_back(this);
}

// The canvases count the listed controllers for the cycle delay, so a removed group leaves.
void FireworkParticlesController::OnDestroy() {
    if (auto* canvases = LevelCanvasManager::Instance()) {
        auto& list = canvases->FireworkParticlesControllers();
        // Matches on the object behind each entry, so a group that never joined removes nothing.
        std::erase_if(list, [this](const auto& entry) { return entry.Get() == this; });
    }
}

void FireworkParticlesController::StartParticle(float cycleDelay) {
    StartRoutine(ParticleLoop(cycleDelay));
}

platform::Routine FireworkParticlesController::ParticleLoop(float cycleDelay) {
    const double wait = cycleDelay;
    for (const auto& system : particleSystems) {
        // An empty reference is skipped, here and when playing.
        if (platform::ParticleSystem* particles = system.Get())
            particles->gameObject()->SetActive(true);
    }
    // Must come before the loop: with a count of 0 there is no valid index to pick.
    if (particleSystems.empty()) {
        platform::Log::Error("FireworkParticlesController " + gameObject()->name() +
                             ": particleSystems is empty; no fireworks to play");
        co_return;
    }
    // Taken once, so the list must not shrink while the loop runs: the pick indexes it unchecked.
    const int count = static_cast<int>(particleSystems.size());
    while (true) {
        // Waiting comes first: with a delay of 2 the first firework plays about 2 seconds after
        // the start, the next about 2 seconds later. This is also the loop's only suspension
        // point; without it the loop would never hand control back.
        co_await platform::Wait(wait);
        const auto pick = static_cast<std::size_t>(platform::Random::Range(0, count));
        if (platform::ParticleSystem* particles = particleSystems[pick].Get())
            particles->Play();
    }
}
