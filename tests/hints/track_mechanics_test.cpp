// Tests for what a track piece teaches at the moment: a door by its rocks and its sign, a runway
// aircraft by its sign until it leaves its stand, a pad by its kind, and nothing once a piece is
// used up or hidden; and that every such piece of a scene is found, hidden ones included.
#include "hints/track_mechanics.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "track/booster_controller.h"
#include "track/door_type1_controller.h"
#include "track/obstacle_controller.h"
#include "track/roll_flag_air_craft.h"
#include "track/runway_air_craft.h"
#include "track/wall_obstacle.h"

namespace {

// A piece built bare on a scene object (no start step: only its state counts), then set up.
struct PieceCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // Run inside the test body, not while the table is set up, because the component needs a live
    // scene object to sit on.
    std::function<TrackPiece(platform::GameObject&)> build;
    // An empty optional means the piece teaches nothing in this state.
    std::optional<MechanicKind> want;
};

// Piece appears only inside the std::function parameter, where a lambda gives nothing to deduce it
// from, so each case names it: Make<Door>(...). The type tag is passed separately and has to match
// Piece, as nothing here ties the two together.
template <class Piece>
std::function<TrackPiece(platform::GameObject&)> Make(TrackPieceType type,
                                                      std::function<void(Piece&)> setUp) {
    // Both are captured by copy, since the returned function is called long after Make's own
    // parameters are gone.
    return [type, setUp](platform::GameObject& object) {
        Piece* piece = object.AddComponent<Piece>();
        setUp(*piece);
        return TrackPiece{type, platform::Ref<platform::Component>(piece)};
    };
}

// Each case gets a fresh fixture, and so its own engine and scene; no piece is left over from the
// case before.
class TrackMechanicsTest : public ::testing::TestWithParam<PieceCase> {
protected:
    platform::Engine engine_;
};

TEST_P(TrackMechanicsTest, NamesWhatThePieceTeachesNow) {
    platform::GameObject* object = engine_.ActiveScene().CreateGameObject("Piece");
    // No frame is run between building and asking, so the answer rests on the fields the case has
    // set.
    const TrackPiece piece = GetParam().build(*object);
    EXPECT_EQ(CurrentMechanic(piece), GetParam().want);
}

using Door = DoorType1Controller;
using Kind = MechanicKind;
const TrackPieceType kDoor = TrackPieceType::Door;
const TrackPieceType kRunway = TrackPieceType::RunwayAirCraft;

// The cases mostly come in pairs that differ in one field, so a failure points at the rule that
// broke. The doors also fix the sign's boundary: a value of 0 still counts as green, and -0.5 is
// already red.
INSTANTIATE_TEST_SUITE_P(
    Pieces, TrackMechanicsTest,
    ::testing::Values(
        PieceCase{"GreenDoor", Make<Door>(kDoor, [](Door& d) { d.mainValue = 0; }), Kind::DoorGate},
        PieceCase{"RedDoor", Make<Door>(kDoor, [](Door& d) { d.mainValue = -0.5f; }),
                  Kind::NegativeDoor},
        PieceCase{"RedDoorBehindRocks",
                  Make<Door>(kDoor,
                             [](Door& d) {
                                 // As negative as a red door's sign, yet the case wants RockDoor:
                                 // the rocks are decided before the sign.
                                 d.mainValue = -4;
                                 d.firstStageIsOpen = true;
                             }),
                  Kind::RockDoor},
        PieceCase{"TakenDoor", Make<Door>(kDoor, [](Door& d) { d.isDoorOpen = false; }),
                  std::nullopt},
        PieceCase{"RunwayAirCraft",
                  Make<RunwayAirCraft>(kRunway, [](RunwayAirCraft& a) { a.health = 12; }),
                  Kind::RunwayAirCraft},
        PieceCase{"MinusRunwayAirCraft",
                  Make<RunwayAirCraft>(kRunway, [](RunwayAirCraft& a) { a.health = -3; }),
                  Kind::NegativeRunwayAirCraft},
        PieceCase{"RunwayAirCraftOnTheConveyor",
                  Make<RunwayAirCraft>(kRunway,
                                       [](RunwayAirCraft& a) {
                                           // The same health as the plain runway aircraft above,
                                           // so the conveyor flag alone turns the answer into
                                           // nothing.
                                           a.health = 12;
                                           a.isInConveyor = true;
                                       }),
                  std::nullopt},
        PieceCase{"TornFlag",
                  Make<RollFlagAirCraft>(TrackPieceType::FlagRoll,
                                         [](RollFlagAirCraft& f) { f.isDead = true; }),
                  std::nullopt},
        PieceCase{"SpeedPad",
                  Make<BoosterController>(TrackPieceType::Booster,
                                          [](BoosterController& b) { b.isPositive = true; }),
                  Kind::SpeedBooster},
        PieceCase{"SlowPad",
                  Make<BoosterController>(TrackPieceType::Booster,
                                          [](BoosterController& b) { b.isPositive = false; }),
                  Kind::SlowBooster},
        PieceCase{"FallenWall",
                  Make<WallObstacle>(TrackPieceType::Wall,
                                     [](WallObstacle& w) { w.isObsDisabled = true; }),
                  std::nullopt},
        PieceCase{"StandingBarrier",
                  Make<ObstacleController>(TrackPieceType::Barrier, [](ObstacleController&) {}),
                  Kind::Barrier},
        PieceCase{"HiddenBarrier",
                  Make<ObstacleController>(TrackPieceType::Barrier,
                                           [](ObstacleController& b) {
                                               // The barrier's own state is the same as in the
                                               // standing case; only its object is inactive, and
                                               // that is enough to teach nothing.
                                               b.gameObject()->SetActive(false);
                                           }),
                  std::nullopt}),
    [](const ::testing::TestParamInfo<PieceCase>& test) { return test.param.name; });

TEST(TrackMechanics, APieceThatIsGoneTeachesNothing) {
    // The type alone must not decide: with a null component the answer has to come before any
    // field of the piece is read.
    EXPECT_EQ(CurrentMechanic(TrackPiece{TrackPieceType::Hangar, nullptr}), std::nullopt);
}

TEST(TrackMechanics, FindsEveryPieceHiddenOnesIncluded) {
    platform::Engine engine;
    platform::Scene& scene = engine.ActiveScene();
    scene.CreateGameObject("Door")->AddComponent<DoorType1Controller>();
    platform::GameObject* hidden = scene.CreateGameObject("LeftFlag");
    hidden->AddComponent<RollFlagAirCraft>();
    // An inactive object is easily passed over by a scene search; this one has to be listed all
    // the same, although CurrentMechanic gives nothing for a hidden piece.
    hidden->SetActive(false);
    // An object without a track component, so three objects must give two pieces.
    scene.CreateGameObject("Scenery");
    const std::vector<TrackPiece> pieces = FindTrackPieces(scene);
    // Asserted rather than expected, because the lines below index into the list and would read
    // past its end if it were shorter.
    ASSERT_EQ(pieces.size(), 2u);
    // The order is checked too: the door comes before the flag.
    EXPECT_EQ(pieces[0].type, TrackPieceType::Door);
    EXPECT_EQ(pieces[1].type, TrackPieceType::FlagRoll);
}

}  // namespace
