// The null back end: a virtual screen of a fixed size and the engine's scripted input, with no
// window and no GPU. The input phase reads the scripted pointer; the render phase draws nothing
// and moves the audio device's clock on by the frame.
// Conversions and UI hit tests see the same screen size a window of that size would report.
#pragma once

#include "platform/core/backend.h"

namespace platform {

class HeadlessBackend final : public Backend {
public:
    // Reads the pointer and keys from `engine.scriptedInput()`, which tests and the bot drive.
    HeadlessBackend(Engine& engine, Vec2 screenSize);

    void PollInput(RawInput& raw) override;
    int Render(Engine& engine) override;
    Vec2 ScreenSize() const override { return screenSize_; }

private:
    Engine& engine_;
    Vec2 screenSize_;
};

}  // namespace platform
