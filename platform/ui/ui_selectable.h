// Interactive interface controls: Button (interactable flag, click event, a tint while pressed
// and when not interactable) and Slider (a value between a minimum and a maximum, shown by a
// fill rectangle and a handle, set by code or by dragging). The UiEventSystem calls their
// pointer handlers in the input phase; the layout pass applies the slider's value to its fill.
#pragma once

#include "platform/core/action_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/not_copied.h"
#include "platform/core/object.h"
#include "platform/ui/ui_pointer.h"

namespace platform {

class Graphic;
class RectTransform;

// What Button and Slider share: the interactable flag and the tint of the target graphic.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // --- authored
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // tinted; null: the Graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractable() const { return interactable; }
    bool isPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnDisable() override;
    // Applies the tint for the current state to the target graphic (the layout pass calls it).
    void ApplyTint();

protected:
    Selectable() = default;
    // A copy (Instantiate) keeps the authored fields and starts unpressed.
    Selectable(const Selectable& other) = default;
    Graphic* tintTarget() const;

private:
    NotCopied<bool> pressed_;
};

class Button final : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) = default;

    // --- authored (its calls)
    // Raised when the pointer goes down and comes up over the button while it is interactable:
    // the authored calls run first, then the listeners code added.
    ActionEvent onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other) = default;

    // --- authored
    Ref<RectTransform> fillRect;    // stretched from the start edge to the value
    Ref<RectTransform> handleRect;  // anchored at the value
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;  // read clamped and rounded; set it with SetValue to raise the event

    Event<float> onValueChanged;

    // Clamps (and rounds for whole numbers), stores and raises onValueChanged when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction from minValue (0) to maxValue (1).
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(math::Lerp(minValue, maxValue, t)); }
    // Moves the fill and handle anchors to the value (the layout pass calls it before placing
    // the children).
    void UpdateVisuals();

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    float Constrained(float v) const;
    void SetFromPointer(const Vec2& screen);
};

}  // namespace platform
