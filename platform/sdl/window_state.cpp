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
}

WindowState FitToDisplay(const WindowState& state, Vec2 usable, Vec2 decorations,
                         Vec2 virtualSize) {
    const float roomX = usable.x - decorations.x;
    const float roomY = usable.y - decorations.y;
    const bool fits =
        static_cast<float>(state.width) <= roomX && static_cast<float>(state.height) <= roomY;
    if (fits || roomX < kMinSide || roomY < kMinSide || virtualSize.x <= 0 || virtualSize.y <= 0)
        return state;  // a display too small to help with is left to the window system
    const float scale = std::min(roomX / virtualSize.x, roomY / virtualSize.y);
    WindowState fitted = state;
    fitted.width = std::max(kMinSide, static_cast<int>(std::floor(virtualSize.x * scale)));
    fitted.height = std::max(kMinSide, static_cast<int>(std::floor(virtualSize.y * scale)));
    fitted.x.reset();
    fitted.y.reset();
    return fitted;
}

}  // namespace platform
