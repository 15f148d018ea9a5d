// The authored fields of the haptics components, named as in the code.
#include "shell/haptic_registration.h"

#include "platform/registry.h"
#include "shell/haptic.h"
#include "shell/haptic_manager.h"

void RegisterHapticTypes(platform::TypeRegistry& registry) {
    registry.Enum<HapticType>("HapticType", {{"IOSHaptic", HapticType::IOSHaptic},
                                             {"CrossPlatform", HapticType::CrossPlatform}});
    registry.Component<HapticManager>("HapticManager")
        .Field("hapticType", &HapticManager::hapticType)
        .Field("HapticAllowed", &HapticManager::HapticAllowed);
    registry.Component<Haptic>("Haptic");
}
