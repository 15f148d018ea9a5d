// Where a hint's panel goes on the screen: above the point it is about, inside the screen's
// edges and below the HUD row at the top, with the tail under the panel turned towards the
// point. Pure arithmetic in canvas units (origin at the lower-left corner), called by the
// MechanicHintView every frame a hint shows.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

struct HintLayout {
    // The panel's size.
    platform::Vec2 panelSize{760, 170};
    // The band at the top of the screen that the HUD row keeps (level bar, money, evolve bar).
    float topReserve = 250;
    // The least distance between the panel and the screen's other edges.
    float edgeMargin = 24;
    // The gap between the point and the panel's lower edge, which the tail spans.
    float lift = 40;
    // The tail stays this far inside the panel's side edges (the rounded corners).
    float tailInset = 60;
    // A panel of another screen the bubble must not cover (the first level's steering hint):
    // the bubble goes above it where the HUD leaves room, else below it.
    std::optional<platform::Rect> keepClear;
};

struct HintPlacement {
    platform::Vec2 panelCentre{0, 0};
    // The tail's x: under the point where the panel allows, else at the nearest allowed place.
    float tailX = 0;
    // False when the edges pushed the panel down to the point or below it: the tail would then
    // point away from the piece, so it is hidden.
    bool tailShown = true;
};

// `point` is the piece's screen point in canvas units; `area` is the screen's size in canvas
// units. A screen too small for the panel puts the panel's centre in the middle of what is left.
HintPlacement PlaceHint(platform::Vec2 point, platform::Vec2 area, const HintLayout& layout);
