// Fixed-width columns, one group per report with its label above it. A report with fewer
// levels leaves its group blank in the later rows; a level still being played when its run
// stopped reads "playing" in the won column.
#include "app/balance_table.h"

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

namespace wingrun {
namespace {
// Prints the runs side by side in passes over the same list: labels, column headings, one row per
// play position, then the summaries. A group is as wide as the sum of kWidths whether it holds a
// label, cells or blanks, and that keeps the separators in line. The widths are minimums: longer
// text is not cut but pushes the rest of its line to the right.
constexpr int kIndexWidth = 4;
constexpr const char* kSeparator = "  | ";
// level, won, seconds, money, upgrades, segment
constexpr int kWidths[] = {6, 8, 8, 10, 9, 8};
constexpr const char* kHeadings[] = {"level", "won", "seconds", "money", "upgrades", "segment"};

// 6 + 8 + 8 + 10 + 9 + 8 = 49 characters for one group.
int GroupWidth() {
    int width = 0;
    for (int w : kWidths) width += w;
    return width;
}

// Formats in a stream of its own, so fixed notation and precision do not stick to the caller's
// stream.
std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

void Cells(std::ostream& out, const BalanceLevel& l) {
    // `ended` is tested first, so an unfinished level reads "playing" whatever `won` holds.
    const std::string won = !l.ended ? "playing" : l.won ? "yes" : "no";
    // setw lasts for one output only, so each cell sets its own.
    out << std::setw(kWidths[0]) << l.level << std::setw(kWidths[1]) << won << std::setw(kWidths[2])
        << Fixed(l.seconds, 1) << std::setw(kWidths[3]) << Fixed(l.moneyEarned, 0)
        << std::setw(kWidths[4]) << l.upgradesBought << std::setw(kWidths[5]) << l.endRoadSegment;
}

void Summary(std::ostream& out, const BalanceRun& run) {
    int won = 0, ended = 0, upgrades = 0;
    double seconds = 0, money = 0;
    for (const BalanceLevel& l : run.levels) {
        won += l.won ? 1 : 0;
        ended += l.ended ? 1 : 0;
        upgrades += l.upgradesBought;
        // The average divides by ended levels, so an unfinished level's time stays out: 30 s and
        // 50 s ended plus 12 s playing give 80 / 2 = 40.0. Its money and upgrades still count.
        seconds += l.ended ? l.seconds : 0;
        money += l.moneyEarned;
    }
    out << run.label << ": " << won << " of " << ended << " levels won, "
        << Fixed(ended > 0 ? seconds / ended : 0, 1) << " s a level, " << Fixed(money, 0)
        << " money earned, " << upgrades << " upgrades bought\n";
}

}  // namespace

void PrintBalanceTable(const std::vector<BalanceRun>& runs, std::ostream& out) {
    std::size_t rows = 0;
    out << std::right << std::setw(kIndexWidth) << "";
    for (const BalanceRun& run : runs) {
        // The longest run sets the number of rows.
        rows = std::max(rows, run.levels.size());
        // Alignment does stick, so right is restored after the label for the numbers below.
        out << kSeparator << std::left << std::setw(GroupWidth()) << run.label << std::right;
    }
    out << "\n" << std::setw(kIndexWidth) << "#";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << kSeparator;
        for (std::size_t c = 0; c < std::size(kWidths); ++c)
            out << std::setw(kWidths[c]) << kHeadings[c];
    }
    out << "\n";
    for (std::size_t i = 0; i < rows; ++i) {
        // The position in play order from 1, not the level number.
        out << std::setw(kIndexWidth) << i + 1;
        for (const BalanceRun& run : runs) {
            out << kSeparator;
            if (i < run.levels.size())
                Cells(out, run.levels[i]);
            else
                out << std::setw(GroupWidth()) << "";
        }
        out << "\n";
    }
    for (const BalanceRun& run : runs) Summary(out, run);
}

}  // namespace wingrun
