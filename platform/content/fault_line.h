// One fault line: what the content checks say about a file is printed one fault a line, and
// text taken from the file (a key, a type name, a path) must not break that. Used wherever a
// fault is worded; load, validate and reload time only.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text with every control character written as \xNN (\n, \t and \r as such), so a key or
// name read from a file cannot split a fault line or forge another one.
std::string OneLine(std::string_view text);

}  // namespace platform
