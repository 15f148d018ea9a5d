// The squad's level slice (tests/fixtures/aircraft_scene.h) plus what flag rolls meet: recorded
// haptics, a main camera down the track, the stat component and evolve bar (level 1 needs 100
// points, so flags add temporary points only) and the bar's flag target; flag rolls built part
// by part, the shipped prefabs, and pool aircraft put inside a trigger volume.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "aircraft/damage_text_changer.h"
#include "aircraft/effect.h"
#include "aircraft/register_types.h"
#include "core/evolve.h"
#include "core/register_types.h"
#include "core/ui_position.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/frame/register_types.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "shell/haptic_manager.h"
#include "stats/progression.h"
#include "stats/stats.h"
#include "tests/fixtures/aircraft_scene.h"
#include "tests/fixtures/run_until.h"
#include "track/register_types.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/roll_money.h"

namespace flag_test {

using aircraft_test::kFrame;
using Dev::Scripts::StatSystem::Progression;
using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;
using platform::GameObject;
using platform::Vec3;

// Whether two points are within `tolerance` of each other on every axis, naming both if not.
inline ::testing::AssertionResult Near(const Vec3& actual, const Vec3& expected,
                                       float tolerance = 1e-3f) {
    const Vec3 d = glm::abs(actual - expected);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
           << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

inline std::shared_ptr<platform::Material> FlagMaterial() {
    return std::make_shared<platform::Material>("Flag");
}

// A renderer of the primitive quad (1 x 1 in x-y) on `object`, drawing `material`.
inline platform::MeshRenderer* AddQuad(GameObject* object,
                                       std::shared_ptr<platform::Material> material) {
    object->AddComponent<platform::MeshFilter>()->sharedMesh =
        platform::Mesh::Primitive(platform::PrimitiveType::Quad);
    auto* r = object->AddComponent<platform::MeshRenderer>();
    r->sharedMaterial = std::move(material);
    return r;
}

struct FlagOptions {
    Vec3 position{-3, 0, 10};
    float maxHealth = 10;
    bool isRightFlag = true;
    float collectDistance = 3;
    // World width of the standing flag (its renderer's bounds along x).
    float flagWidth = 4;
    float minFlagSizeInShader = 0.5f;
};

// The parts of one flag roll built by FlagScene::AddFlagRoll.
struct FlagParts {
    GameObject* root = nullptr;
    RollFlagAirCraft* flag = nullptr;
    platform::BoxCollider* collider = nullptr;
    platform::SkinnedMeshRenderer* cloth = nullptr;
    platform::Cloth* clothSim = nullptr;
    platform::Transform* corner = nullptr;
    platform::Transform* lastCorner = nullptr;
    platform::Transform* model = nullptr;
    platform::SkinnedMeshRenderer* rollMesh = nullptr;
    platform::Transform* roll = nullptr;
    platform::Transform* holdingModel = nullptr;
    platform::Transform* fake = nullptr;
    platform::MeshRenderer* fakeRenderer = nullptr;
    platform::TextMesh* number = nullptr;
    GameObject* board = nullptr;
    platform::ParticleSystem* tear = nullptr;

    float Cutoff() const {
        return cloth->sharedMaterial->GetFloat(platform::shader_ids::CutoffHeight());
    }
    float Noise() const {
        return cloth->sharedMaterial->GetFloat(platform::shader_ids::NoiseStr());
    }
    float FakeCutoff() const {
        return fakeRenderer->sharedMaterial->GetFloat(platform::shader_ids::CutoffHeight());
    }
    // Inside the trigger volume, where a hitting aircraft is put.
    Vec3 HitPoint() const { return root->transform()->position() + Vec3(0, 1, 1); }
};

// The parts of one plain flag roll built by FlagScene::AddPlainRoll.
struct PlainParts {
    GameObject* root = nullptr;
    RollFlag* flag = nullptr;
    platform::BoxCollider* collider = nullptr;
    platform::SkinnedMeshRenderer* cloth = nullptr;
    platform::Cloth* clothSim = nullptr;
    platform::Transform* corner = nullptr;
    platform::Transform* lastCorner = nullptr;
    platform::Transform* model = nullptr;
    platform::Transform* fake = nullptr;
    platform::MeshRenderer* fakeRenderer = nullptr;
    platform::TextMesh* number = nullptr;

    float Cutoff() const {
        return cloth->sharedMaterial->GetFloat(platform::shader_ids::CutoffHeight());
    }
    float FakeCutoff() const {
        return fakeRenderer->sharedMaterial->GetFloat(platform::shader_ids::CutoffHeight());
    }
    Vec3 HitPoint() const { return root->transform()->position() + Vec3(0, 1, 1); }
};

class FlagScene : public aircraft_test::AircraftLevelScene {
public:
    Haptics::RecordingHapticOutput haptics;
    Haptics::HapticDevice hapticDevice{&haptics};
    Progression table;
    Stats* stats = nullptr;
    Evolve* evolve = nullptr;
    platform::Camera* camera = nullptr;
    UIPosition* barTarget = nullptr;

    // The level slice with the power upgrade at `powerLevel` (1 is a fresh install), haptics,
    // the main camera at (0, 6, -8) looking down the track, the stat component with its evolve
    // bar and the bar's flag target at screen pixel (54, 864). The runner stands at z = 0.
    void BuildFlagLevel(float powerLevel = 1) {
        engine.prefs().SetFloat("PowerLevel", powerLevel);
        BuildLevel();
        platform::Scene& scene = engine.ActiveScene();
        auto* haptic = scene.CreateGameObject("Haptics")->AddComponent<HapticManager>();
        haptic->hapticType = HapticType::CrossPlatform;
        GameObject* cam = scene.CreateGameObject("MainCamera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 6, -8});
        cam->transform()->SetEulerAngles({20, 0, 0});
        camera = cam->AddComponent<platform::Camera>();
        table.progressionData.push_back({Stat::Evolve, {100, 200, 300, 400, 500, 600}, {}});
        stats = scene.CreateGameObject("Stats")->AddComponent<Stats>();
        stats->progression = AssetOf(table);
        game->stats = stats;
        GameObject* overlay = scene.CreateGameObject("Overlay");
        overlay->AddComponent<platform::Canvas>();
        evolve = scene.CreateGameObject("EvolveBar", overlay->transform())->AddComponent<Evolve>();
        game->evolve = evolve;
        GameObject* target = scene.CreateGameObject("FlagTarget", overlay->transform());
        auto* rect = target->AddComponent<platform::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.1f, 0.9f};
        barTarget = target->AddComponent<UIPosition>();
        barTarget->destination = rect;
        engine.RunFrame();
        haptics.Clear();
    }

    // A flag roll whose start step runs in the next frame: a trigger box on the root, the
    // standing flag (a quad `flagWidth` wide, beside the roll on the side it unrolls to, with
    // cloth), the corner and the last corner, the roll body with its thinning model, the corner
    // piece, the loose copy, the board with its number, the tear effect.
    FlagParts AddFlagRoll(const FlagOptions& o = {}) {
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();  // everything wakes once it is wired, as a loaded template does
        const float side = o.isRightFlag ? 1.0f : -1.0f;
        FlagParts p;
        p.root = scene.CreateGameObject("FlagRoll");
        p.root->transform()->SetPosition(o.position);
        p.collider = p.root->AddComponent<platform::BoxCollider>();
        p.collider->SetIsTrigger(true);
        p.collider->SetCenter({0, 1, 1});
        p.collider->SetSize({10, 4, 2});
        p.flag = p.root->AddComponent<RollFlagAirCraft>();

        GameObject* cloth = scene.CreateGameObject("Flag", p.root->transform());
        cloth->transform()->SetLocalPosition({side * o.flagWidth / 2, 1, 0});
        cloth->transform()->SetLocalScale({o.flagWidth, 2, 1});
        p.cloth = cloth->AddComponent<platform::SkinnedMeshRenderer>();
        p.cloth->sharedMesh = platform::Mesh::Primitive(platform::PrimitiveType::Quad);
        p.cloth->sharedMaterial = FlagMaterial();
        p.clothSim = cloth->AddComponent<platform::Cloth>();
        p.corner = Child(p.root, "Corner", {side * 0.2f, 2, 0});
        p.lastCorner = Child(p.root, "LastCorner", {side * o.flagWidth, 2, 0});
        p.roll = Child(p.root, "Roll", {0, 1, 0});
        p.roll->SetLocalScale(p.flag->downScaleOfRoll);
        p.model = Child(p.roll->gameObject(), "RollModel", {0, 0, 0});
        p.rollMesh = p.model->gameObject()->AddComponent<platform::SkinnedMeshRenderer>();
        p.rollMesh->sharedMesh = platform::Mesh::Primitive(platform::PrimitiveType::Cylinder);
        p.holdingModel = Child(p.root, "CornerPiece", {side * 0.2f, 1.8f, 0});
        p.fake = Child(p.root, "LooseFlag", {side * o.flagWidth, 2, 0});
        p.fakeRenderer = AddQuad(p.fake->gameObject(), FlagMaterial());
        p.board = Child(p.root, "Board", {0, 3, 0})->gameObject();
        GameObject* number = Child(p.board, "Number", {0, 0, -0.1f})->gameObject();
        p.number = number->AddComponent<platform::TextMesh>();
        auto* label = number->AddComponent<DamageTextChanger>();
        label->dmgText = p.number;
        GameObject* tear =
            Child(p.root, "TearEffect", {side * o.flagWidth / 2, 1, 0})->gameObject();
        p.tear = tear->AddComponent<platform::ParticleSystem>();
        p.tear->playOnAwake = false;

        RollFlagAirCraft& f = *p.flag;
        f.renderer = p.cloth;
        f.maxHealth = o.maxHealth;
        f.holdingPoint = p.corner;
        f.lastHoldingPoint = p.lastCorner;
        f.textChanger = label;
        f.modelToRotate = p.model;
        f.rollSkinnedMeshRenderer = p.rollMesh;
        f.myCollider = p.collider;
        f.fakeFlagRenderer = p.fakeRenderer;
        f.fakeFlag = p.fake;
        f.flagCloth = p.clothSim;
        f.isRightFlag = o.isRightFlag;
        f.minFlagSizeInShader = o.minFlagSizeInShader;
        f.holdingModel = p.holdingModel;
        f.roll = p.roll;
        f.collectDistance = o.collectDistance;
        f.tearEffect = p.tear;
        f.BoardObject = p.board;
        engine.EndBuild();
        return p;
    }

    // A plain flag roll whose start step runs in the next frame: a trigger box on the root,
    // the standing flag with cloth, the corner and the last corner, the roll model, the loose
    // copy (a child of the roll) and the number.
    PlainParts AddPlainRoll(Vec3 position = {-3, 0, 10}, float maxHealth = 10) {
        platform::Scene& scene = engine.ActiveScene();
        engine.BeginBuild();
        PlainParts p;
        p.root = scene.CreateGameObject("PlainRoll");
        p.root->transform()->SetPosition(position);
        p.collider = p.root->AddComponent<platform::BoxCollider>();
        p.collider->SetIsTrigger(true);
        p.collider->SetCenter({0, 1, 1});
        p.collider->SetSize({10, 4, 2});
        p.flag = p.root->AddComponent<RollFlag>();
        GameObject* cloth = Child(p.root, "Flag", {2, 1, 0})->gameObject();
        cloth->transform()->SetLocalScale({4, 2, 1});
        p.cloth = cloth->AddComponent<platform::SkinnedMeshRenderer>();
        p.cloth->sharedMesh = platform::Mesh::Primitive(platform::PrimitiveType::Quad);
        p.cloth->sharedMaterial = FlagMaterial();
        p.clothSim = cloth->AddComponent<platform::Cloth>();
        p.corner = Child(p.root, "Corner", {0.2f, 2, 0});
        p.lastCorner = Child(p.root, "LastCorner", {4, 2, 0});
        p.model = Child(p.root, "Model", {0, 1, 0});
        p.fake = Child(p.root, "LooseFlag", {0, 0.2f, 0});
        p.fakeRenderer = AddQuad(p.fake->gameObject(), FlagMaterial());
        GameObject* number = Child(p.root, "Number", {0, 2.5f, 0})->gameObject();
        p.number = number->AddComponent<platform::TextMesh>();
        auto* label = number->AddComponent<DamageTextChanger>();
        label->dmgText = p.number;

        RollFlag& f = *p.flag;
        f.renderer = p.cloth;
        f.maxHealth = maxHealth;
        f.holdingPoint = p.corner;
        f.lastHoldingPoint = p.lastCorner;
        f.textChanger = label;
        f.model = p.model;
        f.myCollider = p.collider;
        f.fakeFlagRenderer = p.fakeRenderer;
        f.fakeFlag = p.fake;
        f.flagCloth = p.clothSim;
        engine.EndBuild();
        return p;
    }

    // A squad aircraft from the pool with this damage, detectable inside the volume at `where`;
    // two frames later (one fixed step) its contact has been reported.
    PlaneAirCraft* HitAt(Vec3 where, float damage) {
        PlaneAirCraft* a = pool->GetFromPool();
        a->SetDamage(damage);
        a->transform()->SetPosition(where);
        a->SetColliderEnabled(true);
        engine.RunFrames(2);
        return a;
    }

    // Frames until `done` holds, at most `seconds`; false when it never did.
    template <class F>
    bool RunUntil(F done, double seconds) {
        return ::RunUntil(engine, done, seconds);
    }

    // Moves the runner (and with it the squad) to world z.
    void PlaceRunner(float z) { runner->transform()->SetPosition({0, 0, z}); }

private:
    platform::Transform* Child(GameObject* parent, const std::string& name, Vec3 local) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition(local);
        return go->transform();
    }
};

// The shipped content folder, loaded into this scene's engine on the first Load.
class FlagContent {
public:
    // A template of the shipped content; every loading fault fails the test.
    platform::Prefab Load(platform::Engine& engine, const std::string& path) {
        if (!library) {
            platform::RegisterPlatformTypes(registry);
            RegisterCoreTypes(registry);
            RegisterAircraftTypes(registry);
            RegisterTrackTypes(registry);
            library = std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT,
                                                                 &engine);
        }
        platform::Prefab prefab = library->LoadPrefab(path);
        for (const std::string& e : library->Errors()) ADD_FAILURE() << e;
        return prefab;
    }

private:
    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> library;
};

class FlagTest : public ::testing::Test, public FlagScene {
protected:
    // Declared after the engine (in the scene base), so the content goes first.
    FlagContent shipped;
};

}  // namespace flag_test
