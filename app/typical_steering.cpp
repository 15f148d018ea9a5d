// The typical player's draws. A uniform number is taken from the generator's top 53 bits, so
// the same seed gives the same player with any standard library.
#include "app/typical_steering.h"

namespace wingrun {
namespace {
// Mixed into the run's seed, so the player's draws are not the game's.
constexpr std::uint64_t kSeedMix = 0x9e3779b97f4a7c15ull;
}  // namespace

TypicalSteering::TypicalSteering(const TypicalPlayer& knobs, std::uint64_t seed)
    : knobs_(knobs), random_(seed ^ kSeedMix) {}

double TypicalSteering::Uniform() {
    return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void TypicalSteering::Meet() {
    missed_.clear();
    seen_.clear();
    errorUntil_ = -1;
    error_ = 0;
}

float TypicalSteering::JudgeAim(std::size_t piece, float aim, float otherwise, double runTime) {
    auto [it, first] = missed_.try_emplace(piece, false);
    if (first)
        it->second = Uniform() < knobs_.missShare;
    if (it->second)
        return otherwise;
    if (runTime >= errorUntil_) {
        error_ = static_cast<float>((2 * Uniform() - 1) * knobs_.aimNoise);
        errorUntil_ = runTime + knobs_.noiseSeconds;
    }
    return aim + error_;
}

float TypicalSteering::Delayed(double time, float wanted) {
    seen_.emplace_back(time, wanted);
    // Drop what is older than the newest note a reaction time ago.
    while (seen_.size() > 1 && seen_[1].first <= time - knobs_.reactionSeconds) seen_.pop_front();
    return seen_.front().second;
}

float TypicalSteering::DrawClaimZone() {
    double total = 0;
    for (const TypicalPlayer::ClaimChoice& c : knobs_.claims) total += c.share;
    if (total <= 0)
        return 0;
    double draw = Uniform() * total;
    for (const TypicalPlayer::ClaimChoice& c : knobs_.claims) {
        if (draw < c.share)
            return c.multiplier;
        draw -= c.share;
    }
    return knobs_.claims.back().multiplier;
}

}  // namespace wingrun
