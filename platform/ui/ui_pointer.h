// Pointer handlers: interfaces a component implements to receive the pointer's events from the
// UiEventSystem in the input phase (down, up, click, begin drag, drag, end drag), the data each
// call carries, and EventTrigger, a component that turns those calls into events that other
// components (or content wiring) subscribe to.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"

namespace platform {

class GameObject;

struct PointerEventData {
    Vec2 position{0, 0};                          // screen pixels, origin bottom-left
    Vec2 delta{0, 0};                             // movement since the previous event
    Vec2 pressPosition{0, 0};                     // where the pointer went down
    GameObject* pointerPress = nullptr;           // object that took the press (null before)
    GameObject* pointerCurrentRaycast = nullptr;  // object of the top-most raycast target now
    bool dragging = false;
};

// A handler runs on the object of the top-most raycast target under the pointer, or on the
// nearest parent that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Sent when the pointer is released over the same handler object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};
// Each move of the pressed pointer, to the drag handler found when it went down.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Raises an event per pointer call, e.g. a full-screen touch surface whose pointer-down and
// pointer-up start and stop steering. Put it on an object with a raycast-target graphic.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IDragHandler {
public:
    Event<const PointerEventData&> onPointerDown;
    Event<const PointerEventData&> onPointerUp;
    Event<const PointerEventData&> onPointerClick;
    Event<const PointerEventData&> onDrag;

    void OnPointerDown(const PointerEventData& data) override { onPointerDown.Invoke(data); }
    void OnPointerUp(const PointerEventData& data) override { onPointerUp.Invoke(data); }
    void OnPointerClick(const PointerEventData& data) override { onPointerClick.Invoke(data); }
    void OnDrag(const PointerEventData& data) override { onDrag.Invoke(data); }
};

}  // namespace platform
