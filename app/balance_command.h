// `wingrun balance a.json [b.json ...] [--html page.html] [--content DIR]`: reads any number of
// autoplay run reports, prints each one's levels as a table and, with --html, writes the page
// with their charts, tables and the level maps. Exit code 0 when done, 1 when a report or the
// level templates cannot be read or the page written. `wingrun balance --check` plays the bots
// and holds them to the balance targets instead (app/balance_check.h).
#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace wingrun {

int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wingrun
