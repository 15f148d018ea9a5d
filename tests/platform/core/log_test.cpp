// Tests for the engine log on stderr: the game's plain (debug) lines show only when verbose,
// warnings and errors always, each line with its level; WINGRUN_VERBOSE asks for verbose.
#include "platform/core/log.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

namespace platform {
namespace {

// What one line of each level puts on stderr.
std::string Said() {
    // Googletest allows one stderr capture at a time, so a caller must not have one open.
    // GetCapturedStderr ends this one and returns the text.
    testing::internal::CaptureStderr();
    Log::Message("player entered hangar");
    Log::Warning("Stat have no action");
    Log::Error("preference store x: cannot store");
    return testing::internal::GetCapturedStderr();
}

class LogConsoleTest : public ::testing::Test {
protected:
    // Verbosity outlives a single test, so it is set back from the environment here, even after a
    // failed assertion has left the test early.
    ~LogConsoleTest() override { Log::SetVerbose(Log::VerboseFromEnvironment()); }
};

TEST_F(LogConsoleTest, DebugLinesShowOnlyWhenVerbose) {
    Log::SetVerbose(false);
    EXPECT_EQ(Said(), "warning: Stat have no action\nerror: preference store x: cannot store\n");
    Log::SetVerbose(true);
    EXPECT_EQ(Said(),
              "debug: player entered hangar\nwarning: Stat have no action\n"
              "error: preference store x: cannot store\n");
}

TEST_F(LogConsoleTest, CapturesSeeEveryLevelWhateverTheConsoleShows) {
    Log::SetVerbose(false);
    LogCapture log;
    testing::internal::CaptureStderr();
    Log::Message("2");
    // Reading the text also ends the capture, before the ASSERT below could return and leave
    // stderr redirected.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Message);
    EXPECT_EQ(log.Entries()[0].text, "2");
}

TEST_F(LogConsoleTest, TheEnvironmentAsksForVerboseWithAnythingButEmptyOrZero) {
    const char* saved = std::getenv("WINGRUN_VERBOSE");
    // Copied because changing the environment may invalidate the pointer from getenv; afterwards
    // saved is only compared with null.
    const std::string kept = saved != nullptr ? saved : "";
    // A null value means the variable is unset, which is a different case from set but empty.
    const struct {
        const char* value;
        bool verbose;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        if (c.value == nullptr) {
            ::unsetenv("WINGRUN_VERBOSE");
        } else {
            ::setenv("WINGRUN_VERBOSE", c.value, 1);
        }
        EXPECT_EQ(Log::VerboseFromEnvironment(), c.verbose) << (c.value ? c.value : "unset");
    }
    // Runs before the fixture's destructor, which reads the variable again. One that was unset is
    // removed, not left empty.
    if (saved != nullptr) {
        ::setenv("WINGRUN_VERBOSE", kept.c_str(), 1);
    } else {
        ::unsetenv("WINGRUN_VERBOSE");
    }
}

}  // namespace
}  // namespace platform
