// SoundManager: every hook it listens to is static or engine-wide and outlives the scene, so
// the same list subscribes in the start step and unsubscribes when the component goes; the flow
// hub's events die with the scene and are left only while the hub still stands.
#include "sound/sound_manager.h"

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "core/game_manager.h"
#include "economy/incremental_manager.h"
#include "economy/panel_behaviour.h"
#include "endgame/end_game_target_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_event_system.h"
#include "shell/game_flow_actions.h"
#include "track/booster_controller.h"
#include "track/door_type1_controller.h"
#include "track/hangar.h"
#include "track/obstacle_controller.h"
#include "track/roll_flag.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/single_money_controller.h"
#include "track/wall_obstacle.h"

namespace {

// Turns game events into audio. Start ties the hooks to small handlers, a handler picks its cue,
// and Play or PlayMusic hands it to the audio device, looked up afresh at each call. Awake
// prepares the samples beforehand, and OnDestroy undoes what Start subscribed. An empty cue or a
// missing device makes Play and PlayMusic do nothing, so the cue handlers need no checks of their
// own.
void Play(const SoundManager::Sound& sound) {
    platform::AudioDevice* audio = platform::AudioDevice::Current();
    if (sound && audio != nullptr)
        audio->Play(*sound);
}

// Same guards as Play: with no loop set the device is not called, so music already playing goes
// on.
void PlayMusic(const SoundManager::Music& music) {
    platform::AudioDevice* audio = platform::AudioDevice::Current();
    if (music && audio != nullptr)
        audio->PlayMusic(*music);
}

// Drops every subscription `owner` made to these hooks.
template <class... Hooks>
void Unsubscribe(const void* owner, Hooks&... hooks) {
    (hooks.RemoveAll(owner), ...);
}

}  // namespace

SoundManager::SoundManager() = default;
SoundManager::SoundManager(const SoundManager& other) = default;
SoundManager::~SoundManager() = default;

// Renders every sound now, so the first play of each costs nothing in the run. Without an audio
// device nothing is ever played, and nothing is rendered.
void SoundManager::Awake() {
    if (platform::AudioDevice::Current() == nullptr)
        return;
    // Holds pointers to the members, so no shared_ptr is copied. A cue missing from this list
    // would still play, but its samples would not be prepared here.
    for (const Sound* sound :
         {&launchSound, &hitSound, &doorTickSound, &doorGoodSound, &doorBadSound, &moneySound,
          &joinSound, &hangarSound, &flagSound, &wallBumpSound, &barrierSound, &boosterSound,
          &slowBoosterSound, &targetBrokenSound, &winSound, &failSound, &claimSound, &clickSound,
          &upgradeSound}) {
        if (*sound)
            (*sound)->Samples();
    }
    for (const Music* music : {&startMusic, &runMusic}) {
        if (*music)
            (*music)->Samples();
    }
}

void SoundManager::Start() {
    // Tells OnDestroy that there is something to undo; a component destroyed before its start step
    // has no subscriptions.
    subscribed_ = true;
    using S = SoundManager;
    // The this pointer is the owner key that RemoveAll is given later, so each hook added here
    // must also stand in OnDestroy's list; one left out would keep a pointer to a destroyed
    // component.
    PlayerAirCraftController::onAirCraftLaunched.Add(this, &S::Launched);
    PlanePool::onAirCraftExploded.Add(this, &S::Exploded);
    DoorType1Controller::onDoorValueChanged.Add(this, &S::DoorValueChanged);
    DoorType1Controller::onDoorPassed.Add(this, &S::DoorPassed);
    SingleMoneyController::onMoneyPicked.Add(this, &S::MoneyPicked);
    RunwayAirCraft::onJoinedConveyor.Add(this, &S::Joined);
    Hangar::onHandedOver.Add(this, &S::HandedOver);
    RollFlagAirCraft::onFlagTorn.Add(this, &S::FlagTorn);
    // Shares its handler with the aircraft's flag hook above, so both kinds of flag sound alike.
    RollFlag::onFlagCollected.Add(this, &S::FlagTorn);
    WallObstacle::onWallBumped.Add(this, &S::WallBumped);
    ObstacleController::onBarrierHit.Add(this, &S::BarrierHit);
    BoosterController::onBoosterEntered.Add(this, &S::BoosterEntered);
    EndGameTargetController::onTargetBroken.Add(this, &S::TargetBroken);
    PanelBehaviour::onClaimed.Add(this, &S::Claimed);
    IncrementalManager::onUpgradeBought.Add(this, &S::UpgradeBought);
    GameManager::OnGameStart.Add(this, &S::RunStarted);
    platform::Engine::Current().ui().ButtonClicked().Add(this, &S::ButtonClicked);
    // The hub may be absent; then flow_ stays empty and the win and fail cues are not hooked up,
    // while the rest works as usual.
    if (auto* flow = Reusable::Actions::GameFlowActions::Instance()) {
        flow->onLevelCompleted.Add(this, &S::LevelCompleted);
        flow->onLevelFailed.Add(this, &S::LevelFailed);
        flow_ = flow;
    }
    PlayMusic(startMusic);
}

void SoundManager::OnDestroy() {
    if (!subscribed_)
        return;
    // Makes one RemoveAll call per hook, by a fold over the comma operator. The button hook is
    // reached through the current engine, which must therefore still exist at this point.
    Unsubscribe(this, PlayerAirCraftController::onAirCraftLaunched, PlanePool::onAirCraftExploded,
                DoorType1Controller::onDoorValueChanged, DoorType1Controller::onDoorPassed,
                SingleMoneyController::onMoneyPicked, RunwayAirCraft::onJoinedConveyor,
                Hangar::onHandedOver, RollFlagAirCraft::onFlagTorn, RollFlag::onFlagCollected,
                WallObstacle::onWallBumped, ObstacleController::onBarrierHit,
                BoosterController::onBoosterEntered, EndGameTargetController::onTargetBroken,
                PanelBehaviour::onClaimed, IncrementalManager::onUpgradeBought,
                GameManager::OnGameStart, platform::Engine::Current().ui().ButtonClicked());
    // Get gives null when the hub is gone or when Start found none, and there is then nothing to
    // unsubscribe from.
    if (auto* flow = flow_.Get())
        Unsubscribe(this, flow->onLevelCompleted, flow->onLevelFailed);
}

void SoundManager::OnApplicationFocus(bool hasFocus) {
    if (platform::AudioDevice* audio = platform::AudioDevice::Current())
        audio->SetPaused(!hasFocus);
}

// The start-screen loop gives way to the run's; the run's end leaves the stage to the win or
// fail cue.
void SoundManager::RunStarted(bool isStarted) {
    if (isStarted) {
        PlayMusic(runMusic);
    } else if (platform::AudioDevice* audio = platform::AudioDevice::Current()) {
        // Called on the device directly, since PlayMusic with an empty loop does not stop
        // anything.
        audio->StopMusic();
    }
}

void SoundManager::LevelCompleted(Reusable::Managers::LevelType /*levelType*/) {
    Play(winSound);
}
void SoundManager::LevelFailed() {
    Play(failSound);
}
void SoundManager::ButtonClicked(platform::Button& /*button*/) {
    Play(clickSound);
}
// Index and level are unused, so all upgrades sound the same.
void SoundManager::UpgradeBought(int /*index*/, float /*level*/) {
    Play(upgradeSound);
}
void SoundManager::DoorPassed(bool isGreen) {
    // One hook serves both door colours; the flag picks the cue, and an empty one stays silent
    // without falling back to the other.
    Play(isGreen ? doorGoodSound : doorBadSound);
}
void SoundManager::BoosterEntered(bool isPositive) {
    Play(isPositive ? boosterSound : slowBoosterSound);
}
void SoundManager::Launched() {
    Play(launchSound);
}
void SoundManager::Exploded() {
    Play(hitSound);
}
void SoundManager::DoorValueChanged() {
    Play(doorTickSound);
}
void SoundManager::MoneyPicked() {
    Play(moneySound);
}
void SoundManager::Joined() {
    Play(joinSound);
}
void SoundManager::HandedOver() {
    Play(hangarSound);
}
void SoundManager::FlagTorn() {
    Play(flagSound);
}
void SoundManager::WallBumped() {
    Play(wallBumpSound);
}
void SoundManager::BarrierHit() {
    Play(barrierSound);
}
void SoundManager::TargetBroken() {
    Play(targetBrokenSound);
}
void SoundManager::Claimed() {
    Play(claimSound);
}
