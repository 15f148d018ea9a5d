// Headless scene builders for the aircraft tests and the flight benchmark: an aircraft
// template in the template store (six models with trails, two labels, collider and kinematic
// body), and a level slice with the run manager, the runner's stats, the upgrade model, the
// pool, the runway with its six points, the four queue slots and the squad.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/air_craft_type.h"
#include "aircraft/aircraft_model_changer.h"
#include "aircraft/aircrafts_level_data.h"
#include "aircraft/damage_text_changer.h"
#include "aircraft/plane_aircraft.h"
#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "aircraft/runway_controller.h"
#include "aircraft/spawn_point_lerp.h"
#include "aircraft/state_controller.h"
#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/player_controller.h"
#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/field_types.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/services/prefs.h"
#include "platform/tween/tween.h"
#include "tests/fixtures/test_assets.h"
#include "upgrades/incremental_manager.h"

namespace aircraft_test {

using platform::GameObject;
using platform::Vec3;
using States = Dev::Scripts::States::AirCraftStates::StateController;

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs a call in the update phase of the next frame, as a button click or a trigger would.
class CallInUpdate : public platform::Component {
public:
    std::function<void()> call;
    void Update() override {
        if (call)
            std::exchange(call, nullptr)();
    }
};

inline platform::AssetRef<AirCraftsLevelData> MakeLevelData(const AirCraftsLevelData& data) {
    return MakeAsset(data, "data/aircraft/test_levels.json");
}

// Thresholds 10, 20, 30, 40, 50: damage 10 is Type1, 10.5 Type2, ... above 50 Type6.
inline AirCraftsLevelData StandardThresholds() {
    return {10, 20, 30, 40, 50};
}

// The parts of one aircraft built by BuildAircraft.
struct AircraftParts {
    GameObject* root = nullptr;
    PlaneAirCraft* plane = nullptr;
    States* states = nullptr;
    AirCraftModelChanger* models = nullptr;
    DamageTextChanger* label = nullptr;
    platform::BoxCollider* collider = nullptr;
    std::vector<AirCraftType*> types;
    std::vector<platform::TrailRenderer*> trails;
    platform::TextMesh* horizontal = nullptr;
    platform::TextMesh* vertical = nullptr;
};

// An aircraft in `scene`: root with its entity, state machine, model changer, box collider
// and kinematic body; six model children (Type1..Type6, each with a trail) and two labels.
inline AircraftParts BuildAircraft(platform::Scene& scene, const AirCraftsLevelData& data,
                                   bool withVerticalLabel = true) {
    AircraftParts p;
    p.root = scene.CreateGameObject("Aircraft");
    p.states = p.root->AddComponent<States>();
    p.models = p.root->AddComponent<AirCraftModelChanger>();
    p.collider = p.root->AddComponent<platform::BoxCollider>();
    p.collider->SetIsTrigger(true);
    p.root->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    p.plane = p.root->AddComponent<PlaneAirCraft>();
    for (int i = 0; i < 6; ++i) {
        GameObject* model =
            scene.CreateGameObject("Type" + std::to_string(i + 1), p.root->transform());
        auto* type = model->AddComponent<AirCraftType>();
        type->type = static_cast<AirCraftTypes>(i);
        auto* trail = model->AddComponent<platform::TrailRenderer>();
        trail->SetEnabled(false);
        type->trail = trail;
        model->SetActive(false);
        p.types.push_back(type);
        p.trails.push_back(trail);
        p.models->models.push_back(type);
    }
    p.models->airCraftsLevelData = MakeLevelData(data);
    GameObject* labels = scene.CreateGameObject("Label", p.root->transform());
    p.label = labels->AddComponent<DamageTextChanger>();
    GameObject* h = scene.CreateGameObject("Horizontal", labels->transform());
    p.horizontal = h->AddComponent<platform::TextMesh>();
    p.label->dmgText = p.horizontal;
    if (withVerticalLabel) {
        GameObject* v = scene.CreateGameObject("Vertical", labels->transform());
        p.vertical = v->AddComponent<platform::TextMesh>();
        p.label->dmgTextVert = p.vertical;
        v->SetActive(false);
    }
    p.plane->stateController = p.states;
    p.plane->myCollider = p.collider;
    p.plane->airCraftModelChanger = p.models;
    p.plane->damageTextChanger = p.label;
    return p;
}

// The parts of a copy made from the template (found by type in the copy's tree).
inline AircraftParts PartsOf(PlaneAirCraft* plane) {
    AircraftParts p;
    p.plane = plane;
    p.root = plane->gameObject();
    p.states = plane->StateController();
    p.models = plane->airCraftModelChanger.Get();
    p.label = plane->damageTextChanger.Get();
    p.collider = plane->MyCollider();
    for (const auto& t : p.models->models) {
        p.types.push_back(t.Get());
        p.trails.push_back(t->trail.Get());
    }
    p.horizontal = p.label->dmgText.Get();
    p.vertical = p.label->dmgTextVert.Get();
    return p;
}

// The index of the one visible model, or -1 when none or several are visible.
inline int VisibleModel(const AircraftParts& p) {
    int shown = -1;
    for (std::size_t i = 0; i < p.types.size(); ++i) {
        if (!p.types[i]->gameObject()->activeSelf())
            continue;
        if (shown >= 0)
            return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

// The upgrade list in the index order of the game: fire range, fire rate, income, evolve,
// power. Values at level 1: 0, 0, 1, 10, `power`; power grows by 5 a level.
struct UpgradeItems {
    std::array<IncrementalItem, 5> items;
    explicit UpgradeItems(float power) {
        const char* names[5] = {"FireRange", "FireRate", "Income", "Evolve", "Power"};
        const char* calls[5] = {"fireRange", "fireRate", "income", "evolve", "power"};
        const float values[5] = {0, 0, 1, 10, power};
        const float steps[5] = {1, 0.1f, 0.1f, 10, 5};
        for (int i = 0; i < 5; ++i) {
            items[i]._name = names[i];
            items[i]._callName = calls[i];
            items[i].InitialValue = values[i];
            items[i]._increaseValuePerLevel = steps[i];
            items[i]._maxLevel = 20;
        }
    }
};

struct LevelOptions {
    float fireRate = 2;
    float fireRange = 20;
    float power = 10;
    int poolCount = 12;
    float runwayDuration = 0.5f;
    float swapAirCraftSpeed = 0.5f;
};

// The upgrade levels a content-built level starts with (1 is a fresh install); the runner's
// run values are the highest a run can reach.
struct ContentLevelOptions {
    float fireRateLevel = 1;
    float fireRangeLevel = 1;
};

// A level slice: GameManager, PlayerController, IncrementalManager, PlanePool, a runner rig
// with the runway model (six path points along +z), four queue slots behind it and the squad.
class AircraftLevelScene {
public:
    platform::Engine engine;
    std::unique_ptr<UpgradeItems> upgradeItems;
    AircraftParts aircraftTemplate;
    GameObject* explosionTemplate = nullptr;
    GameManager* game = nullptr;
    InputManager* input = nullptr;
    PlayerController* player = nullptr;
    IncrementalManager* upgrades = nullptr;
    PlanePool* pool = nullptr;
    GameObject* runner = nullptr;
    GameObject* runwayModel = nullptr;
    RunwayController* runway = nullptr;
    std::array<platform::Transform*, 4> slots{};
    PlayerAirCraftController* squad = nullptr;
    CallInUpdate* caller = nullptr;

    // Builds everything as one scene (creation steps in execution order), then runs one
    // frame so every start step has run.
    void BuildLevel(const LevelOptions& o = {}) {
        platform::Scene& templates = engine.TemplateScene();
        aircraftTemplate = BuildAircraft(templates, StandardThresholds());
        explosionTemplate = templates.CreateGameObject("Explosion");

        upgradeItems = std::make_unique<UpgradeItems>(o.power);
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        input = scene.CreateGameObject("InputManager")->AddComponent<InputManager>();
        game->aircraftExplosionEffect =
            MakePrefab(explosionTemplate, "prefabs/aircraft/explosion.json");
        upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const auto& item : upgradeItems->items) {
            upgrades->incrementalList.push_back(MakeAsset(item, "data/upgrades/" + item._name));
        }
        pool = scene.CreateGameObject("PlanePool")->AddComponent<PlanePool>();
        pool->count = o.poolCount;
        pool->objectToPool = MakePrefab(aircraftTemplate.root, "prefabs/aircraft/aircraft.json");

        runner = scene.CreateGameObject("Runner");
        player = runner->AddComponent<PlayerController>();
        player->fireRate = o.fireRate;
        player->fireRange = o.fireRange;
        runwayModel = scene.CreateGameObject("RunwayModel", runner->transform());
        runwayModel->transform()->SetLocalPosition({0, 0, 1});
        GameObject* runwayObject = scene.CreateGameObject("Runway", runner->transform());
        runway = runwayObject->AddComponent<RunwayController>();
        runway->speed = o.runwayDuration;
        runway->pathType = platform::PathType::Linear;
        runway->easeType = platform::Ease::Linear;
        for (int i = 0; i < 6; ++i) {
            GameObject* point =
                scene.CreateGameObject("Point" + std::to_string(i), runwayModel->transform());
            point->transform()->SetLocalPosition({0, 0.2f * static_cast<float>(i), 1.0f * i});
            runway->pointTransforms.push_back(point->transform());
        }
        GameObject* squadObject = scene.CreateGameObject("Squad", runner->transform());
        squad = squadObject->AddComponent<PlayerAirCraftController>();
        for (int i = 0; i < 4; ++i) {
            GameObject* slot =
                scene.CreateGameObject("Slot" + std::to_string(i), squadObject->transform());
            slot->transform()->SetLocalPosition({0, 0, -1.5f * static_cast<float>(i)});
            slots[static_cast<std::size_t>(i)] = slot->transform();
            squad->planesSpawnLocations[static_cast<std::size_t>(i)] = slot->transform();
        }
        squad->runwayController = runway;
        squad->runwayModel = runwayModel;
        squad->swapAirCraftSpeed = o.swapAirCraftSpeed;
        engine.EndBuild();
        engine.RunFrame();
    }

    // The squad as the game scene wires it, from the authored content: the pool at the root,
    // the runway under the runner's sideways object, the queue under its forward object with
    // slot 0 trailing the runway's queue node, the squad controller on the forward object, and
    // the authored upgrade items. False (with the faults in content.Errors()) when a file does
    // not load.
    bool BuildLevelFromContent(platform::ContentLibrary& content, const ContentLevelOptions& o) {
        const platform::Prefab poolPrefab = content.LoadPrefab("prefabs/aircraft/plane_pool.json");
        const platform::Prefab runwayPrefab = content.LoadPrefab("prefabs/aircraft/runway.json");
        const platform::Prefab queuePrefab =
            content.LoadPrefab("prefabs/aircraft/aircraft_queue.json");
        const platform::Prefab explosion = content.LoadPrefab("prefabs/aircraft/explosion.json");
        if (!poolPrefab || !runwayPrefab || !queuePrefab || !explosion)
            return false;
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->aircraftExplosionEffect = explosion;
        input = scene.CreateGameObject("InputManager")->AddComponent<InputManager>();
        upgrades = scene.CreateGameObject("Upgrades")->AddComponent<IncrementalManager>();
        for (const char* item :
             {"0_fire_range", "1_fire_rate", "2_income", "3_evolve", "4_power"}) {
            upgrades->incrementalList.push_back(
                content.LoadAsset<IncrementalItem>(std::string("data/upgrades/") + item + ".json"));
        }
        pool = platform::Instantiate(poolPrefab)->GetComponent<PlanePool>();
        runner = scene.CreateGameObject("Runner");
        GameObject* sideways = scene.CreateGameObject("Horizontal", runner->transform());
        player = sideways->AddComponent<PlayerController>();
        player->fireRate = PlayerController::kMaxFireRate;
        player->fireRange = PlayerController::kMaxFireRange;
        GameObject* runwayCopy = platform::Instantiate(runwayPrefab, sideways->transform());
        GameObject* queue = platform::Instantiate(queuePrefab, runner->transform());
        runway = runwayCopy->GetComponent<RunwayController>();
        runwayModel = runwayCopy->transform()->Find("RunwayModel")->gameObject();
        squad = runner->AddComponent<PlayerAirCraftController>();
        squad->runwayController = runway;
        squad->runwayModel = runwayModel;
        squad->swapAirCraftSpeed = 0.5f;
        std::vector<SpawnPointLerp*> lerps = queue->GetComponentsInChildren<SpawnPointLerp>();
        for (std::size_t i = 0; i < slots.size() && i < lerps.size(); ++i) {
            squad->planesSpawnLocations[i] = lerps[i]->transform();
            slots[i] = lerps[i]->transform();
        }
        lerps.at(0)->connectedNode = runwayCopy->transform()->Find("QueueNode");
        engine.EndBuild();
        engine.prefs().SetFloat("Fire RateLevel", o.fireRateLevel);
        engine.prefs().SetFloat("Fire RangeLevel", o.fireRangeLevel);
        engine.RunFrame();
        return true;
    }

    // The first touch, as the full-screen touch surface reports it: the run starts.
    void Touch() {
        input->TouchDown();
        input->TouchUp();
    }

    // Runs `call` inside the next frame's update phase, then finishes that frame.
    void InNextFrame(std::function<void()> call) {
        if (caller == nullptr) {
            caller = engine.ActiveScene().CreateGameObject("Caller")->AddComponent<CallInUpdate>();
        }
        caller->call = std::move(call);
        engine.RunFrame();
    }

    // Seconds of headless frames.
    void Run(double seconds) { engine.RunSeconds(seconds); }

    PlaneAirCraft* Queue(int i) const {
        return squad->airCraftList.at(static_cast<std::size_t>(i)).Get();
    }
};

}  // namespace aircraft_test
