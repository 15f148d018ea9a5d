// The desktop window and its OpenGL 3.3 core context (SDL2). Opened once at start-up, asked
// for its drawable size by the render phase, swapped at the end of each frame; the remembered
// window state is restored on open and stored on close. Internal to platform/sdl.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/gl/letterbox.h"
#include "platform/sdl/window_state.h"

namespace platform {

class Prefs;

class SdlWindow {
public:
    // Opens the window in `state`; null with `error` set when there is no display or no
    // OpenGL 3.3 core context. The windowed geometry is stored in `prefs` when it closes.
    static std::unique_ptr<SdlWindow> Open(Prefs& prefs, const WindowState& state, Vec2 virtualSize,
                                           std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void ToggleFullscreen();
    // Call on SDL window events: tracks the windowed geometry that is remembered.
    void OnWindowEvent(const SDL_WindowEvent& event);
    // Call after each round of events: brings a newly opened window's client area to the
    // position it was opened at when the window system put its frame there instead.
    void SettlePlacement();

    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window point: 1 normally, 2 on a typical high-DPI display.
    float pixelsPerPoint() const;
    // Where the view sits in the drawable, and the virtual screen seen through it: the base
    // size given at opening grown to the window's shape.
    AdaptiveView adaptiveView() const;
    PixelRect view() const { return adaptiveView().view; }
    Vec2 virtualSize() const { return adaptiveView().virtualSize; }
    // Window points of the window's client area.
    Vec2 windowSize() const;

    void Swap();
    // Remembers the windowed state and the fullscreen flag in the preference store.
    void SaveState();

private:
    // The client position the window was opened at, while the window system may still be
    // placing it.
    struct Placement {
        int x = 0, y = 0;
        Uint64 untilMs = 0;        // the placement time ends (0: set by the first round)
        Uint64 nextRequestMs = 0;  // the position may be asked for again
    };

    SdlWindow(Prefs& prefs, Vec2 baseSize);

    Prefs& prefs_;
    Vec2 baseSize_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowState windowed_;
    std::optional<Placement> placing_;
    bool fullscreen_ = false;
};

}  // namespace platform
