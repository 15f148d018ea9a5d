// A run of the game from the command line: headless (fixed 1/60 s frames on the null back
// end) or in the desktop window, with the autoplay bot, the run report and the final
// screenshot when asked. Returns the process exit code.
#pragma once

#include "app/command_line.h"

namespace wingrun {

int RunGame(const RunOptions& options);

}  // namespace wingrun
