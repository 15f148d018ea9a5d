// The money carpet on an end-road target: each aircraft hit unrolls it further (the "_RollValue"
// of its material), moves its two colliders and its label along, and takes the aircraft back to
// the pool with an explosion; when its health is used up it plays its effect and lets later
// aircraft through. Start, trigger contacts; leans on the pool and the id-based tweens.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class BoxCollider;
class Material;
class RectTransform;
class Renderer;
}  // namespace platform
class Effect;

class RollMoney : public platform::Component {
public:
    static constexpr float kRollSeconds = 0.2f;
    // Per hit: the hit collider's centre moves sideways, the target's forward, the label forward
    // in the world.
    static constexpr platform::Vec3 kColliderStep{0.5f, 0, 0};
    static constexpr platform::Vec3 kEndGameColliderStep{0, 0, 0.2f};
    static constexpr platform::Vec3 kHudStep{0, 0, 0.1f};

    // Copied out of line: the referenced types are only declared here.
    RollMoney();
    RollMoney(const RollMoney& other);
    ~RollMoney() override;

    platform::Ref<platform::Renderer> myRenderer;
    // Remaining health; Init overwrites it with the target's health.
    float health = 0;
    platform::Ref<platform::BoxCollider> myCollider;
    platform::Ref<platform::BoxCollider> myColliderForEndGame;
    platform::Ref<Effect> effect;
    platform::Ref<platform::RectTransform> hud;
    std::shared_ptr<platform::Material> materialToApplyChanges;
    float totalDamage = 0;
    float maxHealth = 0;
    bool isDead = false;

    // Called by the end-road target at its start with its own health.
    void Init(float value);

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    // A carpet without health (Init not called) counts as fully unrolled.
    float RollShare() const;
    // From the first hit on, the carpet draws with its own material.
    void WearOwnMaterial();
};
