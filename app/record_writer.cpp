// Recording the input: the pointer events each frame routed, in order, and the changes of keys
// and frame time, so a run of steady frames costs nothing but its end line. The state starts as
// the engine's does: no key held, the fixed frame time.
#include "app/record_writer.h"

#include <cstdio>

#include "app/replay_file.h"
#include "platform/core/engine.h"

namespace wingrun {

// Writes the header, then one line per difference between a frame's input and the last state
// written, then the end line. Open must come first, AfterFrame once per frame in order, and Finish
// last, because frame_ is both the stamp of the next event and the final count.
bool RecordWriter::Open(const std::string& path, std::uint64_t seed, platform::Vec2 size,
                        const platform::Engine& engine, std::string& error) {
    path_ = path;
    delta_ = engine.config().fixedFrameDelta;
    file_.open(path, std::ios::binary | std::ios::trunc);
    file_ << RecordingHeader(seed, size);
    // One test covers both steps, since writing to a stream that failed to open leaves it failed.
    if (!file_) {
        error = "--record: " + path + " cannot be written";
        return false;
    }
    return true;
}

void RecordWriter::Write(const InputEvent& event) {
    file_ << EventLine(event);
}

void RecordWriter::AfterFrame(platform::Engine& engine) {
    const platform::Input& input = engine.input();
    if (engine.unscaledDeltaTime() != delta_) {
        delta_ = engine.unscaledDeltaTime();
        Write({.frame = frame_, .kind = InputEventKind::Delta, .delta = delta_});
    }
    for (const platform::PointerEvent& event : input.pointerEvents())
        Write(PointerInputEvent(frame_, event));
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const auto key = static_cast<platform::Key>(i);
        if (input.KeyHeld(key) != keys_[i]) {
            keys_[i] = !keys_[i];
            Write({.frame = frame_, .kind = InputEventKind::Key, .key = key, .held = keys_[i]});
        }
    }
    ++frame_;
}

bool RecordWriter::Finish() {
    // After three frames stamped 0 to 2, frame_ is 3 here.
    file_ << EndLine(frame_);
    file_.close();
    // Tested after closing, which flushes the buffer; an earlier write error also still shows, as
    // the stream keeps its failed state.
    if (!file_) {
        std::fprintf(stderr, "wingrun: the recording could not be written to %s\n", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace wingrun
