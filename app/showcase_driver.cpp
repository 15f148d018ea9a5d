// The showcase driver. Sweeps follow a smooth back-and-forth (cosine) so the cut edge and the
// carpet's end are seen at every height over a couple of seconds.
#include "app/showcase_driver.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace wingrun {
namespace {
// Whole turns give `low` and half turns give `high`, with the speed easing to zero at both ends;
// 0.25 turns over -0.5..0.5 gives 0, the middle.
float Sweep(double turns, float low, float high) {
    const double t = 0.5 - 0.5 * std::cos(2.0 * platform::math::kPi * turns);
    return low + (high - low) * static_cast<float>(t);
}
}  // namespace

// Null when the object has no renderer, in which case the material effects skip the frame.
platform::Material* ShowcaseDriver::MaterialInstance() {
    auto* renderer = GetComponent<platform::Renderer>();
    return renderer != nullptr ? renderer->material() : nullptr;
}

void ShowcaseDriver::Start() {
    centre_ = transform()->localPosition();
    // Turns the phase into seconds, so that `time_ * speed` in Update starts from it: phase 0.5 at
    // speed 2 gives 0.25 s, which is 0.5 turns again. A speed of zero must not divide.
    time_ = phase / (speed != 0 ? speed : 1.0f);
}

void ShowcaseDriver::Update() {
    time_ += platform::Time::deltaTime();
    const double turns = time_ * speed;
    switch (effect) {
        case ShowcaseEffect::FlagCutoff:
            if (auto* m = MaterialInstance()) {
                m->SetFloat(platform::shader_ids::CutoffHeight(), Sweep(turns, low, high));
                m->SetFloat(platform::shader_ids::NoiseStr(), 1.0f);
            }
            break;
        case ShowcaseEffect::CarpetRoll:
            if (auto* m = MaterialInstance()) {
                m->SetFloat(platform::shader_ids::RollValue(), Sweep(turns, low, high));
            }
            break;
        case ShowcaseEffect::TextureScroll:
            if (auto* m = MaterialInstance()) {
                // Only the fraction is kept, so the float offset stays precise however long the
                // scene runs: 2.25 turns give -0.25.
                m->SetMainTextureOffset({0, -static_cast<float>(std::fmod(turns, 1.0))});
            }
            break;
        case ShowcaseEffect::Orbit: {
            const double a = 2.0 * platform::math::kPi * turns;
            // Placed from the stored centre rather than the last position, so no error builds up.
            // The doubled angle makes the height rise and fall twice per circle.
            transform()->SetLocalPosition(centre_ + platform::Vec3(std::cos(a) * radius,
                                                                   std::sin(a * 2) * 0.3f,
                                                                   std::sin(a) * radius));
            break;
        }
    }
}

}  // namespace wingrun
