// Tests for the balance page: a report's levels summed by level number over their attempts,
// and the page itself: self-contained (no scripts, no outside files), three charts with one bar
// (or one stack) per report and level played, bars as tall as their values against the chart's
// top (the end road's length for segments), whole numbers without ".0", the report labels
// escaped, a table per report with every column a designer tunes with, and a level map per
// template with its pieces.
#include "app/balance_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace wingrun {
namespace {

// Builds one level record whose money total is the sum of its three parts, so a stacked bar's
// parts add up to the total in its tooltip. Seconds are 40 plus the level: level 1 takes 41, and
// two attempts at level 2 sum to 84. The name has a fixed "0" before the number, so levels stay
// below 10. Fields not set here keep their defaults, which the end-road check in the table test
// relies on.
BalanceLevel Played(int level, bool won, double coins, double targets, double claim, int segment) {
    BalanceLevel l;
    l.level = level;
    l.levelTemplate = "Track_0" + std::to_string(level);
    l.won = won;
    l.coins = coins;
    l.targets = targets;
    l.claim = claim;
    l.moneyEarned = coins + targets + claim;
    l.endRoadSegment = segment;
    l.seconds = 40 + level;
    return l;
}

// The second report holds the awkward cases: level 2 played twice, lost and then won, and a level
// 3 that the other reports do not have. The two "good" reports differ only in the file name inside
// the label. Expected titles and heights below are worked out from these numbers, so changing one
// means changing them too.
std::vector<BalanceRun> Runs() {
    return {
        {"good (a.json)", {Played(1, true, 60, 20, 20, 3), Played(2, true, 100, 50, 50, 5)}},
        {"careless (b.json)",
         {Played(1, true, 40, 0, 20, 1), Played(2, false, 20, 0, 0, 0),
          Played(2, true, 30, 0, 20, 2), Played(3, true, 40, 0, 0, 1)}},
        {"good (c.json)", {Played(1, true, 50, 10, 40, 2)}},
    };
}

// Only Track_01 gets a map, so Track_02 and Track_03 stand for templates the content does not
// have. The 15 end-road segments also set the top of the segment chart.
std::vector<LevelMap> Maps() {
    LevelMap map;
    map.name = "Track_01";
    map.ground = "grass";
    map.groundColour = "#70bf5a";
    map.finishZ = 260;
    map.endRoadZ = 263;
    map.endRoadLength = 129;
    map.endRoadSegments = 15;
    // Each piece gives its kind, its place across the track, its place along it in metres, its
    // label and whether it is good for the player. A false flag is what the map test expects to
    // see as the "bad" class.
    map.pieces = {{PieceKind::Door, -1.85f, 32, "rate +8", true},
                  {PieceKind::Door, 1.85f, 32, "range -6", false},
                  {PieceKind::RunwayAircraft, 0, 62, "power 14", true},
                  {PieceKind::Hangar, -3.2f, 96, "hangar", true},
                  {PieceKind::Coin, 0, 12, "", true},
                  {PieceKind::Booster, 0, 120, "slower", false}};
    return {map};
}

// Uses the report with a repeated level: its four rows must become three totals.
TEST(BalancePageTest, TotalsByLevelSumTheAttemptsAndKeepTheBestSegment) {
    const std::vector<LevelTotals> totals = TotalsByLevel(Runs()[1]);
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].level, 1);
    const LevelTotals& second = totals[1];
    EXPECT_EQ(second.level, 2);
    EXPECT_EQ(second.attempts, 2);
    EXPECT_EQ(second.wins, 1);
    // Level 2 was played for 20 and then 30 coins, claims of 0 and 20, and 42 seconds each time.
    // Those are summed, while the segment is the higher of 0 and 2.
    EXPECT_DOUBLE_EQ(second.coins, 50);
    EXPECT_DOUBLE_EQ(second.claim, 20);
    EXPECT_DOUBLE_EQ(second.seconds, 84);
    EXPECT_EQ(second.bestSegment, 2);
    EXPECT_EQ(totals[2].level, 3);
}

TEST(BalancePageTest, IsOneSelfContainedFile) {
    const std::string page = BalancePage(Runs(), Maps());
    // Searching backwards from position 0 can match only at the very start, so nothing may come
    // before the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    for (const char* outside : {"<script", "src=", "url(", "@import", "<link", "<iframe", "<img",
                                "onload", "javascript:"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    // Links only lead to a map on the same page.
    const std::regex link("href=\"([^\"]*)\"");
    // The iterator keeps a pointer to the regex and reads the page in place, so both must be named
    // objects that outlive the loop. A link to Track_02 or Track_03 would fail here, as neither
    // has a map to jump to.
    for (auto it = std::sregex_iterator(page.begin(), page.end(), link);
         it != std::sregex_iterator(); ++it)
        EXPECT_EQ((*it)[1].str(), "#Track_01");
    // The one address in the page is the SVG namespace, which nothing fetches.
    const std::regex address("https?://[^\"]*");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address);
         it != std::sregex_iterator(); ++it)
        EXPECT_EQ(it->str(), "http://www.w3.org/2000/svg");
}

// One drawn rectangle: its tooltip and its height in SVG units, not the value it stands for.
struct Bar {
    std::string title;
    double height;
};

// The bars of the page's `n`-th chart, and the texts of its value axis.
std::vector<Bar> BarsOfChart(const std::string& page, int n, std::vector<std::string>* axis) {
    // Each search starts one character past the last hit, so it moves on to the next chart. Every
    // SVG in the page counts, so the three charts must come before any level map, and the page
    // must hold more than `n` of them.
    std::size_t start = 0;
    for (int i = 0; i <= n; ++i) start = page.find("<svg xmlns", start + 1);
    const std::string chart = page.substr(start, page.find("</svg>", start) - start);
    // The match needs height, fill, opacity and title in exactly this order, so a rectangle
    // without a tooltip is not taken for a bar. Reordering the attributes in the page means
    // changing this pattern as well.
    const std::regex bar(
        "height=\"([0-9.e+-]+)\" fill=\"#[0-9a-f]+\" fill-opacity=\"[0-9.]+\"><title>([^<]*)"
        "</title>");
    std::vector<Bar> bars;
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), bar);
         it != std::sregex_iterator(); ++it)
        bars.push_back({(*it)[2].str(), std::stod((*it)[1].str())});
    // Ticks are appended in page order, so the caller passes an empty vector.
    const std::regex tick("class=\"axis\">([^<]*)</text>");
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), tick);
         it != std::sregex_iterator(); ++it)
        axis->push_back((*it)[1].str());
    return bars;
}

// What one chart must show, found by its position among the page's SVGs.
struct ChartCase {
    int chart;
    const char* title;  // on the page
    // For each bar (each part of a stack), in order: its tooltip and value.
    std::vector<std::pair<std::string, double>> bars;
    double top;  // the chart's top
    std::vector<std::string> axis;
};

// Bars come level by level, then report by report, then coins, targets and claim within a stack. A
// report that did not play a level has no bar there, but a part worth 0 still has one of height 0.
// The tops differ in origin: money peaks at 200 and seconds at 84, giving 200 and 100, while
// segments use the map's 15 although the best reached is 5.
TEST(BalancePageTest, DrawsABarPerReportAndLevelAsTallAsItsValue) {
    const std::vector<ChartCase> cases = {
        {0,
         "Money earned by level",
         {{"good (a.json), level 1: 100, coins 60", 60},
          {"good (a.json), level 1: 100, targets 20", 20},
          {"good (a.json), level 1: 100, claim 20", 20},
          {"careless (b.json), level 1: 60, coins 40", 40},
          {"careless (b.json), level 1: 60, targets 0", 0},
          {"careless (b.json), level 1: 60, claim 20", 20},
          {"good (c.json), level 1: 100, coins 50", 50},
          {"good (c.json), level 1: 100, targets 10", 10},
          {"good (c.json), level 1: 100, claim 40", 40},
          {"good (a.json), level 2: 200, coins 100", 100},
          {"good (a.json), level 2: 200, targets 50", 50},
          {"good (a.json), level 2: 200, claim 50", 50},
          {"careless (b.json), level 2: 70 over 2 attempts, 1 won, coins 50", 50},
          {"careless (b.json), level 2: 70 over 2 attempts, 1 won, targets 0", 0},
          {"careless (b.json), level 2: 70 over 2 attempts, 1 won, claim 20", 20},
          {"careless (b.json), level 3: 40, coins 40", 40},
          {"careless (b.json), level 3: 40, targets 0", 0},
          {"careless (b.json), level 3: 40, claim 0", 0}},
         200,
         {"0", "50", "100", "150", "200"}},
        {1,
         "End-road segment reached by level",
         {{"good (a.json), level 1: 3", 3},
          {"careless (b.json), level 1: 1", 1},
          {"good (c.json), level 1: 2", 2},
          {"good (a.json), level 2: 5", 5},
          {"careless (b.json), level 2: 2 over 2 attempts, 1 won", 2},
          {"careless (b.json), level 3: 1", 1}},
         15,
         {"0", "5", "10", "15"}},
        {2,
         "Seconds by level",
         {{"good (a.json), level 1: 41", 41},
          {"careless (b.json), level 1: 41", 41},
          {"good (c.json), level 1: 41", 41},
          {"good (a.json), level 2: 42", 42},
          {"careless (b.json), level 2: 84 over 2 attempts, 1 won", 84},
          {"careless (b.json), level 3: 43", 43}},
         100,
         {"0", "20", "40", "60", "80", "100"}},
    };
    const std::string page = BalancePage(Runs(), Maps());
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_NE(page.find(c.title), std::string::npos);
        std::vector<std::string> axis;
        const std::vector<Bar> bars = BarsOfChart(page, c.chart, &axis);
        EXPECT_EQ(axis, c.axis);
        // Stops the test on a mismatch, because the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(bars.size(), c.bars.size());
        // The plot's height is the chart's top; every bar is its share of it.
        const double plot = 260 - 36 - 34;
        // The plot is 190 units high, so 60 coins under a top of 200 make a part 57 high, and 84
        // seconds under a top of 100 make a bar 159.6 high.
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].title, c.bars[i].first);
            EXPECT_NEAR(bars[i].height, plot * c.bars[i].second / c.top, 1e-3);
        }
    }
}

TEST(BalancePageTest, ListsEachReportsLevelsWithEveryColumn) {
    std::vector<BalanceRun> runs = Runs();
    // A reference into the runs, so the edits below reach the page without being copied back.
    BalanceLevel& first = runs[0].levels[0];
    first.balance = 180;
    first.nextPrice = 150;
    first.upgrades = {"Power", "Fire Rate"};
    first.doorsPassed = 5;
    first.runwayAircraftJoined = 2;
    first.flagsTorn = 1;
    first.onEndRoad = true;
    first.fireRate = 2.26;
    first.fireRange = 12;
    first.power = 1;
    const std::string page = BalancePage(runs, Maps());
    // Looks for a number ending in ".0" right before a tag, which is how a cell would show it.
    EXPECT_EQ(page.find(".0<"), std::string::npos) << "whole numbers read without decimals";
    EXPECT_EQ(page.find("all attempts"), std::string::npos);
    for (const char* heading :
         {"template and place", "seconds", "coins", "targets", "claim", "balance / next price",
          "upgrades bought", "end-road segment", "doors", "runway aircraft", "flags",
          "squad on the end road", "fire rate", "range", "power"})
        EXPECT_NE(page.find(std::string(">") + heading + "<"), std::string::npos) << heading;
    // Pins a whole row, so column order counts as well as content. The colour, the link and
    // "grass" come from the map of the same name; 180 covers the price of 150, hence "yes", and
    // 2.26 reads as 2.3.
    EXPECT_NE(page.find("<tr><td>1</td><td class=\"text\"><span class=\"swatch\" "
                        "style=\"background:#70bf5a\"></span><a href=\"#Track_01\">Track_01</a> "
                        "grass</td><td>won</td><td>41</td><td>60</td><td>20</td><td>20</td><td>"
                        "<span class=\"yes\">180 / 150</span></td><td class=\"text\">Power, Fire "
                        "Rate</td><td>3</td><td>5</td><td>2</td><td>1</td><td>2.3</td><td>12</td>"
                        "<td>1</td></tr>"),
              std::string::npos);
    // A template the content does not have is named plainly; a runner that never reached the
    // end road has no squad figures, and a balance below the price reads as short.
    BalanceLevel& second = runs[0].levels[1];
    second.balance = 100;
    second.nextPrice = 150;
    // The page has to be built again, since the first one was made before these edits.
    const std::string short_ = BalancePage(runs, Maps());
    EXPECT_NE(short_.find("<tr><td>2</td><td class=\"text\">Track_02</td><td>won</td>"),
              std::string::npos);
    EXPECT_NE(short_.find("<span class=\"no\">100 / 150</span>"), std::string::npos);
    // One cell spans the fire rate, range and power columns, so the row keeps its width.
    EXPECT_NE(short_.find("<td colspan=\"3\" class=\"text\">did not reach it</td>"),
              std::string::npos);
    // One table per report, in report order.
    const std::size_t a = page.find("good (a.json)</h3>"), b = page.find("careless (b.json)</h3>"),
                      c = page.find("good (c.json)</h3>");
    // The "not found" value is the largest possible position, so once the last heading is found,
    // the two comparisons also prove that the earlier ones are there.
    ASSERT_NE(c, std::string::npos);
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

// Covers a label and an upgrade name, both of which are text from a report. The page must not use
// plain b or i tags of its own, or the two searches would hit those.
TEST(BalancePageTest, EscapesTheLabels) {
    std::vector<BalanceRun> runs = Runs();
    runs[0].label = "good (<b>&\"x\".json)";
    runs[0].levels[0].upgrades = {"<i>"};
    const std::string page = BalancePage(runs, Maps());
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_EQ(page.find("<i>"), std::string::npos);
    EXPECT_NE(page.find("good (&lt;b&gt;&amp;&quot;x&quot;.json)"), std::string::npos);
}

TEST(BalancePageTest, DrawsEachLevelMapWithItsPieces) {
    const std::string page = BalancePage(Runs(), Maps());
    // This id is what the table's "#Track_01" links jump to.
    const std::size_t map = page.find("<h3 id=\"Track_01\">Track_01, grass</h3>");
    ASSERT_NE(map, std::string::npos);
    // Cut down to this map's own drawing, so text elsewhere in the page cannot satisfy the checks
    // below.
    const std::string svg = page.substr(map, page.find("</svg>", map) - map);
    EXPECT_NE(svg.find("fill=\"#70bf5a\""), std::string::npos) << "the ground of its place";
    EXPECT_NE(svg.find("end road, 15 segments"), std::string::npos);
    for (const char* piece :
         {"class=\"door\"><title>rate +8</title>", "class=\"door bad\"><title>range -6</title>",
          "class=\"aircraft\"><title>power 14</title>", "class=\"hangar\"><title>hangar</title>",
          "class=\"booster bad\"><title>slower</title>", "class=\"coin\"", ">rate +8</text>",
          ">power 14</text>"})
        EXPECT_NE(svg.find(piece), std::string::npos) << piece;
    // Along the track: the door at 32 m is left of the aircraft at 62 m.
    const std::regex at("<rect x=\"([0-9.]+)\"[^>]*class=\"(door|aircraft)\"");
    std::vector<double> xs;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), at); it != std::sregex_iterator();
         ++it)
        xs.push_back(std::stod((*it)[1].str()));
    // Two matches, not three: the pattern wants the class to end right after "door", so the "door
    // bad" at the same 32 m is left out.
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_LT(xs[0], xs[1]);
    // Without any maps the whole section goes, heading included.
    EXPECT_EQ(BalancePage(Runs(), {}).find("Level maps"), std::string::npos);
}

}  // namespace
}  // namespace wingrun
