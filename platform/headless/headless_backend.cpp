// The null back end: in the input phase the scripted input is the frame's input; in the
// render phase nothing is drawn and no draw call is counted.
#include "platform/headless/headless_backend.h"

#include <cassert>

#include "platform/core/engine.h"

namespace platform {

HeadlessBackend::HeadlessBackend(Engine& engine, Vec2 screenSize)
    : engine_(engine), screenSize_(screenSize) {
    assert(screenSize.x > 0 && screenSize.y > 0 && "the virtual screen needs a size");
}

RawInput HeadlessBackend::PollInput() {
    return engine_.scriptedInput();
}

int HeadlessBackend::Render(Engine& /*engine*/) {
    return 0;
}

}  // namespace platform
