// The permanent upgrades as the game reads them: each upgrade's stored level, current value and
// value step by its fixed index role. The upgrade model (economy/IncrementalManager) implements
// it and claims the slot on creation, so the squad, the track and the evolve bar read upgrades
// through this one seam without depending on the model, its buttons or the money they spend.
#pragma once

#include <string_view>

#include "base/singleton.h"

// Index roles of the authored upgrade list, fixed by the callers. Every game reader asks by
// role; the call names below only have to agree with them (the model reports a list that does
// not), so renaming a call name in content cannot make two readers see two upgrades.
namespace IncrementalIndex {
inline constexpr int FireRange = 0;
inline constexpr int FireRate = 1;
inline constexpr int Income = 2;
inline constexpr int Evolve = 3;
inline constexpr int Power = 4;

struct RoleCallName {
    int index;
    std::string_view callName;
};
// The call names authored events and by-name lookups use for these roles.
inline constexpr RoleCallName kRoleCallNames[] = {{Income, "income"}, {Power, "power"}};
}  // namespace IncrementalIndex

class UpgradeValues {
public:
    // The live upgrade model of the scene, or null.
    static UpgradeValues* Live() { return SingletonSlot<UpgradeValues>::Get(); }

    // The readers every caller uses: the live model's answer, or what a fresh install would
    // answer when there is no model (level 1, value `absent`, no step).
    static float Level(int index) {
        const UpgradeValues* model = Live();
        return model != nullptr ? model->GetLevel(index) : 1.0f;
    }
    static float Value(int index, float absent = 0.0f) {
        const UpgradeValues* model = Live();
        return model != nullptr ? model->GetValue(index) : absent;
    }
    static float ValueStep(int index) {
        const UpgradeValues* model = Live();
        return model != nullptr ? model->GetValueStep(index) : 0.0f;
    }

    // The upgrade's stored level (1 when none is stored).
    virtual float GetLevel(int index) const = 0;
    // The upgrade's value at its stored level.
    virtual float GetValue(int index) const = 0;
    // What one level adds to the upgrade's value.
    virtual float GetValueStep(int index) const = 0;

protected:
    virtual ~UpgradeValues() = default;
};
