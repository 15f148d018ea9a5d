// Id-based tween system.
#include "platform/id_tween.h"

namespace platform {

IdTweenSystem::IdTweenSystem(int /*capacity*/) {}
IdTweenSystem::~IdTweenSystem() = default;

void IdTweenSystem::Advance(double /*dt*/) {}

}  // namespace platform
