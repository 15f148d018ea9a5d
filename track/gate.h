// A display gate on the track: names a firing property, shows a signed level and (for one of
// its types) a signed multiplier, green for a level of 0 or more and red below. Its look is
// set once in the start step; passing through it changes nothing for the runner or the squad.
// Leans on 3D text labels and renderer materials.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

enum class GateType : std::int32_t { WealthShooterGate = 0, NonWealthShooterGate = 1 };
enum class GatePropertyType : std::int32_t { FireRate = 0, FireRange = 1 };
enum class GateShootableSettings : std::int32_t { Shootable = 0, Unshootable = 1 };

class Gate : public platform::Component {
public:
    // No behaviour depends on it.
    GateShootableSettings gateShootableSettings = GateShootableSettings::Shootable;
    // A NonWealthShooterGate hides its multiplier display.
    GateType gateType = GateType::WealthShooterGate;
    GatePropertyType gatePropertyType = GatePropertyType::FireRate;
    platform::Ref<platform::TextMesh> gateInfoText;
    platform::Ref<platform::TextMesh> gateLevelText;
    platform::Ref<platform::TextMesh> gateMultiplierText;
    // Its sign picks the colour.
    std::int32_t gateLevel = 0;
    std::int32_t gateMultiplier = 0;
    std::shared_ptr<platform::Material> greenMat;
    std::shared_ptr<platform::Material> greenCurtainMat;
    std::shared_ptr<platform::Material> redMat;
    std::shared_ptr<platform::Material> redCurtainMat;
    platform::Ref<platform::Renderer> gateCoreModel;
    platform::Ref<platform::Renderer> gateCurtainModel;
    // The model root; no behaviour reads it.
    platform::Ref<platform::GameObject> gateModel;
    // No behaviour reads it.
    float scaleUpDownDuration = 0.175f;
    // Background of the multiplier display.
    platform::Ref<platform::GameObject> multiplierHolderObject;

    std::int32_t GateLevel() const { return gateLevel; }
    // The collider on the gate's own object, looked up on each read.
    platform::Collider* gateCol() const { return GetComponent<platform::Collider>(); }

    void Start() override;

    // "+3" and "+0" from 0 up, "-2" below.
    static std::string SignedText(std::int32_t value);
};
