// Tests for the balance table: one row per level played, each report's six columns side by
// side under its label, a blank group where a report has no more levels, "playing" for a level
// cut off by the end of its run, and one summary line per report.
#include "app/balance_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/balance_report.h"

namespace wingrun {
namespace {

std::vector<BalanceRun> FixtureRuns() {
    std::vector<BalanceRun> runs(2);
    std::string error;
    const std::string dir = WINGRUN_FIXTURES "/../app/fixtures/reports/";
    EXPECT_TRUE(ReadBalanceRun(dir + "good.json", "good", runs[0], error)) << error;
    EXPECT_TRUE(ReadBalanceRun(dir + "careless.json", "careless", runs[1], error)) << error;
    return runs;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The words of each group of a row: the play number, then one group per report.
std::vector<std::vector<std::string>> Groups(const std::string& row) {
    std::vector<std::vector<std::string>> groups(1);
    std::istringstream in(row);
    for (std::string word; in >> word;) {
        if (word == "|")
            groups.emplace_back();
        else
            groups.back().push_back(word);
    }
    return groups;
}

using Words = std::vector<std::string>;

TEST(BalanceTableTest, PutsTheReportsSideBySideRowByRow) {
    std::ostringstream out;
    PrintBalanceTable(FixtureRuns(), out);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u + 4u + 2u) << out.str();
    EXPECT_NE(lines[0].find("good (good.json)"), std::string::npos);
    EXPECT_NE(lines[0].find("careless (careless.json)"), std::string::npos);
    EXPECT_LT(lines[0].find("good (good.json)"), lines[0].find("careless (careless.json)"));
    const Words headings{"level", "won", "seconds", "money", "upgrades", "segment"};
    const auto head = Groups(lines[1]);
    ASSERT_EQ(head.size(), 3u);
    EXPECT_EQ(head[1], headings);
    EXPECT_EQ(head[2], headings);

    struct Row {
        Words good, careless;
    };
    const std::vector<Row> rows = {
        {{"1", "yes", "52.5", "180", "0", "4"}, {"1", "yes", "58.0", "90", "0", "2"}},
        {{"2", "yes", "61.5", "240", "2", "6"}, {"2", "no", "33.5", "40", "0", "0"}},
        {{"3", "yes", "70.0", "320", "1", "7"}, {"2", "yes", "64.0", "110", "0", "3"}},
        {{}, {"3", "playing", "12.0", "15", "0", "0"}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i + 1));
        const auto groups = Groups(lines[2 + i]);
        ASSERT_EQ(groups.size(), 3u) << lines[2 + i];
        EXPECT_EQ(groups[0], Words{std::to_string(i + 1)});
        EXPECT_EQ(groups[1], rows[i].good);
        EXPECT_EQ(groups[2], rows[i].careless);
    }
    // The groups line up: the blank group is as wide as a full one.
    EXPECT_EQ(lines[5].find('|', 6), lines[4].find('|', 6));
}

TEST(BalanceTableTest, SumsUpEachReport) {
    std::ostringstream out;
    PrintBalanceTable(FixtureRuns(), out);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 2u);
    // Averages over the levels that ended; the cut-off one counts for money only.
    EXPECT_EQ(lines[lines.size() - 2],
              "good (good.json): 3 of 3 levels won, 61.3 s a level, 740 money earned, 3 upgrades "
              "bought");
    EXPECT_EQ(lines.back(),
              "careless (careless.json): 2 of 3 levels won, 51.8 s a level, 255 money earned, 0 "
              "upgrades bought");
}

TEST(BalanceTableTest, OneReportIsOneGroup) {
    std::vector<BalanceRun> runs = FixtureRuns();
    runs.pop_back();
    std::ostringstream out;
    PrintBalanceTable(runs, out);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u + 3u + 1u);
    EXPECT_EQ(Groups(lines[4]).size(), 2u);
    EXPECT_EQ(lines[0].find("careless"), std::string::npos);
}

}  // namespace
}  // namespace wingrun
