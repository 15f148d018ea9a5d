// A trigger volume ahead of the runner's reach that silently returns every aircraft entering
// it to the pool. Trigger callbacks of the fixed step; leans on PlanePool.
#pragma once

#include "platform/core/component.h"

class PlaneKiller : public platform::Component {
public:
    void OnTriggerEnter(platform::Collider& other) override;
};
