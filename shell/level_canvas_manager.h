// The level's screen-space canvases: the start canvas once per application run, the in-game
// canvas during play, a victory canvas (with fireworks and a success haptic) after a win and the
// defeat canvas after a loss, plus the two ways out of a finished level. A per-scene singleton
// set up on creation (Awake) that answers the flow hub's events with timed routines; leans on
// the preference store, the level loader, the haptics façade and the firework controllers.
#pragma once

#include <string_view>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "platform/core/not_copied.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "shell/level_type.h"

class FireworkParticlesController;
namespace platform {
class GameObject;
}

class LevelCanvasManager : public NonPersistentSingleton<LevelCanvasManager> {
public:
    // After the level manager has raised this scene's LevelCreated (which would hide the start
    // canvas at once), before the firework controllers that join the list on their creation.
    static constexpr int kExecutionOrder = ExecutionOrder::kLevelCanvasManager;
    // 0: the start canvas is still to be shown in this application run; -1: it has been, and
    // the player has left it for the run.
    static constexpr std::string_view kDisplayStartCanvasKey = "displayStartCanvas";
    // Each firework controller cycles this many seconds per controller in the list.
    static constexpr float kFireworkCycleDelayPerController = 0.5f;

    LevelCanvasManager();
    LevelCanvasManager(const LevelCanvasManager& other);
    ~LevelCanvasManager() override;

    // --- authored
    platform::Ref<platform::GameObject> inGameCanvas;
    platform::Ref<platform::GameObject> levelStartCanvas;
    // One is picked at random each time; at least one is needed for a victory to show.
    std::vector<platform::Ref<platform::GameObject>> levelWinCanvasList;
    platform::Ref<platform::GameObject> levelFailedCanvas;
    float particleDelay = 1;
    float endScreenDelay = 1;
    // --- the waits in seconds, fixed on creation from the delays above
    double particleWait = 0;
    double endScreenWait = 0;

    // The scene's fireworks; each controller adds itself on its creation.
    std::vector<platform::Ref<FireworkParticlesController>>& FireworkParticlesControllers() {
        return fireworkParticlesControllers_.get();
    }

    void Awake() override;
    void OnDestroy() override;
    // The next launch shows the start canvas again.
    void OnApplicationQuit() override;

    void DisplayStartCanvas();
    void HideAllCanvas();
    void DisplayVictoryCanvas(Reusable::Managers::LevelType levelType);
    void DisplayDefeatCanvas();
    // Loads the active scene again, replacing it (at the end of the frame).
    void RestartLevel();
    // Whether this scene has asked to be loaded again: it is about to be thrown away.
    bool RestartRequested() const { return restartRequested_; }
    // Loads the scene for the current overall level number, already raised by the win.
    void LoadNextLevel();

private:
    // A uniformly random entry of levelWinCanvasList; null when it is empty (reported on creation).
    platform::GameObject* GetRandomWinCanvas() const;
    void HideWinCanvases() const;
    platform::Routine VictorySequence();
    platform::Routine DefeatSequence();

    // Once the start canvas has given way to the run, the rest of this application run goes
    // straight to the in-game canvas.
    void MarkStartCanvasShown();

    // A copy starts with no fireworks: each controller joins the live manager on its own creation.
    platform::NotCopied<std::vector<platform::Ref<FireworkParticlesController>>>
        fireworkParticlesControllers_;
    // This scene shows the start canvas and the flag is still to be written.
    bool startCanvasPending_ = false;
    bool restartRequested_ = false;
};
