// The runner's singleton: the run's fire range, fire rate and power (run value plus permanent
// upgrade value), door-value additions, and the switch into the final stage at the finish line.
// Read by the squad and track objects any time; leans on the upgrade model and the movement.
#pragma once

#include "base/singleton.h"
#include "core/door_type.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"

class PlayerController : public NonPersistentSingleton<PlayerController> {
public:
    static constexpr float kMaxFireRange = 35.0f;
    static constexpr float kMaxFireRate = 3.5f;

    platform::Ref<platform::GameObject> finalGameCamera;
    float fireRange = 0;
    float fireRate = 0;
    float power = 0;

    // Run value plus the permanent upgrade of index 0 (fire range), 1 (fire rate), 4 (power).
    float FireRange() const;
    float FireRate() const;
    float Power() const;

    // A passed door raises (or lowers) the run value, kept within 0..35 for range and 0..3.5
    // for rate.
    void AddDoorValue(DoorType doorType, float addValue);
    // Shows the final-stage camera rig and switches the runner to the final lane limits at once.
    void PlayerEnterFinalGame();
};
