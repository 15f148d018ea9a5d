// The plain flag roll: hits count the number down (without a floor), thin and turn the roll,
// move the corner at once and reveal the flag; the last hit or the runner's touch collects it,
// and the loose copy flies straight to the evolve bar's target, where the damage is handed over
// and both the roll and the copy go.
#include "track/roll_flag.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "tests/track/flag_scene.h"

namespace flag_test {
namespace {

// Collections are counted through the static event, so a second collection of the same roll shows
// up in the number.
class RollFlagTest : public FlagTest {
protected:
    void SetUp() override {
        RollFlag::onFlagCollected.Add([this] { ++collected; });
    }
    // The listener points at this fixture, so it must not stay in the static event after the test.
    void TearDown() override { RollFlag::onFlagCollected.Clear(); }

    PlainParts Level(Vec3 position = {-3, 0, 10}, float maxHealth = 10) {
        BuildFlagLevel();
        PlainParts p = AddPlainRoll(position, maxHealth);
        engine.RunFrame();
        return p;
    }
    PlaneAirCraft* Hit(const PlainParts& p, float damage) { return HitAt(p.HitPoint(), damage); }
    // The runner's "Player" trigger body, put inside the roll's volume.
    void RunnerTouches(const PlainParts& p) {
        // A separate tagged body is used, so the touch depends on the tag and the overlap and not
        // on where the runner's rig stands.
        GameObject* body = engine.ActiveScene().CreateGameObject("PlayerBody");
        body->SetTag("Player");
        body->AddComponent<platform::BoxCollider>()->SetIsTrigger(true);
        body->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
        body->transform()->SetPosition(p.HitPoint());
        engine.RunFrames(2);
    }
    // Both objects are looked up by name, since pointers to them cannot be used once they are
    // destroyed.
    bool Gone() {
        return engine.ActiveScene().Find("PlainRoll") == nullptr &&
               engine.ActiveScene().Find("LooseFlag") == nullptr;
    }

    int collected = 0;
};

TEST_F(RollFlagTest, StartHidesTheFlagAndShowsTheFullHealth) {
    PlainParts p = Level({-3, 0, 10}, 10);
    EXPECT_FLOAT_EQ(p.Cutoff(), RollFlag::kRolledCutoff);
    EXPECT_EQ(p.number->text, "10");
    EXPECT_FLOAT_EQ(p.flag->perHitDegree, 36);
    EXPECT_FALSE(p.flag->isCollected);
}

TEST_F(RollFlagTest, AHitThinsAndTurnsTheRollMovesTheCornerAtOnceAndRevealsTheFlag) {
    PlainParts p = Level({-3, 0, 10}, 10);
    // Kept from before the hit. The new position is compared without running further frames, so a
    // corner that moved by a tween would fail.
    const Vec3 corner = p.corner->position();
    PlaneAirCraft* plane = Hit(p, 4);
    EXPECT_EQ(p.number->text, "6");
    // 5 / 10 * 4 = 2 along x and z, at once.
    EXPECT_TRUE(Near(p.corner->position(), corner + Vec3(2, 0, 2)));
    // By now the tweens have ended: the width is 1 - 4 / 10 = 0.6 and the turn 4 * 36 = 144
    // degrees.
    engine.RunSeconds(0.55);
    EXPECT_TRUE(Near(p.model->localScale(), {0.6f, 1, 0.6f}));
    EXPECT_LT(platform::math::Angle(p.model->rotation(), platform::math::Euler({0, 144, 0})), 0.1f);
    // 4 / 10 * 7.8 - 3.9
    EXPECT_NEAR(p.Cutoff(), -0.78f, 1e-4f);
    EXPECT_TRUE(plane->gameObject()->activeSelf()) << "the aircraft flies on";
    EXPECT_FALSE(p.flag->isCollected);
}

TEST_F(RollFlagTest, TheRollNeverThinsBelowATenth) {
    PlainParts p = Level({-3, 0, 10}, 10);
    Hit(p, 6);
    engine.RunSeconds(0.15);
    // The total of 9.5 would leave a width of 0.05, half the floor. It stays below 10 on purpose,
    // because a completed roll is collected and shrinks to nothing.
    Hit(p, 3.5f);
    engine.RunSeconds(0.2);
    EXPECT_TRUE(Near(p.model->localScale(), {RollFlag::kMinRollWidth, 1, RollFlag::kMinRollWidth}));
}

TEST_F(RollFlagTest, AnOverkillCompletesTheRollWithItsHealthAndBringsThatToTheBar) {
    PlainParts p = Level({-3, 0, 10}, 10);
    Hit(p, 12);
    // Completion is seen right after the hit, without waiting for a tween, and the damage of 12 is
    // already cut to the health of 10.
    EXPECT_TRUE(p.flag->IsDead());
    EXPECT_FLOAT_EQ(p.flag->damage, 10);
    EXPECT_EQ(p.number->text, "0");
    EXPECT_EQ(p.flag->HoldingPoint(), p.lastCorner);
    EXPECT_TRUE(p.flag->isCollected);
    ASSERT_TRUE(RunUntil([&] { return Gone(); }, 6));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10);
    EXPECT_EQ(collected, 1);
}

TEST_F(RollFlagTest, CollectingReleasesTheLooseCopyAndShrinksTheRoll) {
    PlainParts p = Level({-3, 0, 10}, 10);
    Hit(p, 10);
    EXPECT_FALSE(p.clothSim->enabled());
    EXPECT_FALSE(p.collider->enabled());
    EXPECT_EQ(p.fake->parent(), nullptr);
    // Collected in the last of the two frames: the fade from 0.1 has begun.
    EXPECT_LE(p.FakeCutoff(), RollFlag::kLooseCutoffStart);
    EXPECT_GT(p.FakeCutoff(), 0);
    engine.RunSeconds(0.15);
    EXPECT_TRUE(Near(p.root->transform()->localScale(), Vec3(0)));
    // The reference turns false when the object is destroyed, so the test can ask whether the copy
    // still exists before reading its material.
    const platform::Ref<GameObject> copy(p.fake->gameObject());
    // Together with the 0.15 s above this is over a second, enough for the fade to reach its end
    // value while the copy is still flying.
    engine.RunSeconds(0.9);
    ASSERT_TRUE(copy) << "still on its way to the bar";
    EXPECT_FLOAT_EQ(p.FakeCutoff(), RollFlag::kLooseCutoffEnd);
}

TEST_F(RollFlagTest, TheRunnerCollectsAnUnhitRollForNoPoints) {
    PlainParts p = Level({-3, 0, 10}, 10);
    const float pointsBefore = evolve->tempEXP2;
    RunnerTouches(p);
    EXPECT_TRUE(p.flag->isCollected);
    // A touch collects the roll without completing it, so the damage handed over is what the hits
    // had done, here 0.
    EXPECT_FALSE(p.flag->IsDead());
    ASSERT_TRUE(RunUntil([&] { return Gone(); }, 6));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, pointsBefore);
    EXPECT_EQ(collected, 1);
}

TEST_F(RollFlagTest, ARollIsCollectedOnceWhenItsLastHitAndTheRunnerMeetIt) {
    PlainParts p = Level({-3, 0, 10}, 10);
    // The last hit collects the roll and turns its collider off. The runner then arrives at the
    // same place and must not collect it again.
    Hit(p, 10);
    RunnerTouches(p);
    EXPECT_EQ(collected, 1);
    ASSERT_TRUE(RunUntil([&] { return Gone(); }, 6));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10);
}

TEST_F(RollFlagTest, TheLooseCopyFliesStraightAtFiveUnitsASecondAndArrivesUnderTheBar) {
    PlainParts p = Level({-3, 0, 10}, 10);
    Hit(p, 10);
    const Vec3 start = p.fake->position();
    const Vec3 target = barTarget->GetUIPosition(start);
    // The distance on x and y has to exceed 2 so that the copy, which covers 1 unit in the 0.2 s
    // below, cannot have arrived yet.
    ASSERT_GT(glm::length(platform::Vec2(target - start)), 2) << "the bar is far from the roll";
    engine.RunSeconds(0.2);
    const Vec3 now = p.fake->position();
    EXPECT_NEAR(glm::length(now - start), 5 * 0.2, 0.02);
    // A dot product of unit vectors above 0.999 allows less than 3 degrees between the flight and
    // the line to the target.
    EXPECT_GT(glm::dot(glm::normalize(now - start), glm::normalize(target - start)), 0.999f)
        << "straight at the target";
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 0) << "on its way";
    // The copy is destroyed on arrival, so its position is recorded while it exists and the last
    // one is used afterwards.
    Vec3 last = now;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!Gone())
                last = p.fake->position();
            return Gone();
        },
        6));
    // The target is worked out again from the last position, since it depends on the point passed
    // in. The extra 0.1 allows for the final movement, which could not be recorded.
    const Vec3 aim = barTarget->GetUIPosition(last);
    EXPECT_LE(glm::length(platform::Vec2(aim - last)), RollFlag::kArrivalDistance + 0.1f);
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10);
}

TEST_F(RollFlagTest, TheShippedPlainRollIsCollectedByItsLastHitAndReachesTheBar) {
    BuildFlagLevel();
    platform::Prefab prefab = shipped.Load(engine, "prefabs/track/flag_roll_plain.json");
    ASSERT_TRUE(prefab);
    GameObject* copy = platform::Instantiate(prefab);
    copy->transform()->SetPosition({-3.5f, 0, 10});
    engine.RunFrame();
    auto* roll = copy->GetComponent<RollFlag>();
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->renderer->sharedMaterial->shader, "Flag");
    EXPECT_EQ(roll->fakeFlagRenderer->sharedMaterial->shader, "Flag");
    const float health = roll->maxHealth;
    HitAt(roll->myCollider->bounds().center, health);
    EXPECT_TRUE(roll->IsDead());
    // Turns false once the roll is destroyed, which happens when the copy arrives, so it serves as
    // the end of the wait.
    const platform::Ref<GameObject> alive(copy);
    ASSERT_TRUE(RunUntil([&] { return !alive; }, 6));
    EXPECT_FLOAT_EQ(evolve->tempEXP2, health);
}

TEST_F(RollFlagTest, WithoutTheBarsTargetThePointsAreHandedOverAtOnce) {
    PlainParts p = Level({-3, 0, 10}, 10);
    platform::Destroy(barTarget);
    // Runs the frame that completes the destruction, so the roll finds no target when it is
    // collected.
    engine.RunFrame();
    Hit(p, 10);
    // Two frames are far too short for a flight, so the points can only have been handed over
    // directly.
    engine.RunFrames(2);
    EXPECT_TRUE(Gone());
    EXPECT_FLOAT_EQ(evolve->tempEXP2, 10);
}

}  // namespace
}  // namespace flag_test
