// The game's sounds: one component on the game scene that plays a cue at each of the game's
// moments (launch, hits, doors, money, runway aircraft, hangars, flags, walls, barriers,
// boosters, end-road targets, win, fail, claim, clicks, upgrades) and the music of the start
// screen and of the run. Creation step (renders), start step (subscribes), event time (plays).
// Leans on the engine's audio device and the hooks of the track, aircraft, economy and flow.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shell/level_type.h"

namespace platform {
class Button;
struct MusicPattern;
struct SoundEffect;
}  // namespace platform
namespace Reusable::Actions {
class GameFlowActions;
}

class SoundManager : public platform::Component {
public:
    using Sound = std::shared_ptr<platform::SoundEffect>;
    using Music = std::shared_ptr<platform::MusicPattern>;

    // Each cue may be left empty: that moment stays silent.
    Sound launchSound;        // the front aircraft sent down the runway
    Sound hitSound;           // an aircraft exploding on what it hit
    Sound doorTickSound;      // a door's value raised by an aircraft
    Sound doorGoodSound;      // a green door taken
    Sound doorBadSound;       // a red door taken
    Sound moneySound;         // money picked up
    Sound joinSound;          // a runway aircraft joining the conveyor
    Sound hangarSound;        // a hangar's aircraft handed to the squad
    Sound flagSound;          // a flag torn off
    Sound wallBumpSound;      // the runner bumping a wall
    Sound barrierSound;       // a barrier pushing the runner back
    Sound boosterSound;       // a fast pad
    Sound slowBoosterSound;   // a slow pad
    Sound targetBrokenSound;  // an end-road target collapsing
    Sound winSound;
    Sound failSound;
    Sound claimSound;    // the run's earnings claimed
    Sound clickSound;    // every button click
    Sound upgradeSound;  // an upgrade bought
    Music startMusic;    // from the scene's start to the first touch
    Music runMusic;      // from the first touch to the run's end

    // Copied out of line: the asset types are only declared here.
    SoundManager();
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    // Renders every cue and both loops, so no play renders anything (with an audio device).
    void Awake() override;
    // Subscribes to every moment and starts the start-screen music.
    void Start() override;
    void OnDestroy() override;
    // Focus loss pauses the audio with the game; focus back resumes it.
    void OnApplicationFocus(bool hasFocus) override;

private:
    void RunStarted(bool isStarted);
    void LevelCompleted(Reusable::Managers::LevelType levelType);
    void LevelFailed();
    void ButtonClicked(platform::Button& button);
    void UpgradeBought(int index, float level);
    void DoorPassed(bool isGreen);
    void BoosterEntered(bool isPositive);
    void Launched();
    void Exploded();
    void DoorValueChanged();
    void MoneyPicked();
    void Joined();
    void HandedOver();
    void FlagTorn();
    void WallBumped();
    void BarrierHit();
    void TargetBroken();
    void Claimed();

    platform::Ref<Reusable::Actions::GameFlowActions> flow_;
    bool subscribed_ = false;
};
