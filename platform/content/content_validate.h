// `wingrun validate [DIR]`: checks every content file under a folder with the game's types
// and prints each fault on its own line. Called by the app's command line; runs nothing and
// creates nothing. Leans on ContentLibrary::Validate.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace platform {

class ContentSource;
class TypeRegistry;

// A check of the game's own over whole files (lists that must agree with each other): one line
// per fault, "file: /json/path: message".
using ContentCheck = std::function<std::vector<std::string>(const ContentSource&)>;

// Prints every fault ("file: /json/path: message"), every warning ("warning: file: ...") and a
// closing summary line to `out`;
// returns 1 when there is any fault (a registration mistake counts), else 0.
// The `checks` run after the loader's own, their faults printed after its faults.
int RunValidate(const TypeRegistry& registry, const std::string& dir, std::ostream& out,
                const std::vector<ContentCheck>& checks = {});

}  // namespace platform
