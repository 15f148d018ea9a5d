// Construction of the effect holder, where the particle system type is complete.
#include "aircraft/effect.h"

#include "platform/render/particles.h"

Effect::Effect() = default;
Effect::Effect(const Effect& other) = default;
Effect::~Effect() = default;
