// The haptics façade every gameplay moment calls: a fixed set of named feedback kinds sent to
// the back end chosen in the scene, with the player's on/off switch pushed to both back ends
// every frame (Update). Registers in its own static slot on creation; leans on shell/haptic.h.
#pragma once

#include <cstdint>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

enum class HapticType : std::int32_t { IOSHaptic = 0, CrossPlatform = 1 };

class HapticManager : public platform::Component {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kHapticManager;

    // The live manager; a manager destroyed with its scene reads as absent.
    static HapticManager* instance() { return SingletonSlot<HapticManager>::Get(); }
    HapticType hapticType = HapticType::IOSHaptic;
    // Whether haptics may play; written by the settings from the "isHapticAllowed" preference.
    bool HapticAllowed = true;

    // Each always reaches the back end; a switched-off back end plays nothing.
    void Selection();
    void Success();
    void Warning();
    void Fail();
    void LightImpact();
    void MediumImpact();
    void HeavyImpact();
    void RigidImpact();
    void SoftImpact();
    void None();

    void Awake() override;
    void Update() override;
};
