// Files: the data folder, atomic file replacement with a backup, and plain file and folder
// operations. Called at start-up (data folder) and at load and save points, never per frame;
// leans on POSIX and std::filesystem. Failures are one Log::Error line naming the path.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Files {
public:
    // The folder for preferences, saves, analytics and screenshots: `explicitDir` when not
    // empty (the --data-dir value), else $XDG_DATA_HOME/wingrun when that is an absolute path,
    // else $HOME/.local/share/wingrun. Creates it and removes the temporary files that writes
    // cut short by a kill left in it; nullopt when it cannot be made.
    static std::optional<std::string> ResolveDataFolder(std::string_view explicitDir);
    // Removes the temporary files of WriteFileAtomic (`name`.tmp-XXXXXX) from `folder`, which a
    // process killed in the middle of a write leaves behind. Returns how many went.
    static int RemoveLeftoverTemporaries(const std::string& folder);

    // Replaces `path` so that a crash at any moment leaves either the old or the new content:
    // the bytes go to a temporary file in the same folder that is flushed and renamed over the
    // target, then the folder is synced. The content being replaced is kept as `path`.bak.
    // On failure the old file is untouched and no temporary file is left.
    static bool WriteFileAtomic(const std::string& path, std::string_view bytes);

    // The bytes of a regular file; anything else (missing, a folder, a FIFO) is reported.
    static std::optional<std::string> ReadFile(const std::string& path);
    static bool Exists(const std::string& path);
    // Removes a file or an empty folder; a path that is already gone counts as success.
    static bool Delete(const std::string& path);
    // Creates the folder and any missing parents; true when it exists afterwards.
    static bool CreateDirectories(const std::string& path);
    // Names (not paths) of the entries of a folder, sorted; empty after a reported error.
    static std::vector<std::string> ListDirectory(const std::string& path);
};

}  // namespace platform
