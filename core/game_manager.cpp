// GameManager: the creation step prepares the level (execution order: after the save system and
// the level manager, before every other component), the touch handler starts the run, and
// LevelEnd stops it and reports the result to the level flow hub.
#include "core/game_manager.h"

#include <cmath>
#include <string>

#include "core/claim_tap_target.h"
#include "core/evolve.h"
#include "core/high_score_controller.h"
#include "core/movement_controller.h"
#include "persistence/saving_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"
#include "stats/stats.h"

GameManager::GameManager() = default;
GameManager::GameManager(const GameManager& other) = default;
GameManager::~GameManager() = default;

Dev::Scripts::StatSystem::Stats* GameManager::Stats() const {
    return stats.Get();
}

::Evolve* GameManager::Evolve() const {
    return evolve.Get();
}

HighScoreController* GameManager::CurrentHighScore() const {
    return currentHighScore.Get();
}

void GameManager::SetCurrentHighScore(HighScoreController* marker) {
    currentHighScore = marker;
}

void GameManager::Awake() {
    // A duplicate manager is on its way out with its object; preparing a second copy of the
    // level on its behalf would break the run of the one that stays.
    if (!Register())
        return;
    if (auto* saving = savingSystem.Get())
        saving->Load();
    platform::Engine& engine = platform::Engine::Current();
    // Tweens of the previous level must not touch this one: killed without completing.
    engine.tweens().KillAll(false);
    engine.idTweens().KillAll(false);
    platform::Input::SetMultiTouch(false);
    CreateLevelContent();
}

void GameManager::CreateLevelContent() {
    auto* levelManager = Reusable::Managers::LevelManager::Instance();
    if (levelManager == nullptr || !levelManager->currentLevelType1Content) {
        platform::Log::Error("GameManager: no level content was chosen; the level stays empty");
        return;
    }
    const int index = levelManager->currentLevelType1Content->levelIndex;
    if (index < 0 || index >= static_cast<int>(levels.size()) ||
        !levels[static_cast<std::size_t>(index)]) {
        platform::Log::Error("GameManager: levels has no template at index " +
                             std::to_string(index) + "; the level stays empty");
        return;
    }
    currentLevelObject = levels[static_cast<std::size_t>(index)];
    platform::GameObject* copy = platform::Instantiate(*currentLevelObject.Get());
    if (!copy->activeInHierarchy())
        copy->SetActive(true);
}

void GameManager::Start() {
    listener = std::make_shared<InputManager::InputListener>();
    listener->TouchEvent.Add(this, &GameManager::Touch);
    if (InputManager* input = InputManager::Instance())
        input->AddListener(listener);
    Invoke(&GameManager::OpenTouchImage, kTouchImageDelay);
}

void GameManager::OpenTouchImage() {
    if (platform::GameObject* image = touchImage.Get())
        image->SetActive(true);
}

void GameManager::Touch(bool isDown) {
    if (!isDown)
        return;
    if (!isGameStarted && !isGameFinished)
        GameStart();
    if (isGameFinished)
        ForwardTapToVictoryPanel();
}

void GameManager::GameStart() {
    isGameStarted = true;
    OnGameStart.Invoke(true);
    OnMovement.Invoke(true);
    OnAttack.Invoke(true);
}

void GameManager::LevelEnd(bool isWon) {
    if (isGameFinished)
        return;
    isGameStarted = false;
    isGameFinished = true;
    OnGameStart.Invoke(false);
    OnMovement.Invoke(false);
    OnAttack.Invoke(false);
    // The level's evolve progress is kept now, so a crash later loses at most the next level.
    if (auto* saving = savingSystem.Get())
        saving->Save();
    auto* flow = Reusable::Actions::GameFlowActions::Instance();
    if (!isWon) {
        if (flow != nullptr)
            flow->LevelFailed();
        return;
    }
    HighScore();
    if (flow != nullptr)
        flow->LevelCompleted(Reusable::Managers::LevelType::LevelType_1);
}

// The distance from the start of the end road to the runner goes to the high-score marker;
// both register with this manager when they start, and a level without them (or without a
// runner) records nothing.
void GameManager::HighScore() {
    HighScoreController* marker = currentHighScore.Get();
    const platform::Component* creator = currentEndGameCreator.Get();
    const MovementController* movement = MovementController::Instance();
    const platform::Transform* runner =
        movement != nullptr ? movement->HorizontalMovementObject() : nullptr;
    if (marker == nullptr || creator == nullptr || runner == nullptr)
        return;
    const float meter = std::abs(creator->transform()->position().z - runner->position().z);
    marker->HighScore(meter, false);
}

// A tap after the end opens the result panel's claim step while the panel waits for it.
void GameManager::ForwardTapToVictoryPanel() {
    const platform::GameObject* panel = VictoryPanel.Get();
    auto* target = panel != nullptr ? panel->GetComponent<ClaimTapTarget>() : nullptr;
    if (target != nullptr && target->IsTapOpen())
        target->OpenClaimUI();
}

void GameManager::TriggerPowerButton() {
    OnClickPowerButton.Invoke();
}
void GameManager::TriggerEvolveButton() {
    OnClickEvolveButton.Invoke();
}
