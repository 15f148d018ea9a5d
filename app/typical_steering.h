// How the typical player of --autoplay=typical falls short of the good bot's steering: it acts
// on what it saw a reaction time ago, goes for a drawn share of the track's aims not at all,
// aims the others off by an error that changes every few seconds, and draws where it will claim
// on the result panel. Its draws come from its own generator seeded from the run's seed, so a
// seed replays the same player and the game's own random stream is the good bot's. Asked by the
// bot before each frame of a run and once at each level's end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>

#include "app/balance_assets.h"

namespace wingrun {

class TypicalSteering {
public:
    TypicalSteering(const TypicalPlayer& knobs, std::uint64_t seed);

    // A new level: nothing seen yet.
    void Meet();
    // Where it heads for a track aim at lane x `aim` (the piece numbered `piece` of the level):
    // `aim` off by the error of the moment, or `otherwise` for a piece it does not go for.
    // `runTime` is the run's time in seconds.
    float JudgeAim(std::size_t piece, float aim, float otherwise, double runTime);
    // Notes `wanted` (lane x) at `time` and answers what was wanted a reaction time before it
    // (the first note while nothing is that old).
    float Delayed(double time, float wanted);
    // The zone to claim at after a level: a multiplier, or 0 for "at once".
    float DrawClaimZone();

    const TypicalPlayer& knobs() const { return knobs_; }

private:
    // A uniform number in [0, 1).
    double Uniform();

    TypicalPlayer knobs_;
    std::mt19937_64 random_;
    std::unordered_map<std::size_t, bool> missed_;  // per piece, drawn when first aimed at
    std::deque<std::pair<double, float>> seen_;     // (time, wanted), oldest first
    double errorUntil_ = -1;                        // run time the current aim error ends
    float error_ = 0;
};

}  // namespace wingrun
