// libFuzzer target: the offers record read from any stored text. A refused text names its
// fault in one line; an accepted record writes back to a text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "offers/rewarded_data.h"

using namespace General::Managers::RewardedScripts;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<RewardedData> record = RewardedDataFromJson(text, error);
    if (!record) {
        if (error.empty() || error.find('\n') != std::string::npos)
            std::abort();
        return 0;
    }
    std::string again;
    const std::optional<RewardedData> reread = RewardedDataFromJson(ToJson(*record), again);
    if (!reread || *reread != *record)
        std::abort();
    return 0;
}
