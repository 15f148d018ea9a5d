// RectTransform: the rectangle of a user-interface object inside its parent's rectangle
// (anchors, pivot, anchored position, size; scale is the object's Transform local scale). The
// layout pass (ui_layout.h, run in the input phase and again before drawing) turns it into a
// canvas-space rectangle and writes the rectangle's centre into the object's Transform
// position, so 2D colliders and "position" reads on interface objects see screen pixels.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace platform {

// An axis-aligned rectangle: (x, y) is its lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect FromMinMax(const Vec2& min, const Vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside, so touches on a shared border reach the top-most of the two.
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

// What layout found on an object besides its rectangle (which components are graphics,
// sliders, selectables), kept by the object's RectTransform while the object's component list
// is the same one, entry by entry, address and instance id: layout runs every frame, and a type
// test per component and frame costs more than the rest of the layout (ui_layout.cpp).
struct UiParts {
    static constexpr std::size_t kMaxComponents = 8;
    std::size_t count = kMaxComponents + 1;  // more than fit: nothing kept
    Component* components[kMaxComponents] = {};
    std::uint64_t ids[kMaxComponents] = {};
    std::uint8_t kinds[kMaxComponents] = {};
};

class RectTransform final : public Component {
public:
    // --- authored
    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rectangle that anchoredPosition places
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchors' reference point, parent units
    Vec2 sizeDelta{100, 100};     // size beyond what the anchors span, parent units

    // The local rectangle around the pivot, in this object's own units (after layout).
    Rect rect() const;
    // The rectangle in canvas space after scaling (screen pixels for an overlay canvas).
    const Rect& canvasRect() const { return canvasRect_; }
    // Screen-pixel centre of the rectangle (the value written into the Transform position).
    Vec2 screenCenter() const { return canvasRect_.center(); }
    // Canvas units per local unit along x and y (canvas scale times every local scale above).
    Vec2 lossyScale() const { return lossyScale_; }
    // Whether a layout pass has placed this rectangle since it was switched on.
    bool laidOut() const { return laidOut_; }

    void SetSizeWithCurrentAnchors(bool horizontal, float size);
    // Stretches over the whole parent (anchors 0 to 1, no size delta, centred).
    void StretchToParent();

private:
    friend class UiLayout;
    Rect canvasRect_;
    Vec2 localSize_{100, 100};  // rect size in own units
    Vec2 lossyScale_{1, 1};
    Vec3 writtenPosition_{0, 0, 0};  // what layout last wrote into the Transform
    bool laidOut_ = false;
    UiParts parts_;
};

}  // namespace platform
