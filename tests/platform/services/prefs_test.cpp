// Tests for the preference store: typed values, defaults for wrong types, deletion, reopening,
// a writer killed mid-stream, damaged files set aside, faults that leave the file alone (a full
// disk, a folder in its place), a store locked by another program, and the in-memory store.
#include "platform/services/prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/log.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// No store exists at path_ until a test constructs a Prefs there, so tests can first put damaged
// bytes in its place. The members after dir_ are built from it and must stay below it.
class PrefsTest : public ::testing::Test {
protected:
    static std::string Read(const std::string& path) { return TempDataDir::Read(path); }
    static void Write(const std::string& path, const std::string& bytes) {
        TempDataDir::Write(path, bytes);
    }

    TempDataDir dir_{"wingrun-prefs"};
    const std::string folder_ = dir_.path();
    const std::string path_ = dir_.File("prefs.db");
};

// Zero is included because a stored 0 must differ from a missing key, and the two limits show that
// the full int range survives.
const std::pair<const char*, int> kInts[] = {
    {"CURRENT_LEVEL", 7}, {"GAME_TYPE_0", 1}, {"zero", 0}, {"max", INT_MAX}, {"min", INT_MIN}};
// These are compared exactly, so storage must return the same float: 0.1f has no exact binary form
// and 3.4028235e38f is the largest finite float. NaN is handled apart, because it does not compare
// equal to itself.
const std::pair<const char*, float> kFloats[] = {{"money", 1234.5f},      {"highScore", 0.1f},
                                                 {"negative", -3.75f},    {"tiny", 1e-30f},
                                                 {"huge", 3.4028235e38f}, {"infinite", INFINITY}};
// Text that would break a statement pasted together from strings, a key with quotes, UTF-8, and a
// value whose length 3 includes a NUL byte, which reading up to the first NUL would cut to "a".
const std::pair<const char*, std::string> kStrings[] = {
    {"mobLevels", "1,2,2"},
    {"empty", ""},
    {"RewardedData", R"({"version":0,"cloud":3})"},
    {"quote's \"key\"", "'); DROP TABLE prefs; --"},
    {"unicode", "h\xc3\xa9llo \xe2\x9c\x88"},
    {"with nul", std::string("a\0b", 3)},
    {"long", std::string(100000, 'z')},
};

void SetAll(Prefs& prefs) {
    for (const auto& [key, value] : kInts) prefs.SetInt(key, value);
    for (const auto& [key, value] : kFloats) prefs.SetFloat(key, value);
    for (const auto& [key, value] : kStrings) prefs.SetString(key, value);
    prefs.SetFloat("nan", std::nanf(""));
}

// The defaults passed here (-99, "?" and 1.0f for NaN) differ from the stored values, so a lost
// entry cannot pass for a kept one. This matters most for "zero" and "empty".
void ExpectAll(const Prefs& prefs) {
    for (const auto& [key, value] : kInts) EXPECT_EQ(prefs.GetInt(key, -99), value) << key;
    for (const auto& [key, value] : kFloats) EXPECT_EQ(prefs.GetFloat(key, -99.0f), value) << key;
    for (const auto& [key, value] : kStrings) EXPECT_EQ(prefs.GetString(key, "?"), value) << key;
    EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1.0f)));
}

// The values are checked once while the store is open and again after the inner scope has closed
// it, so the second check reads what reached the file. One log capture spans both openings and
// must stay empty.
TEST_F(PrefsTest, TypedValuesRoundTripAndSurviveReopening) {
    LogCapture log;
    {
        Prefs prefs(path_);
        EXPECT_TRUE(prefs.IsPersistent());
        SetAll(prefs);
        ExpectAll(prefs);
    }
    Prefs reopened(path_);
    ExpectAll(reopened);
    EXPECT_TRUE(log.Entries().empty());
}

// Save succeeds although there is no file to write, so callers need no special case for a store in
// memory.
TEST_F(PrefsTest, InMemoryStoreHoldsValuesWithoutAFile) {
    Prefs prefs;
    EXPECT_FALSE(prefs.IsPersistent());
    SetAll(prefs);
    ExpectAll(prefs);
    EXPECT_TRUE(prefs.Save());
}

// Each type is read through the two other getters, and no conversion takes place: the int 5 read
// as a float gives the default 9.0, not 5.0. The last three lines pin the defaults used when the
// caller passes none.
TEST_F(PrefsTest, MissingKeyOrOtherTypeReadsAsDefault) {
    Prefs prefs(path_);
    prefs.SetInt("level", 5);
    prefs.SetFloat("money", 2.5f);
    prefs.SetString("mobLevels", "1,2");
    EXPECT_EQ(prefs.GetInt("absent", 3), 3);
    EXPECT_EQ(prefs.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(prefs.GetString("absent", "none"), "none");
    EXPECT_EQ(prefs.GetFloat("level", 9.0f), 9.0f);
    EXPECT_EQ(prefs.GetString("level", "d"), "d");
    EXPECT_EQ(prefs.GetInt("money", 4), 4);
    EXPECT_EQ(prefs.GetString("money", "d"), "d");
    EXPECT_EQ(prefs.GetInt("mobLevels", 6), 6);
    EXPECT_EQ(prefs.GetFloat("mobLevels", 7.0f), 7.0f);
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs.GetString("absent"), "");
}

// A key holds one value whatever its type. After reopening, the int read gives -1, so the earlier
// 10 was replaced and not kept beside the float.
TEST_F(PrefsTest, SettingAnotherTypeReplacesTheValue) {
    {
        Prefs prefs(path_);
        prefs.SetInt("money", 10);
        prefs.SetFloat("money", 12.5f);
    }
    Prefs prefs(path_);
    EXPECT_EQ(prefs.GetFloat("money", 0.0f), 12.5f);
    EXPECT_EQ(prefs.GetInt("money", -1), -1);
}

// Three openings in a row: deletions made in one must still hold in the next. Deleting an unknown
// key does no harm.
TEST_F(PrefsTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    {
        Prefs prefs(path_);
        prefs.SetInt("a", 1);
        prefs.SetFloat("b", 2.0f);
        prefs.SetString("c", "3");
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_TRUE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasKey("c"));
        EXPECT_FALSE(prefs.HasKey("d"));
        prefs.DeleteKey("b");
        prefs.DeleteKey("never there");
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_EQ(prefs.GetFloat("b", -1.0f), -1.0f);
    }
    {
        Prefs prefs(path_);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("b"));
        EXPECT_TRUE(prefs.HasKey("c"));
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("c"));
        // Set after DeleteAll, to show that the emptied store still takes values and that the
        // deletion does not swallow later ones.
        prefs.SetInt("after", 1);
    }
    Prefs prefs(path_);
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("c"));
    EXPECT_EQ(prefs.GetInt("after", 0), 1);
}

// The store stays open during the checks on purpose. SQLite also moves the log into the main file
// when the last connection closes, which would hide whether Save had done it.
TEST_F(PrefsTest, SaveMovesEverythingIntoTheDatabaseFile) {
    Prefs prefs(path_);
    prefs.SetFloat("money", 99.5f);
    prefs.SetString("mobLevels", "3,4");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(fs::file_size(path_ + "-wal"), 0u);
    // A copy of the main file alone, without its write-ahead log, holds the values.
    const std::string copy = folder_ + "/copy.db";
    fs::copy_file(path_, copy);
    Prefs fromCopy(copy);
    EXPECT_EQ(fromCopy.GetFloat("money", 0.0f), 99.5f);
    EXPECT_EQ(fromCopy.GetString("mobLevels"), "3,4");
}

// The child writes one entry per step and a counter, then acknowledges the step over a pipe.
void WriteStep(Prefs& prefs, int step) {
    // The remainder of step by 3 picks the type, and the step number makes the key unique: step 4
    // stores 2.0 under "float4".
    const std::string n = std::to_string(step);
    switch (step % 3) {
        case 0:
            prefs.SetInt("int" + n, step * 7);
            break;
        case 1:
            prefs.SetFloat("float" + n, step * 0.5f);
            break;
        default:
            prefs.SetString("string" + n, "value " + n);
            break;
    }
    // Written after the entry, so a counter of N means the entry of step N was set before it.
    prefs.SetInt("counter", step);
}

// Mirrors WriteStep: keys and values must be changed in both together.
void ExpectStep(const Prefs& prefs, int step) {
    const std::string n = std::to_string(step);
    switch (step % 3) {
        case 0:
            EXPECT_EQ(prefs.GetInt("int" + n, -1), step * 7) << step;
            break;
        case 1:
            EXPECT_EQ(prefs.GetFloat("float" + n, -1.0f), step * 0.5f) << step;
            break;
        default:
            EXPECT_EQ(prefs.GetString("string" + n), "value " + n) << step;
            break;
    }
}

// The parent lets the child write until 300 steps are acknowledged, kills it without warning, then
// opens the same store and checks the acknowledged steps one by one.
TEST_F(PrefsTest, KilledWriterLosesNoAcknowledgedValue) {
    constexpr int kAcksBeforeKill = 300;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // The fork comes before a Prefs exists in this test, because an SQLite connection must not be
    // carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        Prefs prefs(path_);
        for (int step = 0; step < 1000000; ++step) {
            WriteStep(prefs, step);
            // Sent after both sets of the step have returned, so an acknowledgement promises that
            // the values are stored. A write this small to a pipe is not split, so the parent
            // reads whole step numbers.
            if (::write(pipeFds[1], &step, sizeof step) != sizeof step) {
                ::_exit(2);
            }
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Steps count from 0, so -1 stands for none yet and acknowledged + 1 is the number of steps
    // received. The loop below stops at step 299.
    int acknowledged = -1;
    int step = 0;
    // The read also ends when the child dies early. That relies on the parent having closed its
    // own write end, otherwise neither this loop nor the draining one after the kill would see the
    // end of the pipe.
    while (acknowledged + 1 < kAcksBeforeKill &&
           ::read(pipeFds[0], &step, sizeof step) == sizeof step) {
        acknowledged = step;
    }
    ::kill(child, SIGKILL);
    // Acknowledgements already in the pipe count too: those sets had returned.
    while (::read(pipeFds[0], &step, sizeof step) == sizeof step) acknowledged = step;
    ::close(pipeFds[0]);
    int status = 0;
    // Waiting makes sure the child is gone, along with its locks, before the store is opened
    // again.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer was not killed";
    ASSERT_GE(acknowledged, kAcksBeforeKill - 1);

    LogCapture log;
    Prefs prefs(path_);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (int i = 0; i <= acknowledged; ++i) ExpectStep(prefs, i);
    int counter = prefs.GetInt("counter", -1);
    // The child may die between setting the counter and acknowledging the step. If the last
    // acknowledged step is 350, both 350 and 351 are right.
    EXPECT_TRUE(counter == acknowledged || counter == acknowledged + 1) << counter;
}

// A real store with enough entries to span many pages, closed cleanly.
std::string MakeFullStore(const std::string& path) {
    {
        Prefs prefs(path);
        // 500 values of 200 bytes make about 100000 bytes, some 25 pages of 4096. The scope closes
        // the store before the file is read, so the returned bytes are the complete database.
        for (int i = 0; i < 500; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
        }
    }
    return TempDataDir::Read(path);
}

struct DamageCase {
    const char* name;
    // Gets the bytes of a healthy store and returns those to put in its place. A plain function
    // pointer is enough because the lambdas below capture nothing.
    std::string (*damage)(const std::string& intact);
};

const DamageCase kDamages[] = {
    {"garbage", [](const std::string&) { return std::string(4096, '\x5a'); }},
    {"truncated to half",
     [](const std::string& intact) { return intact.substr(0, intact.size() / 2); }},
    {"truncated inside the header", [](const std::string& intact) { return intact.substr(0, 40); }},
    {"page overwritten",
     [](const std::string& intact) {
         std::string broken = intact;
         // Overwrites bytes 8192 to 12287 and leaves the file header as it was, so this damage
         // cannot be found by looking at the start of the file.
         for (size_t i = 4096 * 2; i < 4096 * 3 && i < broken.size(); ++i) broken[i] = '\x07';
         return broken;
     }},
};

// Each kind of damage goes through two openings. The first must report it, move the file aside and
// start an empty store; the second must find that new store healthy.
TEST_F(PrefsTest, DamagedFileIsReportedKeptAsideAndReplacedByDefaults) {
    for (const DamageCase& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // Starting from an empty folder removes the previous round's set-aside file and any log
        // files, so the name ends in "-1" again.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const std::string bytes = damage.damage(MakeFullStore(path_));
        Write(path_, bytes);
        const std::string aside = path_ + ".corrupt-1";
        {
            LogCapture log;
            Prefs prefs(path_);
            // An assertion that stops the test, because the next line reads the first entry and
            // there must be one.
            ASSERT_EQ(log.Entries().size(), 1u);
            EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
            EXPECT_TRUE(log.Contains(path_));
            EXPECT_TRUE(log.Contains(aside));
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_FALSE(prefs.HasKey("key0"));
            EXPECT_EQ(prefs.GetString("key0", "default"), "default");
            // Read back by the second opening, which shows that the replacement is a real file and
            // not a store in memory.
            prefs.SetInt("fresh", 1);
        }
        // The damaged bytes are kept unchanged, so something may still be recovered from them.
        EXPECT_EQ(Read(aside), bytes);
        LogCapture log;
        Prefs prefs(path_);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(prefs.GetInt("fresh", 0), 1);
    }
}

// The second damaged file takes the next free number. Reusing "-1" would destroy the first one.
TEST_F(PrefsTest, EachDamagedFileGetsItsOwnName) {
    const std::string first = "first broken store: " + std::string(200, 'x');
    Write(path_, first);
    {
        LogCapture quiet;
        Prefs prefs(path_);
    }
    Write(path_, std::string(1000, '\x01'));
    LogCapture log;
    Prefs prefs(path_);
    EXPECT_TRUE(log.Contains(path_ + ".corrupt-2"));
    EXPECT_EQ(Read(path_ + ".corrupt-1"), first);
    EXPECT_EQ(Read(path_ + ".corrupt-2"), std::string(1000, '\x01'));
}

// The missing parent folder is not created. The store falls back to memory, where sets and gets go
// on working.
TEST_F(PrefsTest, StoreThatCannotBeCreatedKeepsValuesInMemory) {
    const std::string path = folder_ + "/missing/prefs.db";
    LogCapture log;
    Prefs prefs(path);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_FALSE(prefs.IsPersistent());
    prefs.SetInt("level", 4);
    EXPECT_EQ(prefs.GetInt("level", 0), 4);
    EXPECT_FALSE(fs::exists(folder_ + "/missing"));
}

// Faults that say nothing about the file's health. The store plays from memory, says in one
// line that progress cannot be saved now, and leaves the file as it is: once the fault is gone
// the next launch finds every value.
struct UnavailableCase {
    const char* name;
    // Puts the fault in place in a child process just before it opens the store.
    void (*fault)(const std::string& path);
    bool fileStaysWhole;  // the store file itself is there to compare
};

const UnavailableCase kUnavailable[] = {
    {"a full disk: no file may grow",
     [](const std::string&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Soft and hard limit both drop to 0. An unprivileged process cannot raise a hard limit
         // again, which is one reason the fault runs in a child.
         const rlimit none{0, 0};
         ::setrlimit(RLIMIT_FSIZE, &none);
     },
     true},
    {"a folder where the file should be",
     [](const std::string& path) {
         // The file system is shared with the parent, so this change outlasts the child and the
         // original file is lost.
         fs::remove(path);
         fs::create_directory(path);
     },
     false},
};

// In the child: 0 when the store kept to memory and said so in one line naming the file.
int OpenUnderFault(const UnavailableCase& fault, const std::string& path) {
    // The fault must be in place before the store opens, and the capture must start before it too,
    // since the expected line may be written by the constructor.
    fault.fault(path);
    LogCapture log;
    Prefs prefs(path);
    prefs.SetInt("CURRENT_LEVEL", 9);
    const bool oneLine = log.Entries().size() == 1 && log.Contains(path) &&
                         log.Contains("progress cannot be saved now");
    // Keeping to memory is checked first, so 1 is returned even if the log was wrong as well.
    if (prefs.IsPersistent() || prefs.GetInt("CURRENT_LEVEL", 0) != 9)
        return 1;
    return oneLine ? 0 : 2;
}

// For each fault the parent writes a healthy store, lets a child open it under the fault, and
// judges by the child's exit status. Then it opens the store itself, where a process limit has no
// effect.
TEST_F(PrefsTest, FaultsThatAreNotDamageLeaveTheFileAsItIs) {
    for (const UnavailableCase& fault : kUnavailable) {
        SCOPED_TRACE(fault.name);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            Prefs prefs(path_);
            prefs.SetInt("CURRENT_LEVEL", 42);
            prefs.SetFloat("money", 1234.5f);
        }
        // Taken after the store has closed, so that no values are still waiting in the write-ahead
        // log.
        const std::string before = Read(path_);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit, which skips the exit handlers and buffered output
        // inherited from the test program. Its result travels in the exit status.
        if (child == 0)
            ::_exit(OpenUnderFault(fault, path_));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << "1: the store did not keep to memory, 2: not one line saying so";
        EXPECT_FALSE(fs::exists(path_ + ".corrupt-1"));
        if (!fault.fileStaysWhole) {
            EXPECT_TRUE(fs::is_directory(path_));
            continue;
        }
        // Compared inside EXPECT_TRUE so that a failure does not print two binary files.
        EXPECT_TRUE(Read(path_) == before) << "the file was changed";
        LogCapture log;
        Prefs prefs(path_);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(prefs.GetInt("CURRENT_LEVEL", 0), 42);
        EXPECT_EQ(prefs.GetFloat("money", 0.0f), 1234.5f);
    }
}

// Another program holds a write transaction on the store (the sqlite3 shell, a second copy of
// the game): sets return at once, the values serve reads, and they reach the file once it is
// free, with the next set or at the latest when the store closes.
class LockedStore {
public:
    // The prefs table must already exist, so a Prefs has to have opened the path first. BEGIN
    // IMMEDIATE takes the write lock at once instead of at the first write.
    explicit LockedStore(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        Exec("BEGIN IMMEDIATE");
        Exec("INSERT OR REPLACE INTO prefs (key, type, value) VALUES ('other', 'int', 5)");
    }
    // Closing without Release rolls the open transaction back, and the row "other" is lost.
    ~LockedStore() { sqlite3_close(db_); }
    // A copy would close the same handle twice.
    LockedStore(const LockedStore&) = delete;
    LockedStore& operator=(const LockedStore&) = delete;
    void Release() { Exec("COMMIT"); }

private:
    void Exec(const char* sql) {
        // ASSERT_EQ needs a function returning void, which a constructor is not. A failure leaves
        // this function but not its caller, so later statements still run.
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sql << ": " << sqlite3_errmsg(db_);
    }
    sqlite3* db_ = nullptr;
};

// Both rounds set values under the lock and then release it. They differ in what brings the
// waiting values to the file: one more set, or the closing of the store.
TEST_F(PrefsTest, WritesToALockedStoreWaitForNoOneAndReachTheFileOnceItIsFree) {
    for (const bool anotherSet : {true, false}) {
        SCOPED_TRACE(anotherSet ? "released, then one more set" : "released, then closed");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        {
            Prefs prefs(path_);
            prefs.SetInt("CURRENT_LEVEL", 3);
            // Declared after prefs, so it is destroyed first. In the second round its connection
            // is already gone when prefs closes and writes what was waiting.
            LockedStore other(path_);
            LogCapture log;
            const auto start = std::chrono::steady_clock::now();
            // Ten sets while the lock is held. The last round leaves the level at 3 + 5 = 8 and
            // the money at 10 * 5 = 50, the values expected after reopening.
            for (int i = 1; i <= 5; ++i) {
                prefs.SetInt("CURRENT_LEVEL", 3 + i);
                prefs.SetFloat("money", 10.0f * i);
            }
            prefs.DeleteKey("gone");
            // The result is not checked, since the lock is still held. The call is here for the
            // time limit.
            prefs.Save();
            // The old store waited two seconds on each of these; the bound only catches that.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
            EXPECT_EQ(prefs.GetInt("CURRENT_LEVEL", 0), 8);
            // Ten sets, a deletion and a save met the lock, yet one warning is expected for them
            // together.
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_TRUE(log.Contains(path_));
            other.Release();
            if (anotherSet)
                prefs.SetInt("after", 1);
        }
        Prefs prefs(path_);
        EXPECT_EQ(prefs.GetInt("CURRENT_LEVEL", 0), 8);
        EXPECT_EQ(prefs.GetFloat("money", 0.0f), 50.0f);
        // The other program's row must survive: the waiting values are added to the file and do
        // not replace its whole content.
        EXPECT_EQ(prefs.GetInt("other", 0), 5);
        EXPECT_EQ(prefs.GetInt("after", 0), anotherSet ? 1 : 0);
    }
}

}  // namespace
}  // namespace platform
