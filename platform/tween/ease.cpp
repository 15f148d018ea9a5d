// Easing curves: the Penner set written as functions of a time fraction in [0, 1].
// Called from both tween systems' Advance; no state, no allocation.
#include "platform/tween/ease.h"

#include <cmath>
#include <string_view>

namespace platform {
namespace {

// Maps a tween's time fraction to an eased fraction, and converts curve identifiers to and from
// their names. EvaluateEase is the way in: it settles the ends first, then computes the short
// curves itself and passes the rest to one helper per family. The helpers therefore see only
// fractions strictly between 0 and 1, and several rely on that. In each family helper the in-out
// form is the default branch, made of two halves that meet at 0.5. The name functions share one
// table indexed by the enum's value.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
// Elastic multiplies t by 10 before applying this, so one swing takes 3 / 10 of the tween.
constexpr float kElastic = 2 * kPi / 3;  // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f;

// Four parabolas of the same steepness, each shifted to its own low point. Because n equals d * d,
// neighbouring arcs meet at exactly 1: at t = 1/d the first gives n / (d * d) = 1, and the second
// gives 0.25 + 0.75 = 1. Changing n or d alone would make the value jump at the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects n of at least 1; a smaller n still returns x.
float Pow(float x, int n) {
    float r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return r;
}

// The formulas miss the ends slightly: InExpo at 0 would give 2^-10, about 0.001, and OutExpo at 1
// about 0.999. EvaluateEase's pinned ends hide this.
float Expo(Ease e, float t) {
    switch (e) {
        case Ease::InExpo:
            return std::exp2(10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        default:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    }
}

// A sine under an exponential envelope, so results leave [0, 1] on the way. The phase offsets put
// the sine at a peak where the envelope is 1: OutElastic near 0 gives sin(-pi/2) + 1 = 0.
float Elastic(Ease e, float t) {
    switch (e) {
        case Ease::InElastic:
            return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
        default:
            return t < 0.5f
                       ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) /
                             2
                       : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut) /
                                 2 +
                             1;
    }
}

// InBack stays negative until t = kBack / (kBack + 1), about 0.63, and dips to about -0.1 near t =
// 0.42. OutBack is the same curve mirrored, exceeding 1 before it settles.
float Back(Ease e, float t) {
    switch (e) {
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        default:
            return t < 0.5f ? (2 * t) * (2 * t) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                            : ((2 * t - 2) * (2 * t - 2) *
                                   ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) +
                               2) /
                                  2;
    }
}

// Quarter circles. The square roots need t within [0, 1]; outside it their arguments turn negative
// and the result is NaN.
float Circ(Ease e, float t) {
    switch (e) {
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        default:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    }
}

// The in form is the out form run backwards and flipped. In-out squeezes one of each into half the
// time and half the height.
float Bounce(Ease e, float t) {
    switch (e) {
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        default:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
}

// Power curves (cubic to quint) share one shape: in = t^n, out = 1 - (1-t)^n, and the in-out
// form runs the in half scaled into [0, 0.5] and mirrors it for the out half.
float Power(int form, float t, int n) {
    // form is 0 for in, 1 for out, anything else for in-out. With n = 3, in-out gives 0.5^3 / 2 =
    // 0.0625 at t = 0.25 and 1 - 0.0625 = 0.9375 at t = 0.75.
    switch (form) {
        case 0:
            return Pow(t, n);
        case 1:
            return 1 - Pow(1 - t, n);
        default:
            return t < 0.5f ? Pow(2 * t, n) / 2 : 1 - Pow(-2 * t + 2, n) / 2;
    }
}

}  // namespace

// A NaN fraction fails the first test's comparison and so yields 0 instead of spreading into the
// tweened value.
float EvaluateEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its target, whatever
    // rounding the curve's formula has at 0 or 1.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic:
            // The subtraction turns the enum value into Power's form, so in, out and in-out must
            // stay consecutive in the enum: OutCubic - InCubic = 1 selects the out curve.
            return Power(static_cast<int>(ease) - static_cast<int>(Ease::InCubic), t, 3);
        case Ease::InQuart:
        case Ease::OutQuart:
        case Ease::InOutQuart:
            return Power(static_cast<int>(ease) - static_cast<int>(Ease::InQuart), t, 4);
        case Ease::InQuint:
        case Ease::OutQuint:
        case Ease::InOutQuint:
            return Power(static_cast<int>(ease) - static_cast<int>(Ease::InQuint), t, 5);
        case Ease::InExpo:
        case Ease::OutExpo:
        case Ease::InOutExpo:
            return Expo(ease, t);
        case Ease::InCirc:
        case Ease::OutCirc:
        case Ease::InOutCirc:
            return Circ(ease, t);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack:
            return Back(ease, t);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return Elastic(ease, t);
        case Ease::InBounce:
        case Ease::OutBounce:
        case Ease::InOutBounce:
            return Bounce(ease, t);
    }
    // Reached only by a value that matches no case, which then eases linearly; EaseName falls back
    // the same way.
    return t;
}

namespace {
// Must follow the enum's order, as a swapped pair would misname curves in both directions. Too few
// entries would leave null pointers for ParseEase to compare against.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};
}  // namespace

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// The match is exact, including case. On failure out keeps its old value, so a caller can preset a
// default.
bool ParseEase(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace platform
