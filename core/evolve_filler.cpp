// EvolveFiller: every change goes through the fill image when it is authored; a bar without one
// shows nothing and changes nothing.
#include "core/evolve_filler.h"

#include "platform/tween/tween.h"
#include "platform/ui/ui_graphic.h"

EvolveFiller::EvolveFiller() = default;
EvolveFiller::EvolveFiller(const EvolveFiller& other) = default;
EvolveFiller::~EvolveFiller() = default;

void EvolveFiller::FillEvolveBar(float value, float max) {
    const float share = max > 0 ? value / max : 1.0f;
    platform::Tweens::FillAmount(evolveFillImage.Get(), share, kFillSeconds);
}

void EvolveFiller::OnUpgrade() {
    platform::Image* image = evolveFillImage.Get();
    if (image == nullptr)
        return;
    platform::Tweens::FillAmount(image, 1.0f, kFillSeconds).OnComplete([image] {
        platform::Tweens::FillAmount(image, 0.0f, kEmptySeconds);
    });
}

void EvolveFiller::ResetBar() {
    if (platform::Image* image = evolveFillImage.Get())
        image->SetFillAmount(0);
}
