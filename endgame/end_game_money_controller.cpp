// EndGameMoneyController: the bob and the delayed drop of a money stack.
#include "endgame/end_game_money_controller.h"

#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/id_tween.h"

namespace {
// Bit 1 stands for y, so the zeros given for x and z in the bob's target leave those axes alone.
constexpr std::uint8_t kAxisY = 1u << 1;
}  // namespace

EndGameMoneyController::EndGameMoneyController() = default;
EndGameMoneyController::EndGameMoneyController(const EndGameMoneyController& other) = default;
EndGameMoneyController::~EndGameMoneyController() = default;

void EndGameMoneyController::Damage() {
    platform::GameObject* stack = money.Get();
    if (stack == nullptr || platform::IdTweens::IsTweening(stack))
        return;
    // The height is an absolute local y, not an offset, so the bob's size depends on where the
    // money rests: from 0.1 it rises by 0.15.
    platform::IdTweens::System()
        .MoveAxes(stack->transform(), {0, kBobHeight, 0}, kAxisY, true, time)
        .SetEase(tweenType)
        .SetLoopPingPong(1);
}

void EndGameMoneyController::Explosion(float delay) {
    // Detaching comes before the wait, so a parent that moves or is destroyed during the delay
    // does not take the stack along.
    transform()->SetParent(nullptr, true);
    Invoke(&EndGameMoneyController::Drop, delay);
}

void EndGameMoneyController::Drop() {
    if (platform::GameObject* stack = money.Get()) {
        if (auto* box = stack->GetComponent<platform::BoxCollider>())
            box->SetEnabled(true);
        if (auto* body = stack->GetComponent<platform::Rigidbody>()) {
            // The body has to stop being kinematic before the impulse, since a kinematic body does
            // not react to forces. A positive `force` pushes down.
            body->SetIsKinematic(false);
            body->AddForce({0, -force, 0}, platform::ForceMode::Impulse);
        }
    }
    if (platform::GameObject* effect = partical.Get())
        effect->SetActive(false);
}
