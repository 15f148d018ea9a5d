// Where content files come from: the content folder on disk, or an in-memory set of files for
// tests and tools. Paths are content-relative ("prefabs/door.json"). Read at load and reload
// time only; a stamp tells the hot reload which files changed.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ContentSource {
public:
    virtual ~ContentSource() = default;
    // The file's bytes; nullopt when it does not exist or cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    // A value that changes whenever the file changes; nullopt when the file does not exist.
    virtual std::optional<std::uint64_t> Stamp(const std::string& path) const = 0;
    // Every .json file under the content folder, content-relative and sorted.
    virtual std::vector<std::string> List() const = 0;
};

// Files larger than this are refused, so a stray file cannot exhaust memory.
inline constexpr std::size_t kMaxContentFileBytes = 16u << 20;

// The whole file at `fullPath` in one sized read; nullopt when it is not a regular file, cannot
// be read, or is larger than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::string& fullPath,
                                         std::size_t maxBytes = kMaxContentFileBytes);

// Files are read with one sized read and kept by path with their stamp: a file that many
// templates name (a model, a shared material) is read from disk once, and again only after it
// changed on disk (the stamp differs).
class DiskContentSource final : public ContentSource {
public:
    explicit DiskContentSource(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    std::optional<std::string> Read(const std::string& path) const override;
    // The modification time and the size together.
    std::optional<std::uint64_t> Stamp(const std::string& path) const override;
    std::vector<std::string> List() const override;

    // How many times a file was read from disk (the cache missed), for the tests.
    std::size_t DiskReads() const;

private:
    struct Cached {
        std::uint64_t stamp;
        std::string bytes;
    };
    std::string root_;
    mutable std::mutex mutex_;
    mutable std::map<std::string, Cached> cache_;
    mutable std::size_t diskReads_ = 0;
};

class MemoryContentSource final : public ContentSource {
public:
    // Adds or replaces a file; each change gives it a new stamp.
    void Set(const std::string& path, std::string text);
    void Remove(const std::string& path);

    std::optional<std::string> Read(const std::string& path) const override;
    std::optional<std::uint64_t> Stamp(const std::string& path) const override;
    std::vector<std::string> List() const override;

private:
    struct File {
        std::string text;
        std::uint64_t stamp;
    };
    std::map<std::string, File> files_;
    std::uint64_t nextStamp_ = 1;
};

}  // namespace platform
