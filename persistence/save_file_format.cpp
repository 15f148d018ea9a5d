// Save file bytes: header (magic, version, body length, CRC-32) and the JSON body; reading
// reports a damaged main file once, sets it aside and falls back to the backup; never throws.
#include "persistence/save_file_format.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"
#include "platform/services/files.h"

namespace Dev::Scripts::Saving {
namespace {

constexpr std::string_view kMagic = "WGSV";
constexpr std::string_view kSceneIndexKey = "lastSceneBuildIndex";

void PutWord(std::string& out, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xffu));
}

std::uint32_t GetWord(std::string_view bytes, std::size_t at) {
    std::uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        word |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return word;
}

std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

// The map must be an object whose scene index, when present, is an integer and whose other
// entries are entity states (maps); anything else did not come from Encode.
bool CheckShape(const nlohmann::json& state, std::string& fault) {
    if (!state.is_object()) {
        fault = "the body is not a map";
        return false;
    }
    for (const auto& [key, value] : state.items()) {
        if (key == kSceneIndexKey ? !value.is_number_integer() : !value.is_object()) {
            fault = "the entry \"" + key + "\" has the wrong type";
            return false;
        }
    }
    return true;
}

// What is wrong with the header, or empty when it describes `bytes` exactly.
std::string HeaderFault(std::string_view bytes) {
    if (bytes.empty())
        return "the file is empty";
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == '\0'; })) {
        return "the file is zero-filled";
    }
    if (bytes.size() < SaveFileFormat::kHeaderSize) {
        return "the file is truncated (" + std::to_string(bytes.size()) + " bytes, no header)";
    }
    if (bytes.substr(0, 4) != kMagic)
        return "the file is not a save file (wrong magic word)";
    const std::uint32_t version = GetWord(bytes, 4);
    if (version == 0 || version > SaveFileFormat::kVersion) {
        return "unknown save format version " + std::to_string(version);
    }
    const std::size_t expected = SaveFileFormat::kHeaderSize + GetWord(bytes, 8);
    if (bytes.size() != expected) {
        return "the file is " + std::string(bytes.size() < expected ? "truncated" : "too long") +
               " (" + std::to_string(bytes.size()) + " of " + std::to_string(expected) + " bytes)";
    }
    if (SaveFileFormat::Crc32(bytes.substr(SaveFileFormat::kHeaderSize)) != GetWord(bytes, 12)) {
        return "the checksum does not match";
    }
    return {};
}

std::string Unreadable(int error) {
    return std::string("the file cannot be read (") + std::strerror(error) + ")";
}

std::string NotARegularFile(mode_t mode) {
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a FIFO"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                        : "not a plain file";
    return std::string("the file cannot be read (it is ") + kind + ", not a regular file)";
}

// The whole file, or nullopt with `fault` naming why it cannot be read. The reason goes into
// the caller's one report line, so nothing is logged here. Only a regular file is read: a FIFO
// or device in its place would block the open or the reads, so the open does not wait and
// anything else is refused.
std::optional<std::string> ReadBytes(const std::string& path, std::string& fault) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        fault = Unreadable(errno);
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fault = NotARegularFile(info.st_mode);
        return std::nullopt;
    }
    std::string bytes;
    char chunk[16384];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    const int error = errno;
    ::close(fd);
    if (n < 0) {
        fault = Unreadable(error);
        return std::nullopt;
    }
    return bytes;
}

std::optional<nlohmann::json> DecodeFile(const std::string& path, std::string& fault) {
    std::optional<std::string> bytes = ReadBytes(path, fault);
    if (!bytes)
        return std::nullopt;
    return SaveFileFormat::Decode(*bytes, fault);
}

// Moves a damaged main file out of the way as `path`.corrupt (replacing an older one), so that
// the next write cannot keep it as the backup. False with `reason` when it is still there.
bool MoveAside(const std::string& path, std::string& reason) {
    std::error_code ec;
    std::filesystem::rename(path, path + ".corrupt", ec);
    if (ec)
        reason = ec.message();
    return !ec;
}

// The state kept in the backup, or an empty save when it cannot be read either; either way one
// error line names the main file's `fault` and what became of the backup.
nlohmann::json FallBackToBackup(const std::string& path, const std::string& fault) {
    const std::string backup = path + ".bak";
    std::string backupFault = "it is missing";
    std::optional<nlohmann::json> state;
    if (platform::Files::Exists(backup)) {
        state = DecodeFile(backup, backupFault);
        // A damaged backup is set aside as well, so that a later read does not report it again.
        std::string reason;
        if (!state && !MoveAside(backup, reason))
            backupFault += " and cannot be moved aside (" + reason + ")";
    }
    if (!state) {
        platform::Log::Error("save file " + path + ": " + fault + "; the backup " + backup +
                             " cannot be used either (" + backupFault +
                             "); starting with an empty save");
        return nlohmann::json::object();
    }
    platform::Log::Error("save file " + path + ": " + fault + "; using the backup " + backup);
    // Put back as the main file: later reads find a whole file and do not report again. Only
    // when the damaged file is gone, else the write would keep the damaged bytes as backup.
    if (!platform::Files::Exists(path))
        platform::Files::WriteFileAtomic(path, SaveFileFormat::Encode(*state));
    return std::move(*state);
}

}  // namespace

std::uint32_t SaveFileFormat::Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes) c = table[(c ^ static_cast<unsigned char>(b)) & 0xffu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string SaveFileFormat::Encode(const nlohmann::json& state) {
    // Identifiers come from content; a malformed UTF-8 sequence is replaced, never thrown on.
    const std::string body = state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out(kMagic);
    PutWord(out, kVersion);
    PutWord(out, static_cast<std::uint32_t>(body.size()));
    PutWord(out, Crc32(body));
    return out + body;
}

std::optional<nlohmann::json> SaveFileFormat::Decode(std::string_view bytes, std::string& fault) {
    fault = HeaderFault(bytes);
    if (!fault.empty())
        return std::nullopt;
    nlohmann::json state = nlohmann::json::parse(bytes.substr(kHeaderSize), nullptr, false);
    if (state.is_discarded()) {
        fault = "the body is not valid JSON";
        return std::nullopt;
    }
    if (!CheckShape(state, fault))
        return std::nullopt;
    return state;
}

nlohmann::json SaveFileFormat::Read(const std::string& path) {
    std::string fault = "the file is missing";
    if (platform::Files::Exists(path)) {
        if (std::optional<nlohmann::json> state = DecodeFile(path, fault))
            return std::move(*state);
        std::string reason;
        if (!MoveAside(path, reason))
            fault += " and cannot be moved aside (" + reason + ")";
    } else if (!platform::Files::Exists(path + ".bak")) {
        return nlohmann::json::object();  // the first launch
    }
    // A main file missing beside its backup is a crash between moving a damaged file aside
    // and putting the backup back: the backup holds the last whole save.
    return FallBackToBackup(path, fault);
}

bool SaveFileFormat::Write(const std::string& path, const nlohmann::json& state) {
    std::string fault;
    if (platform::Files::Exists(path) && !DecodeFile(path, fault)) {
        std::string reason;
        if (!MoveAside(path, reason)) {
            platform::Log::Error("save file " + path + ": " + fault +
                                 " and cannot be moved aside (" + reason +
                                 "); not saving over the backup");
            return false;
        }
        platform::Log::Warning("save file " + path + ": " + fault + "; set aside as " + path +
                               ".corrupt");
    }
    return platform::Files::WriteFileAtomic(path, Encode(state));
}

}  // namespace Dev::Scripts::Saving
