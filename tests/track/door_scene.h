// A headless level slice for the door gates, money pick-ups and display gates: the level
// manager in test mode and the run manager with an empty track (it owns the aircraft
// explosion), the upgrade model, money, floating numbers, haptics (the
// cross-platform façade and the feedback-kind singleton, both recorded), the aircraft pool and
// the runner's collider with its PlayerController. Doors, rocks and aircraft are placed by the
// tests (or copied from the authored content); contacts come from moving a collider into a
// trigger and stepping physics.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/register_types.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "core/register_types.h"
#include "economy/damage_number_manager.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/register_types.h"
#include "persistence/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/event_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/register_types.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/floating_text.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "shell/haptic.h"
#include "shell/haptic_manager.h"
#include "shell/level_manager.h"
#include "shell/level_type.h"
#include "shell/register_types.h"
#include "stats/register_types.h"
#include "tests/fixtures/aircraft_scene.h"
#include "tests/fixtures/runner_body.h"
#include "tests/fixtures/test_assets.h"
#include "track/door_obstacles_controller.h"
#include "track/door_type1_controller.h"
#include "track/register_types.h"
#include "track/single_money_controller.h"

namespace door_test {

using Haptics::HapticPreset;
using Haptics::HapticService;
using platform::GameObject;
using platform::Vec3;

// Where aircraft and the runner wait between contacts: far from every door.
inline const Vec3 kParked{0, 0, -100};

inline std::shared_ptr<platform::Material> MakeMaterial(const std::string& name,
                                                        const platform::Color& color) {
    auto material = std::make_shared<platform::Material>();
    material->name = name;
    material->SetColor(color);
    return material;
}

// The four door materials, each of its own colour so a copy shows where it came from.
struct DoorMaterials {
    std::shared_ptr<platform::Material> greenRange = MakeMaterial("greenRange", {0, 1, 0.5f, 1});
    std::shared_ptr<platform::Material> greenRate = MakeMaterial("greenRate", {0.2f, 0.9f, 0, 1});
    std::shared_ptr<platform::Material> redRange = MakeMaterial("redRange", {1, 0.5f, 0, 1});
    std::shared_ptr<platform::Material> redRate = MakeMaterial("redRate", {0.9f, 0, 0.2f, 1});
};

struct DoorOptions {
    Vec3 position{0, 0, 10};
    DoorType doorType = DoorType::FireSpeed;
    float mainValue = 10;
    float multiplyValue = 1;
    bool withMultiplyText = true;
    bool firstStageIsOpen = false;
    float firstStateValue = 0;
    int rocks = 0;
    bool isNeighbourControlOpen = true;
};

// The parts of one door built by AddDoor.
struct DoorParts {
    GameObject* root = nullptr;
    DoorType1Controller* door = nullptr;
    platform::BoxCollider* box = nullptr;
    platform::MeshRenderer* frame = nullptr;
    platform::MeshRenderer* pane = nullptr;
    GameObject* canvas = nullptr;
    platform::TextMesh* header = nullptr;
    platform::TextMesh* value = nullptr;
    platform::TextMesh* multiplier = nullptr;
    platform::ParticleSystem* hit = nullptr;
    platform::ParticleSystem* sparks = nullptr;
    DoorObstaclesController* obstacles = nullptr;
    std::vector<GameObject*> rocks;
};

// A rock of a first stage: kinematic body, mesh collider switched off until it is thrown.
inline GameObject* AddRock(platform::Scene& scene, platform::Transform* pile, const Vec3& at) {
    GameObject* rock = scene.CreateGameObject("Rock", pile);
    rock->transform()->SetLocalPosition(at);
    rock->AddComponent<platform::MeshFilter>()->sharedMesh =
        platform::Mesh::Primitive(platform::PrimitiveType::Cube);
    rock->AddComponent<platform::MeshRenderer>();
    auto* body = rock->AddComponent<platform::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    rock->AddComponent<platform::MeshCollider>()->SetEnabled(false);
    return rock;
}

class DoorScene {
public:
    platform::Engine engine;
    Haptics::RecordingHapticOutput haptics;
    Haptics::HapticDevice device{&haptics};
    std::unique_ptr<aircraft_test::UpgradeItems> upgradeItems;
    aircraft_test::AircraftParts aircraftTemplate;
    GameObject* explosionTemplate = nullptr;
    GameObject* numberTemplate = nullptr;
    DoorMaterials materials;

    GameManager* game = nullptr;
    IncrementalManager* upgrades = nullptr;
    MoneyManager* money = nullptr;
    DamageNumberManager* numbers = nullptr;
    HapticManager* hapticManager = nullptr;
    PlanePool* pool = nullptr;
    GameObject* runner = nullptr;
    PlayerController* player = nullptr;

    // The run events and the report hooks are static: the next test starts with none of them,
    // the sound's door hooks included.
    ~DoorScene() { platform::EventRegistry::Reset(); }

    // The managers in creation order, the pool and the runner, then one frame of start steps.
    // `powerLevel` is the stored level of the power upgrade.
    void Build(float powerLevel = 1) {
        engine.prefs().SetFloat("PowerLevel", powerLevel);
        platform::Scene& templates = engine.TemplateScene();
        aircraftTemplate =
            aircraft_test::BuildAircraft(templates, aircraft_test::StandardThresholds());
        explosionTemplate = templates.CreateGameObject("Explosion");
        GameObject* track = templates.CreateGameObject("Track");
        numberTemplate = templates.CreateGameObject("Number");
        numberTemplate->AddComponent<platform::FloatingText>()->velocity = Vec3(0);
        upgradeItems = std::make_unique<aircraft_test::UpgradeItems>(1.0f);

        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        auto* levels = scene.CreateGameObject("LevelManager")
                           ->AddComponent<Reusable::Managers::LevelManager>();
        levels->testMode = true;
        levels->levelType1ToTest = MakeAsset(GameData::LevelType1{});
        game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->levels.push_back(MakePrefab(track));
        game->aircraftExplosionEffect =
            MakePrefab(explosionTemplate, "prefabs/aircraft/explosion.json");
        upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const auto& item : upgradeItems->items) {
            upgrades->incrementalList.push_back(MakeAsset(item, "data/upgrades/" + item._name));
        }
        money = scene.CreateGameObject("Money")->AddComponent<MoneyManager>();
        numbers = scene.CreateGameObject("Numbers")->AddComponent<DamageNumberManager>();
        numbers->damageNumberList.push_back(MakePrefab(numberTemplate));
        numbers->colorGreen = {0, 1, 0, 1};
        numbers->colorRed = {1, 0, 0, 1};
        GameObject* haptic = scene.CreateGameObject("Haptics");
        hapticManager = haptic->AddComponent<HapticManager>();
        hapticManager->hapticType = HapticType::CrossPlatform;
        haptic->AddComponent<Haptic>();
        pool = scene.CreateGameObject("PlanePool")->AddComponent<PlanePool>();
        pool->count = 4;
        pool->objectToPool = MakePrefab(aircraftTemplate.root, "prefabs/aircraft/aircraft.json");
        BuildRunner(scene);
        engine.EndBuild();
        engine.RunFrame();
        haptics.Clear();
    }

    // A door with a frame and a pane (each with the four materials), its label (header, value,
    // multiplier), hit particles (a main system and one companion) and, with `rocks`, a first
    // stage of that many rocks in front of it. Its start step runs with the next frame.
    DoorParts AddDoor(const DoorOptions& o = {}) {
        platform::Scene& scene = engine.ActiveScene();
        DoorParts p;
        engine.BeginBuild();
        p.root = scene.CreateGameObject("Door");
        p.root->transform()->SetPosition(o.position);
        p.box = p.root->AddComponent<platform::BoxCollider>();
        p.box->SetIsTrigger(true);
        p.box->SetCenter({0, 1.5f, 0});
        p.box->SetSize({3.6f, 3, 0.4f});
        p.door = p.root->AddComponent<DoorType1Controller>();
        p.door->doorType = o.doorType;
        p.door->mainValue = o.mainValue;
        p.door->multiplyValue = o.multiplyValue;
        p.door->firstStageIsOpen = o.firstStageIsOpen;
        p.door->firstStateValue = o.firstStateValue;
        p.door->isNeighbourControlOpen = o.isNeighbourControlOpen;
        p.frame = AddMesh(p, "Frame");
        p.pane = AddMesh(p, "Pane");
        p.canvas = scene.CreateGameObject("Label", p.root->transform());
        p.header = AddLabel(p.canvas, "Header");
        p.value = AddLabel(p.canvas, "Value");
        p.door->doorCanvas = p.canvas;
        p.door->headerText = p.header;
        p.door->mainValueText = p.value;
        if (o.withMultiplyText) {
            p.multiplier = AddLabel(p.canvas, "Multiplier");
            p.door->multiplyText = p.multiplier;
        }
        GameObject* hit = scene.CreateGameObject("Hit", p.root->transform());
        p.hit = hit->AddComponent<platform::ParticleSystem>();
        p.hit->playOnAwake = false;
        p.sparks = scene.CreateGameObject("Sparks", hit->transform())
                       ->AddComponent<platform::ParticleSystem>();
        p.sparks->playOnAwake = false;
        p.door->particleData.particleMain = p.hit;
        p.door->particleData.particleSubs.push_back(p.sparks);
        p.door->particleData.greenColor = {0, 1, 0, 1};
        p.door->particleData.redColor = {1, 0, 0, 1};
        if (o.rocks > 0)
            AddRocks(p, o.rocks);
        engine.EndBuild();
        return p;
    }

    // An aircraft of `damage` out of the pool, flying (collider on), parked far from the doors.
    PlaneAirCraft* Aircraft(float damage) {
        return aircraft_test::FlyingAircraft(*pool, kParked, damage);
    }

    // Two frames hold at least one fixed step, whatever time the clock already owes.
    void StepPhysics() { engine.RunFrames(2); }

    // A fresh aircraft of `damage` flown into the door at `door` (its feet), at the height
    // aircraft fly.
    PlaneAirCraft* HitAt(const Vec3& door, float damage) {
        PlaneAirCraft* plane = Aircraft(damage);
        plane->transform()->SetPosition(door + Vec3(0, 1.4f, 0));
        StepPhysics();
        return plane;
    }
    PlaneAirCraft* HitWith(const DoorParts& p, float damage) {
        return HitAt(p.root->transform()->position(), damage);
    }

    // The runner's collider moved into `at` (its feet), then a physics step.
    void RunnerTo(const Vec3& at) {
        runner->transform()->SetPosition(at);
        StepPhysics();
    }
    void RunnerThrough(const DoorParts& p, float x = 0) {
        RunnerTo(p.root->transform()->position() + Vec3(x, 0, 0));
    }

    std::vector<platform::FloatingText*> Numbers() {
        return engine.ActiveScene().FindObjectsOfType<platform::FloatingText>();
    }

    std::size_t Played(HapticService service, HapticPreset preset) const {
        std::size_t n = 0;
        for (const auto& p : haptics.Played()) {
            if (p.service == service && p.preset == preset)
                ++n;
        }
        return n;
    }

private:
    // The runner's collider, with the PlayerController beside it.
    void BuildRunner(platform::Scene& scene) {
        runner = BuildRunnerBody(scene, kParked);
        player = runner->AddComponent<PlayerController>();
    }

    platform::MeshRenderer* AddMesh(DoorParts& p, const std::string& name) {
        GameObject* mesh = engine.ActiveScene().CreateGameObject(name, p.root->transform());
        mesh->AddComponent<platform::MeshFilter>()->sharedMesh =
            platform::Mesh::Primitive(platform::PrimitiveType::Cube);
        auto* renderer = mesh->AddComponent<platform::MeshRenderer>();
        renderer->sharedMaterial = materials.greenRate;
        DoorType1Controller::DoorMeshData data;
        data.doorMesh = renderer;
        data.greenRangeMaterial = materials.greenRange;
        data.greenRateMaterial = materials.greenRate;
        data.redRangeMaterial = materials.redRange;
        data.redRateMaterial = materials.redRate;
        p.door->doorMeshDatas.push_back(data);
        return renderer;
    }

    platform::TextMesh* AddLabel(GameObject* canvas, const std::string& name) {
        return engine.ActiveScene()
            .CreateGameObject(name, canvas->transform())
            ->AddComponent<platform::TextMesh>();
    }

    void AddRocks(DoorParts& p, int count) {
        platform::Scene& scene = engine.ActiveScene();
        GameObject* pile = scene.CreateGameObject("Rocks", p.root->transform());
        pile->transform()->SetLocalPosition({0, 0, -0.8f});
        p.obstacles = pile->AddComponent<DoorObstaclesController>();
        for (int i = 0; i < count; ++i) {
            GameObject* rock =
                AddRock(scene, pile->transform(), {-1.5f + 0.35f * static_cast<float>(i), 0.5f, 0});
            p.obstacles->doorObstacle.push_back(rock->transform());
            p.rocks.push_back(rock);
        }
        p.door->doorObstaclesController = p.obstacles;
    }
};

// The authored track pieces of the source content folder, loaded with every game type
// registered; a file that does not load fails the test with its faults.
class TrackContent {
public:
    explicit TrackContent(platform::Engine& engine) {
        platform::RegisterPlatformTypes(registry_);
        RegisterPersistenceTypes(registry_);
        RegisterStatsTypes(registry_);
        RegisterShellTypes(registry_);
        RegisterCoreTypes(registry_);
        RegisterEconomyTypes(registry_);
        RegisterTrackTypes(registry_);
        RegisterAircraftTypes(registry_);
        library_ =
            std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT, &engine);
    }

    platform::Prefab Load(const std::string& path) {
        platform::Prefab prefab = library_->LoadPrefab(path);
        for (const std::string& e : library_->Errors()) ADD_FAILURE() << e;
        return prefab;
    }

    // An authored data asset; empty (with a failure) when it does not load.
    template <class T>
    platform::AssetRef<T> LoadAsset(const std::string& path) {
        platform::AssetRef<T> asset = library_->LoadAsset<T>(path);
        for (const std::string& e : library_->Errors()) ADD_FAILURE() << e;
        return asset;
    }

    // A copy of the template in the active scene at `at`; null (with a failure) when it does
    // not load.
    GameObject* Place(const std::string& path, const Vec3& at) {
        const platform::Prefab prefab = Load(path);
        if (!prefab) {
            ADD_FAILURE() << path << " does not load";
            return nullptr;
        }
        GameObject* copy = platform::Instantiate(prefab);
        copy->transform()->SetPosition(at);
        return copy;
    }

private:
    platform::TypeRegistry registry_;
    std::unique_ptr<platform::ContentLibrary> library_;
};

// The gtest fixture: the slice built before each test.
class DoorSceneTest : public ::testing::Test, public DoorScene {
protected:
    void SetUp() override { Build(); }
};

// The same built scene for a table of cases.
template <class Case>
class DoorSceneCaseTest : public ::testing::TestWithParam<Case>, public DoorScene {
protected:
    void SetUp() override { Build(); }
};

}  // namespace door_test
