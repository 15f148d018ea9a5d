// Tests for the balance page: a report's levels summed by level number over their attempts,
// and the page itself: self-contained (no scripts, no outside files), three charts with one bar
// per report and level played, bars as tall as their values against the chart's round top,
// the report labels escaped, and the table of levels in play order.
#include "app/balance_page.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace wingrun {
namespace {

BalanceLevel Played(int level, bool won, double money, int upgrades, int segment) {
    BalanceLevel l;
    l.level = level;
    l.won = won;
    l.moneyEarned = money;
    l.upgradesBought = upgrades;
    l.endRoadSegment = segment;
    return l;
}

std::vector<BalanceRun> Runs() {
    return {
        {"good (a.json)", {Played(1, true, 100, 0, 3), Played(2, true, 200, 2, 5)}},
        {"careless (b.json)",
         {Played(1, true, 60, 0, 1), Played(2, false, 20, 0, 0), Played(2, true, 50, 0, 2),
          Played(3, true, 40, 0, 1)}},
    };
}

TEST(BalancePageTest, TotalsByLevelSumTheAttemptsAndKeepTheBestSegment) {
    const std::vector<LevelTotals> totals = TotalsByLevel(Runs()[1]);
    ASSERT_EQ(totals.size(), 3u);
    EXPECT_EQ(totals[0].level, 1);
    const LevelTotals& second = totals[1];
    EXPECT_EQ(second.level, 2);
    EXPECT_EQ(second.attempts, 2);
    EXPECT_EQ(second.wins, 1);
    EXPECT_DOUBLE_EQ(second.money, 70);
    EXPECT_EQ(second.bestSegment, 2);
    EXPECT_EQ(totals[2].level, 3);
}

TEST(BalancePageTest, IsOneSelfContainedFile) {
    const std::string page = BalancePage(Runs());
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "<link", "<iframe",
                                "<img", "onload", "javascript:"}) {
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
    // The one address in the page is the SVG namespace, which nothing fetches.
    const std::regex address("https?://[^\"]*");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address);
         it != std::sregex_iterator(); ++it)
        EXPECT_EQ(it->str(), "http://www.w3.org/2000/svg");
}

struct Bar {
    std::string title;
    double height;
};

// The bars of the page's `n`-th chart.
std::vector<Bar> BarsOfChart(const std::string& page, int n) {
    std::size_t start = 0;
    for (int i = 0; i <= n; ++i) start = page.find("<svg xmlns", start + 1);
    const std::string chart = page.substr(start, page.find("</svg>", start) - start);
    const std::regex bar("height=\"([0-9.e+-]+)\" fill=\"#[0-9a-f]+\"><title>([^<]*)</title>");
    std::vector<Bar> bars;
    for (auto it = std::sregex_iterator(chart.begin(), chart.end(), bar);
         it != std::sregex_iterator(); ++it)
        bars.push_back({(*it)[2].str(), std::stod((*it)[1].str())});
    return bars;
}

struct ChartCase {
    int chart;
    const char* title;  // on the page
    // For each bar, in order: the report and level it stands for and its value.
    std::vector<std::pair<std::string, double>> bars;
    double top;  // the chart's round top
};

TEST(BalancePageTest, DrawsABarPerReportAndLevelAsTallAsItsValue) {
    const std::vector<ChartCase> cases = {
        {0,
         "Money earned by level",
         {{"good (a.json), level 1: 100.0 (1 won of 1 played)", 100},
          {"careless (b.json), level 1: 60.0 (1 won of 1 played)", 60},
          {"good (a.json), level 2: 200.0 (1 won of 1 played)", 200},
          {"careless (b.json), level 2: 70.0 (1 won of 2 played)", 70},
          {"careless (b.json), level 3: 40.0 (1 won of 1 played)", 40}},
         200},
        {1,
         "Upgrades bought by level",
         {{"good (a.json), level 1: 0.0 (1 won of 1 played)", 0},
          {"careless (b.json), level 1: 0.0 (1 won of 1 played)", 0},
          {"good (a.json), level 2: 2.0 (1 won of 1 played)", 2},
          {"careless (b.json), level 2: 0.0 (1 won of 2 played)", 0},
          {"careless (b.json), level 3: 0.0 (1 won of 1 played)", 0}},
         2},
        {2,
         "End-road segment reached by level",
         {{"good (a.json), level 1: 3.0 (1 won of 1 played)", 3},
          {"careless (b.json), level 1: 1.0 (1 won of 1 played)", 1},
          {"good (a.json), level 2: 5.0 (1 won of 1 played)", 5},
          {"careless (b.json), level 2: 2.0 (1 won of 2 played)", 2},
          {"careless (b.json), level 3: 1.0 (1 won of 1 played)", 1}},
         5},
    };
    const std::string page = BalancePage(Runs());
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_NE(page.find(c.title), std::string::npos);
        const std::vector<Bar> bars = BarsOfChart(page, c.chart);
        ASSERT_EQ(bars.size(), c.bars.size());
        // The tallest possible bar is the chart's plot height; every bar is its share of it.
        double plot = 0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            if (c.bars[i].second == c.top)
                plot = bars[i].height;
        }
        ASSERT_GT(plot, 0);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].title, c.bars[i].first);
            EXPECT_NEAR(bars[i].height, plot * c.bars[i].second / c.top, 1e-3);
        }
    }
}

TEST(BalancePageTest, EscapesTheLabelsAndListsTheLevelsInPlayOrder) {
    std::vector<BalanceRun> runs = Runs();
    runs[0].label = "good (<b>&\"x\".json)";
    const std::string page = BalancePage(runs);
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    EXPECT_NE(page.find("good (&lt;b&gt;&amp;&quot;x&quot;.json)"), std::string::npos);
    // The table: four rows of play, the last two with the good report's group left empty.
    const std::size_t table = page.find("<table>");
    ASSERT_NE(table, std::string::npos);
    const std::string rows = page.substr(table);
    EXPECT_NE(rows.find("<tr><td>2</td><td>2</td><td>yes</td>"), std::string::npos);
    EXPECT_NE(rows.find("<tr><td>3</td><td colspan=\"6\"></td><td>2</td><td>yes</td>"),
              std::string::npos);
    EXPECT_NE(rows.find("<tr><td>4</td><td colspan=\"6\"></td><td>3</td><td>yes</td>"),
              std::string::npos);
    EXPECT_EQ(rows.find("<tr><td>5</td>"), std::string::npos);
}

}  // namespace
}  // namespace wingrun
