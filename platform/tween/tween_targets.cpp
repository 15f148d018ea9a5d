// Tweens of user-interface and rendering properties for both tween systems: image fill amount,
// graphic colour and alpha, rect anchored position, material colours and floats. Thin helpers
// over the getter/setter and value tweens; called by game code in any frame phase. Leans on
// ui_graphic.h, rect_transform.h and material.h for the public setters.
#include <utility>

#include "platform/render/material.h"
#include "platform/tween/id_tween.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace platform {

// ---------------------------------------------------------------- sequence system

Tween Tweens::FillAmount(Image* image, float to, float duration) {
    // A null image starts no tween and yields a default-constructed handle; the other helpers here
    // treat a missing graphic, rect or material the same way.
    if (image == nullptr)
        return {};
    // The getter is not called here but when the tween starts, so a fill amount changed before
    // then is where it begins. Both callbacks hold the bare pointer and do not keep the image
    // alive.
    return To([image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); },
              to, duration)
        .SetTarget(image);
}

Tween Tweens::GraphicColor(Graphic* graphic, const Color& to, float duration) {
    if (graphic == nullptr)
        return {};
    return To([graphic] { return graphic->color; },
              [graphic](const Color& c) { graphic->SetColor(c); }, to, duration)
        .SetTarget(graphic);
}

Tween Tweens::Alpha(Graphic* graphic, float to, float duration) {
    if (graphic == nullptr)
        return {};
    return To([graphic] { return graphic->alpha(); }, [graphic](float a) { graphic->SetAlpha(a); },
              to, duration)
        .SetTarget(graphic);
}

// Writes both axes on every step, so a tween of y alone running on the same rect is overwritten,
// or overwrites, depending on which steps last.
Tween Tweens::AnchoredPosition(RectTransform* rect, const Vec2& to, float duration) {
    if (rect == nullptr)
        return {};
    return To([rect] { return rect->anchoredPosition; },
              [rect](const Vec2& p) { rect->anchoredPosition = p; }, to, duration)
        .SetTarget(rect);
}

Tween Tweens::AnchoredPositionY(RectTransform* rect, float y, float duration) {
    if (rect == nullptr)
        return {};
    // Touches y alone, leaving x free for layout code or another tween. From y = 40 to 100, eased
    // fraction 0.5 writes 40 + 60 * 0.5 = 70.
    return To([rect] { return rect->anchoredPosition.y; },
              [rect](float v) { rect->anchoredPosition.y = v; }, y, duration)
        .SetTarget(rect);
}

Tween Tweens::MaterialColor(std::shared_ptr<Material> material, const Color& to, float duration) {
    if (!material)
        return {};
    // Taken before the move below: arguments may be evaluated in either order, so a getter reading
    // `material` itself could find it empty. The setter's `held` owns the material and keeps `m`
    // valid for the getter.
    Material* m = material.get();
    return To([m] { return m->color(); },
              [held = std::move(material)](const Color& c) { held->SetColor(c); }, to, duration);
}

Tween Tweens::MaterialFloat(std::shared_ptr<Material> material, std::int32_t property, float to,
                            float duration) {
    if (!material)
        return {};
    Material* m = material.get();
    return To([m, property] { return m->GetFloat(property); },
              [held = std::move(material), property](float v) { held->SetFloat(property, v); }, to,
              duration);
}

// ---------------------------------------------------------------- id-based system

IdTween IdTweens::GraphicColor(Graphic* graphic, const Color& to, float duration) {
    if (graphic == nullptr)
        return {};
    // Unlike the sequence version, the start colour is read at this call, so later changes to the
    // graphic do not shift where the tween begins.
    return Value(graphic, graphic->color, to, duration).OnUpdate([graphic](const Color& c) {
        graphic->SetColor(c);
    });
}

IdTween IdTweens::Alpha(Graphic* graphic, float to, float duration) {
    if (graphic == nullptr)
        return {};
    return Value(graphic, graphic->alpha(), to, duration).OnUpdate([graphic](float a) {
        graphic->SetAlpha(a);
    });
}

IdTween IdTweens::MaterialColor(Object* owner, std::shared_ptr<Material> material, const Color& to,
                                float duration) {
    if (!material)
        return {};
    // Must be read before the capture below moves `material` away and leaves it null.
    const Color from = material->color();
    // The callback shares ownership of the material, while `owner` is passed on unchecked; only
    // the material decides whether a tween is made.
    return Value(owner, from, to, duration).OnUpdate([held = std::move(material)](const Color& c) {
        held->SetColor(c);
    });
}

IdTween IdTweens::MaterialFloat(Object* owner, std::shared_ptr<Material> material,
                                std::int32_t property, float to, float duration) {
    if (!material)
        return {};
    // The start is fixed now, for this property only; `property` is captured by value so each
    // update writes the same one.
    const float from = material->GetFloat(property);
    return Value(owner, from, to, duration)
        .OnUpdate([held = std::move(material), property](float v) { held->SetFloat(property, v); });
}

}  // namespace platform
