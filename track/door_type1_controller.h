// A door gate: shows a firing property and a signed value, green from 0 up and red below. Squad
// aircraft flying in are consumed and raise the value by their damage times the multiplier (or
// wear down the rocks of a first stage in front of it); the runner walking through adds a share
// of the value to its fire rate or fire range, the door sinks away and its neighbour greys out.
// Start step and the physics phase (trigger enter); leans on the runner's PlayerController, the
// aircraft pool, the haptics, the floating numbers and the id-based tween system.
#pragma once

#include <memory>
#include <vector>

#include "core/door_type.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "track/door_obstacles_controller.h"

class PlaneAirCraft;

class DoorType1Controller : public platform::Component {
public:
    // The property a door raises is the one the runner's door-value addition takes.
    using DoorType = ::DoorType;

    // One coloured mesh of the door with its material for each colour and property.
    struct DoorMeshData {
        platform::Ref<platform::MeshRenderer> doorMesh;
        std::shared_ptr<platform::Material> greenRangeMaterial;
        std::shared_ptr<platform::Material> greenRateMaterial;
        std::shared_ptr<platform::Material> redRangeMaterial;
        std::shared_ptr<platform::Material> redRateMaterial;

        // The mesh shows the material of that colour and property through a copy of its own,
        // made on the first call and refilled on later ones, so no two doors ever share the
        // one they show.
        void SetMeshDataMaterial(bool isGreen, DoorType type) const;
        // The mesh's own material turns mid grey: the door no longer works.
        void GrayColor() const;
    };

    // The hit burst: one main system and its companions, tinted by the door's colour.
    struct ParticleData {
        platform::Ref<platform::ParticleSystem> particleMain;
        std::vector<platform::Ref<platform::ParticleSystem>> particleSubs;
        platform::Color greenColor = platform::Color::Green();
        platform::Color redColor = platform::Color::Red();

        void SetParticleColor(bool isGreen) const;
        void ParticlePlay() const;
    };

    static constexpr float kNeighbourRadius = 2.0f;
    static constexpr float kPulseScale = 1.15f;
    static constexpr float kPulseSeconds = 0.1f;
    static constexpr float kSinkY = -3.5f;
    static constexpr float kSinkSeconds = 0.4f;
    static constexpr float kDestroySeconds = 1.0f;
    // The floating number of a taken door appears this far ahead of the runner.
    static constexpr float kNumberAhead = 5.0f;

    // The run report's hook: raised once each time the runner takes a door (never for a door
    // that greys out). Static, so it outlives scenes; subscribers remove themselves.
    static inline platform::Event<> onDoorTaken;
    // The sound's hooks: each aircraft that raises the door's value, and each door taken, with
    // true when it was green.
    static inline platform::Event<> onDoorValueChanged;
    static inline platform::Event<bool> onDoorPassed;

    float multiplyValue = 1;
    float mainValue = 10;
    DoorType doorType = DoorType::FireSpeed;
    // The rocks still stand: aircraft wear them down and the runner cannot take the door.
    bool firstStageIsOpen = false;
    // Health of the rocks; raised at start by the power upgrade.
    float firstStateValue = 0;
    // Health of the rocks still left.
    float firstStateDamageValue = 0;
    bool isNeighbourControlOpen = true;
    std::vector<DoorMeshData> doorMeshDatas;
    ParticleData particleData;
    platform::Ref<platform::GameObject> doorCanvas;
    platform::Ref<platform::TextMesh> headerText;
    platform::Ref<platform::TextMesh> mainValueText;
    // May be absent.
    platform::Ref<platform::TextMesh> multiplyText;
    platform::Ref<DoorObstaclesController> doorObstaclesController;
    // Cleared once the door is taken or greyed out: from then on it reacts to nothing.
    bool isDoorOpen = true;

    // The door that greys out when this one is taken.
    DoorType1Controller* NeighbourDoor() const { return neighbourDoor.Get(); }
    void SetNeighbourDoor(DoorType1Controller* door) { neighbourDoor = door; }

    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;

    // Greys this door out because its neighbour was taken; it stays where it is.
    void CloseTheDoorFromNeighbour();

private:
    bool IsGreen() const { return mainValue >= 0; }
    void SetColor() const;
    void UpdateValueText() const;
    void FindNeighbours();
    void OnAircraftEnter(PlaneAirCraft& aircraft);
    void DamageFirstStage(float damage);
    void DamageDoor(float damage);
    void Pulse();
    // The hit flash and burst, when the door has them.
    void Flash();
    void TakenByRunner(const platform::Collider& runner);
    void CloseTheDoor();
    void SwitchColliderOff() const;

    platform::Ref<DoorType1Controller> neighbourDoor;
};
