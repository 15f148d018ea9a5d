// Reads the balance work's data assets (app/balance_assets.h) from a content folder with the
// game's own loader, so their field ranges hold as they do for `wingrun validate`. Called once
// by a bot run with --autoplay=typical and by `wingrun balance --check` before they start.
#pragma once

#include <string>

#include "app/balance_assets.h"

namespace wingrun {

// False with a one-line `error` naming the file and the fault when it cannot be read.
bool ReadTypicalPlayer(const std::string& contentDir, TypicalPlayer& out, std::string& error);
bool ReadBalanceTargets(const std::string& contentDir, BalanceTargets& out, std::string& error);

}  // namespace wingrun
