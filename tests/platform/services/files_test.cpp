// Tests for the file services: atomic replace with a backup, failed writes that keep the old
// file, reads (a FIFO refused, not waited on), sorted listings, deletion, and the data folder
// chosen from flag and environment and cleared of the temporaries of killed writes.
#include "platform/services/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so no test sees files left by another one.
class FilesTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return dir_.File(name); }
    void Put(const std::string& name, const std::string& content) const { dir_.Put(name, content); }

    TempDataDir dir_{"wingrun-files"};
    // Initialised from dir_, so it has to stay declared after it: members are set up in
    // declaration order.
    const std::string folder_ = dir_.path();
};

// Three writes to one path show that the backup holds a single earlier generation: none after the
// first write, "one" after the second, "two" after the third.
TEST_F(FilesTest, AtomicReplaceKeepsThePreviousContentAsBackup) {
    const std::string path = PathOf("currentSaveName.sav");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "one"));
    EXPECT_EQ(Files::ReadFile(path), "one");
    EXPECT_FALSE(Files::Exists(path + ".bak"));

    ASSERT_TRUE(Files::WriteFileAtomic(path, "two"));
    EXPECT_EQ(Files::ReadFile(path), "two");
    EXPECT_EQ(Files::ReadFile(path + ".bak"), "one");

    // The explicit length keeps the NUL byte in the data: 5 letters + NUL + 5 letters = 11. Built
    // from the bare literal, the string would stop at "three".
    ASSERT_TRUE(Files::WriteFileAtomic(path, std::string("three\0bytes", 11)));
    EXPECT_EQ(Files::ReadFile(path), std::string("three\0bytes", 11));
    EXPECT_EQ(Files::ReadFile(path + ".bak"), "two");
    // No temporary file is left behind.
    EXPECT_EQ(Files::ListDirectory(folder_),
              (std::vector<std::string>{"currentSaveName.sav", "currentSaveName.sav.bak"}));
}

// WriteFileAtomic does not create the parent folder. The caller gets false and one error line that
// names the full path.
TEST_F(FilesTest, WriteIntoAMissingFolderFailsAndReports) {
    const std::string path = PathOf("missing/save.sav");
    LogCapture log;
    EXPECT_FALSE(Files::WriteFileAtomic(path, "data"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_FALSE(Files::Exists(PathOf("missing")));
}

// The target is a folder with something in it, so the new content cannot take its place. The final
// listing shows that neither a temporary file nor a backup stays beside it.
TEST_F(FilesTest, WriteOverAFolderFailsAndLeavesNoTemporaryFile) {
    const std::string path = PathOf("taken");
    ASSERT_TRUE(Files::CreateDirectories(path + "/inside"));
    LogCapture log;
    EXPECT_FALSE(Files::WriteFileAtomic(path, "data"));
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    EXPECT_EQ(Files::ListDirectory(folder_), std::vector<std::string>{"taken"});
}

// Lowers the file size limit so writes fail with EFBIG, even for root; restores it after.
class FileSizeLimit {
public:
    // Lowers just the soft limit. The hard limit keeps its value, so an unprivileged process can
    // still raise the soft one again in the destructor.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. It is ignored before the limit drops, so that an
        // oversized write returns an error the code under test can handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        // The limit goes back up before the old signal handler returns, so at no moment do a low
        // limit and the fatal default meet.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// Two good writes come first, so that a current file ("good") and a backup ("old") both exist. The
// failed third write must change neither, which means the backup may not be rotated until the new
// content is completely written.
TEST_F(FilesTest, FailedWriteLeavesTheOldFileAndBackupIntact) {
    const std::string path = PathOf("save.sav");
    ASSERT_TRUE(Files::WriteFileAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteFileAtomic(path, "good"));
    LogCapture log;
    {
        // The 4096 bytes run into an 8 byte limit. The limit covers the whole process, including
        // test output redirected to a file, so the scope ends before the checks that follow.
        FileSizeLimit limit(8);
        EXPECT_FALSE(Files::WriteFileAtomic(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_EQ(Files::ReadFile(path), "good");
    EXPECT_EQ(Files::ReadFile(path + ".bak"), "old");
    EXPECT_EQ(Files::ListDirectory(folder_),
              (std::vector<std::string>{"save.sav", "save.sav.bak"}));
}

TEST_F(FilesTest, ReadingAMissingFileReportsAndGivesNothing) {
    LogCapture log;
    EXPECT_EQ(Files::ReadFile(PathOf("absent.sav")), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(PathOf("absent.sav")));
}

// A blocking open of a FIFO for reading waits until someone opens it for writing. Nobody does
// here, so a reader without a guard would hang the test instead of failing it.
TEST_F(FilesTest, ReadingAFifoIsRefusedWithoutWaitingForAWriter) {
    const std::string path = PathOf("currentSaveName.sav");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture log;
    EXPECT_EQ(Files::ReadFile(path), std::nullopt);
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot read " + path));
}

// The order is by byte value, not by locale or number: "B" (0x42) comes before "a.sav" (0x61), and
// "c10" before "c2" because '1' is less than '2'. Folders are listed among the files.
TEST_F(FilesTest, ListingIsSortedByName) {
    for (const char* name : {"b.sav", "a.sav", "c10", "c2", "B"}) Put(name, "x");
    ASSERT_TRUE(Files::CreateDirectories(PathOf("d")));
    EXPECT_EQ(Files::ListDirectory(folder_),
              (std::vector<std::string>{"B", "a.sav", "b.sav", "c10", "c2", "d"}));
}

// The returned list looks the same as that of an empty folder, so the log line is checked as well.
TEST_F(FilesTest, ListingAMissingFolderReportsAndIsEmpty) {
    LogCapture log;
    EXPECT_TRUE(Files::ListDirectory(PathOf("nowhere")).empty());
    EXPECT_TRUE(log.Contains(PathOf("nowhere")));
}

// Deleting something that is already gone counts as success, so callers need not check first. A
// folder with content is refused and reported, and its content stays.
TEST_F(FilesTest, DeleteRemovesFilesAndEmptyFoldersOnly) {
    Put("save.sav", "x");
    ASSERT_TRUE(Files::CreateDirectories(PathOf("full/deeper")));
    EXPECT_TRUE(Files::Delete(PathOf("save.sav")));
    EXPECT_FALSE(Files::Exists(PathOf("save.sav")));
    EXPECT_TRUE(Files::Delete(PathOf("save.sav")));  // already gone
    LogCapture log;
    EXPECT_FALSE(Files::Delete(PathOf("full")));
    EXPECT_TRUE(log.Contains(PathOf("full")));
    EXPECT_TRUE(Files::Exists(PathOf("full/deeper")));
}

// An existing folder is a success, while a regular file at the path is a failure with one error
// line.
TEST_F(FilesTest, CreateDirectoriesMakesParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(Files::CreateDirectories(PathOf("a/b/c")));
    EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));
    EXPECT_TRUE(Files::CreateDirectories(PathOf("a/b/c")));  // already there
    Put("file", "x");
    LogCapture log;
    EXPECT_FALSE(Files::CreateDirectories(PathOf("file")));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(PathOf("file")));
}

// Sets or unsets one environment variable and restores it afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable, while "" sets it to an empty string; the data folder test
    // needs both. The name is kept as a pointer, so it must outlive this object, as a string
    // literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        hadValue_ = old != nullptr;
        if (hadValue_) {
            // Copied at once, because a later setenv or unsetenv may invalidate the pointer getenv
            // returned.
            saved_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (hadValue_) {
            setenv(name_, saved_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    // Kept apart from saved_, since a variable that was empty and one that was unset must be
    // restored differently.
    bool hadValue_ = false;
    std::string saved_;
};

// The flag is used as given, while XDG_DATA_HOME gets "/wingrun" appended. An unset, empty or
// relative XDG value falls through to HOME. In each case the folder must exist afterwards.
TEST_F(FilesTest, DataFolderComesFromFlagThenXdgThenHome) {
    const std::string xdg = PathOf("xdg");
    const std::string home = PathOf("home");
    const std::string flag = PathOf("flag/data");
    struct Case {
        std::string flag;
        const char* xdgValue;
        std::string expected;
    };
    const Case cases[] = {
        {flag, xdg.c_str(), flag},
        {"", xdg.c_str(), xdg + "/wingrun"},
        {"", nullptr, home + "/.local/share/wingrun"},
        {"", "", home + "/.local/share/wingrun"},
        {"", "relative/xdg", home + "/.local/share/wingrun"},  // not absolute: ignored
    };
    // HOME points into the temporary folder for the whole loop, so the fallback cases create
    // nothing in the real home folder.
    ScopedEnv homeEnv("HOME", home.c_str());
    for (const Case& c : cases) {
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        EXPECT_EQ(Files::ResolveDataFolder(c.flag), c.expected) << c.expected;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.expected;
    }
}

// A regular file stands where a parent folder is needed, so creation fails whatever the user's
// rights.
TEST_F(FilesTest, DataFolderThatCannotBeMadeIsReported) {
    Put("blocker", "x");
    LogCapture log;
    EXPECT_EQ(Files::ResolveDataFolder(PathOf("blocker/data")), std::nullopt);
    EXPECT_TRUE(log.Contains(PathOf("blocker/data")));
}

// A write killed between making its temporary file and renaming it leaves the temporary
// behind; the next start clears them, and only them.
TEST_F(FilesTest, DataFolderIsClearedOfTheTemporariesOfKilledWrites) {
    const std::string data = PathOf("data");
    // These names share one pattern: a non-empty file name, then ".tmp-" and exactly six letters
    // or digits.
    const char* leftovers[] = {"currentSaveName.sav.tmp-a1B2c3",
                               "currentSaveName.sav.bak.tmp-XyZ789", "analytics.jsonl.tmp-000000"};
    // Near misses that must survive: "long-name" is nine characters with a hyphen, and
    // ".tmp-abcdef" has no file name before the marker.
    const char* kept[] = {"currentSaveName.sav", "currentSaveName.sav.bak", "prefs.db",
                          "notes.tmp-long-name", ".tmp-abcdef"};
    for (const char* name : leftovers) Put("data/" + std::string(name), "partial");
    for (const char* name : kept) Put("data/" + std::string(name), "whole");
    // The name fits the pattern, but it is a folder, and the clearing removes files.
    fs::create_directories(data + "/Screenshots.tmp-qwerty");
    ASSERT_EQ(Files::ResolveDataFolder(data), data);
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(data + "/" + name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(data + "/" + name)) << name;
    EXPECT_TRUE(fs::is_directory(data + "/Screenshots.tmp-qwerty"));
}

}  // namespace
}  // namespace platform
