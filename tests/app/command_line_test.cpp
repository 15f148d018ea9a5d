// Tests for the command line: every flag reaches the run options, every bad flag or value is
// one line with exit code 2, help exits 0, and validate takes an optional folder.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace wingrun {
namespace {

Command Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "wingrun");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, EveryRunFlagReachesTheOptions) {
    const Command c = Parse({"--headless", "--frames",     "120",    "--autoplay", "--levels",
                             "3",          "--report",     "r.json", "--data-dir", "/tmp/d",
                             "--content",  "/tmp",         "--seed", "42",         "--scene",
                             "showcase",   "--screenshot", "s.png",  "--size",     "720x1280"});
    ASSERT_EQ(c.kind, CommandKind::Run) << c.error;
    const RunOptions& o = c.run;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.levels, 3);
    EXPECT_EQ(o.reportPath, "r.json");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.contentDir, "/tmp");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.scene, "showcase");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.size, platform::Vec2(720, 1280));
    EXPECT_TRUE(o.sizeGiven);
}

TEST(CommandLineTest, NoFlagsIsAWindowRunWithTheDefaults) {
    const Command c = Parse({});
    ASSERT_EQ(c.kind, CommandKind::Run);
    EXPECT_FALSE(c.run.headless);
    EXPECT_FALSE(c.run.frames.has_value());
    EXPECT_EQ(c.run.size, platform::Vec2(540, 960));
    EXPECT_FALSE(c.run.sizeGiven);
    EXPECT_EQ(c.run.seed, 1u);
}

struct BadCase {
    std::vector<const char*> args;
    const char* mentions;
};

TEST(CommandLineTest, BadFlagsAndValuesAreOneLineErrors) {
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--levels", "2"}, "--autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "x"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--size", "x960"}, "--size"},
        {{"--content", "/nonexistent/content"}, "/nonexistent/content"},
        {{"stray"}, "stray"},
    };
    for (const BadCase& b : cases) {
        const Command c = Parse(b.args);
        EXPECT_EQ(c.kind, CommandKind::Exit) << b.mentions;
        EXPECT_EQ(c.exitCode, 2) << b.mentions;
        EXPECT_NE(c.error.find(b.mentions), std::string::npos) << c.error;
        EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
        EXPECT_EQ(c.error.rfind("wingrun: ", 0), 0u) << c.error;
    }
}

TEST(CommandLineTest, HelpListsTheFlagsAndExitsZero) {
    const Command c = Parse({"--help"});
    EXPECT_EQ(c.kind, CommandKind::Exit);
    EXPECT_EQ(c.exitCode, 0);
    for (const char* flag :
         {"--headless", "--frames", "--autoplay", "--levels", "--report", "--data-dir", "--content",
          "--seed", "--scene", "--screenshot", "--size", "validate"}) {
        EXPECT_NE(c.output.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, ValidateTakesAnOptionalFolder) {
    const Command plain = Parse({"validate"});
    EXPECT_EQ(plain.kind, CommandKind::Validate);
    EXPECT_TRUE(plain.validate.contentDir.empty());
    const Command folder = Parse({"validate", "some/dir"});
    EXPECT_EQ(folder.kind, CommandKind::Validate);
    EXPECT_EQ(folder.validate.contentDir, "some/dir");
}

TEST(ParseSizeTest, AcceptsOnlyWidthByHeightInRange) {
    EXPECT_EQ(ParseSize("540x960"), platform::Vec2(540, 960));
    EXPECT_EQ(ParseSize("90x16384"), platform::Vec2(90, 16384));
    for (const char* bad : {"", "x", "89x960", "540x16385", "540X960", " 540x960", "540x960 ",
                            "5e2x960", "540x-960", "9999999x960"}) {
        EXPECT_FALSE(ParseSize(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace wingrun
