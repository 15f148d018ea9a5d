// Tests for the command line: every flag reaches the run options, every bad flag or value is
// one line with exit code 2 (short, naming the flag and value), the seed's whole range, help
// exits 0, validate takes an optional folder, --autoplay names
// the player and balance takes any number of reports.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wingrun {
namespace {

// Builds the argument list the way main would receive it: the vector comes by value, so the
// program name can be put in slot 0 without touching the caller's list, and Parse({}) still passes
// a count of 1. No null pointer follows the last entry, as one does in main's argv, so the count
// is the only bound on reading.
Command Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "wingrun");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, EveryRunFlagReachesTheOptions) {
    // The values differ from the defaults checked further down (seed 42 against 1, 720x1280
    // against 540x960), so a flag that is parsed but never stored fails here. --content needs a
    // folder that exists, since a missing one is refused, and --levels is accepted only because
    // --autoplay is there too.
    const Command c = Parse({"--headless", "--frames",     "120",    "--autoplay", "--levels",
                             "3",          "--report",     "r.json", "--data-dir", "/tmp/d",
                             "--content",  "/tmp",         "--seed", "42",         "--scene",
                             "showcase",   "--screenshot", "s.png",  "--size",     "720x1280"});
    // Stops the test before the options are read from a command that was refused, and prints the
    // parser's own reason.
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

TEST(CommandLineTest, VerboseShowsTheDebugLines) {
    // Checks the default first; otherwise a parser that always turned verbose on would pass the
    // rest of the test.
    EXPECT_FALSE(Parse({"--headless", "--frames", "1"}).run.verbose);
    const Command c = Parse({"--verbose", "--headless", "--frames", "1"});
    ASSERT_EQ(c.kind, CommandKind::Run) << c.error;
    EXPECT_TRUE(c.run.verbose);
    // The frame count shows that the flags after --verbose are still read.
    EXPECT_EQ(c.run.frames, 1);
}

TEST(CommandLineTest, RecordAndReplayNameTheirFiles) {
    // Recording during a replay is a legal pair, unlike --replay with --autoplay, --seed or
    // --size, which the table of bad cases refuses.
    const Command c = Parse({"--headless", "--record", "out.txt", "--replay", "in.txt"});
    ASSERT_EQ(c.kind, CommandKind::Run) << c.error;
    EXPECT_EQ(c.run.recordPath, "out.txt");
    EXPECT_EQ(c.run.replayPath, "in.txt");
}

TEST(CommandLineTest, NoFlagsIsAWindowRunWithTheDefaults) {
    const Command c = Parse({});
    ASSERT_EQ(c.kind, CommandKind::Run);
    EXPECT_FALSE(c.run.headless);
    // No frame limit is an unset optional rather than 0, and 0 is refused as a typed value, so the
    // two cannot be confused.
    EXPECT_FALSE(c.run.frames.has_value());
    EXPECT_EQ(c.run.size, platform::Vec2(540, 960));
    // The size above is filled in even when nobody typed one; this flag is what tells a default
    // 540x960 from a requested one.
    EXPECT_FALSE(c.run.sizeGiven);
    EXPECT_EQ(c.run.seed, 1u);
}

// One refused command line. The pointers are to string literals, so rows can be copied freely
// without owning any text.
struct BadCase {
    std::vector<const char*> args;
    // A part of the error, not the whole of it: a bare flag name pins only what is blamed, a
    // longer text also pins the reason. It doubles as the label when a row fails.
    const char* mentions;
};

TEST(CommandLineTest, BadFlagsAndValuesAreOneLineErrors) {
    // Rows sit just past a limit where there is one: 100000001 frames is one above the highest
    // allowed, and 0 one below the lowest. Where a flag depends on another, the error must name
    // the other one, so --levels without --autoplay mentions --autoplay. With --autoplay present,
    // even after it, a bad --levels value is blamed on --levels itself.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--frames", "abc"}, "--frames: 'abc' is not a whole number from 1 to 100000000"},
        {{"--frames", "1e3"}, "--frames: '1e3' is not a whole number"},
        {{"--frames", "100000001"}, "--frames: '100000001' is not a whole number"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-3"}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--levels", "2"}, "--autoplay"},
        {{"--autoplay", "--levels", "0"}, "--levels: '0' is not a whole number from 1 to 100000"},
        {{"--autoplay", "--levels", "two"}, "--levels: 'two' is not a whole number"},
        // An empty path would quietly stand for the default (the player's real data folder).
        {{"--data-dir", ""}, "--data-dir: the value is empty"},
        {{"--report", ""}, "--report: the value is empty"},
        {{"--content", ""}, "--content: the value is empty"},
        {{"--replay", ""}, "--replay: the value is empty"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "x"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--size", "540x960x2"}, "--size"},
        {{"--size", "x960"}, "--size"},
        {{"--content", "/nonexistent/content"}, "/nonexistent/content"},
        {{"stray"}, "stray"},
        {{"--autoplay=fast"}, "--autoplay"},
        {{"balance"}, "REPORTS"},
        {{"balance", "a.json", "--html"}, "--html"},
        {{"balance", "a.json", "--bogus"}, "--bogus"},
        {{"--seed", "99999999999999999999999"}, "'99999999999999999999999' is not a whole number"},
        {{"--seed", "1.5"}, "--seed: '1.5'"},
        {{"--seed", "1e3"}, "--seed: '1e3'"},
        {{"--seed", "+4"}, "--seed: '+4'"},
        {{"--seed", " 4"}, "--seed: ' 4'"},
        {{"--seed"}, "--seed"},
        {{"--scene", "../Game"}, "--scene: '../Game' is not a scene name"},
        {{"--scene", "scenes/Game"}, "--scene: 'scenes/Game' is not a scene name"},
        {{"--report"}, "--report"},
        {{"--data-dir"}, "--data-dir"},
        {{"--size", "540x"}, "--size"},
        {{"--levels", "-1", "--autoplay"}, "--levels"},
        {{"--record"}, "--record"},
        {{"--replay"}, "--replay"},
        // A replay brings its own input, seed and screen size.
        {{"--replay", "run.txt", "--autoplay"}, "--autoplay"},
        {{"--replay", "run.txt", "--seed", "3"}, "--seed"},
        {{"--replay", "run.txt", "--size", "720x1280"}, "--size"},
        {{"--offers", "accept"}, "--autoplay"},
        {{"--autoplay", "--offers", "maybe"}, "--offers"},
        {{"--autoplay", "--offers", "1"}, "--offers"},
        // The scenario flags of a bot run.
        {{"--buy", "none"}, "--autoplay"},
        {{"--autoplay", "--buy", "all"}, "--buy"},
        {{"--start-level", "3"}, "--autoplay"},
        {{"--autoplay", "--start-level", "0"}, "--start-level: '0' is not a whole number from 1"},
        {{"--autoplay", "--start-level", "1000001"}, "--start-level: '1000001'"},
        {{"--autoplay", "--start-level", "x"}, "--start-level: 'x'"},
        {{"--upgrade", "power=3"}, "--autoplay"},
        {{"--autoplay", "--upgrade", "power"}, "--upgrade: 'power' is not NAME=LEVEL"},
        {{"--autoplay", "--upgrade", "=3"}, "--upgrade: '=3' is not NAME=LEVEL"},
        {{"--autoplay", "--upgrade", "power="}, "--upgrade: 'power='"},
        {{"--autoplay", "--upgrade", "power=0"}, "--upgrade: 'power=0'"},
        {{"--autoplay", "--upgrade", "power=1.5"}, "--upgrade: 'power=1.5'"},
        {{"--autoplay", "--upgrade", "power=2000000"}, "--upgrade: 'power=2000000'"},
        {{"--autoplay", "--upgrade", "fire range=2"}, "--upgrade: 'fire range=2'"},
        {{"--autoplay", "--upgrade", "power=2", "--upgrade", "power=3"}, "'power' is given twice"},
        {{"--autoplay=lazy"}, "--autoplay"},
        // The balance check plays its own bots.
        {{"balance", "--check", "a.json"}, "--check runs its own bots"},
        {{"balance", "--check", "--html", "p.html"}, "--html is for reports"},
        {{"balance", "a.json", "--runs", "d"}, "--runs and --from go with --check"},
        {{"balance", "--check", "--runs", "d", "--from", "e"}, "give one"},
    };
    // The checks in the loop are EXPECTs, so one wrong row does not hide the rows after it.
    for (const BadCase& b : cases) {
        const Command c = Parse(b.args);
        EXPECT_EQ(c.kind, CommandKind::Exit) << b.mentions;
        EXPECT_EQ(c.exitCode, 2) << b.mentions;
        EXPECT_NE(c.error.find(b.mentions), std::string::npos) << c.error;
        // Here npos is the wanted answer. Even a newline at the very end fails, so the text must
        // come without its line ending.
        EXPECT_EQ(c.error.find('\n'), std::string::npos) << c.error;
        // Searching backwards from position 0 can match only at the start, which makes this a
        // "starts with" test: 0 when the prefix is there, npos when it is not.
        EXPECT_EQ(c.error.rfind("wingrun: ", 0), 0u) << c.error;
        // A range is named by its own figures, not by the largest double in 300 digits.
        EXPECT_LT(c.error.size(), 160u) << c.error;
    }
}

// The seed error names the whole range exactly; its ends and every value between are seeds.
TEST(CommandLineTest, SeedTakesEveryWholeNumberOfItsRange) {
    // "007" must give 7, so leading zeros are allowed and do not change the value. The last entry
    // is 2^64 - 1, which a double cannot hold exactly (it rounds to 2^64), so a parser that went
    // through floating point would fail on it.
    const struct {
        const char* text;
        std::uint64_t seed;
    } good[] = {{"0", 0}, {"7", 7}, {"007", 7}, {"18446744073709551615", UINT64_MAX}};
    for (const auto& g : good) {
        const Command c = Parse({"--seed", g.text});
        ASSERT_EQ(c.kind, CommandKind::Run) << g.text << ": " << c.error;
        EXPECT_EQ(c.run.seed, g.seed) << g.text;
    }
    // This is 2^64, one past the top. Unchecked 64-bit arithmetic would wrap it round to seed 0,
    // so the overflow has to be noticed and reported.
    const Command past = Parse({"--seed", "18446744073709551616"});
    EXPECT_EQ(past.exitCode, 2);
    // Compares the whole message, where the table of bad cases looks only for a part, so a change
    // of wording must be made here too.
    EXPECT_EQ(past.error,
              "wingrun: --seed: '18446744073709551616' is not a whole number from 0 to "
              "18446744073709551615");
}

TEST(CommandLineTest, HelpListsTheFlagsAndExitsZero) {
    const Command c = Parse({"--help"});
    EXPECT_EQ(c.kind, CommandKind::Exit);
    // Help and errors share the Exit kind; the exit code tells them apart, and help's text arrives
    // in output rather than in error.
    EXPECT_EQ(c.exitCode, 0);
    for (const char* flag :
         {"--headless", "--frames", "--autoplay", "--levels", "--report", "--data-dir", "--content",
          "--seed", "--scene", "--screenshot", "--size", "validate", "balance", "random"}) {
        // A match anywhere in the text counts, so this proves that each word is mentioned, not
        // that it has a line of its own.
        EXPECT_NE(c.output.find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, ValidateTakesAnOptionalFolder) {
    const Command plain = Parse({"validate"});
    EXPECT_EQ(plain.kind, CommandKind::Validate);
    // Without a folder the path stays empty; the parser does not fill in a default for the caller.
    EXPECT_TRUE(plain.validate.contentDir.empty());
    const Command folder = Parse({"validate", "some/dir"});
    EXPECT_EQ(folder.kind, CommandKind::Validate);
    EXPECT_EQ(folder.validate.contentDir, "some/dir");
}

// Bare --autoplay is the good player, as before; =random the careless one; without the flag
// there is no bot whatever the player would be.
TEST(CommandLineTest, AutoplayNamesWhoPlays) {
    // A row needs at least one argument, because the loop labels its failures with args[0].
    struct Case {
        std::vector<const char*> args;
        bool autoplay;
        AutoplayPlayer player;
    };
    const std::vector<Case> cases = {
        {{"--headless"}, false, AutoplayPlayer::Good},
        {{"--autoplay"}, true, AutoplayPlayer::Good},
        {{"--autoplay=good"}, true, AutoplayPlayer::Good},
        {{"--autoplay=random", "--levels", "4"}, true, AutoplayPlayer::Careless},
        {{"--autoplay", "--levels", "2", "--seed", "9"}, true, AutoplayPlayer::Good},
        {{"--autoplay=typical"}, true, AutoplayPlayer::Typical},
    };
    for (const Case& c : cases) {
        const Command command = Parse(c.args);
        ASSERT_EQ(command.kind, CommandKind::Run) << c.args[0] << ": " << command.error;
        EXPECT_EQ(command.run.autoplay, c.autoplay) << c.args[0];
        EXPECT_EQ(command.run.autoplayPlayer, c.player) << c.args[0];
    }
    // The player's name is joined on with "=", so the flag that follows must still be read as a
    // flag with its own value.
    EXPECT_EQ(Parse({"--autoplay=random", "--levels", "4"}).run.levels, 4);
}

// The scenario flags reach the options: the bot buys unless told --buy none, the save starts at
// level 1 unless --start-level says, and each --upgrade adds one start level.
TEST(CommandLineTest, ScenarioFlagsReachTheOptions) {
    const Command plain = Parse({"--autoplay"});
    ASSERT_EQ(plain.kind, CommandKind::Run) << plain.error;
    EXPECT_FALSE(plain.run.buyNothing);
    // Left unset rather than set to 1, so the caller can tell that no start level was asked for.
    EXPECT_FALSE(plain.run.startLevel.has_value());
    EXPECT_TRUE(plain.run.upgrades.empty());

    // The two upgrades need different names, because the same name given twice is refused. A level
    // of 1000000 must pass, while the table of bad cases has 2000000 refused.
    const Command c = Parse({"--autoplay", "--buy", "none", "--start-level", "5", "--upgrade",
                             "power=6", "--upgrade", "rate=1000000", "--levels", "2"});
    ASSERT_EQ(c.kind, CommandKind::Run) << c.error;
    EXPECT_TRUE(c.run.buyNothing);
    EXPECT_EQ(c.run.startLevel, 5);
    // Guards the indexing below, which would read past the end if an upgrade had been dropped. The
    // entries are expected in the order they were typed.
    ASSERT_EQ(c.run.upgrades.size(), 2u);
    EXPECT_EQ(c.run.upgrades[0].name, "power");
    EXPECT_EQ(c.run.upgrades[0].level, 6);
    EXPECT_EQ(c.run.upgrades[1].name, "rate");
    EXPECT_EQ(c.run.upgrades[1].level, 1000000);
    EXPECT_EQ(c.run.levels, 2) << "--upgrade took the flag after it";
    // "usual" spells out the default, so it must leave the bot buying just as no --buy at all
    // does.
    EXPECT_FALSE(Parse({"--autoplay", "--buy", "usual"}).run.buyNothing);
}

TEST(CommandLineTest, OffersAreDeclinedUnlessTheBotIsToldToAccept) {
    // Unlike the bare --offers of the bad cases, each call here has --autoplay, which the flag
    // requires.
    EXPECT_EQ(Parse({"--autoplay"}).run.offers, OfferAnswer::Decline);
    EXPECT_EQ(Parse({"--autoplay", "--offers", "accept"}).run.offers, OfferAnswer::Accept);
    EXPECT_EQ(Parse({"--autoplay", "--offers", "decline"}).run.offers, OfferAnswer::Decline);
}

TEST(CommandLineTest, BalanceTakesAnyNumberOfReportsAndAnOptionalPage) {
    const Command one = Parse({"balance", "good.json"});
    ASSERT_EQ(one.kind, CommandKind::Balance) << one.error;
    EXPECT_EQ(one.balance.reports, (std::vector<std::string>{"good.json"}));
    EXPECT_TRUE(one.balance.htmlPath.empty());
    const Command two = Parse({"balance", "good.json", "careless.json", "--html", "page.html"});
    ASSERT_EQ(two.kind, CommandKind::Balance) << two.error;
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma between the two names would otherwise split the macro's arguments.
    EXPECT_EQ(two.balance.reports, (std::vector<std::string>{"good.json", "careless.json"}));
    EXPECT_EQ(two.balance.htmlPath, "page.html");
    // With the page flag first, p.html must be taken as its value and not counted as a report.
    const Command first = Parse({"balance", "--html", "p.html", "good.json"});
    ASSERT_EQ(first.kind, CommandKind::Balance) << first.error;
    EXPECT_EQ(first.balance.reports, (std::vector<std::string>{"good.json"}));
    const Command three = Parse({"balance", "a.json", "b.json", "c.json", "--content", "dir"});
    ASSERT_EQ(three.kind, CommandKind::Balance) << three.error;
    EXPECT_EQ(three.balance.reports, (std::vector<std::string>{"a.json", "b.json", "c.json"}));
    EXPECT_EQ(three.balance.contentDir, "dir");
    EXPECT_FALSE(three.balance.check);
    // A check has no reports, though plain balance insists on at least one, and naming some
    // alongside --check is an error.
    const Command check = Parse({"balance", "--check", "--runs", "kept"});
    ASSERT_EQ(check.kind, CommandKind::Balance) << check.error;
    EXPECT_TRUE(check.balance.check);
    EXPECT_TRUE(check.balance.reports.empty());
    EXPECT_EQ(check.balance.runsDir, "kept");
    // Parsed in a call of its own because --from and --runs exclude each other.
    EXPECT_EQ(Parse({"balance", "--check", "--from", "old"}).balance.fromDir, "old");
}

TEST(ParseSizeTest, AcceptsOnlyWidthByHeightInRange) {
    // Comparing an optional with a plain size is false when the optional is empty, so a refused
    // text fails the check without being dereferenced.
    EXPECT_EQ(ParseSize("540x960"), platform::Vec2(540, 960));
    // Both ends of the range are themselves allowed: 90 and 16384 pass here, while 89 and 16385
    // are refused below.
    EXPECT_EQ(ParseSize("90x16384"), platform::Vec2(90, 16384));
    // The whole text must match, so a space at either end, a capital X, an exponent or a minus
    // sign is refused rather than skipped or read in part.
    for (const char* bad : {"", "x", "89x960", "540x16385", "540X960", " 540x960", "540x960 ",
                            "5e2x960", "540x-960", "9999999x960"}) {
        EXPECT_FALSE(ParseSize(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace wingrun
