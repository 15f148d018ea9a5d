// The engine layer's registrations in one call, folder by folder; each folder registers its
// own types in its register_types.cpp.
#include "platform/frame/register_types.h"

#include "platform/anim/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/render/register_types.h"
#include "platform/tween/register_types.h"
#include "platform/ui/register_types.h"

namespace platform {

void RegisterPlatformTypes(TypeRegistry& registry) {
    RegisterTweenTypes(registry);
    RegisterRenderTypes(registry);
    RegisterAnimTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
}

}  // namespace platform
