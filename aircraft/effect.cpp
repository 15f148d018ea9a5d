// Construction of the effect holder, where the particle system type is complete.
#include "aircraft/effect.h"

#include "platform/particles.h"

Effect::Effect() = default;
Effect::Effect(const Effect& other) = default;
Effect::~Effect() = default;
