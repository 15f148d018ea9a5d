// The evolve bar's fill image: fills towards a share of the bar, the full-then-empty sweep of a
// permanent evolve, and the instant reset. Called by the evolve bar from purchases and flag
// hand-overs; leans on the sequence tween system's fill-amount tween (default ease).
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
}

class EvolveFiller : public platform::Component {
public:
    static constexpr float kFillSeconds = 0.25f;
    static constexpr float kEmptySeconds = 0.1f;

    // Copied out of line: the image type is only declared here.
    EvolveFiller();
    EvolveFiller(const EvolveFiller& other);
    ~EvolveFiller() override;

    // Authored, in filled mode: its fill amount (0 to 1) is the bar's fill.
    platform::Ref<platform::Image> evolveFillImage;

    // Tweens the fill to value / max; a bar without points to fill (max 0 or less) reads full.
    void FillEvolveBar(float value, float max);
    // Fills to 1, then empties to 0.
    void OnUpgrade();
    // Empties at once.
    void ResetBar();
};
