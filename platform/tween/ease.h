// Easing curves shared by both tween systems: the standard Penner set, each in/out/in-out.
// Pure functions, called by the tween phase of the frame (and by anything that wants a curve).
// Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic overshoot in between.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The eased fraction for a time fraction t in [0, 1]; t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);

// The curve's name as written in code ("InOutSine"); content files name eases this way.
const char* EaseName(Ease ease);
// The curve of that exact name; false (and `out` untouched) for an unknown name.
bool ParseEase(std::string_view name, Ease& out);

}  // namespace platform
