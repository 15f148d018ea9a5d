// Interface graphics: Graphic (colour, raycast target) and its two kinds, Image (a sprite with
// simple or filled drawing: horizontal, vertical and radial fill by `fillAmount`) and Text (a
// screen-space label). They need a RectTransform on the same object and a Canvas above; layout
// and hit tests run in the input phase, drawing in the render phase through the render list.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/text_anchor.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class Canvas;

class Graphic : public Component {
public:
    // --- authored
    Color color = Color::White();
    // A raycast target takes the pointer and hides whatever lies behind it from the pointer.
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetColor(const Color& c) { color = c; }

    // The colour to draw: `color` times the tint a button or slider applies (pressed, disabled).
    Color drawColor() const;
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

    RectTransform* rectTransform() const;
    // The nearest Canvas on this object or above it (null when there is none).
    Canvas* canvas() const;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color tint_ = Color::White();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner
// BottomLeft, TopLeft, TopRight, BottomRight. Radial180 and Radial360: the edge Bottom, Left,
// Top, Right. Stored as the int `fillOrigin` in that order.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

class Image final : public Graphic {
public:
    // --- authored
    std::string sprite;  // content path of the picture; empty: a plain coloured rectangle
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0 to 1; read clamped
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Clamps to 0..1 (tweens may overshoot).
    void SetFillAmount(float amount);
    float clampedFillAmount() const;

    // The part of `rect` that is drawn, as triangles (three corners each): the whole rect
    // unless the type is Filled, in which case it covers `fillAmount` of it by the fill method,
    // origin and direction. The back end maps sprite coordinates by position within `rect`.
    std::vector<Vec2> FillTriangles(const Rect& rect) const;
};

class Text final : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches through unless authored otherwise
    Text(const Text&) = default;

    // --- authored
    std::string text;
    std::string font;     // content path of a TTF; empty: the default font
    float fontSize = 36;  // canvas units (reference pixels) per line
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;

    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace platform
