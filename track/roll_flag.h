// The plain flag roll: aircraft hits turn and thin the roll, move the flag's corner and reveal
// the flag; when its health is used up, or when the runner touches it, the roll shrinks away and
// a loose copy of the flag flies straight to the evolve bar with the damage taken. Start, trigger
// contacts, Update; leans on the evolve bar's screen target, the tween systems and the pool.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class Cloth;
class Collider;
class Material;
class Renderer;
class Transform;
}  // namespace platform
class DamageTextChanger;

class RollFlag : public platform::Component {
public:
    // The cut-off height runs from -3.9 (rolled up) to 3.9 (complete).
    static constexpr float kRolledCutoff = -3.9f;
    static constexpr float kCutoffRange = 7.8f;
    static constexpr float kCutoffSeconds = 0.5f;
    static constexpr float kHitSeconds = 0.1f;
    static constexpr float kMinRollWidth = 0.1f;
    // Over the whole health the corner moves this far sideways and forward.
    static constexpr float kCornerTravel = 5;
    static constexpr float kShrinkSeconds = 0.1f;
    // The loose copy fades from this cut-off to the next over its first second of flight.
    static constexpr float kLooseCutoffStart = 0.1f;
    static constexpr float kLooseCutoffEnd = -0.8f;
    static constexpr float kLooseFadeSeconds = 1;
    static constexpr float kFlySpeed = 5;
    // The copy has reached the bar within this distance, measured in x and y.
    static constexpr float kArrivalDistance = 0.5f;

    // The run report's hook: raised once for every flag collected.
    static inline platform::Event<> onFlagCollected;

    // Copied out of line: the referenced types are only declared here.
    RollFlag();
    RollFlag(const RollFlag& other);
    ~RollFlag() override;

    platform::Ref<platform::Renderer> renderer;
    // Damage needed to complete the flag; not toughened by any upgrade.
    float maxHealth = 0;
    platform::Ref<platform::Transform> holdingPoint;
    platform::Ref<platform::Transform> lastHoldingPoint;
    platform::Ref<DamageTextChanger> textChanger;
    platform::Ref<platform::Transform> model;
    platform::Ref<platform::Collider> myCollider;
    platform::Ref<platform::Renderer> fakeFlagRenderer;
    platform::Ref<platform::Transform> fakeFlag;
    platform::Ref<platform::Cloth> flagCloth;
    // No behaviour reads these two.
    platform::Vec3 stockScale{1, 1, 0.5f};
    platform::Vec3 upScale{1.5f, 1.5f, 0.75f};
    float damage = 0;
    // No behaviour reads it.
    float initialHealth = 0;
    std::shared_ptr<platform::Material> materialToApplyChanges;
    std::shared_ptr<platform::Material> fakeMaterialToApplyChanges;
    float currentDegree = 0;
    // Degrees the roll turns per point of damage: a full turn over the whole health.
    float perHitDegree = 0;
    bool isDead = false;
    bool isCollected = false;

    platform::Transform* HoldingPoint() const { return holdingPoint.Get(); }
    bool IsDead() const { return isDead; }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void Update() override;

private:
    void TakeHit(float hitDamage);
    void ShowNumber(float value) const;
    // d / maxHealth; a roll without health counts every hit as its whole health.
    float ShareOfHealth(float value) const;
    void Collect();
    void HandOver();
};
