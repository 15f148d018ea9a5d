// Floating numbers and texts where something happened on the track (money picked up, a door's
// change, an end-game target's pay-out), through the engine's floating-text templates. A scene
// singleton through its own static slot; called from trigger and update code; its Update also
// serves the developer key E.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/field_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/floating_text.h"

class DamageNumberManager : public platform::Component {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kDamageNumberManager;

    // Entry 0 is the template of collectable texts.
    std::vector<platform::Prefab> damageNumberList;
    platform::Color colorGreen = platform::Color::Green();
    platform::Color colorRed = platform::Color::Red();
    // Authored: the lowest world height a collectable text starts at. Above the gates' top bar,
    // a gate between the camera and the text never hides it (the camera looks down from higher
    // up). The lowest float: no floor.
    float lowestTextHeight = std::numeric_limits<float>::lowest();
    // Authored: a collectable text that repeats the last one, spawned less than this many
    // seconds before, takes its place instead of piling onto it, so a row of coins reads as one
    // fresh label (0: texts always pile).
    float replaceRepeatSeconds = 0;
    // The live manager; one destroyed with its scene reads as absent.
    static DamageNumberManager* instance() { return SingletonSlot<DamageNumberManager>::Get(); }

    // Spawns template 0 showing `value` at `position`, raised to lowestTextHeight when below it;
    // retires the last collectable text when this one repeats it within replaceRepeatSeconds.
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
    void RetireRepeatedText(const std::string& value);

    platform::Ref<platform::FloatingText> lastCollectable_;
};
