// Where the content comes from when --content is not given: the installed copy next to the
// executable (../share/wingrun/content), else the source tree's content/ folder. Resolved
// once at start-up.
#pragma once

#include <string>

namespace wingrun {

std::string DefaultContentFolder();

}  // namespace wingrun
