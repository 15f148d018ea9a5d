// Random drags. Each drag goes from where the finger is to a random x between the screen's
// edges (kept off the very edge, where a finger slips off), at the finger's height, in straight
// steps over its random length.
#include "app/careless_steering.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/headless/scripted_pointer.h"

namespace wingrun {
namespace {
constexpr float kEdge = 0.05f;  // viewport share kept clear at each side
constexpr float kShortestDrag = 0.1f, kLongestDrag = 0.9f;  // seconds
constexpr float kLongestRest = 1.2f;                        // seconds
}  // namespace

void CarelessSteering::NextDrag(const platform::ScriptedPointer& pointer) {
    from_ = pointer.position();
    const float x = platform::Random::Range(kEdge, 1.0f - kEdge);
    to_ = {pointer.ViewportToScreen({x, 0}).x, from_.y};
    dragSeconds_ = platform::Random::Range(kShortestDrag, kLongestDrag);
    restSeconds_ = platform::Random::Range(0.0f, kLongestRest);
    elapsed_ = 0;
}

void CarelessSteering::BeforeFrame(platform::ScriptedPointer& pointer, double dt) {
    elapsed_ += dt;
    if (elapsed_ >= dragSeconds_ + restSeconds_)
        NextDrag(pointer);
    const float t =
        dragSeconds_ > 0 ? static_cast<float>(std::min(elapsed_ / dragSeconds_, 1.0)) : 1.0f;
    pointer.MoveTo(from_ + (to_ - from_) * t);
}

}  // namespace wingrun
