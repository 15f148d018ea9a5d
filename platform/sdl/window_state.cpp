// Window state in the preference store, under keys of its own so the game's keys never clash.
// Read when the window opens, written when it closes or changes mode.
#include "platform/sdl/window_state.h"

#include <algorithm>
#include <cmath>

#include "platform/services/prefs.h"

namespace platform {
namespace {
constexpr const char* kX = "wingrun.window.x";
constexpr const char* kY = "wingrun.window.y";
constexpr const char* kWidth = "wingrun.window.width";
constexpr const char* kHeight = "wingrun.window.height";
constexpr const char* kFullscreen = "wingrun.window.fullscreen";
constexpr const char* kFrameTop = "wingrun.window.frame.top";
constexpr const char* kFrameLeft = "wingrun.window.frame.left";
constexpr const char* kFrameBottom = "wingrun.window.frame.bottom";
constexpr const char* kFrameRight = "wingrun.window.frame.right";
// A frame border thicker than this is a damaged value, not a window decoration.
constexpr int kMaxBorder = 512;
constexpr int kMinSide = 90;
constexpr int kMaxSide = 16384;
// Window systems place windows within a few screens of the origin; farther is a damaged value.
constexpr int kMaxOffset = 65536;

bool SideOk(int v) {
    return v >= kMinSide && v <= kMaxSide;
}
bool OffsetOk(int v) {
    return v > -kMaxOffset && v < kMaxOffset;
}
bool BorderOk(int v) {
    return v >= 0 && v <= kMaxBorder;
}

std::optional<FrameBorders> LoadFrame(const Prefs& prefs) {
    const FrameBorders frame{prefs.GetInt(kFrameTop, -1), prefs.GetInt(kFrameLeft, -1),
                             prefs.GetInt(kFrameBottom, -1), prefs.GetInt(kFrameRight, -1)};
    if (BorderOk(frame.top) && BorderOk(frame.left) && BorderOk(frame.bottom) &&
        BorderOk(frame.right))
        return frame;
    return std::nullopt;
}

// A client position of a window that fits the display, moved the least that puts the whole
// window, frame included, inside the usable area (a display taken away, a task bar moved).
WindowState KeptOnDisplay(const WindowState& state, const DisplayArea& usable,
                          const FrameBorders& frame) {
    WindowState kept = state;
    kept.x = std::clamp(*state.x, usable.x + frame.left,
                        usable.x + usable.width - frame.right - state.width);
    kept.y = std::clamp(*state.y, usable.y + frame.top,
                        usable.y + usable.height - frame.bottom - state.height);
    return kept;
}
}  // namespace

WindowState LoadWindowState(const Prefs& prefs, const WindowState& defaults) {
    WindowState state = defaults;
    const int width = prefs.GetInt(kWidth, 0);
    const int height = prefs.GetInt(kHeight, 0);
    if (SideOk(width) && SideOk(height)) {
        state.width = width;
        state.height = height;
    }
    if (prefs.HasKey(kX) && prefs.HasKey(kY)) {
        const int x = prefs.GetInt(kX, kMaxOffset);
        const int y = prefs.GetInt(kY, kMaxOffset);
        if (OffsetOk(x) && OffsetOk(y)) {
            state.x = x;
            state.y = y;
        }
    }
    state.fullscreen = prefs.GetInt(kFullscreen, defaults.fullscreen ? 1 : 0) != 0;
    if (const auto frame = LoadFrame(prefs))
        state.frame = frame;
    return state;
}

void SaveWindowState(Prefs& prefs, const WindowState& state) {
    if (SideOk(state.width) && SideOk(state.height)) {
        prefs.SetInt(kWidth, state.width);
        prefs.SetInt(kHeight, state.height);
    }
    if (state.x && state.y) {
        prefs.SetInt(kX, *state.x);
        prefs.SetInt(kY, *state.y);
    }
    prefs.SetInt(kFullscreen, state.fullscreen ? 1 : 0);
    if (state.frame) {
        prefs.SetInt(kFrameTop, state.frame->top);
        prefs.SetInt(kFrameLeft, state.frame->left);
        prefs.SetInt(kFrameBottom, state.frame->bottom);
        prefs.SetInt(kFrameRight, state.frame->right);
    }
}

WindowState FitToDisplay(const WindowState& state, const DisplayArea& usable,
                         const FrameBorders& frame, Vec2 virtualSize) {
    const int roomX = usable.width - frame.left - frame.right;
    const int roomY = usable.height - frame.top - frame.bottom;
    if (state.fullscreen || roomX < kMinSide || roomY < kMinSide || virtualSize.x <= 0 ||
        virtualSize.y <= 0)
        return state;  // a display too small to help with is left to the window system
    WindowState fitted = state;
    if (state.width > roomX || state.height > roomY) {
        const float scale = std::min(static_cast<float>(roomX) / virtualSize.x,
                                     static_cast<float>(roomY) / virtualSize.y);
        fitted.width = std::max(kMinSide, static_cast<int>(std::floor(virtualSize.x * scale)));
        fitted.height = std::max(kMinSide, static_cast<int>(std::floor(virtualSize.y * scale)));
        fitted.x.reset();
        fitted.y.reset();
    }
    if (!fitted.x || !fitted.y) {
        fitted.x = usable.x + frame.left + (roomX - fitted.width) / 2;
        fitted.y = usable.y + frame.top + (roomY - fitted.height) / 2;
    }
    return KeptOnDisplay(fitted, usable, frame);
}

}  // namespace platform
