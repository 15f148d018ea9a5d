// The test events of the developer switches: a level completed and a level failed, raised by
// the test control's switches. A per-scene singleton; no part of the game subscribes to them.
#pragma once

#include "base/singleton.h"
#include "platform/core/event.h"
#include "shell/level_type.h"

class TestActions : public NonPersistentSingleton<TestActions> {
public:
    platform::Event<Reusable::Managers::LevelType> onLevelCompleted;
    platform::Event<> onLevelFailed;
};
