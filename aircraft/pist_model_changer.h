// Shows the runway model of the evolve level, or the next one up while a temporary evolve is
// in force; a model that takes over from another after the start pops in with a burst, so an
// Evolve purchase is seen at once. Start step, then the two evolve events of the stat
// component; leans on Stats and the tween system.
#pragma once

#include <vector>

#include "aircraft/pist_type.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform
namespace Dev::Scripts::StatSystem {
class Stats;
}

class PistModelChanger : public platform::Component {
public:
    // Copied out of line: the referenced types are only declared here.
    PistModelChanger();
    PistModelChanger(const PistModelChanger& other);
    ~PistModelChanger() override;

    std::vector<platform::Ref<PistType>> pistModelsList;
    // The stat component; when left empty, the GameManager's.
    platform::Ref<Dev::Scripts::StatSystem::Stats> stats;
    // --- authored: the pop of a new model (a punch of its scale) and its burst (may be empty).
    float changePunch = 0.35f;
    float changeSeconds = 0.45f;
    platform::Ref<platform::ParticleSystem> changeBurst;
    int changeBurstCount = 40;
    PistTypes type = PistTypes::Type1;
    int level = 0;
    int tempLevel = 0;

    void Start() override;
    void OnDestroy() override;

    // The model of the permanent evolve level (levels 1 to 6; others keep the shown model).
    void SetPistType(float value);
    // The model one above the permanent level (levels 0 to 5; others keep the shown model).
    void SetPistTypeTemporary();

private:
    void ShowModel();
    void PopIn(platform::GameObject& model);
    int EvolveLevel() const;
    platform::Ref<Dev::Scripts::StatSystem::Stats> subscribed_;
    platform::Ref<platform::GameObject> shown_;
    bool started_ = false;
};
