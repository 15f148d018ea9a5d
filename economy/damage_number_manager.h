// Floating numbers and texts where something happened on the track (money picked up, a door's
// change, an end-game target's pay-out), through the engine's floating-text templates. A scene
// singleton through its own static slot; called from trigger and update code; its Update also
// serves the developer key E.
#pragma once

#include <string>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace platform {
class FloatingText;
}

class DamageNumberManager : public platform::Component {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kDamageNumberManager;

    // Entry 0 is the template of collectable texts.
    std::vector<platform::Prefab> damageNumberList;
    platform::Color colorGreen = platform::Color::Green();
    platform::Color colorRed = platform::Color::Red();
    // The live manager; one destroyed with its scene reads as absent.
    static DamageNumberManager* instance() { return SingletonSlot<DamageNumberManager>::Get(); }

    void SpawnDamageNumberForCollectable(const platform::Vec3& position, bool isGreen,
                                         const std::string& value);
    // Spawns template `index` showing `value` at the target (or at this manager when no target
    // is given: pass a dead reference's null), then colours it and sets its side texts.
    void SpawnDamageNumber(int value, int index, platform::Transform* targetTransform,
                           const platform::Color& color, const std::string& leftText,
                           const std::string& rightText);
    void InitSingleton();

    void Awake() override;
    void Update() override;

private:
    const platform::FloatingText* Template(int index) const;
};
