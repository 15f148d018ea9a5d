// EndGameTargetController: intact → collapsed → collected, with no way back. Aircraft wear an
// intact target down (the money roll beside it takes the aircraft back to the pool); the runner
// ends the level at an intact target and collects a collapsed one, once.
#include "endgame/end_game_target_controller.h"

#include <algorithm>
#include <string>

#include "aircraft/effect.h"
#include "aircraft/plane_aircraft.h"
#include "base/upgrade_values.h"
#include "core/game_manager.h"
#include "economy/coin_flight.h"
#include "economy/damage_number_manager.h"
#include "economy/money_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/render/particles.h"
#include "platform/tween/id_tween.h"
#include "platform/ui/ui_graphic.h"
#include "shell/haptic_manager.h"
#include "track/hit_flash.h"
#include "track/roll_money.h"

namespace {

// The income upgrade's value; 1 (no multiplier) in a scene without the upgrade model.
float IncomeValue() {
    const UpgradeValues* model = UpgradeValues::Live();
    return model != nullptr ? model->GetValue(IncrementalIndex::Income) : 1.0f;
}

}  // namespace

EndGameTargetController::EndGameTargetController() = default;
EndGameTargetController::EndGameTargetController(const EndGameTargetController& other) = default;
EndGameTargetController::~EndGameTargetController() = default;

void EndGameTargetController::Start() {
    UpdateHealth();
    objectMoney = IncomeValue() * kMoneyPerIncome;
    if (RollMoney* roll = rollMoney.Get())
        roll->Init(objectHealth);
}

void EndGameTargetController::UpdateHealth() {
    objectHealth = std::max(objectHealth, 0.0f);
    if (platform::Text* label = healthText.Get())
        label->SetText(platform::ShortestFloat(objectHealth));
}

void EndGameTargetController::OnTriggerEnter(platform::Collider& other) {
    if (!isExplosion) {
        if (const auto* aircraft = other.GetComponent<PlaneAirCraft>()) {
            CheckObjectHealth(aircraft->Damage());
            return;
        }
    }
    if (!other.CompareTag("Player"))
        return;
    if (isExplosion) {
        EarnMoney();
    } else if (GameManager* game = GameManager::Instance()) {
        game->LevelEnd(true);
    }
}

// The label is not refreshed by the hit that collapses the target: it hides instead, so it
// never shows a value below 0.
void EndGameTargetController::CheckObjectHealth(float power) {
    if (HapticManager* haptics = HapticManager::instance())
        haptics->LightImpact();
    objectHealth -= power;
    if (HitFlash* flash = GetComponent<HitFlash>())
        flash->Flash();
    if (objectHealth > 0) {
        UpdateHealth();
        return;
    }
    isExplosion = true;
    onTargetBroken.Invoke();
    if (platform::Text* label = healthText.Get())
        label->gameObject()->SetActive(false);
    if (platform::GameObject* body = barrel.Get())
        platform::IdTweens::Scale(body->transform(), downScaleSize, kCollapseSeconds)
            .SetEase(platform::Ease::Linear);
}

// The collider goes off first, so the runner's contact collects a target only once.
void EndGameTargetController::EarnMoney() {
    if (auto* box = GetComponent<platform::BoxCollider>())
        box->SetEnabled(false);
    const platform::Vec3 at = transform()->position();
    if (const platform::GameObject* blast = moneyBlastEffect.Get())
        platform::InstantiatePooled(*blast, at, platform::Quat(1, 0, 0, 0));
    if (MoneyManager* money = MoneyManager::Instance())
        money->IncreaseMoney(objectMoney);
    if (CoinFlight* flight = CoinFlight::instance())
        flight->Launch(at);
    if (platform::GameObject* body = barrel.Get())
        body->SetActive(false);
    if (const Effect* loop = effect.Get(); loop != nullptr && loop->particle)
        loop->particle->Stop();
    if (DamageNumberManager* numbers = DamageNumberManager::instance()) {
        numbers->SpawnDamageNumberForCollectable(at + kNumberOffset, true,
                                                 platform::ToPattern(objectMoney, "0") + "$");
    }
}

void EndGameTargetController::ScaleEffect() {
    platform::GameObject* body = root.Get();
    if (body == nullptr || platform::IdTweens::IsTweening(body))
        return;
    platform::Transform* t = body->transform();
    platform::IdTweens::Scale(t, t->localScale() * kPulseScale, scaleTime)
        .SetEase(scaleTweenType)
        .SetLoopPingPong(1);
}
