// Tests for the balance table: a block per report under its label with every column a row of
// play has, whole numbers without ".0", blank squad figures for a runner that never reached the
// end road, "playing" for a level cut off by the end of its run, the upgrades by name, and one
// summary line per report.
#include "app/balance_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/balance_report.h"

namespace wingrun {
namespace {

const std::string kDir = WINGRUN_FIXTURES "/../app/fixtures/reports/";

std::vector<BalanceRun> FixtureRuns() {
    std::vector<BalanceRun> runs(3);
    std::string error;
    EXPECT_TRUE(ReadBalanceRun(kDir + "good.json", "bot", runs[0], error)) << error;
    EXPECT_TRUE(ReadBalanceRun(kDir + "careless.json", "bot", runs[1], error)) << error;
    EXPECT_TRUE(ReadBalanceRun(kDir + "random.json", "bot", runs[2], error)) << error;
    return runs;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using Words = std::vector<std::string>;

Words WordsOf(const std::string& line) {
    Words words;
    std::istringstream in(line);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(BalanceTableTest, GivesEachReportItsBlockOfLevels) {
    std::ostringstream out;
    PrintBalanceTable(FixtureRuns(), out);
    const std::vector<std::string> lines = Lines(out.str());
    // Three blocks (label, headings, rows, a blank line), then three summaries.
    ASSERT_EQ(lines.size(), (2u + 3u + 1u) + (2u + 4u + 1u) + (2u + 2u + 1u) + 3u) << out.str();
    EXPECT_EQ(lines[0], "good (good.json)");
    EXPECT_EQ(WordsOf(lines[1]), (Words{"level", "template", "won", "seconds", "coins", "targets",
                                        "claim", "balance", "price", "segment", "doors", "runway",
                                        "flags", "rate", "range", "power", "upgrades", "bought"}));
    const std::vector<std::pair<std::size_t, Words>> rows = {
        {2,
         {"1", "Track_01", "yes", "52.5", "60", "20", "100", "180", "150", "4", "5", "0", "1",
          "2.2", "12", "1"}},
        {3,
         {"2", "Track_02", "yes", "61.5", "80", "40", "120", "120", "200", "6", "3", "2", "0", "3",
          "12.4", "2", "Power,", "Fire", "Rate"}},
        // Nothing left to buy and the end road never reached.
        {4,
         {"3", "Track_03", "yes", "70", "100", "60", "160", "240", "-", "7", "3", "7", "0",
          "Income"}},
        // An older report without the template, the money split or the squad.
        {6, {"careless (careless.json)"}},
        {11, {"3", "playing", "12", "0", "0", "0", "0", "-", "0", "0", "0", "0"}},
        {16, {"2", "Track_02", "no", "45.1", "210", "0", "0", "1230", "3000", "0", "3", "3", "0"}},
    };
    for (const auto& [index, words] : rows) {
        SCOPED_TRACE(lines[index]);
        if (words.size() == 1)
            EXPECT_EQ(lines[index], words[0]);
        else
            EXPECT_EQ(WordsOf(lines[index]), words);
    }
    // The columns line up under their headings.
    EXPECT_EQ(lines[2].find("Track_01") + 8, lines[1].find("template") + 8);
    EXPECT_EQ(lines[2].size() - 2, lines[4].size() - 2 - std::string("Income").size())
        << "a blank squad keeps its width";
}

TEST(BalanceTableTest, SumsUpEachReport) {
    std::ostringstream out;
    PrintBalanceTable(FixtureRuns(), out);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 3u);
    // Averages over the levels that ended; the cut-off one counts for money only.
    EXPECT_EQ(lines[lines.size() - 3],
              "good (good.json): 3 of 3 levels won, 61.3 s a level, 740 money earned, 3 upgrades "
              "bought");
    EXPECT_EQ(lines[lines.size() - 2],
              "careless (careless.json): 2 of 3 levels won, 51.8 s a level, 255 money earned, 0 "
              "upgrades bought");
    EXPECT_EQ(lines.back(),
              "careless (random.json): 1 of 2 levels won, 46.2 s a level, 1230 money earned, 0 "
              "upgrades bought");
}

}  // namespace
}  // namespace wingrun
