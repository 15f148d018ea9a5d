// Canvas: the root of a user-interface tree. A screen-space overlay canvas covers the virtual
// screen and is drawn over the 3D view in sort order; a world-space canvas lies in its object's
// x-y plane and is drawn with the scene. The overlay's reference resolution (1080 x 1920) is
// scaled to the screen by the smaller of the two ratios, so the whole reference frame fits; a
// canvas may author a second reference for screens wider than tall.
// Canvases register with the UiEventSystem while enabled; layout and hit tests walk them.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace platform {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    static constexpr Vec2 kReferenceResolution{1080, 1920};

    // --- authored
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws later and is hit first
    Vec2 referenceResolution = kReferenceResolution;
    // Used instead of referenceResolution on a screen wider than tall when both are above 0:
    // a row laid out for a portrait phone then keeps its size in a landscape window instead of
    // shrinking to the window's height.
    Vec2 landscapeReference{0, 0};
    // A world-space canvas's size in its local units (an overlay covers the screen instead).
    Vec2 worldSize{100, 100};

    // Screen pixels per canvas unit: min(screen.x / reference.x, screen.y / reference.y) for
    // an overlay, 1 for a world-space canvas.
    float scaleFactor() const;
    // The same for a screen of this size.
    float ScaleFactorFor(Vec2 screen) const;
    // The rectangle children are laid out in, in canvas space (screen pixels for an overlay,
    // local units around the object's origin for world space).
    Rect rootRect() const;
    bool isOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // A canvas under another canvas is part of that canvas's tree, not a root of its own.
    bool isRootCanvas() const;
    std::uint64_t enableSequence() const { return enableSequence_; }

    // Runs layout over every enabled root canvas now (normally the input phase does it).
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint64_t enableSequence_ = 0;
};

}  // namespace platform
