// Shows the runway model of the evolve level, or the next one up while a temporary evolve is
// in force. Start step, then the two evolve events of the stat component; leans on Stats.
#pragma once

#include <vector>

#include "aircraft/pist_type.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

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
    int EvolveLevel() const;
    platform::Ref<Dev::Scripts::StatSystem::Stats> subscribed_;
};
