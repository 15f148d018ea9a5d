// Files: data folder resolution, atomic replace with a .bak of the previous content, and plain
// file and folder operations. POSIX calls where durability matters (fsync of file and folder),
// std::filesystem with error codes elsewhere; nothing here throws.
#include "platform/services/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

void ReportError(std::string_view what, const std::string& path, std::string_view reason) {
    Log::Error(std::string(what) + " " + path + ": " + std::string(reason));
}

// Owns a file descriptor; Close reports whether the kernel accepted the last writes.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { Close(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Reads a whole regular file; on failure returns nullopt with errno set. A FIFO or device in
// the file's place is refused (EINVAL) rather than waited on: the open does not block.
std::optional<std::string> ReadAll(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.Valid()) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        return std::nullopt;
    }
    std::string content;
    char chunk[16384];
    while (true) {
        ssize_t n = ::read(file.Get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return std::nullopt;
        }
        if (n == 0) {
            return content;
        }
        content.append(chunk, static_cast<size_t>(n));
    }
}

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Writes `bytes` to a new file beside `target` and flushes it to disk. Returns its path, or
// nullopt with errno set and nothing left behind.
std::optional<std::string> WriteTemporary(const std::string& target, std::string_view bytes) {
    std::string temp = target + ".tmp-XXXXXX";
    FileDescriptor file(::mkstemp(temp.data()));
    if (!file.Valid()) {
        return std::nullopt;
    }
    bool ok = WriteAll(file.Get(), bytes) && ::fsync(file.Get()) == 0;
    ok = file.Close() && ok;
    if (!ok) {
        int err = errno;
        ::unlink(temp.c_str());
        errno = err;
        return std::nullopt;
    }
    return temp;
}

bool SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return dir.Valid() && ::fsync(dir.Get()) == 0;
}

// Copies the current content of `path` to `path`.bak the same atomic way, so the backup is
// always a whole earlier file. Nothing to keep when there is no file yet.
void KeepBackup(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return;
    }
    std::string backup = path + ".bak";
    std::optional<std::string> previous = ReadAll(path);
    std::optional<std::string> temp = previous ? WriteTemporary(backup, *previous) : std::nullopt;
    if (temp && ::rename(temp->c_str(), backup.c_str()) == 0) {
        return;
    }
    int err = errno;
    if (temp) {
        ::unlink(temp->c_str());
    }
    Log::Warning("cannot keep the previous content of " + path + " as " + backup + ": " +
                 std::strerror(err));
}

// A temporary file of WriteTemporary: `name`.tmp- and the six characters mkstemp chose.
bool IsTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".tmp-";
    const size_t mark = name.rfind(kMark);
    return mark != std::string_view::npos && mark > 0 && name.size() == mark + kMark.size() + 6;
}

std::optional<std::string> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home);
    }
    const passwd* user = ::getpwuid(::getuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0') {
        return std::string(user->pw_dir);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Files::ResolveDataFolder(std::string_view explicitDir) {
    fs::path folder;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (!explicitDir.empty()) {
        folder = fs::path(explicitDir);
    } else if (xdg != nullptr && xdg[0] == '/') {
        // Relative values are invalid for XDG_DATA_HOME and are ignored, as the convention says.
        folder = fs::path(xdg) / "wingrun";
    } else if (std::optional<std::string> home = HomeFolder()) {
        folder = fs::path(*home) / ".local" / "share" / "wingrun";
    } else {
        Log::Error("no data folder: --data-dir, XDG_DATA_HOME and HOME are all unset");
        return std::nullopt;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    std::string resolved = ec ? folder.string() : absolute.string();
    if (!CreateDirectories(resolved)) {
        return std::nullopt;
    }
    RemoveLeftoverTemporaries(resolved);
    return resolved;
}

int Files::RemoveLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!IsTemporaryName(it->path().filename().string()) || !it->is_regular_file(entryError)) {
            continue;
        }
        removed += fs::remove(it->path(), entryError) ? 1 : 0;
    }
    return removed;
}

bool Files::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::optional<std::string> temp = WriteTemporary(path, bytes);
    if (!temp) {
        ReportError("cannot write", path, std::strerror(errno));
        return false;
    }
    KeepBackup(path);
    if (::rename(temp->c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(temp->c_str());
        ReportError("cannot replace", path, std::strerror(err));
        return false;
    }
    // Without this the rename itself may not survive a power cut.
    if (!SyncFolder(FolderOf(path))) {
        ReportError("wrote but cannot sync the folder of", path, std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadFile(const std::string& path) {
    std::optional<std::string> content = ReadAll(path);
    if (!content) {
        ReportError("cannot read", path, std::strerror(errno));
    }
    return content;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        ReportError("cannot delete", path, ec.message());
    }
    return !ec;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code statError;
    if (fs::is_directory(path, statError)) {
        return true;
    }
    ReportError("cannot create the folder", path,
                ec ? ec.message() : std::string("a file of that name is in the way"));
    return false;
}

std::vector<std::string> Files::ListDirectory(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        ReportError("cannot list the folder", path, ec.message());
        return {};
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace platform
