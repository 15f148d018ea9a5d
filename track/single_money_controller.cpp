// SingleMoneyController: only the runner's collider ("Player") collects; aircraft and loose
// objects pass through.
#include "track/single_money_controller.h"

#include "economy/coin_flight.h"
#include "economy/damage_number_manager.h"
#include "economy/money_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/number_text.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

void SingleMoneyController::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag("Player"))
        return;
    if (MoneyManager* money = MoneyManager::Instance())
        money->IncreaseMoney(kMoneyValue);
    const platform::Vec3 here = transform()->position();
    if (const platform::GameObject* blast = moneyBlast.Get())
        platform::InstantiatePooled(*blast, here, platform::Quat(1, 0, 0, 0));
    if (platform::ParticleSystem* glitter = sparkle.Get())
        glitter->gameObject()->SetActive(false);
    if (CoinFlight* flight = CoinFlight::instance())
        flight->Launch(here);
    // The number shows the pick-up's face value; the income upgrade only changes the balance.
    if (DamageNumberManager* numbers = DamageNumberManager::instance())
        numbers->SpawnDamageNumberForCollectable(here + kNumberOffset, true,
                                                 platform::ToPattern(kMoneyValue, "0") + "$");
    platform::Destroy(gameObject());
    onMoneyPicked.Invoke();
}
