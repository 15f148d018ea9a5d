// An end-road target: shows its health, is worn down by aircraft with a light haptic per hit,
// collapses at 0 exactly (label hidden, body flattened) and then ignores aircraft; the runner
// ends the level at an intact target (reported once however many it touches) and collects a
// collapsed one once, for ten income values paid again through the income multiplier.
#include "endgame/end_game_target_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/render/floating_text.h"
#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

// Most tests place a target here, wear it down with HitAt and then bring in the runner with
// RunnerTo. Whether the target has collapsed by then decides the outcome: an intact one completes
// the level, a collapsed one pays out. The results are read from the target's own fields, the
// balance, the recorded haptics and the completion count in the shared scene. The income cases
// build that scene themselves, because a target takes its price from the income value when it
// starts.
const Vec3 kAt{0, 0, 20};

TEST_F(EndGameSceneTest, StartShowsTheHealthAndPricesTheTargetAtTenIncomeValues) {
    TargetParts p = PlaceTarget(kAt, 344);
    EXPECT_EQ(p.label->text, "344");
    // The fixture builds with an income value of 1, so the price is 10 * 1.
    EXPECT_FLOAT_EQ(p.target->objectMoney, 10);
    EXPECT_FALSE(p.target->isExplosion);
}

TEST_F(EndGameSceneTest, UpdateHealthShowsTheShortestFormAndNeverANegativeValue) {
    TargetParts p = PlaceTarget(kAt, 10);
    struct Case {
        float health;
        const char* shown;
    };
    // The cases cover a fraction without trailing zeros, a large value without an exponent, and a
    // negative value.
    for (const Case& c : {Case{2.5f, "2.5"}, Case{99000, "99000"}, Case{-3, "0"}}) {
        p.target->objectHealth = c.health;
        p.target->UpdateHealth();
        EXPECT_EQ(p.label->text, c.shown) << c.health;
        // The clamp reaches the stored health too: after UpdateHealth, -3 has become 0 in the
        // field as well as on the label.
        EXPECT_GE(p.target->objectHealth, 0) << c.health;
    }
}

TEST_F(EndGameSceneTest, AircraftWearTheTargetDownAndTheHitThatReachesZeroCollapsesIt) {
    TargetParts p = PlaceTarget(kAt, 30);
    struct Step {
        float damage;
        bool collapsed;
        const char* label;
    };
    // The damages add up to exactly 30: 30 - 10 = 20, 20 - 5.5 = 14.5, 14.5 - 14.5 = 0. These
    // halves are exact in binary floating point, so the last hit lands on 0 without a rounding
    // remainder.
    const std::vector<Step> steps{{10, false, "20"}, {5.5f, false, "14.5"}, {14.5f, true, "14.5"}};
    std::size_t hits = 0;
    for (const Step& s : steps) {
        HitAt(kAt, s.damage);
        ++hits;
        EXPECT_EQ(p.target->isExplosion, s.collapsed) << "after " << hits << " hits";
        EXPECT_EQ(p.label->text, s.label) << "the collapsing hit leaves the label as it was";
        // HitAt parks its aircraft after the contact, so one call gives one entry and one impact.
        // Build clears the recording, so the count starts at 0.
        EXPECT_EQ(LightImpacts(), hits);
    }
    EXPECT_FLOAT_EQ(p.target->objectHealth, 0);
    EXPECT_FALSE(p.label->gameObject()->activeSelf());
    // This matches the target's scaleTime of 0.2, by which point the flattening has to be
    // complete.
    engine.RunSeconds(0.2);
    const Vec3 flat = p.barrel->transform()->localScale();
    EXPECT_NEAR(flat.y, kDownScale.y, 1e-4f);
    EXPECT_NEAR(flat.x, kDownScale.x, 1e-4f);
}

TEST_F(EndGameSceneTest, ACollapsedTargetIgnoresAircraft) {
    TargetParts p = PlaceTarget(kAt, 10);
    // 12 against 10 overshoots zero, so the collapse cannot depend on the health being exactly 0.
    HitAt(kAt, 12);
    ASSERT_TRUE(p.target->isExplosion);
    const float health = p.target->objectHealth;
    const std::size_t felt = LightImpacts();
    HitAt(kAt, 50);
    EXPECT_FLOAT_EQ(p.target->objectHealth, health);
    EXPECT_EQ(LightImpacts(), felt);
    EXPECT_EQ(completed, 0);
}

TEST_F(EndGameSceneTest, TheRunnerAtAnIntactTargetWinsOnceWhateverElseItTouches) {
    TargetParts first = PlaceTarget(kAt, 50);
    // The second box spans x -0.5 to 1.5 and the first -1 to 1, so the runner, 0.8 wide at x 0,
    // enters both in one move.
    TargetParts beside = PlaceTarget(kAt + Vec3(0.5f, 0, 0), 50);
    RunnerTo(kAt);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(game->isGameFinished);
    RunnerTo(kParked);
    RunnerTo(kAt);
    EXPECT_EQ(completed, 1) << "a finished level reports nothing more";
    EXPECT_FALSE(first.target->isExplosion);
    EXPECT_FALSE(beside.target->isExplosion);
}

TEST_F(EndGameSceneTest, CollectingACollapsedTargetPaysOnceAndClearsItAway) {
    TargetParts p = PlaceTarget(kAt, 10);
    HitAt(kAt, 10);
    ASSERT_TRUE(p.target->isExplosion);
    // The effect has to be emitting beforehand, or the later check that it stopped would prove
    // nothing.
    p.loop->Play();
    const float before = money->GetCurrentMoney();
    RunnerTo(kAt);
    EXPECT_EQ(completed, 0) << "a collapsed target does not end the level";
    EXPECT_FLOAT_EQ(money->GetCurrentMoney() - before, 10);
    EXPECT_FALSE(p.box->enabled());
    EXPECT_FALSE(p.barrel->activeSelf());
    EXPECT_FALSE(p.loop->isEmitting());
    EXPECT_NE(engine.ActiveScene().Find("MoneyBlast(Clone)"), nullptr);
    RunnerTo(kParked);
    RunnerTo(kAt);
    EXPECT_FLOAT_EQ(money->GetCurrentMoney() - before, 10) << "collected once";
}

// Income value 1 and 3: the number shows ten income values, the balance grows by that times
// the income value once more.
struct IncomeCase {
    float income;
    const char* shown;
    float earned;
};

// This derives from EndGameScene and not from EndGameSceneTest, whose SetUp would already have
// built the managers with income 1.
class TargetIncomeTest : public ::testing::TestWithParam<IncomeCase>, public EndGameScene {};

TEST_P(TargetIncomeTest, TheCollectedNumberShowsTenIncomeValuesAndTheBalanceGrowsByItsMultiple) {
    const IncomeCase& c = GetParam();
    // The build comes before the target is placed, since the target is priced in its start step.
    Build(c.income);
    PlaceTarget(kAt, 5);
    HitAt(kAt, 5);
    const float before = money->GetCurrentMoney();
    RunnerTo(kAt);
    EXPECT_FLOAT_EQ(money->GetCurrentMoney() - before, c.earned);
    std::vector<platform::FloatingText*> shown = Numbers();
    // The aircraft hit adds no floating number of its own; the one found comes from the
    // collection.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->displayText(), c.shown);
    EXPECT_EQ(shown[0]->color, numbers->colorGreen);
    const Vec3 where = shown[0]->transform()->position();
    // The number template has zero velocity, so the frames run by RunnerTo do not move it from
    // where it appeared, (0, -1, 25).
    EXPECT_NEAR(where.z, kAt.z + 5, 1e-3f);
    EXPECT_NEAR(where.y, kAt.y - 1, 1e-3f);
}

// With income 3 the number shows 10 * 3 = 30 and the balance gains 30 * 3 = 90. With income 1 both
// are 10, so that case alone could not tell the two steps apart.
INSTANTIATE_TEST_SUITE_P(Income, TargetIncomeTest,
                         ::testing::Values(IncomeCase{1, "10$", 10}, IncomeCase{3, "30$", 90}));

TEST_F(EndGameSceneTest, ThePulseGrowsTheRootAndBackOnceAndIgnoresARepeatWhileRunning) {
    TargetParts p = PlaceTarget(kAt, 10);
    // BuildTarget uses the barrel as the target's root too, so the pulse shows in the barrel's
    // scale.
    const Vec3 start = p.barrel->transform()->localScale();
    p.target->ScaleEffect();
    engine.RunSeconds(0.1);
    p.target->ScaleEffect();
    engine.RunSeconds(0.1);
    // The two waits add up to the 0.2 second growth time, so this reads the peak: a height of 2
    // becomes 2.3. A restart by the second call would leave it lower.
    EXPECT_NEAR(p.barrel->transform()->localScale().y, start.y * 1.15f, 1e-3f);
    engine.RunSeconds(0.25);
    EXPECT_NEAR(p.barrel->transform()->localScale().y, start.y, 1e-3f);
}

}  // namespace
}  // namespace endgame_test
