// UI event system: pointer routing.
#include "platform/ui_event_system.h"

namespace platform {

UiEventSystem::UiEventSystem() = default;
UiEventSystem::~UiEventSystem() = default;

void UiEventSystem::Route(const Input& /*input*/) {}

}  // namespace platform
