// The one check every path a content file names goes through (templates, data assets, meshes,
// textures, fonts): relative to the content folder, '/'-separated, with no empty, "." or ".."
// segment and no backslash, so no file can make the game read outside its content folder.
// Load time only; used by the loader and by value types that read a file of their own.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Empty when `path` is a content path ending in one of `extensions` (".json"); otherwise the
// reason, worded for a fault line: "\"../x.obj\" is not a content path (...)".
std::string ContentPathProblem(const std::string& path, const std::vector<std::string>& extensions);

}  // namespace platform
