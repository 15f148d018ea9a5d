// An input recording of a run: the pointer, key and frame-time changes the engine saw, frame by
// frame, written by --record and played back by --replay. Read once before the run starts;
// leans on nothing but the engine's input types.
//
// The file is UTF-8 text, one record per line, fields split by one space:
//   wingrun-input 2     the first line: the format and its version (1 is read as well)
//   seed S              the run's --seed (a whole number)
//   size W H            the screen in pixels (the virtual screen), each side 90 to 16384
//   F down X Y P        in frame F the pointer P goes down at (X, Y)
//   F move X Y P        ... moves to (X, Y), down, or hovering when P is the mouse
//   F up X Y P          ... is let go at (X, Y)
//   F cancel X Y P      ... loses its press at (X, Y) without a release (focus lost)
//   F key NAME 1|0      ... the key NAME (a platform::Key name: Space, R, Left...) is held / let go
//   F dt D              from frame F on, a frame lasts D seconds (0 to 0.1); before the first
//                       such line, the engine's fixed frame time
//   end N               the last line: the run lasted N frames
// P is the pointer: -1 the mouse, -2 a gamepad, 0 and up a finger; version 1 had no P and meant
// the mouse. A frame's events keep their order, so a tap within one frame replays as a tap.
// Frames count from 0 and never go down; every F is below N. Positions are screen pixels with
// the origin at the bottom left, written as the shortest decimal that reads back the same
// float, so a replay feeds the engine bit-identical input. Blank lines and lines starting
// with '#' are skipped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/math.h"

namespace wingrun {

enum class InputEventKind { Down, Move, Up, Cancel, Key, Delta };

struct InputEvent {
    int frame = 0;
    InputEventKind kind = InputEventKind::Move;
    platform::Vec2 position{0, 0};                          // Down, Move, Up, Cancel
    platform::PointerId pointer = platform::kMousePointer;  // Down, Move, Up, Cancel
    platform::Key key = platform::Key::Unknown;             // Key
    bool held = false;                                      // Key
    double delta = 0;                                       // Delta
};

struct InputRecording {
    std::uint64_t seed = 1;
    platform::Vec2 size{540, 960};
    std::vector<InputEvent> events;
    int frames = 0;
};

inline constexpr int kMaxRecordedFrames = 100000000;
// No line of a recording is longer, and no recording file larger (hours of play with a pointer
// event in every frame stay well below it).
inline constexpr std::size_t kMaxLineLength = 256;
inline constexpr std::uintmax_t kMaxRecordingBytes = 64ull * 1024 * 1024;

// The first lines of a recording: the format, the seed and the screen size.
std::string RecordingHeader(std::uint64_t seed, platform::Vec2 size);
std::string EventLine(const InputEvent& event);
// The recording's form of a pointer event the engine routed in frame `frame`.
InputEvent PointerInputEvent(int frame, const platform::PointerEvent& event);
std::string EndLine(int frames);

// Reads a whole recording; none and `error` set to "line L: what is wrong" for a malformed one.
std::optional<InputRecording> ParseRecording(std::string_view text, std::string& error);
// Reads the regular file at `path`; the error is one line naming the file (and the line).
std::optional<InputRecording> ReadRecordingFile(const std::string& path, std::string& error);

}  // namespace wingrun
