// libFuzzer target: the save file reader on any bytes. A refused file names its fault; an
// accepted one is a map that encodes back to bytes the reader accepts as the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "persistence/save_file_format.h"

using Dev::Scripts::Saving::SaveFileFormat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string fault;
    const std::optional<nlohmann::json> state = SaveFileFormat::Decode(bytes, fault);
    if (!state) {
        if (fault.empty() || fault.find('\n') != std::string::npos)
            std::abort();  // a refusal is one line that says why
        return 0;
    }
    std::string again;
    const std::optional<nlohmann::json> decoded =
        SaveFileFormat::Decode(SaveFileFormat::Encode(*state), again);
    if (!state->is_object() || !decoded || *decoded != *state)
        std::abort();
    return 0;
}
