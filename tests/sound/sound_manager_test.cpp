// The game's sounds in a headless scene with the recording audio back end: each moment plays its
// cue once per event, the music follows the run, every button click clicks, the switch silences
// every bus and is kept after a restart, a burst stays within the voice cap, focus loss pauses,
// and a destroyed manager hears nothing more.
#include "sound/sound_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "aircraft/plane_pool.h"
#include "aircraft/player_aircraft_controller.h"
#include "core/game_manager.h"
#include "economy/arrow_controller.h"
#include "economy/incremental_manager.h"
#include "economy/panel_behaviour.h"
#include "economy/settings_control.h"
#include "endgame/end_game_target_controller.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/music_pattern.h"
#include "platform/audio/sound_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/headless/recording_audio.h"
#include "platform/physics/collider.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/game_flow_actions.h"
#include "tests/fixtures/scripted_finger.h"
#include "tests/fixtures/temp_data_dir.h"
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

using platform::AudioBus;
using Reusable::Actions::GameFlowActions;

// The recorder counts plays by this name, so two cues that a test tells apart must not share one.
// With no attack or decay and a sustain of 0.2 s, a cue lasts 0.2 s of device time, and a test has
// to advance the device past that before the cue's voice is free again.
SoundManager::Sound Cue(const std::string& name, AudioBus bus = AudioBus::Effects) {
    auto s = std::make_shared<platform::SoundEffect>();
    s->name = name;
    s->bus = bus;
    s->attack = 0;
    s->sustain = 0.2f;
    s->decay = 0;
    s->volume = 0.5f;
    return s;
}

// The smallest pattern that can play: one track holding one note. The lead instrument is called
// "run-lead" when the pattern is "run", so a count of "run" finds the pattern and not its
// instrument.
SoundManager::Music Loop(const std::string& name) {
    auto m = std::make_shared<platform::MusicPattern>();
    m->name = name;
    m->tracks.push_back(
        platform::MusicTrack{Cue(name + "-lead", AudioBus::Music), {platform::Note{60}}, 1});
    return m;
}

// The moments are mostly raised through static hooks, which outlive a scene, so a manager that
// stayed subscribed after its test would also play in the next one. The manager is never handed
// the device; it finds the one that exists at the time, which is why a test can take the device
// away or replace it.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }

    // A launch: a fresh audio device and a scene with the flow hub, the sound manager with a
    // cue of its own name for every moment, the settings switch and one button on a canvas.
    void Launch() {
        // The old device goes first and the recorder is cleared before the new one is built, so
        // what the recorder holds after a launch comes from that launch alone. The music test
        // depends on this when it reads the first play.
        device.reset();
        recorder.Clear();
        device.emplace(&recorder);
        platform::Scene& scene = engine->ActiveScene();
        flow = scene.CreateGameObject("Flow")->AddComponent<GameFlowActions>();
        sounds = scene.CreateGameObject("Sounds")->AddComponent<SoundManager>();
        // The cues and both loops are set after the component is added but before the frame that
        // ends the launch. The start music is already playing when that frame is over, so a loop
        // set later would come too late for it.
        for (auto [field, name] : CueFields()) *field = Cue(name);
        sounds->clickSound = Cue("click", AudioBus::Interface);
        sounds->startMusic = Loop("start");
        sounds->runMusic = Loop("run");

        settings = scene.CreateGameObject("Settings")->AddComponent<SettingsControl>();
        soundButton = scene.CreateGameObject("SoundButton")->AddComponent<platform::Button>();
        // This button has no place on the canvas, so Click cannot reach it; tests flip the switch
        // by invoking its onClick. It is wired before the first frame so that the switch already
        // answers when a test begins.
        settings->SoundButton = soundButton;

        platform::GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::GameObject* face = scene.CreateGameObject("Button", canvas->transform());
        // The face covers the whole canvas, so a press needs no position to land on it.
        face->AddComponent<platform::RectTransform>()->StretchToParent();
        face->AddComponent<platform::Image>();
        button = face->AddComponent<platform::Button>();
        // After this frame the start music is looping and has been recorded. A test that counts
        // total plays has to clear the recorder first.
        engine->RunFrame();
    }

    // The data directory stays the same, so stored preferences carry over while the device and the
    // scene objects are made anew. Launch reassigns the component pointers; a copy taken before
    // the restart still refers to the old scene.
    void Restart() {
        engine.Restart();
        Launch();
    }

    // The pointers lead into the current manager, so this can be called only once sounds is set,
    // and the result is stale after the next launch. The names must match those in Moments,
    // because the tests join the two lists by name. The click cue is set apart since it belongs to
    // the interface bus.
    std::vector<std::pair<SoundManager::Sound*, std::string>> CueFields() {
        return {{&sounds->launchSound, "launch"},     {&sounds->hitSound, "hit"},
                {&sounds->doorTickSound, "doorTick"}, {&sounds->doorGoodSound, "doorGood"},
                {&sounds->doorBadSound, "doorBad"},   {&sounds->moneySound, "money"},
                {&sounds->joinSound, "join"},         {&sounds->hangarSound, "hangar"},
                {&sounds->flagSound, "flag"},         {&sounds->wallBumpSound, "wall"},
                {&sounds->barrierSound, "barrier"},   {&sounds->boosterSound, "booster"},
                {&sounds->slowBoosterSound, "slow"},  {&sounds->targetBrokenSound, "target"},
                {&sounds->winSound, "win"},           {&sounds->failSound, "fail"},
                {&sounds->claimSound, "claim"},       {&sounds->upgradeSound, "upgrade"}};
    }

    // A press and release on the one button.
    void Click() {
        // Press and release get a frame each, so the interface sees the button held before it sees
        // it let go. Without the frame between them both changes would fall into the same one.
        testing_run::PointerDown(*engine);
        engine->RunFrame();
        testing_run::PointerUp(*engine);
        engine->RunFrame();
    }

    // Declaration order matters: the engine is built from the directory's path and the device
    // points at the recorder. Destruction runs the other way, so the device goes before the
    // recorder, and the engine before the directory that holds its data.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    platform::RecordingAudioOutput recorder;
    // Optional so that a launch can replace the device, and a test can remove it, while the engine
    // lives on.
    std::optional<platform::AudioDevice> device;
    GameFlowActions* flow = nullptr;
    SoundManager* sounds = nullptr;
    SettingsControl* settings = nullptr;
    platform::Button* soundButton = nullptr;
    platform::Button* button = nullptr;
};

// The hub is passed in because winning and failing are raised on an instance; the other moments
// use static hooks and ignore it.
struct MomentCase {
    const char* sound;
    std::function<void(GameFlowActions&)> raise;
};

// There are 19 rows for 18 cues, because a torn flag and a collected flag share one. Where two
// cues hang on the same hook, the argument chooses: a door passed with true gives "doorGood", with
// false "doorBad", and the booster pad works the same way. A new cue needs a row here as well as
// one in CueFields.
std::vector<MomentCase> Moments() {
    return {
        {"launch", [](auto&) { PlayerAirCraftController::onAirCraftLaunched.Invoke(); }},
        {"hit", [](auto&) { PlanePool::onAirCraftExploded.Invoke(); }},
        {"doorTick", [](auto&) { DoorType1Controller::onDoorValueChanged.Invoke(); }},
        {"doorGood", [](auto&) { DoorType1Controller::onDoorPassed.Invoke(true); }},
        {"doorBad", [](auto&) { DoorType1Controller::onDoorPassed.Invoke(false); }},
        {"money", [](auto&) { SingleMoneyController::onMoneyPicked.Invoke(); }},
        {"join", [](auto&) { RunwayAirCraft::onJoinedConveyor.Invoke(); }},
        {"hangar", [](auto&) { Hangar::onHandedOver.Invoke(); }},
        {"flag", [](auto&) { RollFlagAirCraft::onFlagTorn.Invoke(); }},
        {"flag", [](auto&) { RollFlag::onFlagCollected.Invoke(); }},
        {"wall", [](auto&) { WallObstacle::onWallBumped.Invoke(); }},
        {"barrier", [](auto&) { ObstacleController::onBarrierHit.Invoke(); }},
        {"booster", [](auto&) { BoosterController::onBoosterEntered.Invoke(true); }},
        {"slow", [](auto&) { BoosterController::onBoosterEntered.Invoke(false); }},
        {"target", [](auto&) { EndGameTargetController::onTargetBroken.Invoke(); }},
        {"claim", [](auto&) { PanelBehaviour::onClaimed.Invoke(); }},
        {"upgrade", [](auto&) { IncrementalManager::onUpgradeBought.Invoke(1, 2.0f); }},
        {"win",
         [](GameFlowActions& f) { f.LevelCompleted(Reusable::Managers::LevelType::LevelType_1); }},
        {"fail", [](GameFlowActions& f) { f.LevelFailed(); }},
    };
}

// Two counts are compared so that a wrong extra sound is caught too. A good door passed twice must
// give two plays of "doorGood" and two plays in total; if "doorBad" sounded along with it, the
// total would be four. Raising twice also shows that a repeat is not swallowed while the first cue
// is still playing.
TEST_F(SoundManagerTest, EachMomentPlaysItsOwnCueOncePerEvent) {
    for (const MomentCase& moment : Moments()) {
        SCOPED_TRACE(moment.sound);
        for (int times = 1; times <= 2; ++times) {
            // Without this the start music from the launch, or the plays of the previous pass,
            // would be part of the total.
            recorder.Clear();
            for (int i = 0; i < times; ++i) moment.raise(*flow);
            EXPECT_EQ(recorder.Count(moment.sound), static_cast<std::size_t>(times));
            EXPECT_EQ(recorder.Plays().size(), static_cast<std::size_t>(times));
        }
        EXPECT_EQ(recorder.Plays().back().bus, AudioBus::Effects);
        EXPECT_TRUE(recorder.Plays().back().audible);
    }
}

TEST_F(SoundManagerTest, AnEmptyCueLeavesItsMomentSilent) {
    // The cue is taken away after the manager has woken, so the test also shows that the field is
    // read when the moment comes. A copy made on waking would still play.
    sounds->moneySound = nullptr;
    SingleMoneyController::onMoneyPicked.Invoke();
    EXPECT_EQ(recorder.Count("money"), 0u);
}

// A manager woken with its cues authored (switched on after they are set, as a loaded scene
// wakes): rendered at once with a device to play them, left alone without one.
SoundManager* WakeAManager(platform::Scene& scene) {
    platform::GameObject* object = scene.CreateGameObject("Woken");
    // The object is inactive while the component is added, which holds back its waking until
    // SetActive(true), when the cues are in place. On an active object the manager would wake with
    // empty fields, as the one in Launch does.
    object->SetActive(false);
    auto* manager = object->AddComponent<SoundManager>();
    manager->hitSound = Cue("hit");
    manager->runMusic = Loop("run");
    object->SetActive(true);
    return manager;
}

// Both calls build new cues, so the second manager cannot pick up samples rendered for the first.
// The device is removed between the two, and that is the one difference between them.
TEST_F(SoundManagerTest, CuesAreRenderedWhenTheManagerWakesOnlyWhenThereIsADeviceToPlayThem) {
    SoundManager* heard = WakeAManager(engine->ActiveScene());
    EXPECT_NE(heard->hitSound->rendered, nullptr);
    EXPECT_NE(heard->runMusic->rendered, nullptr);

    device.reset();
    SoundManager* silent = WakeAManager(engine->ActiveScene());
    EXPECT_EQ(silent->hitSound->rendered, nullptr);
    EXPECT_EQ(silent->runMusic->rendered, nullptr);
}

TEST_F(SoundManagerTest, StartMusicLoopsFromTheStartAndTheRunHasItsOwnUntilItEnds) {
    ASSERT_NE(device->Music(), nullptr);
    EXPECT_EQ(device->Music()->name, "start");
    // The front entry is the first play since the launch cleared the recorder, so no other sound
    // came before the music.
    EXPECT_TRUE(recorder.Plays().front().looped);
    EXPECT_EQ(recorder.Plays().front().bus, AudioBus::Music);

    // The hook carries true when a run begins and false when it ends. The run loop takes the place
    // of the start loop, and after the end no music follows: zero playing voices also shows that
    // the start loop was not left running underneath.
    GameManager::OnGameStart.Invoke(true);
    ASSERT_NE(device->Music(), nullptr);
    EXPECT_EQ(device->Music()->name, "run");
    EXPECT_EQ(recorder.Count("run"), 1u);

    GameManager::OnGameStart.Invoke(false);
    EXPECT_EQ(device->Music(), nullptr);
    EXPECT_EQ(device->PlayingCount(), 0);
}

TEST_F(SoundManagerTest, EveryButtonClickThroughTheInterfaceClicksOnce) {
    recorder.Clear();
    Click();
    EXPECT_EQ(recorder.Count("click"), 1u);
    EXPECT_EQ(recorder.Plays().back().bus, AudioBus::Interface);

    // The recorder is not cleared before the second click, so the count staying at 1 means that
    // this click added nothing.
    button->interactable = false;
    Click();
    EXPECT_EQ(recorder.Count("click"), 1u) << "a button that takes no click makes no sound";
}

TEST_F(SoundManagerTest, TheSwitchSilencesEveryBusAndIsKeptAfterARestart) {
    // Sound is allowed by default, so the first click turns it off. The fallback of -1 tells a
    // stored 0 from a preference that was never written.
    soundButton->onClick.Invoke();
    EXPECT_FALSE(device->Enabled());
    EXPECT_EQ(engine->prefs().GetInt("isSoundAllowed", -1), 0);

    // The start music was audible when it began at launch; left in the list it would fail the loop
    // below that expects silence from each play.
    recorder.Clear();
    GameManager::OnGameStart.Invoke(true);  // the music bus
    Click();                                // the interface bus
    for (const MomentCase& moment : Moments()) moment.raise(*flow);
    device->Advance(0.1);
    // Muted plays are still requested and recorded, only not heard. The moments give 19, and the
    // run music and the click come on top, so a larger number proves that the other buses were
    // tried as well.
    EXPECT_GT(recorder.Plays().size(), Moments().size());
    for (const auto& p : recorder.Plays()) EXPECT_FALSE(p.audible) << p.name;
    // The audible flag speaks for single plays, the peak for the mixed samples that reach the
    // output, so both are checked.
    EXPECT_EQ(recorder.Peak(), 0.0f);

    // The new device knows nothing of the click on the old one, so its being disabled can come
    // only from the stored preference.
    Restart();
    EXPECT_FALSE(device->Enabled()) << "the stored switch holds from the first frame";
    EXPECT_FALSE(settings->isSoundAllowed);
    device->Advance(0.1);
    EXPECT_EQ(recorder.Peak(), 0.0f);

    // This is the button made by the restart. Its click turns sound back on, and the second
    // restart shows that this choice is stored too.
    soundButton->onClick.Invoke();
    Restart();
    EXPECT_TRUE(device->Enabled());
    device->Advance(0.1);
    EXPECT_GT(recorder.Peak(), 0.0f);
}

// The recorder counts requests and the device counts voices, so 60 pick-ups are recorded while the
// playing count stops at the cap. The music is one of those voices and must not be the one given
// up to make room.
TEST_F(SoundManagerTest, ABurstOfPickUpsStaysWithinTheVoiceCapAndKeepsTheMusic) {
    recorder.Clear();
    for (int i = 0; i < 60; ++i) SingleMoneyController::onMoneyPicked.Invoke();
    EXPECT_EQ(recorder.Count("money"), 60u);
    EXPECT_EQ(device->PlayingCount(), platform::AudioMixer::kDefaultVoiceCapacity);
    ASSERT_NE(device->Music(), nullptr);
    device->Advance(0.05);
    EXPECT_GT(recorder.Peak(), 0.0f);
    // Cues of volume 0.5 that start together add up, so three of them could already reach 1.5; the
    // mix has to be held within full scale.
    EXPECT_LE(recorder.Peak(), 1.0f);
    // Together with the 0.05 s above this makes 0.25 s, longer than the 0.2 s of a cue, so the
    // pick-ups have run out.
    device->Advance(0.2);
    EXPECT_EQ(device->PlayingCount(), 1) << "the pick-ups end, the music loop goes on";
}

TEST_F(SoundManagerTest, FocusLossPausesTheAudioAndFocusBackResumesIt) {
    engine->NotifyFocus(false);
    EXPECT_TRUE(device->Paused());
    // Clearing resets the peak, so the zero below speaks for the paused time alone and a later
    // peak must come from after the resume.
    recorder.Clear();
    device->Advance(0.1);
    EXPECT_EQ(recorder.Peak(), 0.0f);
    engine->NotifyFocus(true);
    EXPECT_FALSE(device->Paused());
    device->Advance(0.1);
    EXPECT_GT(recorder.Peak(), 0.0f);
}

TEST_F(SoundManagerTest, ADestroyedManagerHearsNoMoreMoments) {
    platform::Destroy(sounds->gameObject());
    // The frame lets the destruction finish before the hooks are raised. They are static and still
    // there, so the manager must have unsubscribed from them, from button clicks and from the game
    // start, or a callback would run on an object that is gone.
    engine->RunFrame();
    recorder.Clear();
    for (const MomentCase& moment : Moments()) moment.raise(*flow);
    Click();
    GameManager::OnGameStart.Invoke(true);
    EXPECT_TRUE(recorder.Plays().empty());
}

// The hooks the track raises themselves: a barrier's pushes, a pad's entries, a claim.
TEST_F(SoundManagerTest, TrackPiecesAndTheClaimRaiseTheirMomentsOncePerEvent) {
    platform::Scene& scene = engine->ActiveScene();
    platform::GameObject* runner = scene.CreateGameObject("Runner");
    // The tag marks the runner. The second collider has none, so its entries must not raise a
    // moment.
    runner->SetTag("Player");
    auto* runnerBox = runner->AddComponent<platform::BoxCollider>();
    auto* other = scene.CreateGameObject("Aircraft")->AddComponent<platform::BoxCollider>();

    auto* barrier = scene.CreateGameObject("Barrier")->AddComponent<ObstacleController>();
    auto* pad = scene.CreateGameObject("Pad")->AddComponent<BoosterController>();
    auto* panel = scene.CreateGameObject("Panel")->AddComponent<PanelBehaviour>();
    panel->arrowController = scene.CreateGameObject("Arrow")->AddComponent<ArrowController>();
    recorder.Clear();

    // The trigger handlers are called directly, with no physics step. Two entries more than the
    // barrier allows are made: with a maxTouch of 3 the runner enters five times and three are
    // heard.
    for (int i = 0; i < barrier->maxTouch + 2; ++i) barrier->OnTriggerEnter(*runnerBox);
    barrier->OnTriggerEnter(*other);
    EXPECT_EQ(recorder.Count("barrier"), static_cast<std::size_t>(barrier->maxTouch))
        << "a barrier pushes back until it sinks";

    // The sign is read at each entry, so one pad serves for both cues. The untagged collider
    // enters while the pad is positive, and the booster count staying at 1 shows it was ignored.
    pad->isPositive = true;
    pad->OnTriggerEnter(*runnerBox);
    pad->OnTriggerEnter(*other);
    pad->isPositive = false;
    pad->OnTriggerEnter(*runnerBox);
    EXPECT_EQ(recorder.Count("booster"), 1u);
    EXPECT_EQ(recorder.Count("slow"), 1u);

    panel->ClaimButtonFunction();
    panel->ClaimButtonFunction();
    EXPECT_EQ(recorder.Count("claim"), 1u) << "the earnings are claimed once";
}

}  // namespace
