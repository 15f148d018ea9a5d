// Fingers and a mouse folded into the engine's single pointer, the rule every window back end
// keeps: while any finger is down the first finger pressed is the pointer and the touch count
// is the fingers down; otherwise the left mouse button is. A back end feeds it from its events
// between frames, in virtual-screen pixels, and samples it in the input phase.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class SinglePointer {
public:
    // A finger not seen before is pressed; one already down moves.
    void Finger(std::int64_t id, Vec2 position);
    // A finger lifted or cancelled; an unknown one is ignored.
    void Lift(std::int64_t id);
    void MouseButton(bool down, Vec2 position);
    void MouseMove(Vec2 position);
    // Lets everything go (focus loss: a release elsewhere never arrives).
    void ReleaseAll();
    // This frame's pointer and touch count; keys are left up for the back end to fill.
    RawInput Sample() const;

private:
    struct Touch {
        std::int64_t id;
        Vec2 position;
    };
    std::vector<Touch> fingers_;  // in press order; the first one is the pointer
    bool mouseDown_ = false;
    Vec2 mousePosition_{0, 0};
};

}  // namespace platform
