// Window state remembered between runs: windowed position and size, the fullscreen flag and the
// window frame's borders, kept in the preference store. Read once when the window opens, written
// when it closes or changes mode; pure logic over Prefs, no SDL.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace platform {

class Prefs;

// A display's usable area (without task bars), in window points of the desktop.
struct DisplayArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the window frame adds on each side of the client area, in points.
struct FrameBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const FrameBorders&) const = default;
};

struct WindowState {
    std::optional<int> x, y;  // the client area's top-left; none: centred on the display
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    // The frame the window system drew around the window last time, once it was known.
    std::optional<FrameBorders> frame;
    bool operator==(const WindowState&) const = default;
};

// The remembered state, or `defaults` for anything missing. A stored size outside what a
// window can be (a damaged or hand-edited store) falls back to the default size.
WindowState LoadWindowState(const Prefs& prefs, const WindowState& defaults);
void SaveWindowState(Prefs& prefs, const WindowState& state);

// The windowed state to open with on a display whose usable area is `usable`, the window frame
// adding `frame` around the client area. A size that fits is kept as it is (a remembered window
// wins); one that does not is shrunk to the largest size of the `virtualSize` aspect that fits
// and centred, as is a window with no remembered position. A remembered position that would put
// any of the window, frame included, off the usable area is moved just far enough to bring it
// back. A fullscreen state, or a display too small to help with, is kept as it is.
WindowState FitToDisplay(const WindowState& state, const DisplayArea& usable,
                         const FrameBorders& frame, Vec2 virtualSize);

}  // namespace platform
