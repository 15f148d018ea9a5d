// The vanish: after cd seconds, a scale punch then a shrink to nothing, then a quiet return.
#include "aircraft/end_state.h"

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/state_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/tween/tween.h"

namespace Dev::Scripts::States::AirCraftStates {

// Adds up frame time and, once it passes cd, starts one tween sequence that ends by handing the
// aircraft back to the pool.
void EndState::OnEnter(StateController& controller) {
    if (auto* plane = controller.GetComponent<PlaneAirCraft>())
        plane->SetTrailEnabled(false);
    platform::Log::Message("end state");
}

void EndState::UpdateState(StateController& controller) {
    time += platform::Time::deltaTime();
    // The test is strict: with cd at 0.5, a total of exactly 0.5 still waits. isDead is set before
    // the sequence is built, so later frames cannot start a second one.
    if (time <= cd || isDead)
        return;
    isDead = true;
    platform::Transform* t = controller.transform();
    platform::Ref<PlaneAirCraft> plane = controller.GetComponent<PlaneAirCraft>();
    platform::Tweens::NewSequence()
        .Append(platform::Tweens::PunchScale(t, punchScale, kPunchDuration, 10, 1))
        .Append(platform::Tweens::Scale(t, platform::Vec3(0), kShrinkDuration))
        .OnComplete([plane] {
            // This runs frames later, so the aircraft and the pool are both checked again here.
            PlanePool* pool = PlanePool::Instance();
            if (plane && pool != nullptr)
                pool->ReturnToPool(plane.Get(), false);
        });
}

}  // namespace Dev::Scripts::States::AirCraftStates
