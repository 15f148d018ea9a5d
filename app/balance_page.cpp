// The page. Each chart has one group of bars per level number that any report played, one bar
// per report in report order and colour; a level a report never played has no bar there. The
// money bar stacks coins, targets and claim in three shades of the report's colour. The value
// axis runs from 0 to a round number at or above the highest bar, the end-road axis to the
// end road's length. A level map draws the track from the start (left) to the end of the end
// road (right), seen from above. Every text taken from a report is escaped.
#include "app/balance_page.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "app/balance_number.h"

namespace wingrun {
namespace {
// Colour wraps the index round these six, so a seventh report is drawn in the first report's
// colour again. Bars, legend and table swatches all go through it, which keeps one report in one
// colour down the page.
constexpr const char* kColours[] = {"#2a7de1", "#e8743b", "#3aa655",
                                    "#9b59b6", "#c0392b", "#16a5a5"};
// Used as fill opacity over the report's colour, by the part's place in the stack. A plain bar has
// only part 0 and so is drawn at full strength.
constexpr double kShades[] = {1.0, 0.62, 0.32};  // coins, targets, claim
constexpr double kWidth = 760, kHeight = 260;
// The margins leave a plot of 760 - 56 - 16 = 688 by 260 - 36 - 34 = 190 px. Tick labels sit in
// the left margin, the title and parts key in the top one, and the level numbers in the bottom
// one.
constexpr double kLeft = 56, kRight = 16, kTop = 36, kBottom = 34;
constexpr double kGroupFill = 0.8;    // share of a level's slot its bars take
constexpr int kDefaultSegments = 15;  // the end-road axis when no map says how long it is

// Single quotes pass through unchanged, so attributes that hold escaped text must be written in
// double quotes, as they are here. Escape a text once only: a second pass would turn "&amp;" into
// "&amp;amp;".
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

const char* Colour(std::size_t report) {
    return kColours[report % std::size(kColours)];
}

// 1, 2 or 5 times a power of ten, at or above `value`; 1 for nothing.
double RoundUp(double value) {
    // The logarithm below needs a value above zero. Returning 1 also gives a chart with nothing in
    // it an axis it can divide by.
    if (value <= 0)
        return 1;
    // For 340 the decade is 100; 100 and 200 are too small, so the result is 500. A value that is
    // already round, such as 200, stays as it is.
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * decade >= value)
            return step * decade;
    }
    // Reached only when floating-point rounding leaves even ten times the decade just short of the
    // value.
    return 10 * decade;
}

// The axis step: 1, 2 or 5 times a power of ten that divides `top` into at most five steps.
double TickStep(double top) {
    // Starting from a fifth of the axis and rounding up is what caps the count at five steps: a
    // top of 200 gives 40, which becomes 50, so the axis has four steps.
    double step = RoundUp(top / 5);
    while (std::fmod(top, step) > 1e-9 * top) step = RoundUp(step * 1.5);
    return step;
}

// A chart's bar: its stacked parts from the bottom up.
using Measure = std::function<std::vector<double>(const LevelTotals&)>;

double Sum(const std::vector<double>& parts) {
    double sum = 0;
    for (double p : parts) sum += p;
    return sum;
}

// The value is that of the whole bar; Chart appends the figure of the single part. The result
// comes back escaped, so callers write it as it is. Two attempts with one win read "good, level 4:
// 120 over 2 attempts, 1 won".
std::string Tip(const BalanceRun& run, const LevelTotals& t, double value) {
    std::string tip =
        run.label + ", level " + std::to_string(t.level) + ": " + BalanceNumber(value);
    // Totals cover all attempts at the level, so the count is given only where there was more than
    // one and the figure could be mistaken for a single try.
    if (t.attempts > 1)
        tip +=
            " over " + std::to_string(t.attempts) + " attempts, " + std::to_string(t.wins) + " won";
    return Escape(tip);
}

// For a stacked chart: which shade is which part, beside the title.
void PartsKey(std::ostream& out, const std::vector<std::string>& parts) {
    if (parts.size() < 2)
        return;
    // Each entry gets 90 px and the row ends at the right margin: three parts start at 760 - 16 -
    // 270 = 474. The swatches are a neutral dark colour because the shades apply to every report's
    // colour alike.
    double x = kWidth - kRight - 90.0 * static_cast<double>(parts.size());
    for (std::size_t p = 0; p < parts.size(); ++p, x += 90) {
        out << "<rect x=\"" << x << "\" y=\"10\" width=\"12\" height=\"12\" fill=\"#1d2330\" "
            << "fill-opacity=\"" << kShades[p % std::size(kShades)] << "\"/><text x=\"" << x + 16
            << "\" y=\"20\" class=\"key\">" << Escape(parts[p]) << "</text>\n";
    }
}

// `parts` names the stacked parts of a bar, bottom first (one part: a plain bar).
void Chart(std::ostream& out, const std::string& title, const std::vector<BalanceRun>& runs,
           const std::vector<std::string>& parts, const Measure& measure, double axisTop = 0) {
    // Gets one map per run in run order, so byLevel[r] belongs to runs[r]; the drawing loop below
    // relies on that. A run without levels still adds its empty map.
    std::vector<std::map<int, LevelTotals>> byLevel;
    // The ordered set puts the groups in rising level order. Slots go to played levels only, so
    // levels 1, 2 and 5 stand side by side with no gap for 3 and 4.
    std::set<int> levels;
    double highest = 0;
    for (const BalanceRun& run : runs) {
        auto& totals = byLevel.emplace_back();
        for (const LevelTotals& t : TotalsByLevel(run)) {
            totals[t.level] = t;
            levels.insert(t.level);
            highest = std::max(highest, Sum(measure(t)));
        }
    }
    // A given axisTop sets the scale by something other than the data, such as the length of the
    // end road. In either case the top is above zero, which the divisions by it below need.
    const double top = axisTop > 0 ? std::max(axisTop, highest) : RoundUp(highest);
    const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // The minimum of 1, here and for the bar width, avoids dividing by zero when there are no
    // levels or no runs. With ten levels and two runs a slot is 68.8 px and a bar 68.8 * 0.8 / 2 =
    // 27.52 px.
    const double slot = plotW / static_cast<double>(std::max<std::size_t>(levels.size(), 1));
    const double bar =
        slot * kGroupFill / static_cast<double>(std::max<std::size_t>(runs.size(), 1));
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << " " << kHeight << "\" role=\"img\">\n"
        << "<title>" << Escape(title) << "</title>\n"
        << "<text x=\"" << kLeft << "\" y=\"20\" class=\"title\">" << Escape(title) << "</text>\n";
    const double step = TickStep(top);
    // The small tolerance keeps the topmost line when repeated adding lands a hair above the top.
    for (double tick = 0; tick <= top * (1 + 1e-9); tick += step) {
        // SVG's y grows downwards, so tick 0 lies at 36 + 190 = 226 and the top tick at 36.
        const double y = kTop + plotH * (1 - tick / top);
        out << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y
            << "\" y2=\"" << y << "\" class=\"grid\"/>"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << y + 4 << "\" class=\"axis\">"
            << BalanceNumber(tick) << "</text>\n";
    }
    PartsKey(out, parts);
    std::size_t slotIndex = 0;
    for (int level : levels) {
        // Half of the slot's unused fifth goes before the first bar, which centres the group over
        // its level number.
        const double x0 =
            kLeft + slot * static_cast<double>(slotIndex) + slot * (1 - kGroupFill) / 2;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            // A run without this level leaves its place empty: the bar's x comes from r, not from
            // how many bars were drawn, so each report keeps the same position in every group.
            const auto it = byLevel[r].find(level);
            if (it == byLevel[r].end())
                continue;
            // The measure must return no more values than there are names in `parts`, because a
            // stacked bar looks up parts[p] for each value.
            const std::vector<double> values = measure(it->second);
            // Height in pixels of the parts already drawn. With a top of 200, parts of 100 and 50
            // are 95 and 47.5 px high, and the second starts 95 px above the axis.
            double base = 0;
            for (std::size_t p = 0; p < values.size(); ++p) {
                const double h = plotH * values[p] / top;
                const std::string part =
                    values.size() > 1 ? ", " + parts[p] + " " + BalanceNumber(values[p]) : "";
                // A rect's y is its upper edge, hence the axis line less the parts below and less
                // this part's own height. Tip has already escaped its text, so only the part's
                // text is escaped here.
                out << "<rect x=\"" << x0 + bar * static_cast<double>(r) << "\" y=\""
                    << kTop + plotH - base - h << "\" width=\"" << bar << "\" height=\"" << h
                    << "\" fill=\"" << Colour(r) << "\" fill-opacity=\""
                    << kShades[p % std::size(kShades)] << "\"><title>"
                    << Tip(runs[r], it->second, Sum(values)) << Escape(part) << "</title></rect>\n";
                base += h;
            }
        }
        out << "<text x=\"" << kLeft + slot * (static_cast<double>(slotIndex) + 0.5) << "\" y=\""
            << kHeight - kBottom + 16 << "\" class=\"level\">" << level << "</text>\n";
        ++slotIndex;
    }
    out << "<text x=\"" << kLeft + plotW / 2 << "\" y=\"" << kHeight - 4
        << "\" class=\"level\">level</text>\n</svg>\n";
}

void Legend(std::ostream& out, const std::vector<BalanceRun>& runs) {
    out << "<p class=\"legend\">";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        out << "<span><svg width=\"14\" height=\"14\"><rect width=\"14\" height=\"14\" fill=\""
            << Colour(r) << "\"/></svg> " << Escape(runs[r].label) << "</span>";
    }
    out << "</p>\n";
}

// Returns a pointer into `maps`, valid only while that vector is left unchanged, or null when no
// map has the name. If two maps share a name, the first one wins.
const LevelMap* MapNamed(const std::vector<LevelMap>& maps, const std::string& name) {
    for (const LevelMap& map : maps)
        if (map.name == name)
            return &map;
    return nullptr;
}

// Names are preferred; a report that gives only a count shows the count, and a level with neither
// gets an empty cell.
std::string Upgrades(const BalanceLevel& l) {
    if (l.upgrades.empty())
        return l.upgradesBought > 0 ? std::to_string(l.upgradesBought) : "";
    std::string names;
    for (const std::string& name : l.upgrades) names += (names.empty() ? "" : ", ") + name;
    return Escape(names);
}

// Writes its text as it stands, since Row also passes it finished markup. Text from a report has
// to be escaped before it comes here.
std::string Cell(const std::string& text) {
    return "<td>" + text + "</td>";
}

// Writes sixteen columns: thirteen single cells and three for the squad. They must stay in step
// with the two header rows in Table, or figures end up under the wrong heading.
void Row(std::ostream& out, const BalanceLevel& l, const std::vector<LevelMap>& maps) {
    const LevelMap* map = MapNamed(maps, l.levelTemplate);
    std::string place = Escape(l.levelTemplate);
    // The link is written only when a map was found, because its target is the heading id that Map
    // writes for that map. Both sides escape the same name, so they match. Without a map the plain
    // template name is shown.
    if (map != nullptr)
        place = "<span class=\"swatch\" style=\"background:" + map->groundColour + "\"></span>" +
                "<a href=\"#" + place + "\">" + place + "</a>" +
                (map->ground.empty() ? "" : " " + Escape(map->ground));
    // A price of zero or less stands for nothing left to buy. A balance equal to the price already
    // counts as enough.
    const std::string afford = l.nextPrice <= 0 ? "nothing to buy"
                               : l.balance >= l.nextPrice
                                   ? "<span class=\"yes\">" + BalanceNumber(l.balance) + " / " +
                                         BalanceNumber(l.nextPrice) + "</span>"
                                   : "<span class=\"no\">" + BalanceNumber(l.balance) + " / " +
                                         BalanceNumber(l.nextPrice) + "</span>";
    // `ended` is tested before `won`, so a level still running reads "playing" whatever its `won`
    // flag holds.
    out << "<tr>" << Cell(std::to_string(l.level)) << "<td class=\"text\">" << place << "</td>"
        << Cell(!l.ended ? "playing"
                : l.won  ? "won"
                         : "lost")
        << Cell(BalanceNumber(l.seconds)) << Cell(BalanceNumber(l.coins))
        << Cell(BalanceNumber(l.targets)) << Cell(BalanceNumber(l.claim)) << Cell(afford)
        << "<td class=\"text\">" << Upgrades(l) << "</td>" << Cell(std::to_string(l.endRoadSegment))
        << Cell(std::to_string(l.doorsPassed)) << Cell(std::to_string(l.runwayAircraftJoined))
        << Cell(std::to_string(l.flagsTorn));
    // The squad's figures are shown only for a level that got to the end road; otherwise one cell
    // spans their three columns so the row keeps its full width.
    if (l.onEndRoad)
        out << Cell(BalanceNumber(l.fireRate)) << Cell(BalanceNumber(l.fireRange))
            << Cell(BalanceNumber(l.power));
    else
        out << "<td colspan=\"3\" class=\"text\">did not reach it</td>";
    out << "</tr>\n";
}

// `r` is the report's index among the runs and only picks the colour, so it must be the index used
// in the charts and the legend.
void Table(std::ostream& out, std::size_t r, const BalanceRun& run,
           const std::vector<LevelMap>& maps) {
    out << "<h3><span class=\"swatch\" style=\"background:" << Colour(r) << "\"></span>"
        << Escape(run.label) << "</h3>\n<table>\n"
        << "<tr><th rowspan=\"2\">level</th><th rowspan=\"2\">template and place</th>"
           "<th rowspan=\"2\">result</th><th rowspan=\"2\">seconds</th><th colspan=\"3\">money</th>"
           "<th rowspan=\"2\">balance / next price</th><th rowspan=\"2\">upgrades bought</th>"
           "<th rowspan=\"2\">end-road segment</th><th rowspan=\"2\">doors</th>"
           "<th rowspan=\"2\">runway aircraft</th><th rowspan=\"2\">flags</th>"
           "<th colspan=\"3\">squad on the end road</th></tr>\n"
        << "<tr><th>coins</th><th>targets</th><th>claim</th><th>fire rate</th><th>range</th>"
           "<th>power</th></tr>\n";
    // One row per attempt in the order played, so a level tried three times has three rows here
    // but a single bar in each chart.
    for (const BalanceLevel& l : run.levels) Row(out, l, maps);
    out << "</table>\n";
}

// --- level maps: z along the picture (kMapScale px a metre), x across it (kAcross px a metre).
constexpr double kMapScale = 2.6, kAcross = 11, kMapMargin = 40, kRoadHalf = 4;
// Comes to 80 + 2 * 4 * 11 = 168 px, which puts the road's centre line, x 0, at y 84.
constexpr double kMapHeight = 2 * kMapMargin + 2 * kRoadHalf * kAcross;

// The returned word serves both as the CSS class, which must match the style block in BalancePage,
// and as the visible name in MapKey. Changing one here changes both uses.
const char* PieceClass(PieceKind kind) {
    switch (kind) {
        case PieceKind::Door:
            return "door";
        case PieceKind::RunwayAircraft:
            return "aircraft";
        case PieceKind::Hangar:
            return "hangar";
        case PieceKind::Flag:
            return "flag";
        case PieceKind::Wall:
            return "wall";
        case PieceKind::Barrier:
            return "barrier";
        case PieceKind::Booster:
            return "booster";
        case PieceKind::Coin:
            return "coin";
    }
    // Reached only by a value outside the listed kinds. The switch has no default case, so a
    // compiler can warn when a new kind is not handled.
    return "coin";
}

void Piece(std::ostream& out, const MapPiece& p, std::size_t index) {
    // Turns metres into picture positions: a piece at z 100, x -2 lands at 40 + 260 = 300 across
    // and 84 - 22 = 62 down. Negative x is therefore the upper side of the road.
    const double x = kMapMargin + p.z * kMapScale;
    const double y = kMapHeight / 2 + p.x * kAcross;
    // The style block has a separate "bad" look for doors, aircraft and boosters only; other kinds
    // keep their usual colour with it.
    const std::string cls = std::string(PieceClass(p.kind)) + (p.good ? "" : " bad");
    // Coins are plain dots with neither label nor tooltip, and return before any of the box
    // drawing.
    if (p.kind == PieceKind::Coin) {
        out << "<circle cx=\"" << x << "\" cy=\"" << y << "\" r=\"2.2\" class=\"coin\"/>\n";
        return;
    }
    const double w = p.kind == PieceKind::Hangar ? 14 : 6, h = p.kind == PieceKind::Door ? 30 : 12;
    out << "<rect x=\"" << x - w / 2 << "\" y=\"" << y - h / 2 << "\" width=\"" << w
        << "\" height=\"" << h << "\" class=\"" << cls << "\"><title>" << Escape(p.label)
        << "</title></rect>\n";
    // A hangar's label is still available as the tooltip written above, but is not printed on the
    // map.
    if (p.kind == PieceKind::Hangar)
        return;
    // Labels alternate above and below the piece so neighbours stay readable.
    const double labelY = p.x < 0 || (p.x == 0 && index % 2 == 0) ? y - h / 2 - 3 : y + h / 2 + 10;
    // A piece off the centre line has its label on its own side of the road; only pieces exactly
    // at x 0 go by their index. A door at x 2 has its centre at y 106 and its label at 106 + 15 +
    // 10 = 131.
    out << "<text x=\"" << x << "\" y=\"" << labelY << "\" class=\"piece\">" << Escape(p.label)
        << "</text>\n";
}

void Map(std::ostream& out, const LevelMap& map) {
    const int segments = map.endRoadSegments;
    // The picture's width follows from where the end road stops, so maps of different length are
    // drawn to the same scale instead of being squeezed to one width.
    const double roadEnd = map.endRoadZ + map.endRoadLength;
    const double width = 2 * kMapMargin + roadEnd * kMapScale;
    const double top = kMapMargin, across = 2 * kRoadHalf * kAcross;
    // The heading's id is what the template links in the tables jump to. The road rectangle runs
    // from the start to finishZ and the end-road one from there to the end, so a stretch between
    // finishZ and endRoadZ also has the end-road colour.
    out << "<h3 id=\"" << Escape(map.name) << "\">" << Escape(map.name)
        << (map.ground.empty() ? "" : ", " + Escape(map.ground)) << "</h3>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\""
        << kMapHeight << "\" viewBox=\"0 0 " << width << " " << kMapHeight
        << "\" role=\"img\" class=\"map\">\n<title>" << Escape(map.name) << " from above</title>\n"
        << "<rect width=\"" << width << "\" height=\"" << kMapHeight << "\" fill=\""
        << map.groundColour << "\"/>\n"
        << "<rect x=\"" << kMapMargin << "\" y=\"" << top << "\" width=\""
        << map.finishZ * kMapScale << "\" height=\"" << across << "\" class=\"road\"/>\n"
        << "<rect x=\"" << kMapMargin + map.finishZ * kMapScale << "\" y=\"" << top << "\" width=\""
        << (roadEnd - map.finishZ) * kMapScale << "\" height=\"" << across
        << "\" class=\"endroad\"/>\n";
    // A mark every 50 m up to and including the finish: a finish at 120 gives 0, 50 and 100, one
    // at 150 also gives 150.
    for (int metres = 0; metres <= map.finishZ; metres += 50)
        out << "<text x=\"" << kMapMargin + metres * kMapScale << "\" y=\"" << kMapHeight - 6
            << "\" class=\"metres\">" << metres << " m</text>\n";
    out << "<text x=\"" << kMapMargin + map.endRoadZ * kMapScale + 4 << "\" y=\"" << top - 6
        << "\" class=\"metres start\">end road, " << segments << " segments</text>\n";
    // Later pieces are drawn over earlier ones. The index is passed along to choose the label side
    // for pieces on the centre line.
    for (std::size_t i = 0; i < map.pieces.size(); ++i) Piece(out, map.pieces[i], i);
    out << "</svg>\n";
}

// The kinds are listed by hand, so a new one has to be added here as well as in PieceClass to show
// up in the key.
void MapKey(std::ostream& out) {
    out << "<p class=\"legend\">";
    for (PieceKind kind :
         {PieceKind::Door, PieceKind::RunwayAircraft, PieceKind::Hangar, PieceKind::Flag,
          PieceKind::Wall, PieceKind::Barrier, PieceKind::Booster, PieceKind::Coin})
        out << "<span><svg width=\"14\" height=\"14\"><rect width=\"14\" height=\"14\" class=\""
            << PieceClass(kind) << "\"/></svg> " << PieceClass(kind) << "</span>";
    out << "<span><svg width=\"14\" height=\"14\"><rect width=\"14\" height=\"14\" "
           "class=\"door bad\"/></svg> against the squad</span></p>\n";
}

// Takes the longest end road so that one axis covers every template: maps with 10 and 20 segments
// give 20. The default applies when there are no maps or none has a segment.
int EndRoadSegments(const std::vector<LevelMap>& maps) {
    int most = 0;
    for (const LevelMap& map : maps) most = std::max(most, map.endRoadSegments);
    return most > 0 ? most : kDefaultSegments;
}

}  // namespace

std::vector<LevelTotals> TotalsByLevel(const BalanceRun& run) {
    // Keyed by level number, so repeated attempts fall together wherever they come in the run, and
    // the copy at the end comes out in rising order.
    std::map<int, LevelTotals> totals;
    for (const BalanceLevel& l : run.levels) {
        // The first attempt at a level creates an entry with the struct's zero defaults, so the
        // sums below need no separate start.
        LevelTotals& t = totals[l.level];
        t.level = l.level;
        ++t.attempts;
        t.wins += l.won ? 1 : 0;
        t.coins += l.coins;
        t.targets += l.targets;
        t.claim += l.claim;
        t.seconds += l.seconds;
        // The one figure besides the level number that is not added up: attempts reaching segments
        // 4, 7 and 5 give 7.
        t.bestSegment = std::max(t.bestSegment, l.endRoadSegment);
    }
    std::vector<LevelTotals> out;
    for (const auto& [level, t] : totals) out.push_back(t);
    return out;
}

// Builds the whole page in memory and leaves writing it to the caller. The helpers append to the
// same stream, so the order of calls below is the order on the page.
std::string BalancePage(const std::vector<BalanceRun>& runs, const std::vector<LevelMap>& maps) {
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        << "<title>Wingrun balance</title>\n<style>\n"
        << "body{font-family:sans-serif;margin:24px;color:#1d2330;background:#fafbfd}\n"
        << "table{border-collapse:collapse;margin:8px 0 20px}\n"
        << "th,td{border:1px solid #c9cfdb;padding:3px 6px;text-align:right;font-size:14px}\n"
        << "th{background:#eef1f6;font-weight:600;text-align:center}td{white-space:nowrap}"
           "td.text{text-align:left}\n"
        << ".yes{color:#1e7b34}.no{color:#b0302a}\n"
        << ".swatch{display:inline-block;width:11px;height:11px;margin-right:6px;"
           "border:1px solid #0003}\n"
        << "svg .title{font-size:15px;font-weight:bold}\n"
        << "svg .axis{font-size:11px;text-anchor:end;fill:#5a6273}\n"
        << "svg .level{font-size:11px;text-anchor:middle;fill:#5a6273}\n"
        << "svg .key{font-size:11px;fill:#1d2330}\n"
        << "svg .grid{stroke:#d5dae4;stroke-width:1}\n"
        << ".road{fill:#5b6270}.endroad{fill:#8a6fd1}.finish{stroke:#fff;stroke-width:3;"
           "stroke-dasharray:4 4}\n"
        << ".metres{font-size:10px;fill:#fff;paint-order:stroke;stroke:#0006;stroke-width:2px}\n"
        << ".piece{font-size:9px;text-anchor:middle;fill:#fff;paint-order:stroke;"
           "stroke:#000a;stroke-width:2px}\n"
        << ".door{fill:#2fbf5a}.door.bad{fill:#e0453a}.aircraft{fill:#ffffff}"
           ".aircraft.bad{fill:#f3a0a0}.hangar{fill:#c79a52}.flag{fill:#f2c230}"
           ".wall{fill:#8d5a3b}.barrier{fill:#e8843a}.booster{fill:#3fd0e0}"
           ".booster.bad{fill:#b04fd0}.coin{fill:#ffd633;stroke:#8a6d00;stroke-width:0.5}\n"
        << ".legend span{margin-right:18px}.legend rect{stroke:#0005}\n</style>\n</head>\n<body>\n"
        << "<h1>Wingrun balance</h1>\n";
    Legend(out, runs);
    // The names and the values returned by the measure must be in the same order, since they are
    // paired by position for the key, the shades and the tooltips.
    Chart(out, "Money earned by level", runs, {"coins", "targets", "claim"},
          [](const LevelTotals& t) {
              return std::vector<double>{t.coins, t.targets, t.claim};
          });
    // The only chart with a given axis top, so a bar's height shows how much of the longest end
    // road was covered, not how it compares with the best run.
    Chart(
        out, "End-road segment reached by level", runs, {"segment"},
        [](const LevelTotals& t) {
            return std::vector<double>{static_cast<double>(t.bestSegment)};
        },
        EndRoadSegments(maps));
    Chart(out, "Seconds by level", runs, {"seconds"},
          [](const LevelTotals& t) { return std::vector<double>{t.seconds}; });
    out << "<h2>Levels in play order</h2>\n";
    for (std::size_t r = 0; r < runs.size(); ++r) Table(out, r, runs[r], maps);
    // With no maps the whole section is left out. The tables then have no links to it either,
    // because Row finds no map to link to.
    if (!maps.empty()) {
        out << "<h2>Level maps</h2>\n";
        MapKey(out);
        for (const LevelMap& map : maps) Map(out, map);
    }
    out << "</body>\n</html>\n";
    return out.str();
}

}  // namespace wingrun
