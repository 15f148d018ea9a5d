// The desktop window and its OpenGL 3.3 core context (SDL2). Opened once at start-up, asked
// for its drawable size by the render phase, swapped at the end of each frame; the remembered
// window state is restored on open and stored on close. Internal to platform/sdl.
#pragma once

#include <SDL.h>

#include <memory>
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

    int drawableWidth() const;
    int drawableHeight() const;
    // Drawable pixels per window point: 1 normally, 2 on a typical high-DPI display.
    float pixelsPerPoint() const;
    // Where the portrait view sits in the drawable.
    PixelRect view() const;
    Vec2 virtualSize() const { return virtualSize_; }
    // Window points of the window's client area.
    Vec2 windowSize() const;

    void Swap();
    // Remembers the windowed state and the fullscreen flag in the preference store.
    void SaveState();

private:
    SdlWindow(Prefs& prefs, Vec2 virtualSize);

    Prefs& prefs_;
    Vec2 virtualSize_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    WindowState windowed_;
    bool fullscreen_ = false;
};

}  // namespace platform
