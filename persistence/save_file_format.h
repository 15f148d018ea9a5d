// The save file's byte format and its safe reading. Header: the magic "WGSV", a format
// version, the body length and the CRC-32 of the body, each a little-endian 32-bit word; the
// body is the JSON map. Used by the saving system at its load and save points only.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Dev::Scripts::Saving {

struct SaveFileFormat {
    static constexpr std::uint32_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;

    // The file's bytes for a map.
    static std::string Encode(const nlohmann::json& state);
    // The map, or nullopt with `fault` set to why the bytes are not a whole save of this
    // format (empty, truncated, wrong magic, newer version, bad checksum, not a map, ...).
    static std::optional<nlohmann::json> Decode(std::string_view bytes, std::string& fault);

    struct ReadResult {
        nlohmann::json state = nlohmann::json::object();
        // The main file was present but unusable (the backup or an empty map was used).
        bool mainFileDamaged = false;
    };
    // Reads `path`: a missing file is an empty map; a damaged one is reported in one error
    // line and replaced by `path`.bak when that decodes, else by an empty map.
    static ReadResult Read(const std::string& path);
    // Writes atomically, keeping the previous good file as `path`.bak. A damaged main file is
    // first moved aside as `path`.corrupt so that it never replaces the good backup.
    static bool Write(const std::string& path, const nlohmann::json& state, bool mainFileDamaged);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace Dev::Scripts::Saving
