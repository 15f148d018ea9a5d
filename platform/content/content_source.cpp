// Content sources: the content folder on disk (POSIX stat and one sized read per file, kept by
// path and stamp) and an in-memory set of files. Used at load and reload time only.
#include "platform/content/content_source.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace platform {
namespace fs = std::filesystem;

namespace {

// The modification time in nanoseconds and the size together; nullopt when `fullPath` is not
// a regular file. One stat call.
std::optional<std::uint64_t> StampOf(const std::string& fullPath) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file gets the stamp of its target.
    if (::stat(fullPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // The unsigned arithmetic wraps modulo 2^64, so stamps can be compared for equality but not
    // for age. With a time of 2 ns and a size of 5 bytes the result is 2 * 1000003 + 5 = 2000011.
    const auto ns = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
                    static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    return ns * 1000003u + static_cast<std::uint64_t>(info.st_size);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& fullPath, std::size_t maxBytes) {
    std::FILE* file = std::fopen(fullPath.c_str(), "rb");
    if (file == nullptr)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> bytes;
    // The size comes from the open handle, so it describes the file being read even if the path is
    // replaced meanwhile. A file of exactly maxBytes is accepted.
    if (::fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
        static_cast<std::uint64_t>(info.st_size) <= maxBytes) {
        std::string data(static_cast<std::size_t>(info.st_size), '\0');
        // An empty file skips fread and returns an empty string, which callers can tell apart from
        // the nullopt of a failure. Bytes appended after fstat are not read.
        const std::size_t got = data.empty() ? 0 : std::fread(data.data(), 1, data.size(), file);
        // A file that shrank while it was read is refused rather than returned cut short.
        if (got == data.size() && !std::ferror(file))
            bytes = std::move(data);
    }
    std::fclose(file);
    return bytes;
}

std::optional<std::string> DiskContentSource::Read(const std::string& path) const {
    const std::string full = (fs::path(root_) / path).string();
    // The stamp is taken before the bytes. If the file changes in between, the new bytes are kept
    // under the old stamp, and the next call sees a mismatch and reads again; the reverse order
    // could keep old bytes under a new stamp.
    const std::optional<std::uint64_t> stamp = StampOf(full);
    if (!stamp)
        return std::nullopt;
    // The lock is held across the disk read, so a second thread asking for the same unchanged file
    // waits and then finds it in the cache.
    const std::lock_guard<std::mutex> lock(mutex_);
    auto it = cache_.find(path);
    if (it != cache_.end() && it->second.stamp == *stamp)
        return it->second.bytes;
    std::optional<std::string> bytes = ReadWholeFile(full);
    // Failed reads count too; cache hits and paths without a stamp do not.
    ++diskReads_;
    if (!bytes) {
        // The entry's stamp no longer matches, so its bytes are dropped instead of being kept for
        // a file that can't be read.
        if (it != cache_.end())
            cache_.erase(it);
        return std::nullopt;
    }
    cache_[path] = Cached{*stamp, *bytes};
    return bytes;
}

std::size_t DiskContentSource::DiskReads() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return diskReads_;
}

std::optional<std::uint64_t> DiskContentSource::Stamp(const std::string& path) const {
    return StampOf((fs::path(root_) / path).string());
}

std::vector<std::string> DiskContentSource::List() const {
    std::vector<std::string> out;
    std::error_code ec;
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json")
            continue;
        // Paths are made relative to the root with '/' separators, the form Read and Stamp join
        // back onto root_.
        out.push_back(fs::relative(it->path(), root_, ec).generic_string());
    }
    // Directory iteration order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void MemoryContentSource::Set(const std::string& path, std::string text) {
    // Each call takes a fresh stamp, even for identical text or a path that was removed and set
    // again, so a caller comparing stamps sees a change.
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
        if (path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0)
            out.push_back(path);
    }
    return out;
}

}  // namespace platform
