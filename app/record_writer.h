// The recorder of --record: after each frame of a run it writes what changed in the input the
// engine saw (pointer, keys, frame time) to the recording file, in the format of
// app/replay_file.h, and the end line when the run is over. Driven by the game run's loops.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/replay_file.h"
#include "platform/core/input.h"
#include "platform/core/math.h"

namespace platform {
class Engine;
}

namespace wingrun {

class RecordWriter {
public:
    // Opens `path` and writes the header; false with `error` set when it cannot be written.
    bool Open(const std::string& path, std::uint64_t seed, platform::Vec2 size,
              const platform::Engine& engine, std::string& error);
    // After each frame: the input and the frame time that frame ran with.
    void AfterFrame(platform::Engine& engine);
    // Writes the end line; false and one line on stderr when the file could not be written.
    bool Finish();

private:
    void Write(const InputEvent& event);

    std::ofstream file_;
    std::string path_;
    int frame_ = 0;
    std::array<bool, static_cast<int>(platform::Key::Count)> keys_{};
    double delta_ = 0;
};

}  // namespace wingrun
