// `wingrun validate [DIR]`: checks every content file under a folder with the game's types
// and prints each fault on its own line. Called by the app's command line; runs nothing and
// creates nothing. Leans on ContentLibrary::Validate.
#pragma once

#include <iosfwd>
#include <string>

namespace platform {

class TypeRegistry;

// Prints every fault ("file: /json/path: message") and a closing summary line to `out`;
// returns 1 when there is any fault (a registration mistake counts), else 0.
int RunValidate(const TypeRegistry& registry, const std::string& dir, std::ostream& out);

}  // namespace platform
