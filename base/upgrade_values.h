// The permanent upgrades as the run core reads them: each upgrade's current value and value
// step by its fixed index role. The upgrade model (economy/IncrementalManager) implements it
// and claims the slot on creation, so the runner and the evolve bar read upgrades without
// depending on the model, its buttons or the money they spend. Read from any frame phase.
#pragma once

#include "base/singleton.h"

// Index roles of the authored upgrade list, fixed by the callers.
namespace IncrementalIndex {
inline constexpr int FireRange = 0;
inline constexpr int FireRate = 1;
inline constexpr int Income = 2;
inline constexpr int Evolve = 3;
inline constexpr int Power = 4;
}  // namespace IncrementalIndex

class UpgradeValues {
public:
    // The live upgrade model of the scene, or null.
    static UpgradeValues* Live() { return SingletonSlot<UpgradeValues>::Get(); }

    // The upgrade's value at its stored level.
    virtual float GetValue(int index) const = 0;
    // What one level adds to the upgrade's value.
    virtual float GetValueStep(int index) const = 0;

protected:
    virtual ~UpgradeValues() = default;
};
