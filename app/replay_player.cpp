// Replaying the input: the events were read in frame order, so each frame takes the ones from
// where the last frame stopped. The recorded pointer events already kept the single-pointer
// rule, so feeding them through it again gives the engine the same events.
#include "app/replay_player.h"

#include <utility>

#include "platform/core/engine.h"

namespace wingrun {

ReplayPlayer::ReplayPlayer(InputRecording recording, const platform::Engine& engine)
    : recording_(std::move(recording)), delta_(engine.config().fixedFrameDelta) {}

void ReplayPlayer::BeforeFrame(int frame, platform::ScriptedInput& input) {
    const std::vector<InputEvent>& events = recording_.events;
    for (; next_ < events.size() && events[next_].frame <= frame; ++next_) {
        const InputEvent& e = events[next_];
        switch (e.kind) {
            case InputEventKind::Down:
                input.pointer.Press(e.pointer, e.position);
                break;
            case InputEventKind::Move:
                input.pointer.Move(e.pointer, e.position);
                break;
            case InputEventKind::Up:
                input.pointer.Release(e.pointer, e.position);
                break;
            case InputEventKind::Cancel:
                input.pointer.Cancel(e.pointer);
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
