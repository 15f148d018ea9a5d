// `wingrun balance good.json [careless.json] [--html page.html]`: reads one or two autoplay run
// reports, prints them side by side as a table and, with --html, writes the page with their
// charts. Exit code 0 when done, 1 when a report cannot be read or the page written.
#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace wingrun {

int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wingrun
