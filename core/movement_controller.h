// Moves the runner: the rig root forward along world +z at the data asset's speed times the
// booster and push-back factors, and the body inside it sideways by the finger's drag within the
// lane limits of the clamp state. Update phase; switched by the OnMovement run event.
#pragma once

#include <memory>

#include "base/singleton.h"
#include "core/input_manager.h"
#include "core/movement_data.h"
#include "platform/core/field_types.h"
#include "platform/core/game_object.h"
#include "platform/core/not_copied.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"

class IMovable {
public:
    virtual ~IMovable() = default;
    virtual void MoveForward(platform::Transform* forwardMovementObject) = 0;
    virtual void MoveHorizontal(platform::Transform* horizontalMovementObject) = 0;
};

class MovementController : public NonPersistentSingleton<MovementController>, public IMovable {
public:
    enum class ClampSatate { NormalState = 0, StageState = 1, FinalStage = 2 };

    platform::Ref<platform::Transform> forwardMovementObject;
    platform::Ref<platform::Transform> horizontalMovementObject;
    platform::AssetRef<GameData::MovementData> movementData;
    // Made and registered at start; a copy makes its own.
    platform::NotCopied<std::shared_ptr<InputManager::InputListener>> inputListener;
    GameData::MovementData::XLimit currentClamp{0, 0};
    ClampSatate clampSatate = ClampSatate::NormalState;
    // A copy never holds the original's tween.
    platform::NotCopied<platform::Tween> backTween;
    float backMoveMultiply = 1;
    float boosterMultiply = 1;

    MovementController() = default;
    // A copy plays its own run: its listener, push-back tween and open flags start afresh
    // (NotCopied), everything else is copied.
    MovementController(const MovementController& other) = default;

    // Sets the clamp state and applies its lane limits at once.
    void SetClampSatateValue(ClampSatate value);
    bool IsMovementOpen() const { return isMovementOpen_; }
    bool IsHorizontalMovementOpen() const { return isHorizontalMovementOpen_; }
    platform::Transform* HorizontalMovementObject() const { return horizontalMovementObject.Get(); }

    // A booster pad holds its factor while the runner stands on it; leaving resets it to 1.
    void BoosterActive(bool isFast);
    void BoosterDeActive();
    // The push-back: the asset's factor for 0.35 s, then back to 1 over 0.25 s.
    void BackMove();

    void MoveForward(platform::Transform* forwardMovementObject) override;
    void MoveHorizontal(platform::Transform* horizontalMovementObject) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyClampSatate();
    void MovementOpening(bool isOpen);

    // A copy starts closed, whatever the original's run does.
    platform::NotCopied<bool> isMovementOpen_;
    platform::NotCopied<bool> isHorizontalMovementOpen_;
};
