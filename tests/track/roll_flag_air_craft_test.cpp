// The flag roll: health toughened by the power upgrade, the board counting down, the holder at
// the corner, the corner dragged to the flag's side, the roll thinned and turned, the flag
// revealed, the tear-off (by damage at a corner tween's end, or by the runner's approach) and
// the hand-over to the evolve bar once the loose copy has left the screen; the shipped prefab.
#include "track/roll_flag_air_craft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "tests/track/flag_scene.h"
#include "track/flag_switcher.h"
#include "track/roll_flag_tuning.h"

namespace flag_test {
namespace {

using Haptics::HapticPreset;

// A level without a tuning holder plays the shipped tuning.
const RollFlagTuning kShipped{};

// Degrees between a rotation and the turn of `yaw` degrees about the vertical axis.
float TurnFrom(const platform::Quat& rotation, float yaw) {
    // This is one angle for the whole difference, so a tilt about x or z fails a check just as a
    // wrong yaw does.
    return platform::math::Angle(rotation, platform::math::Euler({0, yaw, 0}));
}

// Adds to the flag level a count of tear-offs and short ways to start a level, hit the flag and
// wait for the hand-over. Tests that must change a flag before its start step call BuildFlagLevel
// and AddFlagRoll themselves instead of Level.
class RollFlagAirCraftTest : public FlagTest {
protected:
    void SetUp() override {
        tornBefore = 0;
        // Counts each tear-off, so a test can tell one tear from two even when the points come out
        // the same.
        RollFlagAirCraft::onFlagTorn.Add([this] { ++tornBefore; });
    }
    // The event belongs to the class, not to a flag, so it outlives the test. A handler left in it
    // would be called by the next test's flags with a `this` that is gone.
    void TearDown() override { RollFlagAirCraft::onFlagTorn.Clear(); }

    // A level with one flag roll that has run its start step.
    FlagParts Level(const FlagOptions& o = {}, float powerLevel = 1) {
        BuildFlagLevel(powerLevel);
        FlagParts p = AddFlagRoll(o);
        engine.RunFrame();
        return p;
    }
    PlaneAirCraft* Hit(const FlagParts& p, float damage) { return HitAt(p.HitPoint(), damage); }
    // Until the loose copy has been handed over, at most 3 s.
    bool HandedOver(const FlagParts& p) {
        // isClosed marks the end of the hand-over, well after isCollected marks the tear. A false
        // result means that the time ran out.
        return RunUntil([&] { return p.flag->isClosed; }, 3);
    }

    int tornBefore = 0;
};

TEST_F(RollFlagAirCraftTest, StartShowsTheFullHealthAndHidesTheFlagAndItsLooseCopy) {
    FlagParts p = Level({.maxHealth = 10, .minFlagSizeInShader = 0.5f});
    EXPECT_EQ(p.number->text, "10");
    EXPECT_FLOAT_EQ(p.Cutoff(), -0.5f);
    EXPECT_FALSE(p.fake->gameObject()->activeSelf());
    // A full turn shared over the health: 360 / 10 = 36 degrees for each point of damage.
    EXPECT_FLOAT_EQ(p.flag->perHitDegree, 36);
    EXPECT_FLOAT_EQ(p.flag->rendererBoundX, 4);
    EXPECT_TRUE(p.cloth->hasMaterialInstance()) << "the flag changes its own material";
    EXPECT_EQ(p.flag->mainCam.Get(), camera);
}

TEST_F(RollFlagAirCraftTest, ThreeQuickHitsCountDownAndTheFirstCornerEndTearsTheFlagOff) {
    FlagParts p = Level({.maxHealth = 10});
    const double firstHit = engine.time();
    Hit(p, 4);
    EXPECT_EQ(p.number->text, "6");
    Hit(p, 4);
    EXPECT_EQ(p.number->text, "2");
    Hit(p, 4);
    EXPECT_EQ(p.number->text, "0") << "the board does not show less than 0";
    // The sum runs past the health until the corner tween ends; only then is it cut back to 10,
    // which is also what the evolve bar gets.
    EXPECT_FLOAT_EQ(p.flag->damage, 12);
    EXPECT_FALSE(p.flag->isDead) << "the damage check waits for the end of a corner tween";

    ASSERT_TRUE(RunUntil([&] { return p.flag->isDead; }, 1));
    EXPECT_NEAR(engine.time() - firstHit, kShipped.cornerSeconds, 2.5 * kFrame)
        << "torn at the end of the first hit's corner tween";
    EXPECT_FLOAT_EQ(p.flag->damage, 10) << "damage is capped at the health";
    EXPECT_TRUE(p.flag->isCollected);
    // A flag used up by damage holds at the last corner, while one torn by the runner stays at the
    // moving corner.
    EXPECT_EQ(p.flag->HoldingPoint(), p.lastCorner);

    ASSERT_TRUE(HandedOver(p));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10);
    EXPECT_FALSE(p.fake->gameObject()->activeSelf());
    // Long enough for the corner tweens of the second and third hits to end as well; each finds
    // the damage at the full health and must not tear or pay out again.
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10) << "the later corner ends tear nothing again";
    EXPECT_EQ(tornBefore, 1);
}

// One authored health at one power level, with the range its rise per level must fall in. A range
// of 0 to 0 means the health stays as authored.
struct PowerCase {
    float authored;
    float powerLevel;
    int minRise;  // per power level above the first
    int maxRise;
};

class RollFlagHealthTest : public RollFlagAirCraftTest,
                           public ::testing::WithParamInterface<PowerCase> {};

TEST_P(RollFlagHealthTest, HealthRisesByAWholeNumberFrom8To14PerPowerLevelAbove20) {
    const PowerCase c = GetParam();
    BuildFlagLevel(c.powerLevel);
    // Forty flags in one level make it practically certain that separate draws from 8 to 14 differ
    // somewhere, while one draw shared by the level would leave a single value in `rises`.
    std::vector<RollFlagAirCraft*> flags;
    for (int i = 0; i < 40; ++i) flags.push_back(AddFlagRoll({.maxHealth = c.authored}).flag);
    engine.RunFrame();
    std::set<float> rises;
    // The floor of 1 keeps the division below valid at level 1, where there are no levels above
    // the first.
    const float levelsAbove = std::max(c.powerLevel - 1, 1.0f);  // 1 at level 1: no rise
    for (RollFlagAirCraft* flag : flags) {
        // Undoes the scaling: 50 at level 3 that became 72 gives (72 - 50) / 2 = 11 per level. A
        // rise drawn once for each level and summed could give a fraction here and fail the
        // whole-number check.
        const float rise = (flag->maxHealth - c.authored) / levelsAbove;
        EXPECT_EQ(rise, std::floor(rise)) << flag->maxHealth;
        EXPECT_GE(rise, c.minRise) << flag->maxHealth;
        EXPECT_LE(rise, c.maxRise) << flag->maxHealth;
        rises.insert(rise);
    }
    if (c.minRise != c.maxRise) {
        EXPECT_GT(rises.size(), 1u) << "each flag draws its own rise";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RollFlagHealthTest,
                         ::testing::Values(PowerCase{50, 3, 8, 14},  // 66 to 78
                                           PowerCase{21, 2, 8, 14},
                                           PowerCase{20, 5, 0, 0},  // 20 or less: never scaled
                                           PowerCase{50, 1, 0, 0}));

TEST_F(RollFlagAirCraftTest, OneHitThenTheRunnerWithinReachTearsTheFlagOffWithThatDamage) {
    FlagParts p = Level({.position = {-3, 0, 10}, .maxHealth = 30, .collectDistance = 3});
    Hit(p, 3);
    // The flag stands at z 10, so 6.9 leaves 3.1 to go, just out of reach. At 7 the gap is exactly
    // 3, which already counts.
    PlaceRunner(6.9f);
    engine.RunFrames(2);
    EXPECT_FALSE(p.flag->isCollected) << "10 is more than 3 ahead of 6.9";
    PlaceRunner(7);
    engine.RunFrame();
    EXPECT_TRUE(p.flag->isCollected);
    EXPECT_FALSE(p.flag->isDead) << "torn by the runner, not completed by damage";
    EXPECT_EQ(p.flag->HoldingPoint(), p.corner);
    ASSERT_TRUE(HandedOver(p));
    // The bar gets the damage dealt, 3, not the flag's health of 30.
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 3);
    EXPECT_EQ(tornBefore, 1);
}

TEST_F(RollFlagAirCraftTest, ARunnerTearBeforeTheLastCornerEndIsTheOnlyTear) {
    FlagParts p = Level({.position = {-3, 0, 10}, .maxHealth = 4, .collectDistance = 3});
    Hit(p, 4);
    // The one hit already used up the health of 4, and the runner is 2 away, inside the reach of
    // 3. Both causes of a tear are therefore due, and the runner's comes first because the other
    // waits for the corner tween.
    PlaceRunner(8);
    engine.RunFrame();
    ASSERT_TRUE(p.flag->isCollected);
    ASSERT_FALSE(p.flag->isDead) << "the corner tween is still running";
    ASSERT_TRUE(HandedOver(p));
    EXPECT_TRUE(p.flag->isDead) << "the corner's end still completes the flag";
    engine.RunSeconds(0.5);
    EXPECT_EQ(tornBefore, 1);
    // The corner tween ends after the tear, so its end must neither show the loose copy again nor
    // add the 4 points twice.
    EXPECT_FALSE(p.fake->gameObject()->activeSelf()) << "the handed-over copy stays hidden";
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 4);
    ASSERT_NE(p.flag->firstAirCraft.Get(), nullptr);
    EXPECT_TRUE(Near(p.flag->firstAirCraft->transform()->localScale(), Vec3(0)))
        << "torn while the holder still popped in: it vanishes all the same";
}

TEST_F(RollFlagAirCraftTest, AFlagNoAircraftHitIsNeverTornAndGivesNoPoints) {
    FlagParts p = Level({.position = {-3, 0, 10}});
    // The runner is 20 past the flag, so distance alone cannot be what holds the tear back: a flag
    // without a hit has nothing to collect.
    PlaceRunner(30);
    engine.RunSeconds(2);
    EXPECT_FALSE(p.flag->isCollected);
    EXPECT_TRUE(p.collider->enabled());
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 0);
    EXPECT_EQ(tornBefore, 0);
}

// The same hit on either side: the flag's side flips the sign of the corner's sideways move and of
// the holder's turn, but not the move forward.
struct SideCase {
    bool isRightFlag;
    float sideways;  // sign of the corner's move along x
    float holderTurn;
};

class RollFlagSideTest : public RollFlagAirCraftTest,
                         public ::testing::WithParamInterface<SideCase> {};

TEST_P(RollFlagSideTest, TheCornerMovesToTheFlagsSideAndForwardAndCarriesTheHolder) {
    const SideCase c = GetParam();
    FlagParts p = Level({.maxHealth = 10, .isRightFlag = c.isRightFlag, .flagWidth = 4});
    const Vec3 start = p.corner->position();
    Hit(p, 5);
    // Waits until the corner tween has ended, as the place checked below is where it comes to
    // rest.
    engine.RunSeconds(0.35);
    // 4 wide, half the health: 4 / 10 * 5 * 0.9 = 1.8 sideways and forward.
    EXPECT_TRUE(Near(p.corner->position(), start + Vec3(c.sideways * 1.8f, 0, 1.8f)));
    PlaneAirCraft* holder = p.flag->firstAirCraft.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform()->parent(), p.corner);
    EXPECT_TRUE(Near(holder->transform()->position(), p.corner->position()));
    EXPECT_LT(TurnFrom(holder->transform()->rotation(), c.holderTurn), 0.1f);
    // The holding model hangs under the holder, which hangs under the corner, so moving the corner
    // carries both.
    EXPECT_EQ(p.holdingModel->parent(), holder->transform());
}

INSTANTIATE_TEST_SUITE_P(Sides, RollFlagSideTest,
                         ::testing::Values(SideCase{true, 1, 45}, SideCase{false, -1, -45}));

TEST_F(RollFlagAirCraftTest, TheFirstHitTakesOneHolderFromThePoolWithItsDamageAndCollidersOff) {
    FlagParts p = Level({.maxHealth = 30});
    // Read before the first hit, since each hit takes its own aircraft from the pool and the first
    // one takes the holder as well.
    const int inUse = static_cast<int>(pool->objectsInUse.size());
    PlaneAirCraft* hitter = Hit(p, 3);
    PlaneAirCraft* holder = p.flag->firstAirCraft.Get();
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(p.flag->hasFirstCraft);
    EXPECT_NE(holder, hitter);
    // The holder copies the damage of the aircraft that brought it in; its collider is off, so it
    // makes no contacts of its own while it sits at the flag.
    EXPECT_FLOAT_EQ(holder->Damage(), 3);
    EXPECT_FALSE(holder->MyCollider()->enabled());
    EXPECT_EQ(holder->StateController()->currentState, &holder->StateController()->SpawnState);
    Hit(p, 4);
    EXPECT_EQ(p.flag->firstAirCraft.Get(), holder) << "one holder per flag";
    EXPECT_EQ(static_cast<int>(pool->objectsInUse.size()), inUse + 3)
        << "two hitters and one holder";
}

TEST_F(RollFlagAirCraftTest, HittingAircraftFlyOnAndEachHitPlaysAMediumImpact) {
    FlagParts p = Level({.maxHealth = 30});
    PlaneAirCraft* a = Hit(p, 3);
    PlaneAirCraft* b = Hit(p, 3);
    EXPECT_EQ(haptics.FeltCount(HapticPreset::MediumImpact), 2u);
    for (PlaneAirCraft* plane : {a, b}) {
        EXPECT_TRUE(plane->gameObject()->activeSelf());
        // Unlike the money carpet, the flag does not give its hitters back to the pool, and their
        // colliders stay on for whatever comes next on the track.
        EXPECT_FALSE(pool->IsIdle(plane));
        EXPECT_TRUE(plane->MyCollider()->enabled());
    }
}

TEST_F(RollFlagAirCraftTest, ContactsWithoutAnAircraftChangeNothing) {
    FlagParts p = Level({.maxHealth = 30});
    GameObject* stray = engine.ActiveScene().CreateGameObject("Stray");
    // A trigger box on a kinematic body at the hit point, so it overlaps the flag as an aircraft
    // would and differs in having no PlaneAirCraft.
    stray->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
    stray->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    stray->transform()->SetPosition(p.HitPoint());
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(p.flag->damage, 0);
    EXPECT_FALSE(p.flag->hasFirstCraft);
    EXPECT_EQ(haptics.FeltCount(HapticPreset::MediumImpact), 0u);
}

TEST_F(RollFlagAirCraftTest, EveryHitTurnsTheRollAndItsThinningStopsAtAThird) {
    FlagParts p = Level({.maxHealth = 10});
    Hit(p, 2);
    engine.RunSeconds(0.15);
    // The width is the share of health left: 2 of 10 gone leaves 0.8. After 9 of 10 it would be
    // 0.1, which the lower limit replaces; the height stays 1.
    EXPECT_TRUE(Near(p.model->localScale(), {0.8f, 1, 0.8f}));
    EXPECT_LT(TurnFrom(p.model->rotation(), 72), 0.1f) << "2 of 10: a fifth of a turn";
    Hit(p, 7);
    engine.RunSeconds(0.25);
    EXPECT_TRUE(Near(p.model->localScale(), {kShipped.minRollWidth, 1, kShipped.minRollWidth}));
    // The turn goes by all the damage so far, 9 points of 36 degrees, and does not stop where the
    // thinning does.
    EXPECT_LT(TurnFrom(p.model->rotation(), 324), 0.1f);
    EXPECT_TRUE(Near(p.roll->localScale(), p.flag->downScaleOfRoll))
        << "the roll's pulse ends at its rest scale";
}

TEST_F(RollFlagAirCraftTest, TheFlagIsRevealedBySharesOfItsHealth) {
    FlagParts p = Level({.maxHealth = 10, .minFlagSizeInShader = 0.5f});
    Hit(p, 5);
    engine.RunSeconds(0.35);
    // The cut-off runs from -0.5 to 0.5 as the damage goes from none to all: -0.5 + 5 / 10 = 0
    // here, and -0.5 + 7.5 / 10 = 0.25 after the second hit.
    EXPECT_NEAR(p.Cutoff(), 0, 1e-4f) << "half the health shows half the flag";
    Hit(p, 2.5f);
    engine.RunSeconds(0.1);
    EXPECT_LT(p.Cutoff(), 0.25f) << "the cut-off takes 0.3 s";
    engine.RunSeconds(0.25);
    EXPECT_NEAR(p.Cutoff(), 0.25f, 1e-4f);
}

TEST_F(RollFlagAirCraftTest, TearingOffCutsTheFlagAwayForGoodAndReleasesTheLooseCopy) {
    FlagParts p = Level({.maxHealth = 10, .minFlagSizeInShader = 0.5f});
    PlaneAirCraft* holder = nullptr;
    Hit(p, 4);
    // Kept from before the tear, so that the checks at the end look at the very aircraft that held
    // the flag.
    holder = p.flag->firstAirCraft.Get();
    Hit(p, 4);
    Hit(p, 4);  // the cut-off tweens of all three hits are still running at the tear
    EXPECT_FALSE(p.tear->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return p.flag->isCollected; }, 1));
    EXPECT_FLOAT_EQ(p.Cutoff(), kShipped.tornCutoff);
    EXPECT_FLOAT_EQ(p.Noise(), kShipped.tornNoise);
    // All of the health was used up, so the loose copy shows the whole flag, the 0.5 end of the
    // range, while the standing one is cut away.
    EXPECT_FLOAT_EQ(p.FakeCutoff(), 0.5f);
    EXPECT_TRUE(p.fake->gameObject()->activeSelf());
    // Without a parent, the copy can fly off without following the flag it came from.
    EXPECT_EQ(p.fake->parent(), nullptr);
    EXPECT_FALSE(p.clothSim->enabled());
    EXPECT_FALSE(p.collider->enabled());
    EXPECT_TRUE(p.tear->isPlaying());
    EXPECT_FALSE(p.number->gameObject()->activeSelf());
    // Time for the tweens started by the three hits to run out; one left alive would write its own
    // cut-off over the torn value and bring the flag back.
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(p.Cutoff(), kShipped.tornCutoff) << "no cut-off tween writes after";
    EXPECT_FALSE(p.board->activeSelf()) << "the board closes and goes";
    ASSERT_NE(holder, nullptr);
    EXPECT_TRUE(Near(holder->transform()->localScale(), Vec3(0)));
    EXPECT_FALSE(pool->IsIdle(holder)) << "the holder stays with the flag";
}

// `seconds` is the length of the flight, which differs by side although both copies leave to the
// left.
struct FlyAwayCase {
    bool isRightFlag;
    float seconds;
};

class RollFlagFlyAwayTest : public RollFlagAirCraftTest,
                            public ::testing::WithParamInterface<FlyAwayCase> {};

TEST_P(RollFlagFlyAwayTest, TheLooseCopyFliesFromTheLastCornerToTheLeftOfTheScreen) {
    const FlyAwayCase c = GetParam();
    FlagParts p = Level({.position = {c.isRightFlag ? -3.0f : 3.0f, 0, 10},
                         .maxHealth = 4,
                         .isRightFlag = c.isRightFlag});
    Hit(p, 4);
    ASSERT_TRUE(RunUntil([&] { return p.flag->isCollected; }, 1));
    const Vec3 from = p.lastCorner->position();
    EXPECT_TRUE(Near(p.fake->position(), from));
    // The two steps bracket the end of the flight: 0.05 s before it the copy must still be short
    // of flyAwayX, and 0.05 s after it the copy must be there. A flight of the wrong length fails
    // one of them.
    engine.RunSeconds(c.seconds - 0.05);
    EXPECT_GT(p.fake->position().x, kShipped.flyAwayX + 0.01f) << "still on the way";
    engine.RunSeconds(0.1);
    EXPECT_TRUE(Near(p.fake->position(), {kShipped.flyAwayX, from.y, from.z + 1}, 1e-2f));
    EXPECT_TRUE(p.flag->isClosed) << "off the screen by then";
}

INSTANTIATE_TEST_SUITE_P(Sides, RollFlagFlyAwayTest,
                         ::testing::Values(FlyAwayCase{true, 1.5f}, FlyAwayCase{false, 0.6f}));

TEST_F(RollFlagAirCraftTest, PointsWaitUntilTheLooseCopyHasLeftTheScreen) {
    FlagParts p = Level({.maxHealth = 4});
    Hit(p, 4);
    ASSERT_TRUE(RunUntil([&] { return p.flag->isCollected; }, 1));
    engine.RunSeconds(0.2);
    EXPECT_FALSE(p.flag->isClosed) << "the copy is still on the screen";
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 0);
    ASSERT_TRUE(HandedOver(p));
    // Viewport coordinates run from 0 to 1 across the screen, so one of them outside that range is
    // enough to be out of sight.
    const Vec3 seen = camera->WorldToViewportPoint(p.fake->position());
    EXPECT_TRUE(seen.x < 0 || seen.x > 1 || seen.y < 0 || seen.y > 1);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 4);
}

TEST_F(RollFlagAirCraftTest, WithoutAnEvolveBarTheHandOverOnlyHidesTheLooseCopy) {
    FlagParts p = Level({.maxHealth = 4});
    // Taken away after the start step, so the flag has to cope with the missing bar at the
    // hand-over. The fixture's own `evolve` still points to the bar and shows that nothing reached
    // it.
    game->evolve = nullptr;
    Hit(p, 4);
    ASSERT_TRUE(HandedOver(p));
    EXPECT_FALSE(p.fake->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 0);
}

// The weight grows evenly from 0 at a health of 20 to 100 at 1000, so 510 gives (510 - 20) / 980 *
// 100 = 50. Beyond 1000 it stays at 100.
struct ThicknessCase {
    float maxHealth;
    float weight;
};

class RollFlagThicknessTest : public RollFlagAirCraftTest,
                              public ::testing::WithParamInterface<ThicknessCase> {};

TEST_P(RollFlagThicknessTest, TheRollIsAsThickAsItsHealth) {
    const ThicknessCase c = GetParam();
    BuildFlagLevel();
    FlagParts p = AddFlagRoll({.maxHealth = c.maxHealth});
    // Set before the start step, which works out the thickness; a health below 20 has to leave
    // this 7 alone, and the other cases have to replace it.
    p.rollMesh->SetBlendShapeWeight(0, 7);  // as authored
    engine.RunFrame();
    EXPECT_NEAR(p.rollMesh->GetBlendShapeWeight(0), c.weight, 1e-3f) << c.maxHealth;
}

INSTANTIATE_TEST_SUITE_P(Cases, RollFlagThicknessTest,
                         ::testing::Values(ThicknessCase{10, 7},  // thinner than 20: as authored
                                           ThicknessCase{20, 0}, ThicknessCase{510, 50},
                                           ThicknessCase{1000, 100}, ThicknessCase{5000, 100}));

TEST_F(RollFlagAirCraftTest, AFlagWithoutHealthIsReportedAndTornAtItsFirstHit) {
    BuildFlagLevel();
    // Listens before the flag is made, as the report comes while the flag starts.
    platform::LogCapture log;
    FlagParts p = AddFlagRoll({.maxHealth = 0});
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("FlagRoll: RollFlagAirCraft maxHealth is 0"));
    Hit(p, 2);
    ASSERT_TRUE(RunUntil([&] { return p.flag->isDead; }, 1));
    // The turn and the corner's way are both shares of the health, so a plain division by 0 would
    // put infinities or NaN into the transforms.
    EXPECT_TRUE(std::isfinite(p.corner->position().x));
    EXPECT_TRUE(std::isfinite(p.model->rotation().w));
    // The cap applies here too: 2 points of damage are cut to the health of 0.
    EXPECT_FLOAT_EQ(p.flag->damage, 0);
}

struct ShippedCase {
    float worldX;
    bool rightShown;
};

class ShippedFlagRollTest : public RollFlagAirCraftTest,
                            public ::testing::WithParamInterface<ShippedCase> {};

// Distance between two points across the track (x and z only).
float Across(const Vec3& a, const Vec3& b) {
    // Leaves height out, since the points compared in the shipped prefab may lie at different
    // heights.
    return glm::length(platform::Vec2(a.x - b.x, a.z - b.z));
}

TEST_P(ShippedFlagRollTest, TheVariantOverTheTrackUnrollsFromItsRollAndTearsOffWhole) {
    const ShippedCase c = GetParam();
    BuildFlagLevel();
    platform::Prefab prefab = shipped.Load(engine, "prefabs/track/flag_roll.json");
    ASSERT_TRUE(prefab);
    GameObject* copy = platform::Instantiate(prefab);
    // Placed before the first frame, because the side of the track decides which variant stays on:
    // x -3.5 shows the right flag, 3.5 the left.
    copy->transform()->SetPosition({c.worldX, 0, 12});
    engine.RunFrames(2);
    auto* switcher = copy->GetComponent<FlagSwitcher>();
    ASSERT_NE(switcher, nullptr);
    GameObject* shown = c.rightShown ? switcher->flagRight.Get() : switcher->flagLeft.Get();
    GameObject* hidden = c.rightShown ? switcher->flagLeft.Get() : switcher->flagRight.Get();
    ASSERT_TRUE(shown && hidden);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    auto* flag = shown->GetComponent<RollFlagAirCraft>();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->isRightFlag, c.rightShown);
    EXPECT_GE(flag->maxHealth, 20);
    EXPECT_LE(flag->maxHealth, 40);
    EXPECT_GT(flag->collectDistance, 0);
    EXPECT_EQ(flag->renderer->sharedMaterial->shader, "Flag");
    EXPECT_EQ(flag->fakeFlagRenderer->sharedMaterial->shader, "Flag");

    // The cut-off axis (the flag's local y) runs from the roll to the last corner, so the flag
    // shows from the roll outwards; the corner's way leads the same way, over the track.
    const platform::Transform* cloth = flag->renderer->transform();
    const float m = flag->minFlagSizeInShader;
    EXPECT_LT(Across(cloth->TransformPoint({0, -m, 0}), flag->roll->position()), 0.3f);
    EXPECT_LT(Across(cloth->TransformPoint({0, m, 0}), flag->lastHoldingPoint->position()), 0.3f);
    const Vec3 way = flag->lastHoldingPoint->position() - flag->HoldingPoint()->position();
    // The sign makes one check do for both sides: a right flag stands at -3.5 and must lead
    // towards +x, a left one towards -x.
    EXPECT_GT(way.x * (c.rightShown ? 1 : -1), 2) << "towards the middle of the track";
    EXPECT_GT(way.z, 2);

    // The prefab's health is not fixed, so it is read here and dealt in one hit; the same number
    // must then arrive at the evolve bar.
    const float health = flag->maxHealth;
    HitAt(flag->myCollider->bounds().center, health);
    ASSERT_TRUE(RunUntil([&] { return flag->isCollected; }, 1));
    // The loose copy starts where the standing flag stood.
    const platform::Bounds standing = flag->renderer->bounds();
    const platform::Bounds loose = flag->fakeFlagRenderer->bounds();
    EXPECT_TRUE(Near(loose.center, standing.center, 0.05f));
    EXPECT_TRUE(Near(loose.size(), standing.size(), 0.05f));
    ASSERT_TRUE(RunUntil([&] { return flag->isClosed; }, 3));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, health);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShippedFlagRollTest,
                         ::testing::Values(ShippedCase{-3.5f, true}, ShippedCase{3.5f, false}));

}  // namespace
}  // namespace flag_test
