// Tests for the typical player's shortfalls: it steers on what it wanted a reaction time ago,
// misses about its share of the track's aims (each piece judged once), aims the rest off by an
// error within its noise that holds for a while, and claims at zones drawn in the authored
// shares; the same seed gives the same player, another seed another one.
#include "app/typical_steering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace wingrun {
namespace {

TEST(TypicalSteeringTest, SteersOnWhatItWantedAReactionTimeAgo) {
    TypicalPlayer knobs;
    knobs.reactionSeconds = 0.25f;
    TypicalSteering player(knobs, 1);
    const struct {
        double time;
        float wanted, steered;
    } frames[] = {
        // Times in eighths, so the sums are exact.
        {0.0, 1, 1},     // nothing older yet: the first note
        {0.125, 2, 1},   //
        {0.25, 3, 1},    // 0.0 is exactly a reaction time ago
        {0.3125, 4, 1},  // 0.125 is not yet that old
        {0.375, 5, 2},   // 0.125
        {0.5, 6, 3},     // 0.25
        {1.5, 7, 6},     // a long frame: the newest note that old
        {1.5625, 8, 6},  //
    };
    for (const auto& f : frames) EXPECT_EQ(player.Delayed(f.time, f.wanted), f.steered) << f.time;
    player.Meet();
    EXPECT_EQ(player.Delayed(10.0, 42), 42) << "a new level forgets the old one's notes";
}

TEST(TypicalSteeringTest, MissesItsShareOfAimsAndAimsTheOthersWithinItsNoise) {
    TypicalPlayer knobs;
    knobs.missShare = 0.2f;
    knobs.aimNoise = 0.5f;
    knobs.noiseSeconds = 1.0f;
    TypicalSteering player(knobs, 7);
    constexpr int kPieces = 4000;
    int missed = 0;
    std::vector<float> judged;
    for (int piece = 0; piece < kPieces; ++piece) {
        const double t = piece * 0.01;
        const float aim = player.JudgeAim(piece, 2.0f, -9.0f, t);
        if (aim == -9.0f) {
            ++missed;
            continue;
        }
        EXPECT_LE(std::abs(aim - 2.0f), 0.5f + 1e-6f) << piece;
        judged.push_back(aim);
        // The same piece asked again keeps its verdict.
        EXPECT_EQ(player.JudgeAim(piece, 2.0f, -9.0f, t), aim) << piece;
    }
    EXPECT_NEAR(missed / double(kPieces), 0.2, 0.03);
    // One error holds for its noise seconds (a hundred pieces here), so far fewer distinct
    // errors than aims, yet more than one.
    std::map<float, int> errors;
    for (float aim : judged) ++errors[aim];
    EXPECT_GT(errors.size(), 20u);
    EXPECT_LT(errors.size(), 60u);
}

TEST(TypicalSteeringTest, ClaimsAtZonesDrawnInTheAuthoredShares) {
    TypicalPlayer knobs;
    knobs.claims = {{0, 0.1f}, {2, 0.5f}, {3, 0.3f}, {5, 0.1f}};
    TypicalSteering player(knobs, 3);
    constexpr int kDraws = 5000;
    std::map<float, int> drawn;
    for (int i = 0; i < kDraws; ++i) ++drawn[player.DrawClaimZone()];
    EXPECT_EQ(drawn.size(), 4u);
    for (const TypicalPlayer::ClaimChoice& c : knobs.claims)
        EXPECT_NEAR(drawn[c.multiplier] / double(kDraws), c.share, 0.02) << c.multiplier;
}

// What a player of `seed` does over a few levels: its claims and its misses.
std::vector<float> Play(std::uint64_t seed) {
    TypicalSteering player(TypicalPlayer{}, seed);
    std::vector<float> seen;
    for (int level = 0; level < 20; ++level) {
        player.Meet();
        for (int piece = 0; piece < 10; ++piece)
            seen.push_back(player.JudgeAim(piece, 1.0f, 0.0f, piece * 0.5));
        seen.push_back(player.DrawClaimZone());
    }
    return seen;
}

TEST(TypicalSteeringTest, TheSameSeedIsTheSamePlayerAndAnotherSeedAnother) {
    EXPECT_EQ(Play(1), Play(1));
    EXPECT_EQ(Play(2), Play(2));
    EXPECT_NE(Play(1), Play(2));
}

}  // namespace
}  // namespace wingrun
