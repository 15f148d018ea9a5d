// DoorType1Controller: set-up at start, the two kinds of contact (aircraft, runner) and the two
// ways a door stops working (taken, greyed out by its neighbour).
#include "track/door_type1_controller.h"

#include <string>

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "base/upgrade_values.h"
#include "core/object_movement_controller.h"
#include "core/player_controller.h"
#include "economy/damage_number_manager.h"
#include "platform/core/engine.h"
#include "platform/core/number_text.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/tween/ease.h"
#include "platform/tween/id_tween.h"
#include "shell/haptic.h"
#include "shell/haptic_manager.h"
#include "track/hit_flash.h"
#include "track/track_tuning.h"

namespace {

constexpr platform::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Start subtracts 1 from this, so level 1 leaves the rocks at their authored health.
float PowerLevel() {
    return UpgradeValues::Level(IncrementalIndex::Power);
}

// "+12" above 0, "0" and "-5" otherwise: whole numbers, the sign only when positive.
std::string ValueText(float value) {
    return (value > 0 ? "+" : "") + platform::ToPattern(value, "0");
}

void MediumImpact() {
    if (HapticManager* haptics = HapticManager::instance())
        haptics->MediumImpact();
}

}  // namespace

// ---------------------------------------------------------------- nested records

void DoorType1Controller::DoorMeshData::SetMeshDataMaterial(bool isGreen, DoorType type) const {
    platform::MeshRenderer* mesh = doorMesh.Get();
    const bool range = type == DoorType::FireRange;
    // Picks one of four materials by colour, then property. If the slot for that pair is empty,
    // the mesh keeps the look it already has.
    const std::shared_ptr<platform::Material>& source =
        isGreen ? (range ? greenRangeMaterial : greenRateMaterial)
                : (range ? redRangeMaterial : redRateMaterial);
    if (mesh == nullptr || source == nullptr)
        return;
    // The first colour (at start) makes the mesh its own copy; later changes refill that same
    // copy, so a door changing colour under fire makes no new material.
    if (!mesh->hasMaterialInstance())
        mesh->SetSharedMaterial(source);
    *mesh->material() = *source;
}

// Tints the same copy that SetMeshDataMaterial refills. A later SetColor would wipe the grey out,
// but a closed door ignores contacts and so never gets there.
void DoorType1Controller::DoorMeshData::GrayColor() const {
    platform::MeshRenderer* mesh = doorMesh.Get();
    if (platform::Material* own = mesh != nullptr ? mesh->material() : nullptr)
        own->SetColor(kGrey);
}

void DoorType1Controller::ParticleData::SetParticleColor(bool isGreen) const {
    const platform::Color& color = isGreen ? greenColor : redColor;
    if (platform::ParticleSystem* main = particleMain.Get())
        main->startColor = color;
    for (const auto& sub : particleSubs) {
        if (platform::ParticleSystem* system = sub.Get())
            system->startColor = color;
    }
}

// Only the main system is started here; the companions get their colour from this record but no
// Play call.
void DoorType1Controller::ParticleData::ParticlePlay() const {
    if (platform::ParticleSystem* main = particleMain.Get())
        main->Play();
}

// ---------------------------------------------------------------- set-up

void DoorType1Controller::Start() {
    const DoorTuning& tuning = TrackTuning::Doors();
    const float level = PowerLevel();
    // The + 1 makes toughenMax itself reachable, since the upper bound of the integer draw is
    // exclusive. At level 3 a draw of 8 adds (3 - 1) * 8 = 16 health.
    firstStateValue += (level - 1) * static_cast<float>(platform::Random::Range(
                                         tuning.toughenMin, tuning.toughenMax + 1));
    SetColor();
    if (platform::TextMesh* header = headerText.Get())
        header->SetText(tuning.Title(doorType));
    UpdateValueText();
    if (platform::GameObject* canvas = doorCanvas.Get())
        canvas->SetActive(!firstStageIsOpen);
    if (DoorObstaclesController* rocks = doorObstaclesController.Get())
        rocks->gameObject()->SetActive(firstStageIsOpen);
    // Must follow the toughening above: health left has to start equal to full health, or the
    // share used would not begin at 0.
    firstStateDamageValue = firstStateValue;
    if (isNeighbourControlOpen)
        FindNeighbours();
}

// Each door tells the doors it reaches that it is their neighbour, so two doors within reach of
// each other end up as each other's.
void DoorType1Controller::FindNeighbours() {
    // The sphere also finds this door's own collider, hence the check against this. With more than
    // two doors in reach, the last one to register itself is the neighbour that stays.
    for (platform::Collider* collider :
         platform::Physics::OverlapSphere(transform()->position(), kNeighbourRadius)) {
        auto* door = collider->GetComponent<DoorType1Controller>();
        if (door != nullptr && door != this)
            door->SetNeighbourDoor(this);
    }
}

// Runs again on each hit to the door because the value can cross 0: a door at -3 hit for 4 becomes
// 1 and turns green.
void DoorType1Controller::SetColor() const {
    const bool green = IsGreen();
    for (const DoorMeshData& mesh : doorMeshDatas) mesh.SetMeshDataMaterial(green, doorType);
    particleData.SetParticleColor(green);
}

void DoorType1Controller::UpdateValueText() const {
    if (platform::TextMesh* label = mainValueText.Get())
        label->SetText(ValueText(mainValue));
    if (platform::TextMesh* label = multiplyText.Get())
        label->SetText(platform::ToPattern(multiplyValue, "0.0"));
}

// ---------------------------------------------------------------- contacts

void DoorType1Controller::OnTriggerEnter(platform::Collider& other) {
    if (!isDoorOpen)
        return;
    // Aircraft are recognised by their component and the runner by its tag. While rocks stand, a
    // runner's contact falls through both branches and does nothing.
    if (auto* aircraft = other.GetComponent<PlaneAirCraft>()) {
        OnAircraftEnter(*aircraft);
    } else if (other.CompareTag("Player") && !firstStageIsOpen) {
        TakenByRunner(other);
    }
}

// The aircraft is consumed whatever it hit: the rocks while they stand, else the door itself.
// An aircraft that touched both doors of a pair in one step is already back in the pool
// (inactive, its damage cleared) when the second door hears of it, and counts only once.
void DoorType1Controller::OnAircraftEnter(PlaneAirCraft& aircraft) {
    if (!aircraft.gameObject()->activeInHierarchy())
        return;
    Haptic* haptic = Haptic::Instance();
    if (firstStageIsOpen) {
        DamageFirstStage(aircraft.Damage());
        if (haptic != nullptr)
            haptic->Heavy();
    } else {
        DamageDoor(aircraft.Damage());
        if (haptic != nullptr)
            haptic->Medium();
    }
    if (auto* mover = GetComponent<ObjectMovementController>())
        mover->TriggerMovementOpen();
    // Comes last because going back to the pool clears the damage that the branches above read.
    if (PlanePool* pool = PlanePool::Instance())
        pool->ReturnToPool(&aircraft, true);
}

void DoorType1Controller::DamageFirstStage(float damage) {
    firstStateDamageValue -= damage;
    // Share of health used up: with 20 at full and 15 left, (15 - 20) / (0 - 20) = 0.25. The clamp
    // holds a final hit that overshoots to 1, and the test for 0 avoids dividing by zero.
    const float used = firstStateValue == 0
                           ? 0.0f
                           : platform::math::Clamp01((firstStateDamageValue - firstStateValue) /
                                                     (0 - firstStateValue));
    if (DoorObstaclesController* rocks = doorObstaclesController.Get())
        rocks->Damage(used);
    Flash();
    // The hit that uses up the health just opens the stage. Its surplus damage is not passed on to
    // the door's value; the next aircraft is the first to reach DamageDoor.
    if (firstStateDamageValue <= 0) {
        firstStageIsOpen = false;
        if (platform::GameObject* canvas = doorCanvas.Get())
            canvas->SetActive(true);
    }
    MediumImpact();
}

void DoorType1Controller::DamageDoor(float damage) {
    particleData.ParticlePlay();
    // The value changes before the colour and label are refreshed, since both read it. A value of
    // 10 hit for 4 at a multiplier of 1.5 becomes 16.
    mainValue += damage * multiplyValue;
    SetColor();
    Pulse();
    Flash();
    UpdateValueText();
    MediumImpact();
    onDoorValueChanged.Invoke();
}

void DoorType1Controller::Flash() {
    if (HitFlash* flash = GetComponent<HitFlash>())
        flash->Flash();
}

// A pulse still running (or the sinking) is left alone, so rapid hits never grow the door.
void DoorType1Controller::Pulse() {
    if (platform::IdTweens::IsTweening(gameObject()))
        return;
    platform::Transform* t = transform();
    // The target is taken from the current scale, so a pulse begun at the peak of another would
    // aim for 1.15 * 1.15, about 1.32 times the size.
    platform::IdTweens::Scale(t, t->localScale() * kPulseScale, kPulseSeconds).SetLoopPingPong(1);
}

void DoorType1Controller::TakenByRunner(const platform::Collider& runner) {
    if (PlayerController* player = PlayerController::Instance()) {
        // The total is read before the addition because it selects the divisor. With the default
        // bands, a range door of 50 taken at a total of 25 falls in the band below 30 and adds 50
        // / 100 = 0.5; a red door's negative value lowers the property.
        const float total =
            doorType == DoorType::FireRange ? player->FireRange() : player->FireRate();
        player->AddDoorValue(doorType, TrackTuning::Doors().Gain(mainValue, doorType, total));
    }
    CloseTheDoor();
    if (DamageNumberManager* numbers = DamageNumberManager::instance()) {
        const platform::Vec3 at =
            runner.transform()->position() + platform::math::kForward * kNumberAhead;
        // The floating text shows the door's full value, not the divided share the runner
        // received.
        numbers->SpawnDamageNumberForCollectable(
            at, mainValue > 0, TrackTuning::Doors().Title(doorType) + " " + ValueText(mainValue));
    }
    if (Haptic* haptic = Haptic::Instance())
        haptic->Success();
    // Raised after CloseTheDoor, so listeners find this door and its neighbour already closed.
    onDoorTaken.Invoke();
    onDoorPassed.Invoke(IsGreen());
}

// ---------------------------------------------------------------- closing

void DoorType1Controller::CloseTheDoor() {
    if (!isDoorOpen)
        return;
    // The neighbour is closed through its own routine, which does not call back to this door, so a
    // mutual pair cannot loop.
    if (DoorType1Controller* neighbour = NeighbourDoor())
        neighbour->CloseTheDoorFromNeighbour();
    if (HapticManager* haptics = HapticManager::instance())
        haptics->HeavyImpact();
    isDoorOpen = false;
    SwitchColliderOff();
    // InBack first pulls slightly the opposite way, so the door lifts a little before it drops.
    platform::IdTweens::MoveY(transform(), kSinkY, kSinkSeconds).SetEase(platform::Ease::InBack);
    // The delay must stay longer than the sinking, 1.0 against 0.4 seconds, or the door would
    // vanish midway.
    platform::Destroy(gameObject(), kDestroySeconds);
    if (auto* mover = GetComponent<ObjectMovementController>())
        mover->isOpen = false;
}

void DoorType1Controller::CloseTheDoorFromNeighbour() {
    if (!isDoorOpen)
        return;
    // Clearing the flag at once means a runner touching both doors of a pair in one step takes
    // just the first; the second contact is turned away in OnTriggerEnter.
    isDoorOpen = false;
    SwitchColliderOff();
    for (const DoorMeshData& mesh : doorMeshDatas) mesh.GrayColor();
}

// Covers a box collider alone; a door with another collider shape still relies on isDoorOpen to
// ignore contacts.
void DoorType1Controller::SwitchColliderOff() const {
    if (auto* box = GetComponent<platform::BoxCollider>())
        box->SetEnabled(false);
}
