// Tests for the first-time hints in the shipped game, played headless by a held finger: the
// runway-aircraft hint comes up above the first runway aircraft as it approaches, on the screen
// and below the HUD row, and a second launch on the same data folder does not show it again; a
// mechanic seen while another hint shows waits for it to fade; a damaged shown flag or a damaged
// preference store only means the hint shows (again).
#include "hints/mechanic_hint_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/offer_choice.h"
#include "app/register_types.h"
#include "core/game_manager.h"
#include "core/player_controller.h"
#include "hints/mechanic_hint_record.h"
#include "hints/mechanic_hint_view.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/frame/render_list.h"
#include "platform/headless/scripted_pointer.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "tests/fixtures/run_until.h"
#include "tests/fixtures/scripted_finger.h"
#include "tests/fixtures/temp_data_dir.h"
#include "track/runway_air_craft.h"

namespace {

constexpr platform::Vec2 kScreen{540, 960};

// The shipped game on a data folder that outlives launches: each Launch is a new start of the
// program on the same folder.
class MechanicHintGameTest : public ::testing::Test {
protected:
    MechanicHintGameTest() { wingrun::RegisterAllTypes(registry_); }
    ~MechanicHintGameTest() override { Quit(); }

    void Quit() {
        engine_.reset();
        library_.reset();
    }

    // Starts the program on `level` (the stored level counters say so, as after that many wins)
    // and lets the game scene settle; `beforeStart` may touch the store first.
    template <class BeforeStart>
    void Launch(int level, BeforeStart beforeStart) {
        Quit();
        platform::EngineConfig config;
        config.dataDir = dir_.path();
        config.screenSize = kScreen;
        engine_ = std::make_unique<platform::Engine>(config);
        engine_->prefs().SetInt("CURRENT_LEVEL", level);
        engine_->prefs().SetInt("GAME_TYPE_0", level);
        beforeStart(engine_->prefs());
        library_ = std::make_unique<platform::ContentLibrary>(registry_, WINGRUN_SOURCE_CONTENT,
                                                              engine_.get());
        ASSERT_TRUE(library_->LoadGame());
        engine_->LoadSceneNow(engine_->BuildList().front());
        engine_->RunSeconds(0.5);
    }
    void Launch(int level) {
        Launch(level, [](platform::Prefs&) {});
    }

    // An offer that opens before the run is declined, as a player would; then the first touch
    // starts the run, and the finger stays down, so the runner keeps its lane.
    void StartRun() {
        platform::ScriptedPointer pointer(engine_->scriptedInput(), kScreen);
        const wingrun::OfferChoice decline(wingrun::OfferAnswer::Decline);
        for (int frame = 0; frame < 600 && decline.BeforeFrame(pointer); ++frame)
            engine_->RunFrame();
        engine_->RunSeconds(0.5);
        testing_run::PointerDown(*engine_);
        engine_->RunFrames(2);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    }

    MechanicHintView* View() const {
        platform::GameObject* hint = nullptr;
        for (const auto& object : engine_->ActiveScene().objects()) {
            if (object->name() == "MechanicHint")
                hint = object.get();
        }
        return hint != nullptr ? hint->GetComponent<MechanicHintView>() : nullptr;
    }
    const MechanicHintData& Hints() const {
        return *View()->GetComponent<MechanicHintManager>()->hints;
    }
    const std::string& TextOf(MechanicKind mechanic) const { return Hints().Find(mechanic)->text; }
    bool Showing(MechanicKind mechanic) const {
        const MechanicHintView* view = View();
        return view != nullptr && view->IsShowing() && view->label->text == TextOf(mechanic);
    }

    // The runway aircraft nearest ahead of the runner.
    const RunwayAirCraft* FirstRunwayAirCraft() const {
        const float runnerZ = RunnerZ();
        const RunwayAirCraft* first = nullptr;
        for (RunwayAirCraft* aircraft :
             engine_->ActiveScene().FindObjectsOfType<RunwayAirCraft>()) {
            const float z = aircraft->transform()->position().z;
            if (z > runnerZ && (first == nullptr || z < first->transform()->position().z))
                first = aircraft;
        }
        return first;
    }

    static float RunnerZ() { return PlayerController::Instance()->transform()->position().z; }
    static float Ahead(const platform::Transform& piece) { return piece.position().z - RunnerZ(); }

    TempDataDir dir_{"wingrun-hints"};
    platform::TypeRegistry registry_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::ContentLibrary> library_;
};

bool Drawn(const platform::RenderList& frame, const platform::Graphic* graphic) {
    for (const platform::UiElement& element : frame.list().ui) {
        if (element.graphic.Get() == graphic)
            return graphic != nullptr;
    }
    return false;
}

// Level 2 is the first with runway aircraft.
constexpr int kRunwayLevel = 2;
constexpr double kRunSeconds = 30;

TEST_F(MechanicHintGameTest, TheRunwayAircraftHintShowsAboveTheFirstOneOnceAndNeverAgain) {
    Launch(kRunwayLevel);
    StartRun();
    ASSERT_NE(View(), nullptr);
    const RunwayAirCraft* first = FirstRunwayAirCraft();
    ASSERT_NE(first, nullptr);
    const float trigger = Hints().Find(MechanicKind::RunwayAirCraft)->triggerDistance;

    ASSERT_TRUE(RunUntil(
        *engine_, [&] { return Showing(MechanicKind::RunwayAirCraft); }, kRunSeconds))
        << "no runway-aircraft hint on level 2";
    const MechanicHintView& view = *View();
    ASSERT_EQ(view.Piece(), first->transform()) << "the hint is about the first one";
    EXPECT_LE(Ahead(*view.Piece()), trigger + 1) << "it came up as the aircraft approached";
    EXPECT_EQ(engine_->prefs().GetInt(MechanicHintRecord::Key(MechanicKind::RunwayAirCraft), 0), 1);

    // Fully shown: the bubble is drawn over the aircraft, on the screen and below the HUD row.
    ASSERT_TRUE(RunUntil(
        *engine_, [&] { return view.Opacity() >= 1; }, 2));
    const platform::Rect bubble = view.bubble->canvasRect();
    const float units = view.bubble->lossyScale().x;
    const platform::Vec2 point = view.PointedAt();
    EXPECT_GE(bubble.x, 0);
    EXPECT_LE(bubble.x + bubble.width, kScreen.x);
    EXPECT_GE(bubble.y, 0);
    EXPECT_LE(bubble.y + bubble.height, kScreen.y - view.topReserve * units + 0.5f)
        << "the bubble reaches into the HUD row";
    EXPECT_GE(bubble.y, point.y) << "the bubble covers the aircraft it is about";
    EXPECT_LE(bubble.y - point.y, kScreen.y * 0.1f) << "the bubble is far from its aircraft";
    EXPECT_GE(point.x, bubble.x);
    EXPECT_LE(point.x, bubble.x + bubble.width);
    EXPECT_GT(view.label->color.a, 0.9f);
    // And it is in the frame's draw list, which is what the window and the browser draw.
    platform::RenderList frame;
    frame.Build(kScreen);
    EXPECT_TRUE(Drawn(frame, view.bubble->GetComponent<platform::Image>())) << "no bubble drawn";
    EXPECT_TRUE(Drawn(frame, view.label.Get())) << "no text drawn";

    // A new launch on the same folder plays the level again: not a word about runway aircraft.
    Launch(kRunwayLevel);
    StartRun();
    const RunwayAirCraft* again = FirstRunwayAirCraft();
    ASSERT_NE(again, nullptr);
    // Where it stands: it leaves for the hangar, and the hangar hands it over and removes it.
    const float standZ = again->transform()->position().z;
    const bool shownOrPassed = RunUntil(
        *engine_, [&] { return Showing(MechanicKind::RunwayAirCraft) || RunnerZ() > standZ; },
        kRunSeconds);
    ASSERT_TRUE(shownOrPassed) << "the runner never passed the first runway aircraft";
    EXPECT_FALSE(Showing(MechanicKind::RunwayAirCraft));
}

// Level 1's first doors are a green and a red one side by side: both come into view in the same
// frame, the green door's hint first (the list's order) and the red door's once it has faded.
TEST_F(MechanicHintGameTest, AMechanicSeenDuringAHintShowsOnceThatHintHasFaded) {
    Launch(1);
    StartRun();
    const MechanicHintManager& hints = *View()->GetComponent<MechanicHintManager>();
    ASSERT_TRUE(RunUntil(
        *engine_, [&] { return Showing(MechanicKind::DoorGate); }, kRunSeconds));
    const float doorsZ = View()->Piece()->position().z;
    EXPECT_EQ(hints.WaitingCount(), 1u) << "the red door waits its turn";
    bool faded = false;
    ASSERT_TRUE(RunUntil(
        *engine_,
        [&] {
            faded = faded || !View()->IsShowing();
            return Showing(MechanicKind::NegativeDoor);
        },
        kRunSeconds));
    EXPECT_TRUE(faded) << "the second hint took over before the first had faded";
    EXPECT_FLOAT_EQ(View()->Piece()->position().z, doorsZ) << "not the red door beside it";
    EXPECT_EQ(hints.WaitingCount(), 0u);
}

// What a damaged store may hold under the door hint's key: each reads as "not shown".
struct DamagedFlag {
    const char* name;
    void (*store)(platform::Prefs& prefs, const std::string& key);
};

class DamagedHintFlagTest : public MechanicHintGameTest,
                            public ::testing::WithParamInterface<DamagedFlag> {};

TEST_P(DamagedHintFlagTest, ReadsAsNotShownAndTheHintShows) {
    const std::string key = MechanicHintRecord::Key(MechanicKind::DoorGate);
    Launch(1, [&](platform::Prefs& prefs) { GetParam().store(prefs, key); });
    StartRun();
    ASSERT_TRUE(RunUntil(
        *engine_, [&] { return Showing(MechanicKind::DoorGate); }, kRunSeconds));
    EXPECT_EQ(engine_->prefs().GetInt(key, 0), 1) << "the flag is written whole again";
}

INSTANTIATE_TEST_SUITE_P(
    Values, DamagedHintFlagTest,
    ::testing::Values(DamagedFlag{"AString", [](platform::Prefs& p,
                                                const std::string& k) { p.SetString(k, "yes"); }},
                      DamagedFlag{"AFloat", [](platform::Prefs& p,
                                               const std::string& k) { p.SetFloat(k, 1); }},
                      DamagedFlag{"AnotherNumber", [](platform::Prefs& p,
                                                      const std::string& k) { p.SetInt(k, 7); }}),
    [](const ::testing::TestParamInfo<DamagedFlag>& test) { return test.param.name; });

TEST_F(MechanicHintGameTest, AStoreThatIsNoDatabaseShowsTheHintsAfresh) {
    Launch(1);
    Quit();
    TempDataDir::Write(dir_.File("prefs.db"), "this is not a database");
    Launch(1);
    StartRun();
    EXPECT_TRUE(RunUntil(
        *engine_, [&] { return Showing(MechanicKind::DoorGate); }, kRunSeconds));
}

}  // namespace
