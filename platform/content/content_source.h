// Where content files come from: the content folder on disk, or an in-memory set of files for
// tests and tools. Paths are content-relative ("prefabs/door.json"). Read at load and reload
// time only; a stamp tells the hot reload which files changed.
#pragma once

#include <cstdint>
#include <map>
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

class DiskContentSource final : public ContentSource {
public:
    explicit DiskContentSource(std::string root) : root_(std::move(root)) {}
    const std::string& root() const { return root_; }

    std::optional<std::string> Read(const std::string& path) const override;
    // The modification time and the size together.
    std::optional<std::uint64_t> Stamp(const std::string& path) const override;
    std::vector<std::string> List() const override;

private:
    std::string root_;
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
