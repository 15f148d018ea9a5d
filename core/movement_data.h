// Tuning of the runner's movement: forward speed, drag sensitivity, the lane limits of each
// clamp state and the speed factors of push-backs and booster pads. A data asset, authored once
// and shared read-only by every scene; the movement reads it each frame.
#pragma once

#include <array>

namespace GameData {

class MovementData {
public:
    // A lane limit pair: local-x minimum first, then maximum.
    using XLimit = std::array<float, 2>;

    float movementSpeed = 0;
    float dragSens = 0;
    XLimit movementNormalXlimit{0, 0};
    XLimit movementFinalXlimit{0, 0};
    XLimit movementStageXlimit{0, 0};
    float finalMultiply = 1;
    float backMoveMultiply = 1;
    float boosterFastMultiply = 1;
    float boosterSlowMultiply = 1;

    float MovementSpeed() const { return movementSpeed; }
    float DragSens() const { return dragSens; }
    const XLimit& MovementNormalXLimit() const { return movementNormalXlimit; }
    const XLimit& MovementFinalXLimit() const { return movementFinalXlimit; }
    const XLimit& MovementStageXLimit() const { return movementStageXlimit; }
    float FinalMultiply() const { return finalMultiply; }
    float BackMoveMultiply() const { return backMoveMultiply; }
    float BoosterFastMultiply() const { return boosterFastMultiply; }
    float BoosterSlowMultiply() const { return boosterSlowMultiply; }
};

}  // namespace GameData
