// `wingrun validate [DIR]`: registers every authored type and checks the content folder
// without running the game. Exit code 0 when clean, 1 on any fault.
#pragma once

#include "app/command_line.h"

namespace wingrun {

int RunValidateCommand(const ValidateOptions& options);

}  // namespace wingrun
