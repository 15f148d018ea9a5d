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

    // Reads `path`: a missing file (and no backup) is an empty map. A damaged or missing main
    // file is reported in one error line, moved aside as `path`.corrupt and replaced by
    // `path`.bak when that decodes (the backup is also put back as the main file, so a later
    // read finds a whole file and says nothing), else by an empty map. Never throws.
    static nlohmann::json Read(const std::string& path);
    // Writes atomically, keeping the previous good file as `path`.bak. A main file that does
    // not decode is first moved aside as `path`.corrupt (one warning line) so that it never
    // replaces the good backup; when it cannot be moved, nothing is written. False (after one error
    // line) when the new file could not be written; the files already there are then untouched.
    static bool Write(const std::string& path, const nlohmann::json& state);

    static std::uint32_t Crc32(std::string_view bytes);
};

}  // namespace Dev::Scripts::Saving
