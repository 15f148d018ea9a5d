// A money pick-up on the track: the runner touching it earns 10 (times the income upgrade),
// leaves a blast and a floating "10$" behind, and the pick-up disappears. Physics phase
// (trigger enter); leans on the money balance, the floating numbers and a blast template.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/particles.h"

class SingleMoneyController : public platform::Component {
public:
    // What one pick-up is worth before the income upgrade, and what its floating number shows.
    static constexpr float kMoneyValue = 10.0f;
    static constexpr platform::Vec3 kNumberOffset{0, -1, 5};

    // The run report's hook: raised each time the runner picks up money. Static, so it
    // outlives scenes; subscribers remove themselves.
    static inline platform::Event<> onMoneyPicked;

    // A one-shot effect copied where the pick-up was.
    platform::Prefab moneyBlast;
    // The pick-up's glitter, hidden once it is taken.
    platform::Ref<platform::ParticleSystem> sparkle;

    void OnTriggerEnter(platform::Collider& other) override;
};
