// ArrowController: the offer of the zone under the arrow, its label, and the freeze after the
// claim.
#include "economy/arrow_controller.h"

#include <string>

#include "base/upgrade_values.h"
#include "economy/money_manager.h"
#include "economy/multiplier_script.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/ui_graphic.h"

namespace {

const std::string& MultiplierTag() {
    static const std::string tag = "Multiplier";
    return tag;
}

}  // namespace

ArrowController::ArrowController(const ArrowController& other) = default;
ArrowController::~ArrowController() = default;

// A copy finds its own animator; the reference copied from the template is replaced. Looked
// up at start, once every component of the arrow exists.
void ArrowController::Start() {
    sweep_ = GetComponent<platform::Animator>();
}

void ArrowController::Update() {
    platform::Animator* sweep = sweep_.Get();
    if (isClickedRewarded && sweep != nullptr && sweep->enabled())
        sweep->SetEnabled(false);
}

void ArrowController::OnTriggerEnter2D(platform::Collider2D& other) {
    if (isClickedRewarded || !other.CompareTag(MultiplierTag()))
        return;
    platform::GameObject* zone = other.gameObject();
    platform::Log::Message(zone->name());
    const auto* script = zone->GetComponent<MultiplierScript>();
    if (script == nullptr) {
        platform::Log::Error("ArrowController: the zone \"" + zone->name() +
                             "\" is tagged Multiplier but has no MultiplierScript");
        return;
    }
    UpdateMoney(script->multiplier);
}

float ArrowController::BaseMoney() const {
    const MoneyManager* money = MoneyManager::Instance();
    const float earned = money != nullptr ? money->inGameMoney : 0.0f;
    if (earned != 0)
        return earned;
    const UpgradeValues* upgrades = UpgradeValues::Live();
    return upgrades != nullptr ? upgrades->GetValue(IncrementalIndex::Income) : 0.0f;
}

void ArrowController::UpdateMoney(float multiplier) {
    getMoney = BaseMoney() * multiplier;
    if (platform::Text* label = claimMoneyText.Get())
        label->SetText("+" + platform::ShortestFloat(getMoney));
}
