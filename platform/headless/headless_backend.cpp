// The null back end: in the input phase the scripted input is the frame's input; in the
// render phase nothing is drawn and no draw call is counted; the audio device, if any, mixes
// the frame's samples.
#include "platform/headless/headless_backend.h"

#include <cassert>

#include "platform/audio/audio_device.h"
#include "platform/core/engine.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Engine& engine, Vec2 screenSize)
    : engine_(engine), screenSize_(screenSize) {
    assert(screenSize.x > 0 && screenSize.y > 0 && "the virtual screen needs a size");
}

void HeadlessBackend::PollInput(RawInput& raw) {
    engine_.scriptedInput().Poll(raw);
}

int HeadlessBackend::Render(Engine& engine) {
    // The audio clock: a frame's worth of samples is mixed, so sounds end and loops move on in
    // game time as they would in a window.
    if (AudioDevice* audio = AudioDevice::Current())
        audio->Advance(engine.unscaledDeltaTime());
    return 0;
}

}  // namespace platform
