// ShowcaseDriver: keeps the showcase scene moving so one frame shows every renderer feature at
// work: it sweeps a flag's cut-off height, unrolls and rolls a carpet, scrolls a track's
// texture, or circles its object (for a trail). Runs in Update; leans on the renderer's own
// material instance of the object it sits on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {
class Material;
}

namespace wingrun {

enum class ShowcaseEffect { FlagCutoff, CarpetRoll, TextureScroll, Orbit };

class ShowcaseDriver final : public platform::Component {
public:
    // --- authored
    ShowcaseEffect effect = ShowcaseEffect::FlagCutoff;
    float speed = 1;    // sweeps per second (cut-off, roll), uv per second (scroll), turns per
                        // second (orbit)
    float low = -0.5f;  // the swept property's range (cut-off height, roll value)
    float high = 0.5f;
    float radius = 1.5f;  // orbit radius in world units
    float phase = 0.25f;  // share of a sweep or turn already done at the start

    void Start() override;
    void Update() override;

private:
    platform::Material* MaterialInstance();

    platform::Vec3 centre_{0, 0, 0};
    double time_ = 0;
};

}  // namespace wingrun
