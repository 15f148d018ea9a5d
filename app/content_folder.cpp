// Content folder lookup: the executable's own location first, so an installed game never
// reads a stale source tree.
#include "app/content_folder.h"

#include <filesystem>

namespace wingrun {

std::string DefaultContentFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share/wingrun/content";
        if (fs::is_directory(installed, ec))
            return installed.string();
    }
    return WINGRUN_SOURCE_CONTENT;
}

}  // namespace wingrun
