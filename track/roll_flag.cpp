// RollFlag: the number shows what is left without a floor for the instant of the completing
// hit, then 0; the loose copy moves in Update at 5 units a second until it is within half a unit
// of the bar's target in x and y, where the points are handed over.
#include "track/roll_flag.h"

#include <algorithm>
#include <string>

#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "core/evolve.h"
#include "core/game_manager.h"
#include "core/ui_position.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"

namespace {

std::shared_ptr<platform::Material> OwnMaterial(platform::Renderer* renderer) {
    if (renderer == nullptr || renderer->material() == nullptr)
        return nullptr;
    return renderer->sharedMaterial;
}

const std::string kPlayerTag = "Player";

}  // namespace

RollFlag::RollFlag() = default;
RollFlag::RollFlag(const RollFlag& other) = default;
RollFlag::~RollFlag() = default;

void RollFlag::Start() {
    materialToApplyChanges = OwnMaterial(renderer.Get());
    fakeMaterialToApplyChanges = OwnMaterial(fakeFlagRenderer.Get());
    if (materialToApplyChanges)
        materialToApplyChanges->SetFloat(platform::shader_ids::CutoffHeight(), kRolledCutoff);
    ShowNumber(maxHealth);
    perHitDegree = maxHealth > 0 ? 360 / maxHealth : 0;
}

void RollFlag::OnTriggerEnter(platform::Collider& other) {
    if (const PlaneAirCraft* plane = other.GetComponent<PlaneAirCraft>()) {
        if (isDead)
            return;
        TakeHit(plane->Damage());
    }
    if (other.CompareTag(kPlayerTag))
        Collect();
}

void RollFlag::TakeHit(float hitDamage) {
    damage += hitDamage;
    ShowNumber(maxHealth - damage);
    if (platform::Transform* roll = model.Get()) {
        const float width =
            std::clamp(roll->localScale().x - ShareOfHealth(hitDamage), kMinRollWidth, 1.0f);
        platform::Tweens::Scale(roll, platform::Vec3(width, 1, width), kHitSeconds);
        currentDegree += hitDamage * perHitDegree;
        platform::Tweens::Rotate(roll, platform::Vec3(0, currentDegree, 0), kHitSeconds);
    }
    if (platform::Transform* corner = holdingPoint.Get()) {
        const float step = kCornerTravel * ShareOfHealth(hitDamage);
        corner->Translate(platform::Vec3(step, 0, step), true);
    }
    platform::IdTweens::MaterialFloat(
        this, materialToApplyChanges, platform::shader_ids::CutoffHeight(),
        ShareOfHealth(damage) * kCutoffRange + kRolledCutoff, kCutoffSeconds);
    if (damage < maxHealth)
        return;
    damage = maxHealth;
    ShowNumber(0);
    isDead = true;
    holdingPoint = lastHoldingPoint;
    Collect();
}

void RollFlag::ShowNumber(float value) const {
    if (DamageTextChanger* number = textChanger.Get())
        number->SetDamageText(value);
}

float RollFlag::ShareOfHealth(float value) const {
    return maxHealth > 0 ? value / maxHealth : 1;
}

// A roll is collected once: by its last hit or by the runner, whichever comes first.
void RollFlag::Collect() {
    if (isCollected)
        return;
    if (platform::Cloth* cloth = flagCloth.Get())
        cloth->SetEnabled(false);
    if (platform::Transform* copy = fakeFlag.Get())
        copy->SetParent(nullptr, true);
    if (platform::Collider* collider = myCollider.Get())
        collider->SetEnabled(false);
    platform::Tweens::Scale(transform(), platform::Vec3(0), kShrinkSeconds);
    if (fakeMaterialToApplyChanges) {
        fakeMaterialToApplyChanges->SetFloat(platform::shader_ids::CutoffHeight(),
                                             kLooseCutoffStart);
    }
    isCollected = true;
    platform::IdTweens::MaterialFloat(this, fakeMaterialToApplyChanges,
                                      platform::shader_ids::CutoffHeight(), kLooseCutoffEnd,
                                      kLooseFadeSeconds);
    onFlagCollected.Invoke();
}

// Without a loose copy there is nothing to fly, and without the bar's target nowhere to fly to:
// either way the points are handed over at once.
void RollFlag::Update() {
    if (!isCollected)
        return;
    platform::Transform* copy = fakeFlag.Get();
    if (copy == nullptr) {
        HandOver();
        return;
    }
    const platform::Vec3 at = copy->position();
    const UIPosition* bar = UIPosition::Instance();
    const platform::Vec3 target = bar != nullptr ? bar->GetUIPosition(at) : at;
    if (glm::length(platform::Vec2(target.x - at.x, target.y - at.y)) <= kArrivalDistance) {
        HandOver();
        return;
    }
    copy->SetPosition(
        platform::math::MoveTowards(at, target, kFlySpeed * platform::Time::deltaTime()));
}

void RollFlag::HandOver() {
    if (const GameManager* game = GameManager::Instance()) {
        if (Evolve* evolve = game->Evolve())
            evolve->UpgradeTemporary(damage);
    }
    // Both go at the end of this frame, so this Update does not run again.
    platform::Destroy(gameObject());
    if (platform::Transform* copy = fakeFlag.Get())
        platform::Destroy(copy->gameObject());
}
