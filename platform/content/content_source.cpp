// Content sources: the content folder on disk (std::filesystem, no exceptions) and an
// in-memory set of files. Used at load and reload time only.
#include "platform/content/content_source.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {
namespace fs = std::filesystem;

// Serves content files by content-relative path, either from a folder or from a map in memory, so
// callers can load and poll both alike. The disk side keeps nothing but its root and asks the file
// system on each call, so Read, Stamp and List can disagree if files change in between. The memory
// side answers from what Set last stored.
std::optional<std::string> DiskContentSource::Read(const std::string& path) const {
    const fs::path full = fs::path(root_) / path;
    std::error_code ec;
    if (!fs::is_regular_file(full, ec))
        return std::nullopt;
    const auto size = fs::file_size(full, ec);
    if (ec || size > kMaxContentFileBytes)
        return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    // An empty file sets the fail bit on `bytes`, not on `in`, so it comes back as an empty string
    // rather than nullopt.
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

std::optional<std::uint64_t> DiskContentSource::Stamp(const std::string& path) const {
    const fs::path full = fs::path(root_) / path;
    std::error_code ec;
    const auto time = fs::last_write_time(full, ec);
    if (ec)
        return std::nullopt;
    const auto size = fs::file_size(full, ec);
    if (ec)
        return std::nullopt;
    const auto ticks = static_cast<std::uint64_t>(time.time_since_epoch().count());
    // The size separates two writes that share a clock tick: 10 ticks and 5 bytes give 10000035, 6
    // bytes give 10000036. The product may wrap, so compare stamps for equality, not order.
    return ticks * 1000003u + static_cast<std::uint64_t>(size);
}

std::vector<std::string> DiskContentSource::List() const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // An error here skips one entry, as increment() then resets `ec`; an error from
        // increment() ends the walk.
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        out.push_back(fs::relative(it->path(), root_, ec).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void MemoryContentSource::Set(const std::string& path, std::string text) {
    // The counter is shared by all files and never goes back, so storing the same text again, or
    // re-adding a removed path, still gives a new stamp.
    files_[path] = File{std::move(text), nextStamp_++};
}

void MemoryContentSource::Remove(const std::string& path) {
    files_.erase(path);
}

std::optional<std::string> MemoryContentSource::Read(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end())
        return std::nullopt;
    return it->second.text;
}

std::optional<std::uint64_t> MemoryContentSource::Stamp(const std::string& path) const {
    auto it = files_.find(path);
    if (it == files_.end())
        return std::nullopt;
    return it->second.stamp;
}

std::vector<std::string> MemoryContentSource::List() const {
    std::vector<std::string> out;
    for (const auto& [path, file] : files_) {
        // The length test keeps `size() - 5` from wrapping and leaves out a bare ".json".
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
            out.push_back(path);
    }
    return out;
}

}  // namespace platform
