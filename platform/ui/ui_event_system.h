// UI event system: routes the frame's pointer events, in order, to the top-most raycast target
// in the input phase (buttons before the full-screen touch surface) and raises press, release
// and click. Each event is hit-tested where it happened, so a release is judged where the
// pointer let go and a press and release within one frame make a click. It owns the list of
// enabled canvases, re-runs the overlays' layout at the start of routing, hit-tests overlay
// canvases (sort order, then hierarchy order: the last drawn is the first hit) and calls the
// pointer handlers of ui_pointer.h on the hit object or its nearest parent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/pointer_event.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"

namespace platform {

class Button;
class Canvas;
class GameObject;

class UiEventSystem {
public:
    // Pixels the pointer moves from its press before a drag begins.
    static constexpr float kDragThreshold = 10.0f;

    UiEventSystem();
    ~UiEventSystem();
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // Input phase: lay the overlays out once, then route each of the frame's pointer events
    // (down / up / click / drag handlers), then note what the pointer is over at `position`.
    void BeginRouting();
    void Route(const PointerEvent& event);
    void EndRouting(Vec2 position);

    // Canvases register while enabled (Canvas::OnEnable / OnDisable).
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    std::uint64_t NextEnableSequence() { return ++enableSequence_; }

    // Lays every canvas out now; returns the visible graphics in draw order.
    const std::vector<UiElement>& Layout(Vec2 screenSize);
    // The visible graphics of the last layout, in draw order.
    const std::vector<UiElement>& elements() const { return elements_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // Raycast targets under a screen point on overlay canvases, top-most first (last layout).
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
    // The object of the top-most raycast target under the point, or null.
    GameObject* Raycast(Vec2 screenPoint) const;
    // Whether the pointer is over a raycast target (as of this frame's routing).
    bool IsPointerOverGameObject() const { return pointerOver_ != nullptr; }
    // The object that took the current press (null while the pointer is up).
    GameObject* pointerPress() const;
    // Raised for every click a Button takes (interactable and active), before its own calls
    // run: one place for whatever answers every click, such as the interface's click sound.
    Event<Button&>& ButtonClicked() { return buttonClicked_; }

private:
    PointerEventData DataAt(Vec2 position) const;
    void Press(const PointerEventData& base);
    void Release(PointerEventData& data, bool clicks);
    void Drag(PointerEventData& data);

    std::vector<Canvas*> canvases_;
    std::vector<UiElement> elements_;
    std::uint64_t enableSequence_ = 0;
    GameObject* pointerOver_ = nullptr;
    Ref<GameObject> press_;        // receives up
    Ref<GameObject> clickTarget_;  // must be under the pointer again on release
    Ref<GameObject> dragTarget_;
    Vec2 pressPosition_{0, 0};
    Vec2 lastPosition_{0, 0};
    bool down_ = false;
    bool dragging_ = false;
    Event<Button&> buttonClicked_;
};

}  // namespace platform
