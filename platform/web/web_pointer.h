// The page's fingers and mouse folded into the engine's single pointer, by the rule the desktop
// keeps: while any finger is down the first finger pressed is the pointer and the touch count
// is the fingers down; otherwise the left mouse button is. Fed by the event callbacks between
// frames, sampled in the input phase; positions are virtual-screen pixels already.
#pragma once

#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {

class WebPointer {
public:
    // A finger the page has not seen is pressed; one it has moves.
    void Finger(long id, Vec2 position);
    // A finger lifted or cancelled; an unknown one is ignored.
    void Lift(long id);
    void MouseButton(bool down, Vec2 position);
    void MouseMove(Vec2 position);
    // Lets everything go (the page was hidden: a release there never arrives).
    void ReleaseAll();
    // This frame's pointer and touch count; keys stay up (the page has no keyboard controls).
    RawInput Sample() const;

private:
    struct Touch {
        long id;
        Vec2 position;
    };
    std::vector<Touch> fingers_;  // in press order; the first one is the pointer
    bool mouseDown_ = false;
    Vec2 mousePosition_{0, 0};
};

}  // namespace platform
