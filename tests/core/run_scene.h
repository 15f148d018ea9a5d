// A headless level scene for the run tests: flow hub, level manager in test mode, the run
// manager with one level template, the input manager with its orthographic camera and a
// full-screen touch surface, and the runner rig (forward root, body with the "Player" trigger
// collider, kinematic rigid body, PlayerController and PlayerInteractableControl). The pointer
// is scripted through engine.scriptedInput().
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/game_manager.h"
#include "core/input_manager.h"
#include "core/input_touch_surface.h"
#include "core/movement_controller.h"
#include "core/movement_data.h"
#include "core/player_controller.h"
#include "core/player_interactable_control.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/collider.h"
#include "platform/engine.h"
#include "platform/field_types.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/rigidbody.h"
#include "platform/scene.h"
#include "platform/ui_graphic.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"
#include "shell/level_type.h"

namespace testing_run {

// Builds a small playable level in memory, without content files, and exposes its parts as plain
// pointers for a test to drive and inspect. The RunScene constructor creates the level template
// and registers a builder; Load then runs Build, which fills in the other pointers, so those are
// null until then. The pointer methods change scripted input fields and run no frame themselves,
// so their effect shows at the next engine.RunFrame. MakeAsset and MakePrefab wrap test data in
// the handle types that the components expect.
template <class T>
platform::AssetRef<T> MakeAsset(T record) {
    // The record moves into a const heap object of its own, so it does not depend on the caller's
    // variable, such as the local `content` in Build.
    auto slot = std::make_shared<platform::detail::AssetSlot>();
    slot->path = "test";
    slot->record = std::make_shared<const T>(std::move(record));
    return platform::AssetRef<T>(slot);
}

// The root is handed over as a plain pointer: whoever created it must keep it alive while the
// prefab is in use. RunScene uses an object of its own engine's template scene.
inline platform::Prefab MakePrefab(platform::GameObject* templateRoot) {
    auto slot = std::make_shared<platform::detail::TemplateSlot>();
    slot->path = "test";
    slot->root = templateRoot;
    return platform::Prefab(slot);
}

// Orthographic size 5 over the 960-pixel screen height: 96 pixels are one world unit.
inline constexpr float kPixelsPerUnit = 96.0f;
// Half of a 540 x 960 pixel screen; with another screen size this point would be off centre.
inline constexpr platform::Vec2 kScreenCentre{270, 480};

// No two of the three x ranges are equal, so a result at the edge of one cannot be mistaken for
// another's.
inline GameData::MovementData DefaultMovementData() {
    GameData::MovementData data;
    data.movementSpeed = 10;
    data.dragSens = 1;
    data.movementNormalXlimit = {-2, 2};
    data.movementFinalXlimit = {-4, 4};
    data.movementStageXlimit = {-1, 1};
    data.backMoveMultiply = 0.5f;
    data.boosterFastMultiply = 2;
    data.boosterSlowMultiply = 0.5f;
    return data;
}

// Choices to make before construction: RunScene keeps its own copy, and Build reads that copy when
// the scene loads.
struct RunSceneOptions {
    GameData::MovementData movement = DefaultMovementData();
    int levelIndex = 0;
    bool levelTemplateActive = true;
};

class RunScene {
public:
    // The registered builder holds `this`, so the object must stay at its address for as long as
    // the engine may load the scene.
    explicit RunScene(RunSceneOptions options = {}) : options_(std::move(options)) {
        // The template sits in the template scene, apart from "Level", and exists before any load,
        // so Build can hand it to the game manager.
        levelTemplate = engine.TemplateScene().CreateGameObject("Track");
        levelTemplate->SetActive(options_.levelTemplateActive);
        levelTemplate->transform()->SetPosition({0, 0, 0});
        engine.RegisterScene("Level", [this](platform::Scene& scene) { Build(scene); });
    }

    // The run events are static and outlive the engine: the next test starts with none.
    ~RunScene() {
        // A destructor body runs before the members are destroyed, so the handlers are gone before
        // the engine and its components are.
        GameManager::OnGameStart.Clear();
        GameManager::OnMovement.Clear();
        GameManager::OnAttack.Clear();
    }

    // No frame runs here, so a test can inspect or change the built scene before its first frame.
    void Load() { engine.LoadSceneNow("Level"); }

    // Load, then one frame without a touch so every start step has run.
    void LoadAndSettle() {
        Load();
        engine.RunFrame();
    }

    void PointerDown(platform::Vec2 at = kScreenCentre) {
        engine.scriptedInput().pointerDown = true;
        engine.scriptedInput().pointerPosition = at;
    }
    void PointerMoveBy(float worldUnits) {
        // Moves add up from the last position, so call PointerDown first for a known start. A move
        // of 1.5 units shifts x by 144 pixels; y stays as it was.
        engine.scriptedInput().pointerPosition.x += worldUnits * kPixelsPerUnit;
    }
    void PointerUp() { engine.scriptedInput().pointerDown = false; }
    void Tap() {
        PointerDown();
        // The press needs a frame of its own: with down and up set back to back, no frame would
        // see the pointer down. The second frame lets the release be seen.
        engine.RunFrame();
        PointerUp();
        engine.RunFrame();
    }

    // Sideways movement is wired to the body and forward movement to the rig, so x is read locally
    // within the rig and z from the rig in world space.
    float RunnerX() const { return body->transform()->localPosition().x; }
    float RigZ() const { return rig->transform()->position().z; }

    // The scene objects live in the engine; the pointers below own nothing and must not be used
    // once their scene or the engine is gone.
    platform::Engine engine;
    platform::GameObject* levelTemplate = nullptr;
    GameManager* gameManager = nullptr;
    InputManager* inputManager = nullptr;
    MovementController* movement = nullptr;
    PlayerController* player = nullptr;
    Reusable::Actions::GameFlowActions* flow = nullptr;
    platform::GameObject* touchImage = nullptr;
    platform::GameObject* finalCamera = nullptr;
    platform::GameObject* rig = nullptr;
    platform::GameObject* body = nullptr;

private:
    void Build(platform::Scene& scene) {
        flow = scene.CreateGameObject("Flow")->AddComponent<Reusable::Actions::GameFlowActions>();

        auto* levelManager = scene.CreateGameObject("LevelManager")
                                 ->AddComponent<Reusable::Managers::LevelManager>();
        levelManager->testMode = true;
        GameData::LevelType1 content;
        content.levelIndex = options_.levelIndex;
        levelManager->levelType1ToTest = MakeAsset(content);

        touchImage = scene.CreateGameObject("TouchImage");
        touchImage->SetActive(false);
        gameManager = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        // The list has one entry whatever options_.levelIndex is, so an index such as 3 lies
        // beyond its end.
        gameManager->levels.push_back(MakePrefab(levelTemplate));
        gameManager->touchImage = touchImage;

        platform::GameObject* inputCamera = scene.CreateGameObject("InputCamera");
        auto* camera = inputCamera->AddComponent<platform::Camera>();
        camera->orthographic = true;
        // This is half the visible height: 10 units over 960 pixels give 96 pixels a unit. Change
        // it and kPixelsPerUnit must change too.
        camera->orthographicSize = 5;
        camera->priority = 0;
        inputManager = scene.CreateGameObject("InputManager")->AddComponent<InputManager>();
        inputManager->OrtoCam = camera;

        platform::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* surface = scene.CreateGameObject("TouchSurface", canvas->transform());
        // Stretched over the canvas, the surface lies under the pointer even after a drag away
        // from the centre.
        surface->AddComponent<platform::RectTransform>()->StretchToParent();
        surface->AddComponent<platform::Image>();
        surface->AddComponent<InputTouchSurface>();

        BuildRunner(scene);
    }

    void BuildRunner(platform::Scene& scene) {
        rig = scene.CreateGameObject("Runner");
        body = scene.CreateGameObject("Body", rig->transform());
        body->SetTag("Player");
        auto* collider = body->AddComponent<platform::BoxCollider>();
        // As a kinematic trigger without gravity, the body can report contacts but is neither
        // pushed by them nor pulled down, so physics does not disturb the positions a test reads.
        collider->SetIsTrigger(true);
        auto* rigidbody = body->AddComponent<platform::Rigidbody>();
        rigidbody->SetIsKinematic(true);
        rigidbody->SetUseGravity(false);
        player = body->AddComponent<PlayerController>();
        body->AddComponent<PlayerInteractableControl>();
        finalCamera = scene.CreateGameObject("FinalCamera");
        finalCamera->SetActive(false);
        player->finalGameCamera = finalCamera;

        movement = rig->AddComponent<MovementController>();
        movement->forwardMovementObject = rig->transform();
        movement->horizontalMovementObject = body->transform();
        movement->movementData = MakeAsset(options_.movement);
    }

    RunSceneOptions options_;
};

}  // namespace testing_run
