// The page. Each chart has one group of bars per level number that any report played, one bar
// per report in report order and colour; a level a report never played has no bar there. The
// value axis runs from 0 to a round number at or above the highest bar. Every text taken from
// a report (its file name) is escaped.
#include "app/balance_page.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace wingrun {
namespace {
// Builds a balance page as one HTML string, with styles and SVG charts inline. BalancePage sends
// the runs through Legend, three Chart calls and Table, which append to the same stream in page
// order. Chart works on the per-level sums of TotalsByLevel and reads one number from them through
// its Measure, while Table lists the levels unsummed. A run's index in the vector picks its colour
// in both legend and charts, so they must get the same vector.
constexpr const char* kColours[] = {"#2a7de1", "#e8743b"};
constexpr double kWidth = 760, kHeight = 260;
// Margins around the plot, in the chart's own units: they leave 760 - 56 - 16 = 688 across for the
// bars and 260 - 36 - 34 = 190 up.
constexpr double kLeft = 56, kRight = 16, kTop = 36, kBottom = 34;
constexpr double kGroupFill = 0.8;  // share of a level's slot its bars take

// Goes through the input once and appends to a separate string, so the ampersand of an entity just
// written is not escaped again. Apostrophes pass unchanged, so an attribute holding the result
// needs double quotes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Fixed notation keeps large sums out of exponent form: 1200000 with 0 decimals stays 1200000,
// where a default stream would print 1.2e+06.
std::string Number(double value, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    text << value;
    return text.str();
}

// 1, 2 or 5 times a power of ten, at or above `value`; 1 for nothing.
double RoundUp(double value) {
    // log10 has no finite result for 0. Returning 1 also gives Chart a divisor above zero when no
    // bar has any height.
    if (value <= 0)
        return 1;
    // For 340 the decade is 100; steps 1 and 2 give 100 and 200, too low, and step 5 gives 500.
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * decade >= value)
            return step * decade;
    }
    // The step of 10 normally reaches the value already; this covers a decade that rounding in
    // log10 or pow left slightly low.
    return 10 * decade;
}

using Measure = std::function<double(const LevelTotals&)>;

// Works in two passes: the first collects the totals, the level numbers and the highest value, the
// second draws, since slot width and scale depend on all runs.
void Chart(std::ostream& out, const std::string& title, const std::vector<BalanceRun>& runs,
           const Measure& measure) {
    std::vector<std::map<int, LevelTotals>> byLevel;
    std::set<int> levels;
    double highest = 0;
    for (const BalanceRun& run : runs) {
        // Added even for a run without levels, so that byLevel[r] belongs to runs[r] in the
        // drawing loop.
        auto& totals = byLevel.emplace_back();
        for (const LevelTotals& t : TotalsByLevel(run)) {
            totals[t.level] = t;
            levels.insert(t.level);
            highest = std::max(highest, measure(t));
        }
    }
    const double top = RoundUp(highest);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The minimum of 1 avoids a division by zero when there are no levels. With four levels and
    // two runs a slot is 688 / 4 = 172 wide and a bar 172 * 0.8 / 2 = 68.8.
    const double slot = plotW / static_cast<double>(std::max<std::size_t>(levels.size(), 1));
    const double bar =
        slot * kGroupFill / static_cast<double>(std::max<std::size_t>(runs.size(), 1));
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" role=\"img\">\n"
        << "<title>" << Escape(title) << "</title>\n"
        << "<text x=\"" << kLeft << "\" y=\"20\" class=\"title\">" << Escape(title) << "</text>\n";
    // SVG y grows downwards, hence 1 - share: the zero line lies at y 226 and the top line at 36.
    // Labels below 10 get one decimal, except zero: a top of 5 reads 0, 2.5, 5.0.
    for (double share : {0.0, 0.5, 1.0}) {
        const double y = kTop + plotH * (1 - share);
        out << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y
            << "\" y2=\"" << y << "\" class=\"grid\"/>"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" class=\"axis\">"
            << Number(top * share, top * share < 10 && share > 0 ? 1 : 0) << "</text>\n";
    }
    std::size_t slotIndex = 0;
    for (int level : levels) {
        const double x0 =
            kLeft + slot * static_cast<double>(slotIndex) + slot * (1 - kGroupFill) / 2;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const auto it = byLevel[r].find(level);
            // The bar's x comes from r, not from the number of bars drawn, so skipping one run
            // does not shift the next.
            if (it == byLevel[r].end())
                continue;
            const double value = measure(it->second);
            // A value of 250 under a top of 500 is 95 high, and its rectangle starts at y 226 - 95
            // = 131.
            const double h = plotH * value / top;
            out << "<rect x=\"" << x0 + bar * static_cast<double>(r) << "\" y=\""
                << kTop + plotH - h << "\" width=\"" << bar << "\" height=\"" << h << "\" fill=\""
                << kColours[r % std::size(kColours)] << "\"><title>" << Escape(runs[r].label)
                << ", level " << level << ": " << Number(value, 1) << " (" << it->second.wins
                << " won of " << it->second.attempts << " played)</title></rect>\n";
        }
        out << "<text x=\"" << kLeft + slot * (static_cast<double>(slotIndex) + 0.5) << "\" y=\""
            << kHeight - kBottom + 16 << "\" class=\"level\">" << level << "</text>\n";
        // Counts positions in the sorted set, not level numbers: levels 3 and 7 alone take slots 0
        // and 1.
        ++slotIndex;
    }
    out << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 4
        << "\" class=\"level\">level</text>\n</svg>\n";
}

// Picks colours by the same index and modulo as Chart; change both together. A third run would
// reuse the first colour.
void Legend(std::ostream& out, const std::vector<BalanceRun>& runs) {
    out << "<p class=\"legend\">";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << "<span><svg width=\"14\" height=\"14\"><rect width=\"14\" height=\"14\" fill=\""
            << kColours[r % std::size(kColours)] << "\"/></svg> " << Escape(runs[r].label)
            << "</span>";
    }
    out << "</p>\n";
}

// Rows pair the runs by play order, not by level number, so a repeated level gets a row per
// attempt. The six subheadings, the six cells per run and both colspans of 6 must agree.
void Table(std::ostream& out, const std::vector<BalanceRun>& runs) {
    std::size_t rows = 0;
    out << "<table>\n<tr><th rowspan=\"2\">#</th>";
    for (const BalanceRun& run : runs) {
        rows = std::max(rows, run.levels.size());
        out << "<th colspan=\"6\">" << Escape(run.label) << "</th>";
    }
    out << "</tr>\n<tr>";
    for (std::size_t r = 0; r < runs.size(); ++r)
        out << "<th>level</th><th>won</th><th>seconds</th><th>money</th><th>upgrades</th>"
               "<th>segment</th>";
    out << "</tr>\n";
    for (std::size_t i = 0; i < rows; ++i) {
        out << "<tr><td>" << i + 1 << "</td>";
        for (const BalanceRun& run : runs) {
            // One wide blank cell holds the place of a run that has ended, so the runs after it
            // stay under their own headings.
            if (i >= run.levels.size()) {
                out << "<td colspan=\"6\"></td>";
                continue;
            }
            // An unfinished level shows as playing whatever its won flag says, because ended is
            // tested first.
            const BalanceLevel& l = run.levels[i];
            out << "<td>" << l.level << "</td><td>"
                << (!l.ended ? "playing"
                    : l.won  ? "yes"
                             : "no")
                << "</td><td>" << Number(l.seconds, 1) << "</td><td>" << Number(l.moneyEarned, 0)
                << "</td><td>" << l.upgradesBought << "</td><td>" << l.endRoadSegment << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</table>\n";
}

}  // namespace

// Attempts at the same level merge into one entry, and the map returns them in rising level order.
// Two attempts earning 100 and 150 that reach segments 4 and 2 give money 250 and best segment 4.
// A level still being played counts as an attempt too.
std::vector<LevelTotals> TotalsByLevel(const BalanceRun& run) {
    std::map<int, LevelTotals> totals;
    for (const BalanceLevel& l : run.levels) {
        LevelTotals& t = totals[l.level];
        t.level = l.level;
        ++t.attempts;
        t.wins += l.won ? 1 : 0;
        t.money += l.moneyEarned;
        t.upgrades += l.upgradesBought;
        t.bestSegment = std::max(t.bestSegment, l.endRoadSegment);
    }
    std::vector<LevelTotals> out;
    for (const auto& [level, t] : totals) out.push_back(t);
    return out;
}

std::string BalancePage(const std::vector<BalanceRun>& runs) {
    std::ostringstream out;
    // The class names in these rules must match those Chart and Legend write. Axis labels rely on
    // text-anchor end to finish left of the plot, and level labels on middle to centre under their
    // slot.
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Wingrun balance</title>\n<style>\n"
        << "body{font-family:sans-serif;margin:24px;color:#1d2330;background:#fafbfd}\n"
        << "table{border-collapse:collapse;margin:16px 0}\n"
        << "th,td{border:1px solid #c9cfdb;padding:3px 8px;text-align:right}\n"
        << "svg .title{font-size:15px;font-weight:bold}\n"
        << "svg .axis{font-size:11px;text-anchor:end;fill:#5a6273}\n"
        << "svg .level{font-size:11px;text-anchor:middle;fill:#5a6273}\n"
        << "svg .grid{stroke:#d5dae4;stroke-width:1}\n"
        << ".legend span{margin-right:18px}\n</style>\n</head>\n<body>\n"
        << "<h1>Wingrun balance</h1>\n";
    Legend(out, runs);
    Chart(out, "Money earned by level (all attempts)", runs,
          [](const LevelTotals& t) { return t.money; });
    Chart(out, "Upgrades bought by level (all attempts)", runs,
          [](const LevelTotals& t) { return static_cast<double>(t.upgrades); });
    Chart(out, "End-road segment reached by level (best attempt)", runs,
          [](const LevelTotals& t) { return static_cast<double>(t.bestSegment); });
    out << "<h2>Levels in play order</h2>\n";
    Table(out, runs);
    out << "</body>\n</html>\n";
    return out.str();
}

}  // namespace wingrun
