// Tests for `wingrun balance`: three reports give the table on stdout and, with --html, the
// page with the shipped levels' maps in the file; each bad input (a missing file, a report that
// is not JSON, one without a "levels" list or with an entry that is not a level, a content
// folder without level templates, a page that cannot be written) is one error line naming the
// file, exit code 1, and nothing half printed.
#include "app/balance_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/balance_page.h"
#include "app/balance_report.h"
#include "app/level_map.h"
#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

const std::string kFixtures = WINGRUN_FIXTURES "/../app/fixtures/reports/";

class BalanceCommandTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& text) {
        folder_.Put(name, text);
        return folder_.File(name);
    }
    int Run(const BalanceOptions& options) {
        out_.str("");
        err_.str("");
        return RunBalanceCommand(options, out_, err_);
    }

    TempDataDir folder_{"wingrun-balance"};
    std::ostringstream out_, err_;
};

TEST_F(BalanceCommandTest, PrintsTheTableAndWritesThePageWithTheLevelMaps) {
    BalanceOptions options;
    options.reports = {kFixtures + "good.json", kFixtures + "careless.json",
                       kFixtures + "random.json"};
    options.htmlPath = folder_.File("page.html");
    options.contentDir = WINGRUN_SOURCE_CONTENT;
    ASSERT_EQ(Run(options), 0) << err_.str();
    EXPECT_TRUE(err_.str().empty());
    EXPECT_NE(out_.str().find("good (good.json)"), std::string::npos);
    EXPECT_NE(out_.str().find("careless (careless.json): 2 of 3 levels won"), std::string::npos);
    EXPECT_NE(out_.str().find("careless (random.json): 1 of 2 levels won"), std::string::npos);

    const std::string written = TempDataDir::Read(options.htmlPath);
    std::vector<BalanceRun> runs(3);
    std::string error;
    for (std::size_t i = 0; i < runs.size(); ++i)
        ASSERT_TRUE(ReadBalanceRun(options.reports[i], "bot", runs[i], error));
    std::vector<LevelMap> maps;
    ASSERT_TRUE(ReadLevelMaps(options.contentDir, maps, error)) << error;
    EXPECT_EQ(written, BalancePage(runs, maps));
    EXPECT_NE(written.find("<h3 id=\"Track_03\">"), std::string::npos);
}

// Who played comes from the report; a report that does not say is the bot's of that file.
TEST_F(BalanceCommandTest, NamesAnUnsignedReportByItsFile) {
    const std::string plain =
        R"({"levels": [{"level": 1, "won": true, "seconds": 50, "money_earned": 10}]})";
    BalanceOptions options;
    options.reports = {Write("first.json", plain), Write("second.json", plain)};
    ASSERT_EQ(Run(options), 0) << err_.str();
    EXPECT_NE(out_.str().find("bot (first.json)"), std::string::npos);
    EXPECT_NE(out_.str().find("bot (second.json)"), std::string::npos);
    EXPECT_EQ(out_.str().find("wrote"), std::string::npos) << "no page was asked for";
}

TEST_F(BalanceCommandTest, AFolderWithoutLevelTemplatesIsOneLineNamingIt) {
    BalanceOptions options;
    options.reports = {kFixtures + "good.json"};
    options.htmlPath = folder_.File("page.html");
    options.contentDir = folder_.path();
    EXPECT_EQ(Run(options), 1);
    EXPECT_TRUE(out_.str().empty()) << out_.str();
    EXPECT_EQ(err_.str(),
              "wingrun balance: " + folder_.path() + "/prefabs/levels: no level templates\n");
    EXPECT_FALSE(std::filesystem::exists(options.htmlPath));
}

struct BadReport {
    const char* what;
    const char* text;  // null: the file is not there
    const char* says;
};

TEST_F(BalanceCommandTest, EachBadReportIsOneLineNamingTheFile) {
    const std::vector<BadReport> cases = {
        {"missing", nullptr, "cannot be read"},
        {"empty", "", "not JSON"},
        {"cut off", R"({"levels": [)", "not JSON"},
        {"a run report without levels", R"({"frames": 30, "seconds": 0.5})", "no \"levels\""},
        {"levels that are no list", R"({"levels": 3})", "no \"levels\""},
        {"a list, not a report", R"([1, 2])", "no \"levels\""},
        {"an entry that is no object", R"({"levels": [{"level": 1}, 7]})", "levels[1]"},
        {"a field of the wrong kind", R"({"levels": [{"won": "yes"}]})", "levels[0]"},
    };
    for (const BadReport& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path =
            c.text != nullptr ? Write("bad.json", c.text) : folder_.File("gone.json");
        // The bad report second: the good one before it must not be printed on its own.
        BalanceOptions options;
        options.reports = {kFixtures + "good.json", path};
        EXPECT_EQ(Run(options), 1);
        EXPECT_TRUE(out_.str().empty()) << out_.str();
        const std::string line = err_.str();
        EXPECT_EQ(line.rfind("wingrun balance: " + path + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

TEST_F(BalanceCommandTest, APageThatCannotBeWrittenIsOneLineNamingIt) {
    const std::vector<std::string> pages = {
        folder_.File("no/such/folder/page.html"),
        folder_.path(),  // a folder, not a file
    };
    for (const std::string& page : pages) {
        BalanceOptions options;
        options.reports = {kFixtures + "good.json"};
        options.htmlPath = page;
        options.contentDir = WINGRUN_SOURCE_CONTENT;
        EXPECT_EQ(Run(options), 1) << page;
        EXPECT_EQ(err_.str(), "wingrun balance: " + page + ": cannot be written\n");
    }
}

}  // namespace
}  // namespace wingrun
