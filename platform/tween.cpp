// Sequence tween system.
#include "platform/tween.h"

namespace platform {

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

void TweenSystem::Advance(double /*dt*/) {}

}  // namespace platform
