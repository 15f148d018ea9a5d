// Replaying the input: the events were read in frame order, so each frame takes the ones from
// where the last frame stopped. The pointer counts one touch while down, as a finger does.
#include "app/replay_player.h"

#include <utility>

#include "platform/core/engine.h"

namespace wingrun {

ReplayPlayer::ReplayPlayer(InputRecording recording, const platform::Engine& engine)
    : recording_(std::move(recording)), delta_(engine.config().fixedFrameDelta) {}

void ReplayPlayer::BeforeFrame(int frame, platform::RawInput& input) {
    const std::vector<InputEvent>& events = recording_.events;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const InputEvent& e = events[next_];
        switch (e.kind) {
            case InputEventKind::Down:
            case InputEventKind::Up:
                input.pointerDown = e.kind == InputEventKind::Down;
                input.touchCount = input.pointerDown ? 1 : 0;
                input.pointerPosition = e.position;
                break;
            case InputEventKind::Move:
                input.pointerPosition = e.position;
                break;
            case InputEventKind::Key:
                input.keys[static_cast<std::size_t>(e.key)] = e.held;
                break;
            case InputEventKind::Delta:
                delta_ = e.delta;
                break;
        }
    }
}

}  // namespace wingrun
