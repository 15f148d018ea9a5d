// The single-pointer rule every back end keeps, for a one-finger game: the first pointer
// pressed while none is down (the mouse, a finger, the gamepad's stick) owns the pointer until
// it lifts; any other press is ignored until every pointer has lifted. A back end feeds it its
// platform's events between frames, in virtual-screen pixels, and the input phase drains the
// pointer events it made, in order.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/pointer_event.h"

namespace platform {

struct RawInput;

class SinglePointer {
public:
    // A pointer goes down; one already down only moves.
    void Press(PointerId id, Vec2 position);
    // A pointer moves; a pointer that is not down moves only as the mouse's hover.
    void Move(PointerId id, Vec2 position);
    // A pointer lifts where it is; one not down is ignored.
    void Release(PointerId id, Vec2 position);
    // The system took one pointer away: its press ends without a release.
    void Cancel(PointerId id);
    // Lets everything go without a release (focus loss: a release elsewhere never arrives).
    void CancelAll();

    // Moves the events made since the last drain into `raw`, with the pointers down now.
    void Drain(RawInput& raw);

    bool down() const { return owner_.has_value(); }
    // Where the pointer is: the owner's last position, else the mouse's, else the last one.
    Vec2 position() const { return position_; }
    // Pointers down now, the ignored ones included.
    int downCount() const { return static_cast<int>(down_.size()); }

private:
    struct Held {
        PointerId id;
        Vec2 position;
    };
    Held* Find(PointerId id);
    void Emit(PointerEventKind kind, Vec2 position, PointerId id);
    void Forget(PointerId id);

    std::vector<Held> down_;  // in press order
    std::optional<PointerId> owner_;
    Vec2 position_{0, 0};
    std::vector<PointerEvent> events_;
};

}  // namespace platform
