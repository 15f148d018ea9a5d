// The seeded random source. Mapping from raw 64-bit draws is done here (not by the standard
// distributions) so results are identical on every standard library.
#include "platform/core/random.h"

#include <cmath>

#include "platform/core/engine.h"

namespace platform {
namespace {
// The helpers and methods below get their bits from the current engine's generator here, so the
// number of draws a call makes matters: one extra draw shifts the later values of a seeded run.
std::uint64_t Draw() {
    return Engine::Current().random()();
}
// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the result
// reaches 0 but stays below 1.
double Unit() {
    return static_cast<double>(Draw() >> 11) * (1.0 / 9007199254740992.0);
}
// Divides by 2^53 - 1, the largest value the shift can leave, so the top draw gives exactly 1.
double UnitInclusive() {
    return static_cast<double>(Draw() >> 11) * (1.0 / 9007199254740991.0);
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // The span is taken in 64 bits because a range such as -2000000000 to 2000000000 overflows
    // int. With -2 and 3 the span is 5, and a draw of 13 gives -2 + 3 = 1.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Draw() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * UnitInclusive());
}

float Random::value() {
    return static_cast<float>(UnitInclusive());
}

Vec3 Random::onUnitSphere() {
    const double z = 2.0 * Unit() - 1.0;
    const double a = 2.0 * math::kPi * Unit();
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)),
            static_cast<float>(z)};
}

// The cube root spreads points evenly by volume: a draw of 0.125 gives radius 0.5, which encloses
// one eighth of the ball.
Vec3 Random::insideUnitSphere() {
    return onUnitSphere() * static_cast<float>(std::cbrt(Unit()));
}

Vec2 Random::insideUnitCircle() {
    const double a = 2.0 * math::kPi * Unit();
    const double r = std::sqrt(Unit());
    return {static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))};
}

std::string Random::NewGuidText() {
    std::uint64_t hi = Draw(), lo = Draw();
    // Bits 12 to 15 of hi become the first digit of the third group.
    hi = (hi & ~0xF000ull) | 0x4000ull;                  // version 4
    lo = (lo & ~(0xC000ull << 48)) | (0x8000ull << 48);  // RFC 4122 variant
    static const char* kHex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Writes only the low `nibbles` digits, highest first, so callers shift without masking.
    auto put = [&](std::uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out.push_back(kHex[(v >> (i * 4)) & 0xF]);
    };
    put(hi >> 32, 8);
    out.push_back('-');
    put(hi >> 16, 4);
    out.push_back('-');
    put(hi, 4);
    out.push_back('-');
    put(lo >> 48, 4);
    out.push_back('-');
    put(lo, 12);
    return out;
}

void Random::InitState(std::uint64_t seed) {
    Engine::Current().Seed(seed);
}

}  // namespace platform
