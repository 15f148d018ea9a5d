// The balance command: every report is read before anything is printed, so a bad second report
// gives its one error line and no half table.
#include "app/balance_command.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>

#include "app/balance_page.h"
#include "app/balance_report.h"
#include "app/balance_table.h"

namespace wingrun {
namespace {
// Who played each report when the report does not say: the good bot's comes first.
constexpr const char* kPlayers[] = {"good", "careless"};

int Fail(std::ostream& err, const std::string& line) {
    err << "wingrun balance: " << line << "\n";
    return 1;
}
}  // namespace

int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    std::vector<BalanceRun> runs;
    for (std::size_t i = 0; i < options.reports.size(); ++i) {
        BalanceRun run;
        std::string error;
        const char* player = kPlayers[std::min(i, std::size(kPlayers) - 1)];
        if (!ReadBalanceRun(options.reports[i], player, run, error))
            return Fail(err, error);
        runs.push_back(std::move(run));
    }
    PrintBalanceTable(runs, out);
    if (options.htmlPath.empty())
        return 0;
    std::ofstream page(options.htmlPath, std::ios::binary | std::ios::trunc);
    page << BalancePage(runs);
    page.close();
    if (!page)
        return Fail(err, options.htmlPath + ": cannot be written");
    out << "wrote " << options.htmlPath << "\n";
    return 0;
}

}  // namespace wingrun
