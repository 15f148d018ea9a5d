// Window state remembered between runs: windowed position and size and the fullscreen flag, kept
// in the preference store. Read once when the window opens, written when it closes or changes
// mode; pure logic over Prefs, no SDL.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform {

class Prefs;

struct WindowState {
    std::optional<int> x, y;  // none: centred on the display
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool operator==(const WindowState&) const = default;
};

// The remembered state, or `defaults` for anything missing. A stored size outside what a
// window can be (a damaged or hand-edited store) falls back to the default size.
WindowState LoadWindowState(const Prefs& prefs, const WindowState& defaults);
void SaveWindowState(Prefs& prefs, const WindowState& state);

// The state to open with on a display whose usable area (without task bars) is `usable`
// points, the window frame adding `decorations` (width, height) around the client area.
// A state that fits is kept as it is (a remembered window wins); one that does not is shrunk
// to the largest size of the `virtualSize` aspect that fits, centred. Fullscreen is kept.
WindowState FitToDisplay(const WindowState& state, Vec2 usable, Vec2 decorations, Vec2 virtualSize);

}  // namespace platform
