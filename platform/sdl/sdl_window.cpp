// The SDL window and GL context. High-DPI windows render at their real pixel size; the view
// takes the window's shape within the adaptive limits and is letterboxed only beyond them. A window
// too tall or wide for the display's usable area opens shrunk to fit, keeping the portrait shape,
// and a remembered window opens with its client area where it was.
#include "platform/sdl/sdl_window.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {
namespace {
constexpr const char* kTitle = "Wingrun";
// Room the window frame takes around the client area when the window system has not told us
// yet (a first launch): a title bar and thin borders on the usual desktops.
constexpr FrameBorders kFrame{40, 8, 8, 8};
// How long from the first round of events the window system may still be placing the new
// window: a move it makes then is its placement, not the player's.
constexpr Uint64 kPlacementMs = 2000;
// Time the window system gets to carry out one asked move before it is asked again.
constexpr Uint64 kPlacementRequestMs = 150;

bool Set(const char* variable) {
    const char* value = SDL_getenv(variable);
    return value != nullptr && value[0] != '\0';
}

// Without a display variable there is nothing to connect to; probing anyway only makes the
// window-system libraries print their own complaints. SDL_VIDEODRIVER overrides (a console
// driver, or an explicit offscreen run).
bool DisplayNamed() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

// SDL falls back to its window-less drivers when no display answers; a player who did not ask
// for one of them has no display.
bool HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy")
        return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && name == asked;
}

// The state shrunk to the usable area of the display it opens on, when it would not fit.
WindowState FitState(const WindowState& state, Vec2 virtualSize) {
    int display = 0;
    if (state.x && state.y) {
        const SDL_Point at{*state.x, *state.y};
        display = std::max(0, SDL_GetPointDisplayIndex(&at));
    }
    SDL_Rect usable{};
    if (state.fullscreen || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return state;
    return FitToDisplay(state, {usable.x, usable.y, usable.w, usable.h},
                        state.frame.value_or(kFrame), virtualSize);
}

bool CreateContext(SDL_Window* window, SDL_GLContext& context) {
    context = SDL_GL_CreateContext(window);
    if (context == nullptr)
        return false;
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return false;
    return epoxy_gl_version() >= 33;
}
}  // namespace

SdlWindow::SdlWindow(Prefs& prefs, Vec2 baseSize) : prefs_(prefs), baseSize_(baseSize) {}

std::unique_ptr<SdlWindow> SdlWindow::Open(Prefs& prefs, const WindowState& state, Vec2 virtualSize,
                                           std::string& error) {
    if (!DisplayNamed()) {
        error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (!HasDisplay()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display available (DISPLAY and WAYLAND_DISPLAY reach no screen)";
        return nullptr;
    }
    std::unique_ptr<SdlWindow> w(new SdlWindow(prefs, virtualSize));
    const WindowState fitted = FitState(state, virtualSize);
    w->windowed_ = fitted;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    const int x = fitted.x ? *fitted.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = fitted.y ? *fitted.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fitted.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_ = SDL_CreateWindow(kTitle, x, y, fitted.width, fitted.height, flags);
    if (w->window_ == nullptr) {
        error = std::string("the window could not be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    w->fullscreen_ = state.fullscreen;
    if (fitted.x && fitted.y && !fitted.fullscreen)
        w->placing_ = Placement{*fitted.x, *fitted.y};
    if (!CreateContext(w->window_, w->context_)) {
        error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Late swap tearing first (smoother when a frame is late), plain vsync otherwise; without
    // either the desktop loop's timer holds the frame rate alone.
    if (SDL_GL_SetSwapInterval(-1) != 0)
        SDL_GL_SetSwapInterval(1);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SaveState();
}

void SdlWindow::OnWindowEvent(const SDL_WindowEvent& event) {
    if (fullscreen_)
        return;  // only the windowed geometry is remembered
    switch (event.event) {
        case SDL_WINDOWEVENT_MOVED:
            if (placing_)
                break;  // the window system's placement, settled by SettlePlacement
            windowed_.x = event.data1;
            windowed_.y = event.data2;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            windowed_.width = event.data1;
            windowed_.height = event.data2;
            break;
        default:
            break;
    }
}

// A window is opened at a client position (where it was, or centred), but a window manager that
// honours asked positions puts the top-left of its frame there, so the client area lands lower
// by the title bar (and right by the border), and remembering that would move the window again
// at every launch. Until the window system has framed the window and it sits where it was asked to
// (or the placement time is over), the client position is asked for again now and then (SDL moves
// the client once it knows the frame), and moves are not remembered.
void SdlWindow::SettlePlacement() {
    if (!placing_)
        return;
    Placement& asked = *placing_;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    FrameBorders frame;
    SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right);
    const bool framed = frame != FrameBorders{};
    const Uint64 now = SDL_GetTicks64();
    if (asked.untilMs == 0)
        asked.untilMs = now + kPlacementMs;
    if ((framed && x == asked.x && y == asked.y) || now > asked.untilMs) {
        windowed_.x = x;
        windowed_.y = y;
        placing_.reset();
    } else if (framed && now >= asked.nextRequestMs) {
        SDL_SetWindowPosition(window_, asked.x, asked.y);
        asked.nextRequestMs = now + kPlacementRequestMs;
    }
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

Vec2 SdlWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float SdlWindow::pixelsPerPoint() const {
    const Vec2 points = windowSize();
    return points.x > 0 ? static_cast<float>(drawableWidth()) / points.x : 1.0f;
}

AdaptiveView SdlWindow::adaptiveView() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return FitAdaptiveView(w, h, baseSize_);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window_);
}

void SdlWindow::SaveState() {
    WindowState state = windowed_;
    state.fullscreen = fullscreen_;
    FrameBorders frame;
    if (!fullscreen_ && SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom,
                                                 &frame.right) == 0)
        state.frame = frame;
    SaveWindowState(prefs_, state);
}

}  // namespace platform
