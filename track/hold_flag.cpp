// HoldFlag: the pool ignores an aircraft it already holds, so a second touch changes nothing.
#include "track/hold_flag.h"

#include <string>

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/state_controller.h"
#include "platform/physics/collider.h"

namespace {
const std::string kFlagTag = "Flag";
}

HoldFlag::HoldFlag() = default;
HoldFlag::HoldFlag(const HoldFlag& other) = default;
HoldFlag::~HoldFlag() = default;

void HoldFlag::OnTriggerEnter(platform::Collider& other) {
    if (!other.CompareTag(kFlagTag))
        return;
    if (PlanePool* pool = PlanePool::Instance())
        pool->ReturnToPool(planeAirCraft.Get(), false);
}
