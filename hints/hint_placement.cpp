// PlaceHint: the panel above its point, clamped into the free part of the screen.
#include "hints/hint_placement.h"

#include <algorithm>

namespace {

// `value` kept within [lo, hi]; the middle of the two when they cross (no room at all).
float ClampOrCentre(float value, float lo, float hi) {
    if (lo > hi)
        return (lo + hi) * 0.5f;
    return std::clamp(value, lo, hi);
}

bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The centre height that keeps a panel at `centre` off `clear`: unchanged when they do not
// meet, else just above it when that stays below the HUD row, else just below it.
float ClearOf(const platform::Rect& clear, platform::Vec2 centre, platform::Vec2 half,
              platform::Vec2 area, const HintLayout& layout) {
    const platform::Rect panel{centre.x - half.x, centre.y - half.y, 2 * half.x, 2 * half.y};
    if (!Overlaps(panel, clear))
        return centre.y;
    const float above = clear.y + clear.height + half.y;
    if (above + half.y <= area.y - layout.topReserve)
        return above;
    return std::max(clear.y - half.y, layout.edgeMargin + half.y);
}

}  // namespace

HintPlacement PlaceHint(platform::Vec2 point, platform::Vec2 area, const HintLayout& layout) {
    const platform::Vec2 half = layout.panelSize * 0.5f;
    HintPlacement placed;
    placed.panelCentre.x =
        ClampOrCentre(point.x, layout.edgeMargin + half.x, area.x - layout.edgeMargin - half.x);
    const float wantedY = point.y + layout.lift + half.y;
    placed.panelCentre.y =
        ClampOrCentre(wantedY, layout.edgeMargin + half.y, area.y - layout.topReserve - half.y);
    if (layout.keepClear)
        placed.panelCentre.y = ClearOf(*layout.keepClear, placed.panelCentre, half, area, layout);
    const float inset = std::min(layout.tailInset, half.x);
    placed.tailX = std::clamp(point.x, placed.panelCentre.x - half.x + inset,
                              placed.panelCentre.x + half.x - inset);
    placed.tailShown = placed.panelCentre.y - half.y > point.y;
    return placed;
}
