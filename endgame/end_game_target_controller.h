// A target on the end road: intact, it takes the damage of every aircraft that flies into its
// trigger volume and ends the level as won when the runner touches it; worn down to 0 it
// collapses and leaves its money, which the runner collects by running through it. Start step
// and the physics phase (trigger enter); leans on the money roll, the money manager, the
// floating numbers, the haptics and the run manager.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform
class Effect;
class RollMoney;

class EndGameTargetController : public platform::Component {
public:
    // What one collected target pays, in income values (the money manager multiplies again).
    static constexpr float kMoneyPerIncome = 10;
    static constexpr float kCollapseSeconds = 0.15f;

    // The sound's hook: raised once per target, by the hit that collapses it.
    static inline platform::Event<> onTargetBroken;
    static constexpr float kPulseScale = 1.15f;
    // The pay-out number appears below and ahead of the target, where the runner looks.
    static constexpr platform::Vec3 kNumberOffset{0, -1, 5};

    // Written by the segment before this target starts; shown clamped at 0.
    float objectHealth = 0;
    float objectMoney = 0;
    platform::Ref<platform::Text> healthText;
    platform::Prefab moneyBlastEffect;
    platform::Ref<platform::GameObject> barrel;
    platform::Ref<platform::GameObject> root;
    platform::Ease scaleTweenType = platform::Ease::Linear;
    float scaleTime = 0;
    platform::Ref<RollMoney> rollMoney;
    platform::Vec3 downScaleSize{1, 1, 1};
    platform::Ref<Effect> effect;
    // The target has collapsed (its health ran out), whether or not anything exploded.
    bool isExplosion = false;

    EndGameTargetController();
    EndGameTargetController(const EndGameTargetController& other);
    ~EndGameTargetController() override;

    // Clamps the health at 0 and shows it in the shortest float form (344, 2.5).
    void UpdateHealth();
    // One aircraft hit of `power`; at 0 or below the target collapses.
    void CheckObjectHealth(float power);
    // A pulse of `root`, out and back once; a pulse still running is left alone.
    void ScaleEffect();

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    void EarnMoney();
};
