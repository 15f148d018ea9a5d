// LevelCanvasManager: the start-canvas preference, the canvas switches and the two end
// sequences (victory: fireworks, canvas, success haptic; defeat: canvas, failure haptic).
#include "shell/level_canvas_manager.h"

#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "shell/firework_particles_controller.h"
#include "shell/game_flow_actions.h"
#include "shell/haptic_manager.h"
#include "shell/level_loader.h"

using Reusable::Actions::GameFlowActions;

namespace {

void SetShown(platform::GameObject* canvas, bool shown) {
    if (canvas != nullptr)
        canvas->SetActive(shown);
}

}  // namespace

LevelCanvasManager::LevelCanvasManager() = default;
LevelCanvasManager::LevelCanvasManager(const LevelCanvasManager& other) = default;
LevelCanvasManager::~LevelCanvasManager() = default;

void LevelCanvasManager::Awake() {
    if (!Register())
        return;
    // The flag is written when the start canvas gives way to the run, not here: on a first
    // launch the offers record is created and the scene reloaded before any player saw it,
    // and the reloaded scene must show the start canvas again.
    startCanvasPending_ = PreferenceStore::GetInt(kDisplayStartCanvasKey, 0) == 0;
    SetShown(levelStartCanvas.Get(), startCanvasPending_);
    if (!startCanvasPending_)
        SetShown(inGameCanvas.Get(), true);
    if (levelWinCanvasList.empty())
        platform::Log::Error(
            "LevelCanvasManager: levelWinCanvasList is empty; a win shows no canvas");
    particleWait = particleDelay;
    endScreenWait = endScreenDelay;
    if (auto* flow = GameFlowActions::Instance()) {
        flow->onLevelCreated.Add(this, &LevelCanvasManager::HideAllCanvas);
        flow->onLevelStarted.Add(this, &LevelCanvasManager::HideAllCanvas);
        flow->onLevelCompleted.Add(this, &LevelCanvasManager::DisplayVictoryCanvas);
        flow->onLevelFailed.Add(this, &LevelCanvasManager::DisplayDefeatCanvas);
    }
    DisplayStartCanvas();
}

void LevelCanvasManager::OnDestroy() {
    if (auto* flow = GameFlowActions::Instance()) {
        flow->onLevelCreated.RemoveAll(this);
        flow->onLevelStarted.RemoveAll(this);
        flow->onLevelCompleted.RemoveAll(this);
        flow->onLevelFailed.RemoveAll(this);
    }
}

void LevelCanvasManager::OnApplicationQuit() {
    PreferenceStore::SetInt(kDisplayStartCanvasKey, 0);
    PreferenceStore::Save();
}

void LevelCanvasManager::DisplayStartCanvas() {
    SetShown(levelFailedCanvas.Get(), false);
    HideWinCanvases();
}

void LevelCanvasManager::HideAllCanvas() {
    if (startCanvasPending_)
        MarkStartCanvasShown();
    SetShown(levelStartCanvas.Get(), false);
    SetShown(levelFailedCanvas.Get(), false);
    HideWinCanvases();
    SetShown(inGameCanvas.Get(), true);
}

void LevelCanvasManager::MarkStartCanvasShown() {
    startCanvasPending_ = false;
    PreferenceStore::SetInt(kDisplayStartCanvasKey, -1);
    PreferenceStore::Save();
}

void LevelCanvasManager::DisplayVictoryCanvas(Reusable::Managers::LevelType) {
    StartRoutine(VictorySequence());
}

void LevelCanvasManager::DisplayDefeatCanvas() {
    StartRoutine(DefeatSequence());
}

void LevelCanvasManager::RestartLevel() {
    restartRequested_ = true;
    platform::SceneManager::LoadScene(platform::SceneManager::GetActiveScene().name());
}

void LevelCanvasManager::LoadNextLevel() {
    if (auto* loader = Reusable::Managers::LevelLoader::Instance()) {
        loader->LoadSaveFile();
        return;
    }
    platform::Log::Error("LevelCanvasManager: no LevelLoader in the scene; next level not loaded");
}

// Every victory canvas, not one picked at random: with more than one authored, a random pick
// could leave the one shown after the last win on screen.
void LevelCanvasManager::HideWinCanvases() const {
    for (const auto& canvas : levelWinCanvasList) SetShown(canvas.Get(), false);
}

platform::GameObject* LevelCanvasManager::GetRandomWinCanvas() const {
    if (levelWinCanvasList.empty())
        return nullptr;
    const int count = static_cast<int>(levelWinCanvasList.size());
    return levelWinCanvasList[static_cast<std::size_t>(platform::Random::Range(0, count))].Get();
}

// Every controller listed when the fireworks start gets the same cycle delay, so the more
// groups there are, the more slowly each one fires and the sky never gets crowded.
platform::Routine LevelCanvasManager::VictorySequence() {
    co_await platform::Wait(particleWait);
    const float cycleDelay = kFireworkCycleDelayPerController *
                             static_cast<float>(fireworkParticlesControllers_.get().size());
    for (const auto& fireworks : fireworkParticlesControllers_.get()) {
        if (FireworkParticlesController* controller = fireworks.Get())
            controller->StartParticle(cycleDelay);
    }
    co_await platform::Wait(endScreenWait);
    SetShown(levelStartCanvas.Get(), false);
    SetShown(levelFailedCanvas.Get(), false);
    SetShown(GetRandomWinCanvas(), true);
    SetShown(inGameCanvas.Get(), false);
    if (HapticManager* haptics = HapticManager::instance())
        haptics->Success();
}

platform::Routine LevelCanvasManager::DefeatSequence() {
    co_await platform::Wait(endScreenWait);
    SetShown(levelStartCanvas.Get(), false);
    SetShown(levelFailedCanvas.Get(), true);
    HideWinCanvases();
    SetShown(inGameCanvas.Get(), false);
    if (HapticManager* haptics = HapticManager::instance())
        haptics->Fail();
}
