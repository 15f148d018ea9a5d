// The balance command: every report, and for a page the level maps, is read before anything is
// printed, so a bad input gives its one error line and no half table.
#include "app/balance_command.h"

#include <fstream>
#include <ostream>

#include "app/balance_check.h"
#include "app/balance_page.h"
#include "app/balance_report.h"
#include "app/balance_table.h"
#include "app/content_folder.h"
#include "app/level_map.h"

namespace wingrun {
namespace {
// Who played a report that does not say.
constexpr const char* kUnnamedPlayer = "bot";

int Fail(std::ostream& err, const std::string& line) {
    err << "wingrun balance: " << line << "\n";
    return 1;
}
}  // namespace

int RunBalanceCommand(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    if (options.check)
        return RunBalanceCheck(options, out, err);
    std::vector<BalanceRun> runs;
    for (const std::string& path : options.reports) {
        BalanceRun run;
        std::string error;
        if (!ReadBalanceRun(path, kUnnamedPlayer, run, error))
            return Fail(err, error);
        runs.push_back(std::move(run));
    }
    std::vector<LevelMap> maps;
    if (!options.htmlPath.empty()) {
        std::string error;
        const std::string content =
            options.contentDir.empty() ? DefaultContentFolder() : options.contentDir;
        if (!ReadLevelMaps(content, maps, error))
            return Fail(err, error);
    }
    PrintBalanceTable(runs, out);
    if (options.htmlPath.empty())
        return 0;
    std::ofstream page(options.htmlPath, std::ios::binary | std::ios::trunc);
    page << BalancePage(runs, maps);
    page.close();
    if (!page)
        return Fail(err, options.htmlPath + ": cannot be written");
    out << "wrote " << options.htmlPath << "\n";
    return 0;
}

}  // namespace wingrun
