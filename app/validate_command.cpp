// The validate command: the content library's checks with the game's full type list and the
// game's level-list checks, run once from the command line instead of a game run.
#include "app/validate_command.h"

#include <iostream>

#include "app/content_folder.h"
#include "app/level_lists.h"
#include "app/register_types.h"
#include "platform/content/content_validate.h"
#include "platform/content/registry.h"

namespace wingrun {

int RunValidateCommand(const ValidateOptions& options) {
    platform::TypeRegistry registry;
    RegisterAllTypes(registry);
    const std::string dir =
        options.contentDir.empty() ? DefaultContentFolder() : options.contentDir;
    return platform::RunValidate(registry, dir, std::cout, {&CheckLevelLists});
}

}  // namespace wingrun
