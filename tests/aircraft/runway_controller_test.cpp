// The runway: the take-off follows the six authored points in the runway model's space, faces
// along the path and hands the aircraft to the fly state detached and levelled; the runway
// model follows the evolve level and a new one pops in; queue slots trail their nodes sideways.
#include "aircraft/runway_controller.h"

#include <gtest/gtest.h>

#include "aircraft/pist_model_changer.h"
#include "aircraft/spawn_point_lerp.h"
#include "platform/core/log.h"
#include "platform/render/particles.h"
#include "stats/stats.h"
#include "tests/fixtures/aircraft_fixture.h"

namespace aircraft_test {
namespace {

using Dev::Scripts::StatSystem::Stat;
using Dev::Scripts::StatSystem::Stats;
namespace math = platform::math;

// Fixture for take-offs from the runner's runway. Each test starts with one pooled aircraft that
// SetUp has already detached and placed; tests that need a take-off then call Launch.
class RunwayTest : public AircraftLevel {
protected:
    void SetUp() override {
        // The take-off lasts 0.6 s here, and the run times used in the tests below are chosen
        // against that number.
        BuildLevel({.runwayDuration = 0.6f});
        plane = PartsOf(pool->GetFromPool());
        platform::Transform* t = plane.root->transform();
        t->SetParent(nullptr, true);
        // The quarter turn about y gives the launch a rotation to clear; from an unrotated start,
        // the check for no rotation would prove nothing.
        t->SetPositionAndRotation({0, 0, -2}, math::Euler({0, 90, 0}));
    }
    // As the squad launches: runway given, launch state, parented to the runway model.
    void Launch() {
        // The runway has to be handed over before the state change, because the launch state takes
        // it on entry and flies at once when there is none.
        plane.plane->SetRunwayController(runway);
        plane.states->ChangeState(plane.states->LaunchState);
        // Passing true keeps the world pose while the parent changes, so from here on
        // localPosition() reads in the runway model's space.
        plane.root->transform()->SetParent(runwayModel->transform(), true);
    }
    AircraftParts plane;
};

TEST_F(RunwayTest, StartReadsTheLocalPositionsOfTheSixPoints) {
    for (int i = 0; i < 6; ++i) {
        // Each point climbs 0.2 and advances 1, so the path runs straight from (0, 0, 0) to (0, 1,
        // 5). The mid-way and end checks of the take-off test rest on these numbers.
        EXPECT_EQ(runway->points[static_cast<std::size_t>(i)],
                  Vec3(0, 0.2f * static_cast<float>(i), 1.0f * static_cast<float>(i)));
    }
}

TEST_F(RunwayTest, TakeOffRunsThroughThePointsInRunwaySpaceThenFlies) {
    // The runner (and with it the runway) is moved: the path stays in the runway's space.
    runner->transform()->SetPosition({4, 0, 10});
    // Starts the aircraft at the model's origin, which is also where point 0 lies, after the
    // runner has moved.
    plane.root->transform()->SetPosition(runwayModel->transform()->TransformPoint({0, 0, 0}));
    Launch();
    // No frame has run yet, so the quarter turn from SetUp must have been cleared by the launch
    // itself.
    EXPECT_EQ(plane.root->transform()->rotation(), platform::Quat(1, 0, 0, 0))
        << "the take-off starts from no rotation";
    engine.RunSeconds(0.3);
    // Half-way in time along the straight, evenly climbing points: half-way up the runway.
    const Vec3 mid = plane.root->transform()->localPosition();
    EXPECT_EQ(plane.states->currentState, &plane.states->LaunchState);
    // 0.3 s of 0.6 s is half the path: z = 5 / 2 = 2.5 and y = 1 / 2 = 0.5.
    EXPECT_NEAR(mid.z, 2.5f, 0.1f);
    EXPECT_NEAR(mid.y, 0.5f, 0.02f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-4f);
    // Facing along the path: its forward points up the climbing runway.
    const Vec3 fwd = plane.root->transform()->forward();
    // A rise of 0.2 per unit gives a unit direction of about (0, 0.196, 0.981), which clears both
    // lower bounds.
    EXPECT_GT(fwd.z, 0.9f);
    EXPECT_GT(fwd.y, 0.05f);
    // Brings the total to 0.62 s, just past the 0.6 s take-off, so the switch to flight has
    // happened but levelling off has barely begun.
    engine.RunSeconds(0.32);
    EXPECT_EQ(plane.states->currentState, &plane.states->FlyState);
    EXPECT_EQ(plane.root->transform()->parent(), nullptr);
    const Vec3 end = runwayModel->transform()->TransformPoint(runway->points[5]);
    // The flight measures its range from startPos, so that must be the world position of the last
    // point and not its runway-space value.
    EXPECT_NEAR(glm::distance(plane.states->FlyState.startPos, end), 0, 1e-3f);
    EXPECT_FALSE(runway->tween.IsActive());
    // Levelled off to no rotation within 0.2 s, the shortest way.
    engine.RunSeconds(0.25);
    EXPECT_NEAR(math::Angle(plane.root->transform()->rotation(), platform::Quat(1, 0, 0, 0)), 0,
                0.01f);
}

// The runway has a single tween field, which a second launch overwrites. The copied handle shows
// that the first aircraft's take-off keeps running, so two aircraft can be on the runway at once.
TEST_F(RunwayTest, TheTweenOfTheLastTakeOffIsKept) {
    Launch();
    const platform::Tween first = runway->tween;
    AircraftParts other = PartsOf(pool->GetFromPool());
    other.plane->SetRunwayController(runway);
    other.states->ChangeState(other.states->LaunchState);
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(runway->tween == first);
}

TEST_F(RunwayTest, AWrongNumberOfPointsIsReported) {
    platform::LogCapture log;
    auto* extra = engine.ActiveScene().CreateGameObject("Short")->AddComponent<RunwayController>();
    // Set before the component's first frame, in which the points are read and their number is
    // checked.
    extra->pointTransforms = {runway->pointTransforms[0], runway->pointTransforms[1]};
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("needs 6 pointTransforms, has 2"));
    // A wrong count does not discard what was given: the two supplied points are still read, and
    // the last one stays at zero.
    EXPECT_EQ(extra->points[1], runway->points[1]);
    EXPECT_EQ(extra->points[5], Vec3(0, 0, 0));
}

// The runway models and the stat component they follow.
class PistScene {
public:
    // The level, the stats reference and the model list are filled in before the frame at the end,
    // because the changer picks its first model from them in that frame.
    explicit PistScene(int evolveLevel) {
        stats = engine.ActiveScene().CreateGameObject("Stats")->AddComponent<Stats>();
        stats->statLevelsDictionary[Stat::Evolve] = evolveLevel;
        platform::GameObject* runway = engine.ActiveScene().CreateGameObject("Runway");
        changer = runway->AddComponent<PistModelChanger>();
        changer->stats = stats;
        for (int i = 0; i < 6; ++i) {
            platform::GameObject* m = engine.ActiveScene().CreateGameObject(
                "Pist" + std::to_string(i + 1), runway->transform());
            auto* type = m->AddComponent<PistType>();
            type->pistType = static_cast<PistTypes>(i);
            // Just the first model begins active, so for a level above 1 the changer itself must
            // have switched the models.
            m->SetActive(i == 0);
            models.push_back(m);
            changer->pistModelsList.push_back(type);
        }
        engine.RunFrame();
    }
    // The one model shown; -1 for none, -2 for several.
    int Shown() const {
        int shown = -1;
        for (std::size_t i = 0; i < models.size(); ++i) {
            if (!models[i]->activeSelf())
                continue;
            if (shown >= 0)
                return -2;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    // Declared first, so it is destroyed last. The pointers below do not own their objects, which
    // live in the engine's scene.
    platform::Engine engine;
    Stats* stats = nullptr;
    PistModelChanger* changer = nullptr;
    std::vector<platform::GameObject*> models;
};

TEST(PistModelChangerTest, EachEvolveLevelShowsItsRunwayAndATemporaryEvolveTheNext) {
    // Levels count from 1 and the shown index from 0, so level 3 shows index 2 and a temporary
    // evolve index 3. At level 6 the temporary level becomes 7, which has no model, so index 5
    // stays.
    const struct {
        int level;
        int shown;
        int temporary;
    } cases[] = {{1, 0, 1}, {3, 2, 3}, {5, 4, 5}, {6, 5, 5}};
    for (const auto& c : cases) {
        PistScene scene(c.level);
        EXPECT_EQ(scene.Shown(), c.shown) << "level " << c.level;
        scene.stats->UpgradeEvolveStatTemporary();
        EXPECT_EQ(scene.Shown(), c.temporary) << "temporary at level " << c.level;
        EXPECT_EQ(scene.changer->tempLevel, c.level + 1);
    }
}

TEST(PistModelChangerTest, APermanentEvolveShowsTheNewLevel) {
    PistScene scene(2);
    scene.stats->UpgradeEvolveStatTemporary();
    ASSERT_EQ(scene.Shown(), 2);
    scene.stats->statLevelsDictionary[Stat::Evolve] = 3;
    // The argument is not the level: 0 is passed both times, yet the model follows the dictionary.
    // The dictionary must therefore be updated before the event is invoked.
    scene.stats->OnEvolved.Invoke(0);
    EXPECT_EQ(scene.Shown(), 2);
    EXPECT_EQ(scene.changer->type, PistTypes::Type3);
    scene.stats->statLevelsDictionary[Stat::Evolve] = 4;
    scene.stats->OnEvolved.Invoke(0);
    EXPECT_EQ(scene.Shown(), 3);
}

// The model shown at the start just shows; one that takes over later pops in (its scale
// punches out and settles back) with the burst, so the purchase is seen at once.
TEST(PistModelChangerTest, ANewModelAfterTheStartPopsInWithItsBurst) {
    PistScene scene(2);
    auto* burst = scene.changer->gameObject()->AddComponent<platform::ParticleSystem>();
    burst->playOnAwake = false;
    // With no play on awake and no steady rate, the particles counted below can come from the
    // change burst alone.
    burst->rateOverTime = 0;
    scene.changer->changeBurst = burst;
    scene.changer->changeBurstCount = 30;
    scene.changer->changePunch = 0.4f;
    scene.changer->changeSeconds = 0.4f;
    EXPECT_EQ(scene.models[1]->transform()->localScale(), Vec3(1));
    EXPECT_EQ(burst->particleCount(), 0);
    scene.stats->statLevelsDictionary[Stat::Evolve] = 3;
    scene.stats->OnEvolved.Invoke(0);
    ASSERT_EQ(scene.Shown(), 2);
    EXPECT_EQ(burst->particleCount(), 30);
    scene.engine.RunSeconds(0.05);
    // 0.05 s into the 0.4 s punch the scale is already well out; after 0.45 s in total it must be
    // back at 1.
    EXPECT_GT(scene.models[2]->transform()->localScale().x, 1.05f);
    scene.engine.RunSeconds(0.4);
    EXPECT_NEAR(scene.models[2]->transform()->localScale().x, 1, 1e-4f);
    scene.stats->OnEvolved.Invoke(0);
    EXPECT_EQ(burst->particleCount(), 30) << "the same model again does not pop";
}

TEST(PistModelChangerTest, ALevelOutsideOneToSixKeepsTheShownModel) {
    PistScene scene(4);
    scene.stats->statLevelsDictionary[Stat::Evolve] = 9;
    // Level 9 has no runway, so both the type and the shown index 3 of level 4 must survive the
    // event.
    scene.stats->OnEvolved.Invoke(0);
    EXPECT_EQ(scene.changer->type, PistTypes::Type4);
    EXPECT_EQ(scene.Shown(), 3);
}

TEST(PistModelChangerTest, ADestroyedRunwayNoLongerListensToTheStats) {
    PistScene scene(2);
    platform::Destroy(scene.changer->gameObject());
    // The frame lets the destruction take effect before the listeners are counted. A listener left
    // behind would be called on a destroyed component.
    scene.engine.RunFrame();
    EXPECT_EQ(scene.stats->OnEvolved.Count(), 0u);
    EXPECT_EQ(scene.stats->OnTemporaryEvolved.Count(), 0u);
}

TEST(PistModelChangerTest, WithoutAuthoredStatsItFollowsTheRunManagersStats) {
    platform::Engine engine;
    auto* stats = engine.ActiveScene().CreateGameObject("Stats")->AddComponent<Stats>();
    stats->statLevelsDictionary[Stat::Evolve] = 5;
    auto* game = engine.ActiveScene().CreateGameObject("Game")->AddComponent<GameManager>();
    game->stats = stats;
    platform::GameObject* runway = engine.ActiveScene().CreateGameObject("Runway");
    // Its stats field stays unset, so the changer has to find them through the GameManager. One
    // listener on the event shows that it subscribed there, and did so once.
    auto* changer = runway->AddComponent<PistModelChanger>();
    engine.RunFrame();
    EXPECT_EQ(changer->type, PistTypes::Type5);
    EXPECT_EQ(stats->OnTemporaryEvolved.Count(), 1u);
}

// The member initialisers depend on declaration order: the engine must exist before the node and
// slot, and the slot before its component.
class SpawnPointLerpTest : public ::testing::Test {
protected:
    platform::Engine engine;
    platform::GameObject* node = engine.ActiveScene().CreateGameObject("Node");
    platform::GameObject* slot = engine.ActiveScene().CreateGameObject("Slot");
    SpawnPointLerp* lerp = slot->AddComponent<SpawnPointLerp>();
};

TEST_F(SpawnPointLerpTest, TheSlotMovesTowardsTheNodeXByTwentyTimesTheFrameTime) {
    lerp->connectedNode = node->transform();
    slot->transform()->SetPosition({0, 2, 3});
    node->transform()->SetPosition({10, 7, 9});
    engine.RunFrame(0.02);  // fraction 0.4
    // 20 * 0.02 = 0.4 of the remaining gap is covered per frame: 0 + 0.4 * 10 = 4, then 4 + 0.4 *
    // 6 = 6.4. The slot's y and z stay its own, although the node's differ.
    EXPECT_NEAR(slot->transform()->position().x, 4.0f, 1e-4f);
    EXPECT_FLOAT_EQ(slot->transform()->position().y, 2);
    EXPECT_FLOAT_EQ(slot->transform()->position().z, 3);
    engine.RunFrame(0.02);
    EXPECT_NEAR(slot->transform()->position().x, 6.4f, 1e-4f);
}

TEST_F(SpawnPointLerpTest, AFrameOfAFiftiethOfASecondOrMoreSnapsToTheNode) {
    lerp->connectedNode = node->transform();
    node->transform()->SetPosition({-3, 0, 0});
    // 20 * 0.05 = 1, so the whole gap is covered in a single frame.
    engine.RunFrame(0.05);
    EXPECT_FLOAT_EQ(slot->transform()->position().x, -3);
}

TEST_F(SpawnPointLerpTest, WithoutANodeTheSlotStays) {
    slot->transform()->SetPosition({1, 1, 1});
    // connectedNode is unset here, and the update must cope with that and leave the position
    // untouched.
    engine.RunFrame();
    EXPECT_EQ(slot->transform()->position(), Vec3(1, 1, 1));
}

}  // namespace
}  // namespace aircraft_test
