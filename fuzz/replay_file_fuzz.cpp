// libFuzzer target: an input recording read from any bytes. A refused text names its line and
// fault in one line; an accepted recording writes back to a text that reads as the same
// recording, float for float, and writes again to the very same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/replay_file.h"

using namespace wingrun;

namespace {

std::string Write(const InputRecording& r) {
    std::string text = RecordingHeader(r.seed, r.size);
    for (const InputEvent& e : r.events) text += EventLine(e);
    return text + EndLine(r.frames);
}

bool SameBits(const void* a, const void* b, std::size_t size) {
    return std::memcmp(a, b, size) == 0;
}

bool Same(const InputEvent& a, const InputEvent& b) {
    return a.frame == b.frame && a.kind == b.kind && a.key == b.key && a.held == b.held &&
           SameBits(&a.position, &b.position, sizeof a.position) &&
           SameBits(&a.delta, &b.delta, sizeof a.delta);
}

bool Same(const InputRecording& a, const InputRecording& b) {
    if (a.seed != b.seed || a.frames != b.frames || a.events.size() != b.events.size() ||
        !SameBits(&a.size, &b.size, sizeof a.size)) {
        return false;
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        if (!Same(a.events[i], b.events[i]))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<InputRecording> recording = ParseRecording(text, error);
    if (!recording) {
        if (!error.starts_with("line ") || error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    const std::string written = Write(*recording);
    std::string again;
    const std::optional<InputRecording> reread = ParseRecording(written, again);
    if (!reread || !Same(*reread, *recording) || Write(*reread) != written)
        std::abort();
    return 0;
}
