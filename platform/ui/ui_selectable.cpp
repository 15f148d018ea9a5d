// Buttons and sliders: pressed state and tint, click, and slider values set by code or by the
// pointer (input phase), with the slider's fill and handle anchored at its value by the layout.
#include "platform/ui/ui_selectable.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_graphic.h"

namespace platform {

// ---------------------------------------------------------------- Selectable

Graphic* Selectable::tintTarget() const {
    // An assigned targetGraphic wins, and a null or destroyed one falls back to the Graphic on
    // this object, so the result is null only when neither exists.
    if (Graphic* g = targetGraphic.Get())
        return g;
    return GetComponent<Graphic>();
}

// The press is recorded even while the control is not interactable. ApplyTint still shows
// disabledColor then, and pressedColor appears if the control becomes interactable with the
// pointer still down.
void Selectable::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

// A disabled control may get no release, so the press is dropped here. The graphic goes back to
// plain white, not normalColor, until ApplyTint runs again.
void Selectable::OnDisable() {
    pressed_ = false;
    if (Graphic* g = tintTarget())
        g->SetTint(Color::White());
}

void Selectable::ApplyTint() {
    Graphic* g = tintTarget();
    if (g == nullptr)
        return;
    // Not interactable outranks pressed, and pressed outranks normal.
    g->SetTint(!interactable ? disabledColor : pressed_ ? pressedColor : normalColor);
}

// ---------------------------------------------------------------- Button

void Button::OnPointerClick(const PointerEventData&) {
    // Checked at release, because the button may have been switched off since the press.
    if (!interactable || !isActiveAndEnabled())
        return;
    // The system-wide event runs before the button's own handlers, so its listeners see the click
    // first.
    Engine::Current().ui().ButtonClicked().Invoke(*this);
    onClick.Invoke();
}

// ---------------------------------------------------------------- Slider

float Slider::Constrained(float v) const {
    // Sorting the ends lets minValue be larger than maxValue. With a range of 0 to 10 and whole
    // numbers, 12.7 gives 10 and 3.6 gives 4.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = math::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrained(v);
}

void Slider::SetValue(float v) {
    const float before = value;
    value = Constrained(v);
    // Compares against the constrained result, so dragging past an end that is already reached
    // raises nothing.
    if (value != before)
        onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue)
        return 0;
    // The range is signed, so it also works reversed: from 10 down to 0, a value of 4 gives (4 -
    // 10) / (0 - 10) = 0.6. Equal ends were handled above, as they would divide by zero.
    return math::Clamp01((Constrained(value) - minValue) / (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    // Only anchors on the sliding axis change; the other axis keeps its authored ones. At t =
    // 0.25, LeftToRight fills 0 to 0.25, while RightToLeft fills 0.75 to 1 with the handle at
    // 0.75.
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        const float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(const Vec2& screen) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!interactable || rt == nullptr)
        return;
    const Rect& r = rt->canvasRect();
    const bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // For a rectangle starting at x = 100 and 200 wide, a pointer at 150 gives 0.25, or 0.75 once
    // RightToLeft flips it below.
    float t = horizontal ? (r.width > 0 ? (screen.x - r.x) / r.width : 0)
                         : (r.height > 0 ? (screen.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    // Goes through SetValue, so a drag rounds and raises onValueChanged just as code does.
    SetNormalizedValue(math::Clamp01(t));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    // This override replaces the base handler, so it must be called for the press and its tint to
    // register. The value then jumps to the pressed point without waiting for a drag.
    Selectable::OnPointerDown(data);
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    SetFromPointer(data.position);
}

}  // namespace platform
