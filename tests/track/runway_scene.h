// The squad's level slice (tests/fixtures/aircraft_scene.h) plus what runway aircraft and
// hangars meet: recorded haptics behind a cross-platform manager, runway aircraft on stands (six
// models, a label, a trigger box, a kinematic body), hangars with parking points, the runner's
// "Player" body under the squad, and squad aircraft from the pool flown into a volume.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aircraft/air_craft_type.h"
#include "aircraft/aircraft_model_changer.h"
#include "aircraft/damage_text_changer.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "shell/haptic_manager.h"
#include "tests/fixtures/aircraft_scene.h"
#include "tests/fixtures/run_until.h"
#include "track/hangar.h"
#include "track/runway_air_craft.h"

namespace runway_test {

using aircraft_test::kFrame;
using platform::GameObject;
using platform::Vec3;

// The parts of one runway aircraft built by RunwayScene::AddRunwayAirCraft.
struct RunwayParts {
    GameObject* root = nullptr;
    RunwayAirCraft* runway = nullptr;
    platform::BoxCollider* collider = nullptr;
    AirCraftModelChanger* models = nullptr;
    std::vector<platform::Transform*> modelTransforms;
    platform::TextMesh* horizontal = nullptr;
    platform::Transform* stand = nullptr;
};

struct RunwayOptions {
    Vec3 position{0, 0, 30};
    float health = 20;
    float takeDistance = 10;
    int speed = 10;
    // Without models the aircraft has no model to show at any power.
    bool withModels = true;
};

// Whether two points are within `tolerance` of each other on every axis, naming both if not.
inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected, float tolerance) {
    const Vec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class RunwayScene : public aircraft_test::AircraftLevelScene {
public:
    Haptics::RecordingHapticOutput haptics;
    Haptics::HapticDevice hapticDevice{&haptics};
    HapticManager* hapticManager = nullptr;
    platform::Transform* runnerBody = nullptr;

    // The level slice with the power upgrade at `powerLevel` (1 is a fresh install), then a
    // haptics manager; the runner stands at z = 0 and does not move unless a test moves it.
    void BuildRunwayLevel(float powerLevel = 1, const aircraft_test::LevelOptions& o = {}) {
        engine.prefs().SetFloat("PowerLevel", powerLevel);
        BuildLevel(o);
        hapticManager =
            engine.ActiveScene().CreateGameObject("Haptics")->AddComponent<HapticManager>();
        hapticManager->hapticType = HapticType::CrossPlatform;
    }

    // A runway aircraft on its stand; its start step runs in the next frame.
    RunwayParts AddRunwayAirCraft(const RunwayOptions& o = {}) {
        platform::Scene& scene = engine.ActiveScene();
        RunwayParts p;
        p.root = scene.CreateGameObject("RunwayAirCraft");
        p.root->SetTag("RunwayAirCraft");
        p.root->transform()->SetPosition(o.position);
        p.collider = p.root->AddComponent<platform::BoxCollider>();
        p.collider->SetIsTrigger(true);
        p.collider->SetSize({1.5f, 1, 1.5f});
        auto* body = p.root->AddComponent<platform::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        p.models = p.root->AddComponent<AirCraftModelChanger>();
        p.models->airCraftsLevelData =
            aircraft_test::MakeLevelData(aircraft_test::StandardThresholds());
        p.runway = p.root->AddComponent<RunwayAirCraft>();
        for (int i = 0; o.withModels && i < 6; ++i) {
            GameObject* model =
                scene.CreateGameObject("Model" + std::to_string(i + 1), p.root->transform());
            model->transform()->SetLocalScale(Vec3(1.5f));
            model->transform()->SetLocalEulerAngles({0, 30, 0});
            auto* type = model->AddComponent<AirCraftType>();
            type->type = static_cast<AirCraftTypes>(i);
            model->SetActive(false);
            p.models->models.push_back(type);
            p.runway->airCraftModel.push_back(model->transform());
            p.modelTransforms.push_back(model->transform());
        }
        GameObject* label = scene.CreateGameObject("Label", p.root->transform());
        auto* text = label->AddComponent<DamageTextChanger>();
        p.horizontal = scene.CreateGameObject("Horizontal", label->transform())
                           ->AddComponent<platform::TextMesh>();
        text->dmgText = p.horizontal;
        p.stand = scene.CreateGameObject("Stand", p.root->transform())->transform();
        p.runway->speed = o.speed;
        p.runway->textChanger = text;
        p.runway->myCollider = p.collider;
        p.runway->airCraftModelChanger = p.models;
        p.runway->health = o.health;
        p.runway->bottomModel = p.stand;
        p.runway->takeDistance = o.takeDistance;
        return p;
    }

    // A hangar whose trigger box (3 x 3 x 4) has its front face at `z`, with `points` parking
    // points one unit apart along z inside it.
    Hangar* AddHangar(Vec3 position, int points = 4) {
        platform::Scene& scene = engine.ActiveScene();
        GameObject* go = scene.CreateGameObject("Hangar");
        go->transform()->SetPosition(position);
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 1.5f, 2});
        box->SetSize({3, 3, 4});
        auto* hangar = go->AddComponent<Hangar>();
        for (int i = 0; i < points; ++i) {
            GameObject* point =
                scene.CreateGameObject("Point" + std::to_string(i), go->transform());
            point->transform()->SetLocalPosition({0.5f, 0.6f, 1.0f + static_cast<float>(i)});
            hangar->destPoints.push_back(point->transform());
        }
        return hangar;
    }

    // The runner's "Player" trigger body, under the squad's object so that the squad is the
    // nearest parent that carries one (as on the runner of the game scene).
    platform::Transform* AddRunnerBody() {
        GameObject* go = engine.ActiveScene().CreateGameObject("PlayerBody", squad->transform());
        go->SetTag("Player");
        auto* box = go->AddComponent<platform::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetCenter({0, 1, 0});
        box->SetSize({0.8f, 2, 0.8f});
        auto* body = go->AddComponent<platform::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        runnerBody = go->transform();
        return runnerBody;
    }

    // Moves the whole runner rig (runner, squad, queue and body) to world (x, 0, z).
    void PlaceRunner(float x, float z) { runner->transform()->SetPosition({x, 0, z}); }

    // A squad aircraft from the pool, flying: detectable at `where` with this damage.
    PlaneAirCraft* FlyAirCraftTo(Vec3 where, float damage) {
        PlaneAirCraft* a = pool->GetFromPool();
        a->SetDamage(damage);
        a->transform()->SetPosition(where);
        a->SetColliderEnabled(true);
        return a;
    }

    // Frames until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return ::RunUntil(engine, done, seconds);
    }

    std::size_t Felt(Haptics::HapticPreset preset) const { return haptics.FeltCount(preset); }
};

class RunwayTest : public ::testing::Test, public RunwayScene {};

}  // namespace runway_test
