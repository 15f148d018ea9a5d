// RollMoney: the hit that uses the health up still unrolls, moves and consumes; "_RollValue"
// follows the damage taken without a cap, so the last hit may unroll past 1.
#include "track/roll_money.h"

#include "aircraft/effect.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/tween/id_tween.h"
#include "platform/ui/rect_transform.h"

RollMoney::RollMoney() = default;
RollMoney::RollMoney(const RollMoney& other) = default;
RollMoney::~RollMoney() = default;

void RollMoney::Init(float value) {
    health = value;
    maxHealth = value;
}

// The carpet's own material is made here, before play, but the carpet keeps drawing with the
// shared one until its first hit: untouched carpets look alike (rolled up) and so draw as one
// batch, which keeps the end road's dozens of targets within the draw-call budget.
void RollMoney::Start() {
    platform::Renderer* carpet = myRenderer.Get();
    if (carpet == nullptr || !carpet->sharedMaterial)
        return;
    materialToApplyChanges = std::make_shared<platform::Material>(*carpet->sharedMaterial);
    materialToApplyChanges->name += " (Instance)";
    materialToApplyChanges->SetFloat(platform::shader_ids::RollValue(), 0);
}

void RollMoney::WearOwnMaterial() {
    platform::Renderer* carpet = myRenderer.Get();
    if (carpet != nullptr && materialToApplyChanges &&
        carpet->sharedMaterial != materialToApplyChanges)
        carpet->sharedMaterial = materialToApplyChanges;
}

void RollMoney::OnTriggerEnter(platform::Collider& other) {
    PlaneAirCraft* plane = other.GetComponent<PlaneAirCraft>();
    if (isDead || plane == nullptr)
        return;
    const float hitDamage = plane->Damage();
    health -= hitDamage;
    if (health <= 0) {
        isDead = true;
        if (Effect* burst = effect.Get(); burst != nullptr && burst->particle)
            burst->particle->Play();
    }
    if (platform::BoxCollider* box = myCollider.Get())
        box->SetCenter(box->center() + kColliderStep);
    if (platform::BoxCollider* box = myColliderForEndGame.Get())
        box->SetCenter(box->center() + kEndGameColliderStep);
    if (platform::RectTransform* label = hud.Get())
        label->transform()->Translate(kHudStep, true);
    totalDamage += hitDamage;
    WearOwnMaterial();
    platform::IdTweens::MaterialFloat(this, materialToApplyChanges,
                                      platform::shader_ids::RollValue(), RollShare(), kRollSeconds);
    if (platform::ParticleSystem* hit = plane->HitEffect())
        hit->Play();
    if (PlanePool* pool = PlanePool::Instance())
        pool->ReturnToPool(plane, true);
}

float RollMoney::RollShare() const {
    return maxHealth > 0 ? totalDamage / maxHealth : 1;
}
