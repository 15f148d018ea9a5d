// libFuzzer target: the content loader on any file text, with every type the game registers.
// The first byte picks what the rest is: '0' a scene, '1' a template, '2' a data record (its
// value modulo 3). Every fault is one line without control characters; what the check passes
// must load.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/register_types.h"
#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

// Every type the game registers, made once for all inputs.
struct GameTypes {
    platform::TypeRegistry registry;
    GameTypes() { wingrun::RegisterAllTypes(registry); }
};

const platform::TypeRegistry& Registry() {
    static const GameTypes types;
    return types.registry;
}

// No control character: a fault line can neither be split nor carry a forged second line.
bool IsOneLine(const std::string& line) {
    for (char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const char* const kPaths[] = {"scenes/Fuzz.json", "prefabs/fuzz.json", "data/fuzz.json"};
    static platform::Engine engine;
    if (size == 0)
        return 0;
    const std::string path = kPaths[data[0] % 3];
    const platform::LogCapture quiet;  // the faults are read from the library, not stderr
    platform::MemoryContentSource source;
    source.Set("build.json", R"({"scenes": []})");
    source.Set(path, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    platform::ContentLibrary library(Registry(), source, &engine);
    const std::vector<std::string> faults = library.Validate();
    for (const std::string& fault : faults) {
        if (fault.empty() || !IsOneLine(fault))
            std::abort();
    }
    bool loaded = true;
    if (data[0] % 3 == 0)
        loaded = library.LoadScene("Fuzz");
    else if (data[0] % 3 == 1)
        loaded = static_cast<bool>(library.LoadPrefab(path));
    if (faults.empty() && !loaded)
        std::abort();  // the check passed what the loader then refused
    return 0;
}
