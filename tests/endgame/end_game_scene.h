// A headless level slice for the end road: the level flow hub, the level manager in test mode
// and the run manager over an empty track (it owns the aircraft explosion), the upgrade model
// (income value chosen per test), money, floating numbers, recorded haptics, the aircraft pool
// and the runner's collider. Builders for a target, a segment and the builder itself, all made
// part by part in code; contacts come from moving a collider into a trigger and stepping physics.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "aircraft/effect.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "core/game_manager.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "endgame/end_game_creator.h"
#include "endgame/end_game_gun_controller.h"
#include "endgame/end_game_target_controller.h"
#include "endgame/end_road_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/floating_text.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/ui/ui_graphic.h"
#include "shell/game_flow_actions.h"
#include "shell/haptic_manager.h"
#include "shell/level_manager.h"
#include "shell/level_type.h"
#include "tests/fixtures/aircraft_scene.h"
#include "tests/fixtures/runner_body.h"
#include "tests/fixtures/test_assets.h"

namespace endgame_test {

using platform::GameObject;
using platform::Vec3;

// Where aircraft and the runner wait between contacts: far from the end road.
inline const Vec3 kParked{0, 0, -100};

// A cube mesh of `size` with its own material, as a child of `parent`.
inline platform::MeshRenderer* AddBox(platform::Scene& scene, platform::Transform* parent,
                                      const std::string& name, const Vec3& size) {
    GameObject* box = scene.CreateGameObject(name, parent);
    box->transform()->SetLocalScale(size);
    box->AddComponent<platform::MeshFilter>()->sharedMesh =
        platform::Mesh::Primitive(platform::PrimitiveType::Cube);
    auto* renderer = box->AddComponent<platform::MeshRenderer>();
    renderer->sharedMaterial = std::make_shared<platform::Material>();
    return renderer;
}

// The parts of a target built by BuildTarget.
struct TargetParts {
    GameObject* root = nullptr;
    EndGameTargetController* target = nullptr;
    platform::BoxCollider* box = nullptr;
    GameObject* barrel = nullptr;
    platform::Text* label = nullptr;
    platform::ParticleSystem* loop = nullptr;
};

struct RoadOptions {
    Vec3 at{0, 0, 50};
    int spawnCount = 15;
    int healthIncrease = 3;
    std::vector<platform::Color> colors{{0, 1, 0, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
    float colorLerpIncreaseValue = 0.25f;
    bool hasBonusObject = false;
    Vec3 offset{0, 0.5f, 2};
    float startLength = 6;
    float segmentLength = 8;
};

// The parts of an end road built by PlaceRoad.
struct RoadParts {
    GameObject* root = nullptr;
    EndGameCreator* creator = nullptr;
    GameObject* gun = nullptr;
    GameObject* segmentTemplate = nullptr;

    // The placed segments, in the order they were laid out.
    std::vector<EndRoadController*> Segments() const {
        std::vector<EndRoadController*> out;
        for (const platform::Transform* child : root->transform()->children()) {
            if (auto* road = child->gameObject()->GetComponent<EndRoadController>())
                out.push_back(road);
        }
        return out;
    }
};

class EndGameScene {
public:
    static constexpr Vec3 kDownScale{1, 0.1f, 1};

    platform::Engine engine;
    Haptics::RecordingHapticOutput haptics;
    Haptics::HapticDevice device{&haptics};
    std::unique_ptr<aircraft_test::UpgradeItems> upgradeItems;
    aircraft_test::AircraftParts aircraftTemplate;
    GameObject* explosionTemplate = nullptr;
    GameObject* numberTemplate = nullptr;
    GameObject* blastTemplate = nullptr;

    Reusable::Actions::GameFlowActions* flow = nullptr;
    GameManager* game = nullptr;
    MoneyManager* money = nullptr;
    DamageNumberManager* numbers = nullptr;
    PlanePool* pool = nullptr;
    GameObject* runner = nullptr;
    // Completion reports of the level flow so far.
    int completed = 0;

    // The run events are static: the next test starts with none.
    ~EndGameScene() {
        GameManager::OnGameStart.Clear();
        GameManager::OnMovement.Clear();
        GameManager::OnAttack.Clear();
    }

    // The managers in creation order, the pool and the runner, then one frame of start steps.
    // `income` is the income upgrade's value at its stored level.
    void Build(float income = 1) {
        platform::Scene& templates = engine.TemplateScene();
        aircraftTemplate =
            aircraft_test::BuildAircraft(templates, aircraft_test::StandardThresholds());
        explosionTemplate = templates.CreateGameObject("Explosion");
        blastTemplate = templates.CreateGameObject("MoneyBlast");
        GameObject* track = templates.CreateGameObject("Track");
        numberTemplate = templates.CreateGameObject("Number");
        numberTemplate->AddComponent<platform::FloatingText>()->velocity = Vec3(0);
        upgradeItems = std::make_unique<aircraft_test::UpgradeItems>(1.0f);
        upgradeItems->items[IncrementalIndex::Income].InitialValue = income;

        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        flow = scene.CreateGameObject("Flow")->AddComponent<Reusable::Actions::GameFlowActions>();
        auto* levels = scene.CreateGameObject("LevelManager")
                           ->AddComponent<Reusable::Managers::LevelManager>();
        levels->testMode = true;
        levels->levelType1ToTest = MakeAsset(GameData::LevelType1{});
        game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->levels.push_back(MakePrefab(track));
        game->aircraftExplosionEffect =
            MakePrefab(explosionTemplate, "prefabs/aircraft/explosion.json");
        auto* upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const auto& item : upgradeItems->items) {
            upgrades->incrementalList.push_back(MakeAsset(item, "data/upgrades/" + item._name));
        }
        money = scene.CreateGameObject("Money")->AddComponent<MoneyManager>();
        numbers = scene.CreateGameObject("Numbers")->AddComponent<DamageNumberManager>();
        numbers->damageNumberList.push_back(MakePrefab(numberTemplate));
        auto* haptic = scene.CreateGameObject("Haptics")->AddComponent<HapticManager>();
        haptic->hapticType = HapticType::CrossPlatform;
        pool = scene.CreateGameObject("PlanePool")->AddComponent<PlanePool>();
        pool->count = 4;
        pool->objectToPool = MakePrefab(aircraftTemplate.root, "prefabs/aircraft/aircraft.json");
        BuildRunner(scene);
        engine.EndBuild();
        flow->onLevelCompleted.Add([this](Reusable::Managers::LevelType) { ++completed; });
        engine.RunFrame();
        haptics.Clear();
    }

    // A target: trigger box, body, health label, looping effect; in `scene` under `parent`.
    TargetParts BuildTarget(platform::Scene& scene, platform::Transform* parent = nullptr) {
        TargetParts p;
        p.root = scene.CreateGameObject("Target", parent);
        p.box = p.root->AddComponent<platform::BoxCollider>();
        p.box->SetIsTrigger(true);
        p.box->SetCenter({0, 1, 0});
        p.box->SetSize({2, 2, 1.5f});
        p.target = p.root->AddComponent<EndGameTargetController>();
        p.barrel = AddBox(scene, p.root->transform(), "Barrel", {1, 2, 1})->gameObject();
        GameObject* label = scene.CreateGameObject("Health", p.root->transform());
        p.label = label->AddComponent<platform::Text>();
        GameObject* effect = scene.CreateGameObject("Sparkle", p.root->transform());
        p.loop = effect->AddComponent<platform::ParticleSystem>();
        auto* holder = effect->AddComponent<Effect>();
        holder->particle = p.loop;
        EndGameTargetController& t = *p.target;
        t.healthText = p.label;
        t.moneyBlastEffect = MakePrefab(blastTemplate);
        t.barrel = p.barrel;
        t.root = p.barrel;
        t.scaleTime = 0.2f;
        t.downScaleSize = kDownScale;
        t.effect = holder;
        return p;
    }

    // A target in the active scene at `at` with `health`; its start step runs with the next
    // frame.
    TargetParts PlaceTarget(const Vec3& at, float health) {
        engine.BeginBuild();
        TargetParts p = BuildTarget(engine.ActiveScene());
        p.root->transform()->SetPosition(at);
        p.target->objectHealth = health;
        engine.EndBuild();
        engine.RunFrame();
        return p;
    }

    // A segment template (tag "EndRoad"; first child's first child the road mesh of
    // `length`; a "x N" label; three anchors across the road) carrying a target template.
    GameObject* BuildSegmentTemplate(float length) {
        platform::Scene& templates = engine.TemplateScene();
        GameObject* segment = templates.CreateGameObject("Segment");
        segment->SetTag("EndRoad");
        auto* road = segment->AddComponent<EndRoadController>();
        GameObject* inside = templates.CreateGameObject("Inside", segment->transform());
        road->roadMeshObject =
            AddBox(templates, inside->transform(), "Road", {8, 0.2f, length})->gameObject();
        road->multiplyText = templates.CreateGameObject("Multiplier", segment->transform())
                                 ->AddComponent<platform::TextMesh>();
        for (float x : {-2.5f, 0.0f, 2.5f}) {
            GameObject* anchor = templates.CreateGameObject("Anchor", segment->transform());
            anchor->transform()->SetLocalPosition({x, 0, 0});
            road->spawnPointList.push_back(anchor->transform());
        }
        road->objectTemplate = MakePrefab(BuildTarget(templates).root);
        return segment;
    }

    // The builder at `o.at` with its start piece and its inactive gun; every start step (the
    // builder's, the segments', the targets') has run when it returns.
    RoadParts PlaceRoad(const RoadOptions& o = {}) {
        RoadParts p;
        p.segmentTemplate = BuildSegmentTemplate(o.segmentLength);
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        p.root = scene.CreateGameObject("EndRoad");
        p.root->transform()->SetPosition(o.at);
        AddBox(scene, p.root->transform(), "StartPiece", {8, 0.2f, o.startLength});
        p.gun = scene.CreateGameObject("Gun", p.root->transform());
        p.gun->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        p.gun->AddComponent<EndGameGunController>();
        p.gun->SetActive(false);
        p.creator = p.root->AddComponent<EndGameCreator>();
        EndGameCreator& c = *p.creator;
        c.endGameRoad = MakePrefab(p.segmentTemplate);
        c.colorList = o.colors;
        c.colorLerpIncreaseValue = o.colorLerpIncreaseValue;
        c.healthIncrease = o.healthIncrease;
        c.spawnCount = o.spawnCount;
        c.hasBonusObject = o.hasBonusObject;
        c.gun = p.gun;
        c.offset = o.offset;
        engine.EndBuild();
        engine.RunFrames(3);
        return p;
    }

    // An aircraft of `damage` out of the pool, flying (collider on), parked away from targets.
    PlaneAirCraft* Aircraft(float damage) {
        return aircraft_test::FlyingAircraft(*pool, kParked, damage);
    }

    // Two frames hold at least one fixed step, whatever time the clock already owes.
    void StepPhysics() { engine.RunFrames(2); }

    // A fresh aircraft of `damage` put at `at` (a target's feet) at the height aircraft fly,
    // then parked again so the next one enters on its own.
    void HitAt(const Vec3& at, float damage) {
        PlaneAirCraft* plane = Aircraft(damage);
        plane->transform()->SetPosition(at + Vec3(0, 1.4f, 0));
        StepPhysics();
        plane->transform()->SetPosition(kParked);
        StepPhysics();
    }

    void RunnerTo(const Vec3& at) {
        runner->transform()->SetPosition(at);
        StepPhysics();
    }

    std::size_t LightImpacts() const {
        std::size_t n = 0;
        for (const auto& played : haptics.Played())
            n += played.preset == Haptics::HapticPreset::LightImpact ? 1 : 0;
        return n;
    }

    std::vector<platform::FloatingText*> Numbers() {
        return engine.ActiveScene().FindObjectsOfType<platform::FloatingText>();
    }

private:
    void BuildRunner(platform::Scene& scene) { runner = BuildRunnerBody(scene, kParked); }
};

class EndGameSceneTest : public ::testing::Test, public EndGameScene {
protected:
    void SetUp() override { Build(); }
};

}  // namespace endgame_test
