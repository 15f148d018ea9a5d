// The validate command: registration mistakes first, then every content fault, the warnings
// (which do not fail it), then one summary line. Nothing is created; no engine is needed.
#include "platform/content/content_validate.h"

#include <filesystem>
#include <ostream>

#include "platform/content/content_loader.h"
#include "platform/content/content_source.h"
#include "platform/content/registry.h"

namespace platform {

int RunValidate(const TypeRegistry& registry, const std::string& dir, std::ostream& out,
                const std::vector<ContentCheck>& checks) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        out << dir << ": not a content folder\n";
        return 1;
    }
    std::vector<std::string> faults = registry.Problems();
    const DiskContentSource source(dir);
    ContentLibrary library(registry, source);
    for (std::string& line : library.Validate()) faults.push_back(std::move(line));
    for (const ContentCheck& check : checks) {
        for (std::string& line : check(source)) faults.push_back(std::move(line));
    }
    for (const std::string& line : faults) out << line << '\n';
    for (const std::string& line : library.Warnings()) out << "warning: " << line << '\n';
    const std::size_t files = source.List().size();
    if (faults.empty()) {
        out << "content OK: " << files << " files in " << dir << '\n';
        return 0;
    }
    out << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " in " << dir << '\n';
    return 1;
}

}  // namespace platform
