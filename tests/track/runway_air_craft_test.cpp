// Runway aircraft: the power upgrade lowers positive powers and deepens negative ones; a standing
// aircraft absorbs squad aircraft as power; with power above 0 it leaves its stand when the
// runner comes within its take distance, swings onto the conveyor lane at x = -3.2 and drives
// forward; after that it absorbs nothing.
#include "track/runway_air_craft.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "tests/track/runway_scene.h"

namespace runway_test {
namespace {

using Haptics::HapticPreset;

class RunwayAirCraftTest : public RunwayTest {
protected:
    ~RunwayAirCraftTest() override { RunwayAirCraft::onJoinedConveyor.Remove(joinedListener); }

    // Counts the joins the run report would see.
    void CountJoins() {
        joinedListener = RunwayAirCraft::onJoinedConveyor.Add([this] { ++joins; });
    }

    int joins = 0;
    platform::ListenerId joinedListener = 0;
};

struct PowerCase {
    float powerLevel;
    float authored;
    std::set<float> starts;  // every power it may start at, each expected over many aircraft
};

TEST(RunwayAirCraftPower, TheUpgradeLowersPositiveAndDeepensNegativePowers) {
    const std::vector<PowerCase> cases = {
        {1, 20, {20}},
        {3, 20, {10, 12, 14, 16, 18}},
        {2, -10, {-21, -20, -19, -18, -17, -16}},
        {1, -10, {-10}},
    };
    for (const PowerCase& c : cases) {
        RunwayScene s;
        s.BuildRunwayLevel(c.powerLevel);
        std::vector<RunwayParts> aircraft;
        for (int i = 0; i < 60; ++i) {
            // Far ahead of the runner, so none of them leaves its stand.
            aircraft.push_back(
                s.AddRunwayAirCraft({.position = {0, 0, 100.0f + i}, .health = c.authored}));
        }
        s.engine.RunFrame();
        std::set<float> seen;
        for (const RunwayParts& p : aircraft) seen.insert(p.runway->Health());
        EXPECT_EQ(seen, c.starts) << "level " << c.powerLevel << ", authored " << c.authored;
    }
}

TEST_F(RunwayAirCraftTest, StartShowsThePowerOnTheLabelAndTheModelOfItsBand) {
    BuildRunwayLevel();
    RunwayParts p = AddRunwayAirCraft({.health = 25});
    engine.RunFrame();
    EXPECT_EQ(p.horizontal->text, "25");
    // Thresholds 10, 20, 30, 40, 50: 25 shows the third model.
    for (std::size_t i = 0; i < p.modelTransforms.size(); ++i) {
        EXPECT_EQ(p.modelTransforms[i]->gameObject()->activeSelf(), i == 2) << "model " << i;
    }
}

TEST_F(RunwayAirCraftTest, AbsorbedAircraftAddItsDamageGoBackToThePoolAndPulseTheModel) {
    BuildRunwayLevel();
    RunwayParts p = AddRunwayAirCraft({.position = {0, 0, 30}, .health = 8});
    engine.RunFrame();
    PlaneAirCraft* a = FlyAirCraftTo({0, 0.5f, 30}, 5);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(p.runway->Health(), 13);
    EXPECT_EQ(p.horizontal->text, "13");
    EXPECT_TRUE(p.modelTransforms[1]->gameObject()->activeSelf()) << "13 shows the second model";
    EXPECT_TRUE(pool->IsIdle(a));
    EXPECT_EQ(Felt(HapticPreset::MediumImpact), 1u);
    EXPECT_FALSE(p.runway->isDead);

    // The active model swells to 2 in 0.1 s, then settles at 1.5 in another 0.1 s.
    platform::Transform* model = p.modelTransforms[1];
    float peak = 0;
    for (int f = 0; f < 15; ++f) {
        engine.RunFrame();
        peak = std::max(peak, model->localScale().x);
    }
    EXPECT_NEAR(peak, 2.0f, 1e-3f);
    EXPECT_NEAR(model->localScale().x, 1.5f, 1e-4f);
}

TEST_F(RunwayAirCraftTest, ObjectsThatAreNotSquadAircraftAreNotAbsorbed) {
    BuildRunwayLevel();
    RunwayParts p = AddRunwayAirCraft({.position = {0, 0, 30}, .health = 8});
    engine.RunFrame();
    GameObject* loose = engine.ActiveScene().CreateGameObject("Loose");
    loose->transform()->SetPosition({0, 0.5f, 30});
    loose->AddComponent<platform::BoxCollider>();
    loose->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(p.runway->Health(), 8);
    EXPECT_EQ(Felt(HapticPreset::MediumImpact), 0u);
}

TEST(RunwayAirCraftJoin, ItLeavesItsStandWhenTheRunnerIsWithinTheTakeDistance) {
    struct Case {
        float runnerZ;
        bool joins;
    };
    // The aircraft stands at z = 30 with take distance 10: it leaves once the runner is at 20.
    for (const Case& c : {Case{20.0f, true}, Case{19.9f, false}, Case{25.0f, true}}) {
        RunwayScene s;
        s.BuildRunwayLevel();
        s.PlaceRunner(0, c.runnerZ);
        RunwayParts p = s.AddRunwayAirCraft({.position = {1, 0, 30}, .takeDistance = 10});
        s.engine.RunSeconds(1);
        EXPECT_EQ(p.runway->isInConveyor, c.joins) << "runner at " << c.runnerZ;
        EXPECT_EQ(p.runway->isDead, c.joins) << "runner at " << c.runnerZ;
    }
}

TEST_F(RunwayAirCraftTest, TheJoinIsCheckedAtStartAndThenEveryFifthOfASecond) {
    BuildRunwayLevel();
    RunwayParts p = AddRunwayAirCraft({.position = {1, 0, 30}, .takeDistance = 10});
    engine.RunFrame();
    ASSERT_FALSE(p.runway->isInConveyor);
    PlaceRunner(0, 20);
    // The next check resumes 0.2 s after the one of the start step: in the 12th frame of 1/60 s.
    int frames = 0;
    while (!p.runway->isInConveyor && frames < 30) {
        engine.RunFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 12);
}

TEST_F(RunwayAirCraftTest, JoiningSwingsOntoTheLaneAtMinusThreePointTwoAndDrivesForward) {
    BuildRunwayLevel();
    CountJoins();
    PlaceRunner(0, 22);
    GameObject* track = engine.ActiveScene().CreateGameObject("Track");
    RunwayParts p = AddRunwayAirCraft({.position = {1, 0.8f, 30}, .speed = 12});
    p.root->transform()->SetParent(track->transform(), true);
    engine.RunFrame();  // start step: the first check joins at once
    const double joinedAt = engine.time();

    ASSERT_TRUE(p.runway->isInConveyor);
    EXPECT_TRUE(p.runway->isDead);
    EXPECT_FALSE(p.collider->enabled());
    EXPECT_EQ(joins, 1);
    EXPECT_FLOAT_EQ(p.root->transform()->position().y, RunwayAirCraft::kConveyorHeight);
    EXPECT_TRUE(Near(p.runway->shortPathPoints[0], Vec3(1, 0.35f, 30), 1e-4f));
    EXPECT_TRUE(Near(p.runway->shortPathPoints[1], Vec3(-2.2f, 0.35f, 31.5f), 1e-4f));
    EXPECT_TRUE(Near(p.runway->shortPathPoints[2], Vec3(-3.2f, 0.35f, 35), 1e-4f));
    engine.RunSeconds(0.12);
    EXPECT_NEAR(p.stand->localScale().x, 0, 1e-5f) << "the stand shrinks away in 0.1 s";

    // 0.2 s of the model turning straight, then 0.4 s along the path; it leaves the track's
    // object at the end, before its first step of driving.
    ASSERT_TRUE(RunUntil([&] { return p.root->transform()->parent() == nullptr; }, 1));
    EXPECT_NEAR(engine.time() - joinedAt, 0.6, 1.5 * kFrame);
    EXPECT_TRUE(Near(p.root->transform()->position(), Vec3(-3.2f, 0.35f, 35), 1e-3f));
    EXPECT_TRUE(Near(p.root->transform()->forward(), Vec3(0, 0, 1), 1e-5f));
    EXPECT_TRUE(p.collider->enabled());
    platform::Transform* model = p.modelTransforms[1];
    EXPECT_NEAR(std::abs(glm::dot(model->rotation(), platform::Quat(1, 0, 0, 0))), 1, 1e-5f);

    // On the lane it drives 12 units a second along +z and never joins again.
    const float z = p.root->transform()->position().z;
    engine.RunSeconds(1);
    EXPECT_NEAR(p.root->transform()->position().z - z, 12, 0.25f);
    EXPECT_NEAR(p.root->transform()->position().x, -3.2f, 1e-3f);
    EXPECT_EQ(joins, 1);
}

TEST(RunwayAirCraftJoin, AnAircraftOfPowerZeroOrBelowStaysOnItsStand) {
    for (float power : {0.0f, -5.0f}) {
        RunwayScene s;
        s.BuildRunwayLevel();
        s.PlaceRunner(0, 30);
        RunwayParts p = s.AddRunwayAirCraft({.position = {1, 0, 30}, .health = power});
        s.engine.RunSeconds(2);
        EXPECT_FALSE(p.runway->isInConveyor) << "power " << power;
        EXPECT_EQ(p.stand->localScale().x, 1) << "power " << power;
    }
}

TEST_F(RunwayAirCraftTest, PowerZeroRaisedToOneJoinsAtTheNextCheckWhileTheRunnerIsNear) {
    BuildRunwayLevel();
    PlaceRunner(0, 25);
    RunwayParts p = AddRunwayAirCraft({.position = {0, 0, 30}, .health = 0});
    engine.RunSeconds(0.5);
    ASSERT_FALSE(p.runway->isInConveyor);
    FlyAirCraftTo({0, 0.5f, 30}, 1);
    engine.RunFrame();
    ASSERT_FLOAT_EQ(p.runway->Health(), 1);
    EXPECT_TRUE(RunUntil([&] { return p.runway->isInConveyor; }, 0.21));
}

TEST_F(RunwayAirCraftTest, AfterJoiningSquadAircraftPassThroughUnabsorbed) {
    BuildRunwayLevel();
    PlaceRunner(0, 25);
    RunwayParts p = AddRunwayAirCraft({.position = {0, 0, 30}, .health = 10, .speed = 0});
    engine.RunSeconds(1);  // joined and on the lane, collider on again, standing still
    ASSERT_TRUE(p.collider->enabled());
    const Vec3 at = p.root->transform()->position();
    PlaneAirCraft* a = FlyAirCraftTo(at + Vec3(0, 0.2f, 0), 7);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(p.runway->Health(), 10);
    EXPECT_FALSE(pool->IsIdle(a)) << "the runway aircraft did not return it";
    EXPECT_EQ(Felt(HapticPreset::MediumImpact), 0u);
}

TEST_F(RunwayAirCraftTest, WithoutAModelItSaysSoAndStillJoinsTheLane) {
    BuildRunwayLevel();
    PlaceRunner(0, 25);
    platform::LogCapture log;
    RunwayParts p = AddRunwayAirCraft({.position = {0, 0, 30}, .speed = 0, .withModels = false});
    engine.RunSeconds(0.7);
    EXPECT_TRUE(log.Contains("no active model found"));
    EXPECT_TRUE(Near(p.root->transform()->position(), Vec3(-3.2f, 0.35f, 35), 1e-3f));
    EXPECT_TRUE(p.collider->enabled());
}

}  // namespace
}  // namespace runway_test
