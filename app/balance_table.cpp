// Fixed-width columns, the upgrades last as they vary in length. A level still being played
// when its run stopped reads "playing" in the won column; a level whose runner never reached the
// end road leaves the squad's columns blank.
#include "app/balance_table.h"

#include <iomanip>
#include <ostream>
#include <string>

#include "app/balance_number.h"

namespace wingrun {
namespace {
// Prints runs as right-aligned text tables, followed by a block of summary lines.
// PrintBalanceTable writes a label, the headings and a Row per level for each run, and calls
// Summary for the runs after the last table. Headings and cells take their widths from the same
// column list, so the two line up as long as Row builds its cells in that list's order. Nothing is
// stored between calls; the stream's alignment, set once per run, is what the rows rely on.
struct Column {
    const char* heading;
    int width;
};
// A width includes the gap to the column before it. setw pads but does not cut, so a longer value
// pushes the rest of its row to the right.
constexpr Column kColumns[] = {{"level", 6}, {"template", 10}, {"won", 8},   {"seconds", 8},
                               {"coins", 7}, {"targets", 8},   {"claim", 7}, {"balance", 9},
                               {"price", 7}, {"segment", 8},   {"doors", 6}, {"runway", 7},
                               {"flags", 6}, {"rate", 6},      {"range", 6}, {"power", 6}};

// `ended` is tested first, so an unfinished level reads "playing" whatever `won` holds.
std::string Won(const BalanceLevel& l) {
    return !l.ended ? "playing" : l.won ? "yes" : "no";
}

std::string Squad(const BalanceLevel& l, double value) {
    return l.onEndRoad ? BalanceNumber(value) : "";
}

void Row(std::ostream& out, const BalanceLevel& l) {
    // One cell per entry of kColumns, in the same order; a new column needs a line in both places,
    // as the loop below indexes both arrays by the kColumns count.
    const std::string cells[] = {std::to_string(l.level),
                                 l.levelTemplate,
                                 Won(l),
                                 BalanceNumber(l.seconds),
                                 BalanceNumber(l.coins),
                                 BalanceNumber(l.targets),
                                 BalanceNumber(l.claim),
                                 BalanceNumber(l.balance),
                                 l.nextPrice > 0 ? BalanceNumber(l.nextPrice) : "-",
                                 std::to_string(l.endRoadSegment),
                                 std::to_string(l.doorsPassed),
                                 std::to_string(l.runwayAircraftJoined),
                                 std::to_string(l.flagsTorn),
                                 Squad(l, l.fireRate),
                                 Squad(l, l.fireRange),
                                 Squad(l, l.power)};
    // setw lasts for one output only, so it is set again for each cell.
    for (std::size_t c = 0; c < std::size(kColumns); ++c)
        out << std::setw(kColumns[c].width) << cells[c];
    out << "  ";
    for (std::size_t i = 0; i < l.upgrades.size(); ++i) out << (i > 0 ? ", " : "") << l.upgrades[i];
    out << "\n";
}

void Summary(std::ostream& out, const BalanceRun& run) {
    int won = 0, ended = 0, upgrades = 0;
    double seconds = 0, money = 0;
    // Time is summed over ended levels alone, while money and upgrades include a level still being
    // played. Ended levels of 30 s and 50 s plus an unfinished one at 10 s give 40 s a level.
    for (const BalanceLevel& l : run.levels) {
        won += l.won ? 1 : 0;
        ended += l.ended ? 1 : 0;
        upgrades += l.upgradesBought;
        seconds += l.ended ? l.seconds : 0;
        money += l.moneyEarned;
    }
    out << run.label << ": " << won << " of " << ended << " levels won, "
        << BalanceNumber(ended > 0 ? seconds / ended : 0) << " s a level, " << BalanceNumber(money)
        << " money earned, " << upgrades << " upgrades bought\n";
}

}  // namespace

void PrintBalanceTable(const std::vector<BalanceRun>& runs, std::ostream& out) {
    for (const BalanceRun& run : runs) {
        // std::right persists on the stream and covers the headings and the rows printed by Row.
        out << run.label << "\n" << std::right;
        for (const Column& column : kColumns) out << std::setw(column.width) << column.heading;
        out << "  upgrades bought\n";
        for (const BalanceLevel& l : run.levels) Row(out, l);
        out << "\n";
    }
    for (const BalanceRun& run : runs) Summary(out, run);
}

}  // namespace wingrun
