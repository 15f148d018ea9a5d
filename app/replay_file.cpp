// Writing and reading input recordings. Numbers go through to_chars and from_chars, which
// round-trip floats exactly and never depend on the locale.
#include "app/replay_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "app/command_line.h"
#include "platform/core/engine.h"

namespace wingrun {
namespace {

using platform::Key;
constexpr std::string_view kMagic = "wingrun-input";
// The version written by RecordingHeader. Reader::Magic accepts this one and "1", so raising it
// means deciding there which older versions stay readable.
constexpr std::string_view kVersion = "2";

// One table serves both directions, so the words EventLine writes are the words the reader knows.
// Key and Delta are left out because their lines carry other fields.
struct PointerKindEntry {
    InputEventKind kind;
    std::string_view name;
};
constexpr std::array<PointerKindEntry, 4> kPointerKinds = {{{InputEventKind::Down, "down"},
                                                            {InputEventKind::Move, "move"},
                                                            {InputEventKind::Up, "up"},
                                                            {InputEventKind::Cancel, "cancel"}}};

std::optional<InputEventKind> PointerKindNamed(std::string_view name) {
    for (const PointerKindEntry& k : kPointerKinds) {
        if (k.name == name)
            return k.kind;
    }
    // No match is not yet a fault: EventFields goes on to try "key" and "dt".
    return std::nullopt;
}

std::string_view PointerKindName(InputEventKind kind) {
    for (const PointerKindEntry& k : kPointerKinds) {
        if (k.kind == kind)
            return k.name;
    }
    return {};
}

// Used for whole numbers and floating-point ones alike. The 64 characters are ample, since a
// 64-bit integer takes at most 20 and the shortest form of a double at most 24. No terminator is
// written, so the string's length comes from the returned pointer.
template <class T>
std::string Number(T value) {
    std::array<char, 64> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

// Succeeds only when the whole field is one number. On false, out may already hold the part that
// was read ("12x" leaves 12), so callers must drop the value.
template <class T>
bool ReadNumber(std::string_view text, T& out) {
    if (text.empty() || text.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The conversion itself accepts "inf" and "nan", which no position or frame time may be.
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(out))
            return false;
    }
    return ec == std::errc() && end == text.data() + text.size();
}

// A field as a message quotes it: at most a short prefix, control characters escaped, so that
// a hostile file can neither flood the terminal nor split the one-line message.
std::string Quoted(std::string_view field) {
    // With each character escaped to four, a quoted field comes to at most 24 * 4 + 3 = 99
    // characters.
    constexpr std::size_t kMaxQuoted = 24;
    std::string out;
    for (const char c : field.substr(0, kMaxQuoted)) {
        // The cast matters where char is signed: bytes of 0x80 and up would be negative there and
        // count as control characters. With it, UTF-8 text passes through unescaped. An escape
        // byte 0x1b becomes \x1b.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            out += "\\x";
            out += kHex[(c >> 4) & 0xf];
            out += kHex[c & 0xf];
        } else {
            out += c;
        }
    }
    if (field.size() > kMaxQuoted)
        out += "...";
    return out;
}

// Splits at every single space, so a doubled space yields an empty field. The result has at least
// one field, even for an empty line, which is why Line may read f[0] unchecked. The views point
// into the line's text and must not outlive it.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // The comparison includes the end so that a trailing space counts: "end 5 " gives "end", "5"
    // and an empty field, and End then refuses it for having three.
    while (start <= line.size()) {
        const std::size_t space = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return fields;
}

// One line's fault, or empty when the line was read into `out`.
class Reader {
public:
    explicit Reader(InputRecording& out) : out_(out) {}

    // The stage decides what a line may be, and it only moves forward, so the header lines come
    // once each and in order. A method advances the stage only after its line was accepted.
    std::string Line(const std::vector<std::string_view>& f) {
        if (stage_ == Stage::Magic)
            return Magic(f);
        if (stage_ == Stage::Seed)
            return Seed(f);
        if (stage_ == Stage::Size)
            return Size(f);
        if (stage_ == Stage::Done)
            return "nothing may follow the end line";
        if (f[0] == "end")
            return End(f);
        return Event(f);
    }
    bool done() const { return stage_ == Stage::Done; }

private:
    enum class Stage { Magic, Seed, Size, Events, Done };

    std::string Magic(const std::vector<std::string_view>& f) {
        if (f.size() != 2 || f[0] != kMagic)
            return "not an input recording (the first line must be 'wingrun-input 2')";
        if (f[1] != kVersion && f[1] != "1")
            return "version '" + Quoted(f[1]) + "' is not 1 or 2";
        stage_ = Stage::Seed;
        return {};
    }
    std::string Seed(const std::vector<std::string_view>& f) {
        // The target is unsigned, so a negative seed fails to read just as a word does.
        if (f.size() != 2 || f[0] != "seed" || !ReadNumber(f[1], out_.seed))
            return "expected 'seed S' with S a whole number";
        stage_ = Stage::Size;
        return {};
    }
    std::string Size(const std::vector<std::string_view>& f) {
        // The sides are read as integers, so "540.5" is refused, and range-checked before they
        // become floats.
        int w = 0, h = 0;
        if (f.size() != 3 || f[0] != "size" || !ReadNumber(f[1], w) || !ReadNumber(f[2], h) ||
            w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) {
            return "expected 'size W H' with each side from " + std::to_string(kMinSide) + " to " +
                   std::to_string(kMaxSide);
        }
        out_.size = {static_cast<float>(w), static_cast<float>(h)};
        stage_ = Stage::Events;
        return {};
    }
    std::string End(const std::vector<std::string_view>& f) {
        if (f.size() != 2 || !ReadNumber(f[1], out_.frames) || out_.frames < 0 ||
            out_.frames > kMaxRecordedFrames) {
            return "expected 'end N' with N a frame count from 0 to " +
                   std::to_string(kMaxRecordedFrames);
        }
        // Event keeps the frames in rising order, so checking the last event covers them all. With
        // a last event in frame 9, N must be at least 10.
        if (!out_.events.empty() && out_.events.back().frame >= out_.frames)
            return "the run ends before its last event's frame";
        stage_ = Stage::Done;
        return {};
    }
    std::string Event(const std::vector<std::string_view>& f) {
        InputEvent e;
        if (f.size() < 2 || !ReadNumber(f[0], e.frame) || e.frame < 0 ||
            e.frame >= kMaxRecordedFrames) {
            return "expected 'end N' or an event 'F kind ...' with F a frame number";
        }
        // An equal frame is fine, as one frame may hold several events; only a step back is
        // refused.
        if (!out_.events.empty() && e.frame < out_.events.back().frame)
            return "frame " + std::to_string(e.frame) + " comes after frame " +
                   std::to_string(out_.events.back().frame);
        if (std::string fault = EventFields(f, e); !fault.empty())
            return fault;
        out_.events.push_back(e);
        return {};
    }
    static std::string EventFields(const std::vector<std::string_view>& f, InputEvent& e) {
        const std::string_view kind = f[1];
        if (const auto pointerKind = PointerKindNamed(kind)) {
            e.kind = *pointerKind;
            // The field count, not the version line, tells the two forms apart. With four fields
            // the event keeps its default pointer, the mouse; a fifth field must be a pointer
            // number no lower than the gamepad's.
            const bool fits = f.size() == 4 || (f.size() == 5 && ReadNumber(f[4], e.pointer) &&
                                                e.pointer >= platform::kGamepadPointer);
            if (!fits || !ReadNumber(f[2], e.position.x) || !ReadNumber(f[3], e.position.y)) {
                return "expected 'F " + Quoted(kind) +
                       " X Y P' with X and Y finite numbers and P a pointer from -2 up";
            }
            return {};
        }
        if (kind == "key") {
            e.kind = InputEventKind::Key;
            // A wrong field count is turned into an unknown key, so the check below reaches f[3]
            // only when there are four fields.
            const Key key = f.size() == 4 ? platform::KeyNamed(f[2]) : Key::Unknown;
            if (key == Key::Unknown || (f[3] != "1" && f[3] != "0"))
                return "expected 'F key NAME 1' or 'F key NAME 0' with NAME a key name";
            e.key = key;
            e.held = f[3] == "1";
            return {};
        }
        if (kind == "dt") {
            e.kind = InputEventKind::Delta;
            if (f.size() != 3 || !ReadNumber(f[2], e.delta) || e.delta < 0 ||
                e.delta > platform::Engine::kMaxFrameDelta) {
                return "expected 'F dt D' with D seconds from 0 to " +
                       Number(platform::Engine::kMaxFrameDelta);
            }
            return {};
        }
        return "unknown event '" + Quoted(kind) + "' (down, move, up, cancel, key or dt)";
    }

    // Owned by ParseRecording and filled line by line, so after a fault it holds a partial
    // recording that must be discarded.
    InputRecording& out_;
    Stage stage_ = Stage::Magic;
};

}  // namespace

// The casts drop any fraction, because Size reads whole numbers only. A 540 by 960 screen gives
// "size 540 960".
std::string RecordingHeader(std::uint64_t seed, platform::Vec2 size) {
    return std::string(kMagic) + " " + std::string(kVersion) + "\nseed " + Number(seed) +
           "\nsize " + Number(static_cast<int>(size.x)) + " " + Number(static_cast<int>(size.y)) +
           "\n";
}

// A press by the mouse in frame 12 at (270, 96.5) gives "12 down 270 96.5 -1". The pointer is
// written even for the mouse, and each line brings its own newline.
std::string EventLine(const InputEvent& e) {
    std::string line = Number(e.frame) + " ";
    switch (e.kind) {
        case InputEventKind::Down:
        case InputEventKind::Move:
        case InputEventKind::Up:
        case InputEventKind::Cancel:
            return line + std::string(PointerKindName(e.kind)) + " " + Number(e.position.x) + " " +
                   Number(e.position.y) + " " + Number(e.pointer) + "\n";
        case InputEventKind::Key:
            return line + "key " + std::string(platform::KeyName(e.key)) +
                   (e.held ? " 1\n" : " 0\n");
        case InputEventKind::Delta:
            return line + "dt " + Number(e.delta) + "\n";
    }
    return line + "\n";
}

// The kinds are matched by name rather than cast, so the two enums need not share an order. Fields
// that a pointer event lacks keep their defaults.
InputEvent PointerInputEvent(int frame, const platform::PointerEvent& event) {
    InputEvent e{.frame = frame, .position = event.position, .pointer = event.pointer};
    switch (event.kind) {
        case platform::PointerEventKind::Down:
            e.kind = InputEventKind::Down;
            break;
        case platform::PointerEventKind::Move:
            e.kind = InputEventKind::Move;
            break;
        case platform::PointerEventKind::Up:
            e.kind = InputEventKind::Up;
            break;
        case platform::PointerEventKind::Cancel:
            e.kind = InputEventKind::Cancel;
            break;
    }
    return e;
}

std::string EndLine(int frames) {
    return "end " + Number(frames) + "\n";
}

std::optional<InputRecording> ParseRecording(std::string_view text, std::string& error) {
    InputRecording out;
    Reader reader(out);
    int number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final newline the search finds nothing, and the minimum makes the last line
        // end with the text.
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, newline - start);
        start = newline + 1;
        ++number;
        // Removed before the length check, so files with Windows line endings read the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() > kMaxLineLength) {
            error = "line " + std::to_string(number) + ": longer than " +
                    std::to_string(kMaxLineLength) + " characters";
            return std::nullopt;
        }
        // Skipped lines were already counted, so the number in an error matches what an editor
        // shows.
        if (line.empty() || line.front() == '#')
            continue;
        if (std::string fault = reader.Line(Fields(line)); !fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            return std::nullopt;
        }
    }
    if (!reader.done()) {
        error = "line " + std::to_string(std::max(number, 1)) +
                ": the recording stops before its 'end N' line";
        return std::nullopt;
    }
    return out;
}

std::optional<InputRecording> ReadRecordingFile(const std::string& path, std::string& error) {
    // Only a regular file of a sane size is read: a folder, a device or a pipe would throw,
    // never end, or fill the memory.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = "--replay: " + path + " cannot be read";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "--replay: " + path + " is not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxRecordingBytes) {
        error = "--replay: " + path + " is larger than " +
                std::to_string(kMaxRecordingBytes / (1024 * 1024)) + " MiB";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    // Binary mode keeps the byte count equal to the file size, so one read fills the buffer; a
    // file that has shrunk since then fails the read. An empty file gets through and is turned
    // down by ParseRecording.
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        error = "--replay: " + path + " cannot be read";
        return std::nullopt;
    }
    std::string fault;
    auto recording = ParseRecording(text, fault);
    if (!recording)
        error = "--replay: " + path + ": " + fault;
    return recording;
}

}  // namespace wingrun
