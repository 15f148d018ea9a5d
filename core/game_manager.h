// The run of one level: on creation it loads the save, resets both tween systems and creates the
// level content; the first touch starts the run, LevelEnd ends it and reports the result to the
// level flow. Creation step (execution order), touch and trigger time.
#pragma once

#include <memory>
#include <vector>

#include "base/execution_order.h"
#include "base/singleton.h"
#include "core/ad_type.h"
#include "core/input_manager.h"
#include "platform/core/event.h"
#include "platform/core/field_types.h"
#include "platform/core/object.h"

namespace Dev::Scripts::Saving {
class SavingSystem;
}
namespace Dev::Scripts::StatSystem {
class Stats;
}
class Evolve;
class EndGameCreator;
class HighScoreController;

class GameManager : public NonPersistentSingleton<GameManager> {
public:
    static constexpr int kExecutionOrder = ExecutionOrder::kGameManager;
    static constexpr double kTouchImageDelay = 0.3;

    bool isGameStarted = false;
    bool isGameFinished = false;
    platform::Ref<platform::GameObject> touchImage;
    std::vector<platform::Prefab> levels;
    platform::Prefab currentLevelObject;
    AdType adType = AdType::Standard;
    platform::Ref<platform::GameObject> VictoryPanel;
    platform::Ref<Dev::Scripts::Saving::SavingSystem> savingSystem;
    platform::Ref<Dev::Scripts::StatSystem::Stats> stats;
    // The evolve bar on the screen overlay; flag rolls hand their points to it through Evolve().
    platform::Ref<::Evolve> evolve;
    std::shared_ptr<InputManager::InputListener> listener;
    platform::Prefab aircraftExplosionEffect;

    // The run events: true when the run starts, false when it ends, always raised in the order
    // OnGameStart, OnMovement, OnAttack. They outlive scenes; a destroyed component's
    // subscriptions leave with it (the event registry), so a new scene's run reaches only live
    // subscribers: this scene's, kept objects' and the program's.
    static inline platform::Event<bool> OnGameStart;
    static inline platform::Event<bool> OnMovement;
    static inline platform::Event<bool> OnAttack;

    // Raised after a successful purchase of the power (index 4) or evolve (index 3) upgrade.
    platform::Event<> OnClickPowerButton;
    platform::Event<> OnClickEvolveButton;

    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    Dev::Scripts::StatSystem::Stats* Stats() const;
    // The evolve bar, or null in a scene without one.
    ::Evolve* Evolve() const;

    // The level's end-road builder, registered by itself when it starts. It lives above the run
    // core, so it is held as the component it is and read back through the caller's complete
    // type; null once the builder is gone.
    template <class Creator = EndGameCreator>
    Creator* CurrentEndGameCreator() const {
        return dynamic_cast<Creator*>(currentEndGameCreator.Get());
    }
    template <class Creator>
    void SetCurrentEndGameCreator(Creator* creator) {
        currentEndGameCreator = static_cast<platform::Component*>(creator);
    }
    // The level's high-score marker, registered by itself when it starts; null once it is gone.
    HighScoreController* CurrentHighScore() const;
    void SetCurrentHighScore(HighScoreController* marker);

    // Ends the run once; a second call is ignored and the first result stands.
    void LevelEnd(bool isWon);
    void TriggerPowerButton();
    void TriggerEvolveButton();

    void Awake() override;
    void Start() override;

private:
    void CreateLevelContent();
    void Touch(bool isDown);
    void GameStart();
    void OpenTouchImage();
    void HighScore();
    void ForwardTapToVictoryPanel();

    platform::Ref<platform::Component> currentEndGameCreator;
    platform::Ref<HighScoreController> currentHighScore;
};
