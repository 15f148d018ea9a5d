// Tests for the save file bytes: the round trip of the map, a table of damaged files that must
// each be refused with a reason (never a crash, never a partial map), every cut and every single
// flipped bit refused, and the files on disk: each fault reported in one line, recovered from
// the backup, set aside once, and a write that fails (full disk, no folder) losing nothing.
#include "persistence/save_file_format.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/core/log.h"
#include "tests/fixtures/temp_data_dir.h"

namespace Dev::Scripts::Saving {
namespace {

// Tests SaveFileFormat first on bytes in memory, then on files in a temporary folder. In memory, a
// good encoding is damaged in one way at a time and Decode must refuse it with a reason. On disk,
// Write keeps the previous good file as ".bak", and Read falls back to that backup when the main
// file is bad. The disk tests start from two writes, so the level found afterwards (3 for the
// backup, 4 for the main file, 5 for a later write) tells which file the data came from.
nlohmann::json SampleState() {
    return {{"runner-stats", {{"Dev.Scripts.StatSystem.Stats", {{"0", 4}}}}},
            {"other", nlohmann::json::object()},
            {"lastSceneBuildIndex", 2}};
}

// Rewrites the header's checksum so that a changed body still passes the checksum test.
std::string WithBody(const std::string& body) {
    // Encoding an empty map supplies a valid magic and version; only the length and the checksum
    // then have to be replaced to suit the new body.
    std::string bytes = SaveFileFormat::Encode(nlohmann::json::object());
    bytes.resize(SaveFileFormat::kHeaderSize);
    const std::uint32_t size = static_cast<std::uint32_t>(body.size());
    const std::uint32_t crc = SaveFileFormat::Crc32(body);
    // Both numbers are stored lowest byte first, the length in bytes 8 to 11 and the checksum in
    // bytes 12 to 15. A body of 300 bytes (0x12c) gives 0x2c, 0x01, 0, 0 from byte 8 on.
    for (int i = 0; i < 4; ++i) {
        bytes[8 + i] = static_cast<char>((size >> (8 * i)) & 0xff);
        bytes[12 + i] = static_cast<char>((crc >> (8 * i)) & 0xff);
    }
    return bytes + body;
}

TEST(SaveFileFormatTest, EncodeThenDecodeGivesTheSameMap) {
    const nlohmann::json state = SampleState();
    std::string fault;
    std::optional<nlohmann::json> decoded =
        SaveFileFormat::Decode(SaveFileFormat::Encode(state), fault);
    ASSERT_TRUE(decoded.has_value()) << fault;
    EXPECT_EQ(*decoded, state);
    // The JSON library compares 2 and 2.0 as equal, so the comparison above would not notice an
    // index that came back as a floating-point number.
    EXPECT_TRUE((*decoded)["lastSceneBuildIndex"].is_number_integer());
}

TEST(SaveFileFormatTest, HeaderStartsWithTheMagicAndVersion) {
    const std::string bytes = SaveFileFormat::Encode(SampleState());
    EXPECT_EQ(bytes.substr(0, 4), "WGSV");
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), SaveFileFormat::kVersion);
}

TEST(SaveFileFormatTest, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(SaveFileFormat::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveFileFormat::Crc32(""), 0u);
}

struct Damage {
    const char* name;
    // Takes the good bytes by value, so a row may change its copy without spoiling the input of
    // the next row.
    std::function<std::string(std::string)> apply;
    const char* faultFragment;
};

TEST(SaveFileFormatTest, DamagedFilesAreRefusedWithAReason) {
    // The rows also fix which fault is named when several apply: a zero-filled file has no magic
    // either, yet it must be called zero-filled. The rows built by WithBody carry a matching
    // length and checksum, so they get past those tests and reach the checks on the JSON itself.
    const Damage damages[] = {
        {"empty", [](std::string) { return std::string(); }, "empty"},
        {"zero-filled", [](std::string b) { return std::string(b.size(), '\0'); }, "zero-filled"},
        {"cut inside the header", [](std::string b) { return b.substr(0, 9); }, "truncated"},
        {"cut inside the body", [](std::string b) { return b.substr(0, b.size() - 5); },
         "truncated"},
        {"extra bytes", [](std::string b) { return b + "}}"; }, "too long"},
        {"flipped body byte",
         [](std::string b) {
             // The middle of the sample file lies in the body, so the header still looks right and
             // only the checksum can reveal the change.
             b[b.size() / 2] ^= 0x20;
             return b;
         },
         "checksum"},
        {"wrong magic",
         [](std::string b) {
             b[0] = 'X';
             return b;
         },
         "magic"},
        {"newer version",
         [](std::string b) {
             // The checksum covers the body alone and still matches here, so the version byte
             // itself has to be checked.
             b[4] = 9;
             return b;
         },
         "version 9"},
        {"garbage",
         [](std::string) { return std::string("garbage \x01\x02 not a save file at all"); },
         "magic"},
        {"body not json", [](std::string) { return WithBody("{\"a\": "); }, "not valid JSON"},
        {"body not a map", [](std::string) { return WithBody("[1,2,3]"); }, "not a map"},
        {"entity entry not a map", [](std::string) { return WithBody("{\"id\": 3}"); },
         "wrong type"},
        {"scene index not an integer",
         [](std::string) { return WithBody("{\"lastSceneBuildIndex\": \"one\"}"); }, "wrong type"},
    };
    const std::string good = SaveFileFormat::Encode(SampleState());
    for (const Damage& d : damages) {
        std::string fault;
        EXPECT_FALSE(SaveFileFormat::Decode(d.apply(good), fault).has_value()) << d.name;
        EXPECT_NE(fault.find(d.faultFragment), std::string::npos)
            << d.name << ": fault was \"" << fault << "\"";
    }
}

TEST(SaveFileFormatTest, EveryCutOfAWholeFileIsRefused) {
    const std::string good = SaveFileFormat::Encode(SampleState());
    // Stops one short of the full size, since the uncut file is valid; length 0 is the empty file.
    for (std::size_t length = 0; length < good.size(); ++length) {
        std::string fault;
        EXPECT_FALSE(SaveFileFormat::Decode(good.substr(0, length), fault).has_value())
            << "cut to " << length << " of " << good.size() << " bytes";
        EXPECT_FALSE(fault.empty()) << length;
    }
}

TEST(SaveFileFormatTest, EverySingleFlippedBitIsRefused) {
    const std::string good = SaveFileFormat::Encode(SampleState());
    // Bit 19, for example, is bit 3 of byte 2 and is flipped with the mask 8. The loop runs over
    // the header as well as the body, so a header byte that Decode left unchecked would fail this
    // test.
    for (std::size_t bit = 0; bit < good.size() * 8; ++bit) {
        std::string damaged = good;
        damaged[bit / 8] = static_cast<char>(damaged[bit / 8] ^ (1 << (bit % 8)));
        std::string fault;
        EXPECT_FALSE(SaveFileFormat::Decode(damaged, fault).has_value())
            << "bit " << bit % 8 << " of byte " << bit / 8;
    }
}

// The save files on disk: two writes leave level 3 in the backup and level 4 in the main file.
nlohmann::json StateAt(int level) {
    return {{"runner-stats", {{"Dev.Scripts.StatSystem.Stats", {{"0", level}}}}},
            {"lastSceneBuildIndex", 1}};
}

// Gives -1 when the path is absent, a level that no test saves. The final "0" is an object key, as
// StateAt writes it, not an array index.
int LevelIn(const nlohmann::json& state) {
    return state.value("/runner-stats/Dev.Scripts.StatSystem.Stats/0"_json_pointer, -1);
}

// Decodes the raw bytes instead of calling SaveFileFormat::Read, which could answer from the
// backup and so hide a bad main file. A refused file gives -1.
int LevelInFile(const std::string& file) {
    std::string fault;
    std::optional<nlohmann::json> state = SaveFileFormat::Decode(TempDataDir::Read(file), fault);
    return state ? LevelIn(*state) : -1;
}

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The order matters: the second write turns the file with level 3 into the backup and puts
        // level 4 in its place.
        ASSERT_TRUE(SaveFileFormat::Write(path, StateAt(3)));
        ASSERT_TRUE(SaveFileFormat::Write(path, StateAt(4)));
    }

    // The temporary files of an atomic write that did not finish.
    std::vector<std::string> LeftoverTemporaries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp-") != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    TempDataDir dir;
    // Must stay declared after dir, because members are initialised in declaration order and this
    // one calls dir.File.
    const std::string path = dir.File("currentSaveName.sav");
};

struct FileFault {
    const char* name;
    // Damages the main file in place, given its good bytes.
    std::function<void(const std::string& path, const std::string& good)> apply;
    const char* faultFragment;
};

// Turns a change of bytes into a FileFault action that overwrites the file with the changed copy
// of the good bytes. The change is captured by value because the returned function outlives this
// call.
std::function<void(const std::string&, const std::string&)> Bytes(
    std::function<std::string(std::string)> change) {
    return [change](const std::string& path, const std::string& good) {
        TempDataDir::Write(path, change(good));
    };
}

std::function<std::string(std::string)> CutTo(std::size_t length) {
    return [length](std::string b) { return b.substr(0, std::min(length, b.size())); };
}

// byteOf receives the size of the file and returns the index of the byte to change, so a row can
// count from the start (byte 4) or from the end (size - 2).
std::function<std::string(std::string)> FlipBit(std::function<std::size_t(std::size_t)> byteOf,
                                                int bit) {
    return [byteOf, bit](std::string b) {
        b[byteOf(b.size())] = static_cast<char>(b[byteOf(b.size())] ^ (1 << bit));
        return b;
    };
}

// The flipped bits aim at one header field each: byte 1 is in the magic, 4 is the version, 8 is
// the lowest byte of the length and 13 is in the checksum. Flipping bit 0 of the length makes it
// one too large or one too small for the body. The cut in the middle uses (header + file size) /
// 2, which is the midpoint of the body: with a 16-byte header and a 56-byte file it keeps 36
// bytes, 20 of the 40 body bytes.
const FileFault kFileFaults[] = {
    {"empty", Bytes(CutTo(0)), "empty"},
    {"cut to one byte", Bytes(CutTo(1)), "truncated"},
    {"cut after the magic", Bytes(CutTo(4)), "truncated"},
    {"cut inside the header", Bytes(CutTo(SaveFileFormat::kHeaderSize - 1)), "truncated"},
    {"cut after the header", Bytes(CutTo(SaveFileFormat::kHeaderSize)), "truncated"},
    {"cut after one body byte", Bytes(CutTo(SaveFileFormat::kHeaderSize + 1)), "truncated"},
    {"cut in the middle of the body",
     Bytes([](std::string b) { return b.substr(0, (SaveFileFormat::kHeaderSize + b.size()) / 2); }),
     "truncated"},
    {"last byte missing", Bytes([](std::string b) { return b.substr(0, b.size() - 1); }),
     "truncated"},
    {"zero-filled", Bytes([](std::string b) { return std::string(b.size(), '\0'); }),
     "zero-filled"},
    {"a bit of the magic flipped", Bytes(FlipBit([](std::size_t) { return 1; }, 3)), "magic"},
    {"a bit of the version flipped", Bytes(FlipBit([](std::size_t) { return 4; }, 1)), "version"},
    {"a bit of the length flipped", Bytes(FlipBit([](std::size_t) { return 8; }, 0)), "long"},
    {"a bit of the checksum flipped", Bytes(FlipBit([](std::size_t) { return 13; }, 6)),
     "checksum"},
    {"a bit of the body flipped", Bytes(FlipBit([](std::size_t size) { return size - 2; }, 0)),
     "checksum"},
    {"wrong magic", Bytes([](std::string b) { return "PNG\x89" + b.substr(4); }), "magic"},
    {"future version", Bytes([](std::string b) {
         // Counted from kVersion, so the row still describes an unknown version after the current
         // one is raised.
         b[4] = static_cast<char>(SaveFileFormat::kVersion + 1);
         return b;
     }),
     "unknown save format version"},
    {"unreadable (a folder in its place)",
     [](const std::string& path, const std::string&) {
         // The file has to go first, since a folder cannot be created under a name that is taken.
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     },
     "cannot be read"},
    {"a FIFO in its place (nothing writes to it)",
     [](const std::string& path, const std::string&) {
         // An ordinary open of a FIFO for reading waits until something opens it for writing.
         // Nothing does so here, so a Read that opened the path without looking at its kind would
         // hang the test.
         std::filesystem::remove(path);
         ::mkfifo(path.c_str(), 0600);
     },
     "it is a FIFO, not a regular file"},
    {"missing beside its backup",
     [](const std::string& path, const std::string&) { std::filesystem::remove(path); }, "missing"},
};

// Each fault: detected, reported in one line naming the file and the fault, recovered from the
// backup, put right on disk so that the next read says nothing, and the next write keeps the
// good backup.
TEST_F(SaveFilesTest, EachFaultIsReportedOnceAndRecoveredFromTheBackup) {
    const std::string good = TempDataDir::Read(path);
    for (const FileFault& f : kFileFaults) {
        SCOPED_TRACE(f.name);
        // Each fault gets its own folder, because recovery changes the files on disk and would
        // leave traces for the next row.
        TempDataDir cell;
        const std::string file = cell.File("currentSaveName.sav");
        TempDataDir::Write(file, good);
        TempDataDir::Write(file + ".bak", TempDataDir::Read(path + ".bak"));
        f.apply(file, good);
        {
            platform::LogCapture log;
            // Level 3 exists only in the backup; the main file held 4 before it was damaged.
            EXPECT_EQ(LevelIn(SaveFileFormat::Read(file)), 3);
            // Stops the test here if nothing was logged, as the lines below index the first entry.
            ASSERT_EQ(log.Entries().size(), 1u);
            const std::string& line = log.Entries()[0].text;
            EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
            EXPECT_NE(line.find("save file " + file + ": "), std::string::npos) << line;
            EXPECT_NE(line.find(f.faultFragment), std::string::npos) << line;
            EXPECT_NE(line.find("using the backup"), std::string::npos) << line;
        }
        {
            platform::LogCapture log;
            EXPECT_EQ(LevelIn(SaveFileFormat::Read(file)), 3);
            // The message indexes Entries()[0] without a check, which works because the streamed
            // text is evaluated only when the expectation fails and an entry therefore exists.
            EXPECT_TRUE(log.Entries().empty()) << "reported again: " << log.Entries()[0].text;
        }
        ASSERT_TRUE(SaveFileFormat::Write(file, StateAt(5)));
        EXPECT_EQ(LevelInFile(file), 5);
        // The recovered main file held level 3, so that is what the write keeps as its backup.
        // Damaged bytes copied over the backup would give -1 here.
        EXPECT_EQ(LevelInFile(file + ".bak"), 3);
    }
}

TEST_F(SaveFilesTest, DamagedBytesAreKeptAsideNotOverTheBackup) {
    const std::string damaged = CutTo(20)(TempDataDir::Read(path));
    TempDataDir::Write(path, damaged);
    platform::LogCapture log;
    // A write with no read before it must not keep the damaged bytes as the backup either.
    ASSERT_TRUE(SaveFileFormat::Write(path, StateAt(5)));
    // Write itself has to examine the old main file before keeping it. Level 4 was lost with the
    // cut, so the backup stays at 3, and the cut bytes go to ".corrupt" unchanged. Nothing had to
    // be recovered for a caller, so the report is a warning, where Read reports an error.
    EXPECT_EQ(LevelInFile(path), 5);
    EXPECT_EQ(LevelInFile(path + ".bak"), 3);
    EXPECT_EQ(TempDataDir::Read(path + ".corrupt"), damaged);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("save file " + path + ": the file is truncated"));
}

TEST_F(SaveFilesTest, BothFilesDamagedGiveAnEmptySaveReportedOnce) {
    TempDataDir::Write(path, "");
    TempDataDir::Write(path + ".bak", std::string(40, '\0'));
    {
        platform::LogCapture log;
        EXPECT_EQ(SaveFileFormat::Read(path), nlohmann::json::object());
        // One error has to carry both reasons, the one for the main file and the one for the
        // backup, along with the outcome.
        ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("the file is empty"));
        EXPECT_TRUE(log.Contains("zero-filled"));
        EXPECT_TRUE(log.Contains("starting with an empty save"));
    }
    // A second read gives the empty save again but logs nothing, so the damage is reported once
    // and not at each launch.
    platform::LogCapture log;
    EXPECT_EQ(SaveFileFormat::Read(path), nlohmann::json::object());
    EXPECT_EQ(log.Entries().size(), 0u);
}

// Lowers the largest file this process may write, as a full disk would refuse the bytes; a
// write past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // The signal is ignored before the limit drops, as its default action ends the process. Only
    // the soft limit is lowered: an ordinary process cannot raise a hard limit again, and the
    // destructor could then not restore it.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse order, so there is no moment with the low limit in force and the
    // signal's default action back in place.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time, possibly while another limit
    // is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    sighandler_t previousHandler_;
};

TEST_F(SaveFilesTest, AWriteThatFailsLosesNothingAlreadySaved) {
    const std::string main = TempDataDir::Read(path);
    const std::string backup = TempDataDir::Read(path + ".bak");
    // Starts as true so that the check below can pass only if Write itself returned false.
    bool written = true;
    platform::LogCapture log;
    {
        // Leaves room for the header but not for the body, so the write breaks off part way. The
        // limit holds for the whole process, including test output sent to a file, so the block
        // contains the write alone and the checks wait until it ends.
        FileSizeLimit full(SaveFileFormat::kHeaderSize);
        written = SaveFileFormat::Write(path, StateAt(5));
    }
    EXPECT_FALSE(written);
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot write " + path));
    EXPECT_EQ(TempDataDir::Read(path), main);
    EXPECT_EQ(TempDataDir::Read(path + ".bak"), backup);
    EXPECT_TRUE(LeftoverTemporaries().empty());

    ASSERT_TRUE(SaveFileFormat::Write(path, StateAt(5))) << "room again";
    EXPECT_EQ(LevelInFile(path), 5);
    // Level 4 moves to the backup as in any normal write, which shows that the failed attempt left
    // nothing behind that disturbs the next one.
    EXPECT_EQ(LevelInFile(path + ".bak"), 4);
}

TEST(SaveFilesFolderTest, AFolderThatCannotBeUsedIsReportedOnEachWriteAndReadsAsEmpty) {
    TempDataDir dir;
    // The data folder's name is taken by a file: nothing inside it can be read or made.
    TempDataDir::Write(dir.File("data"), "not a folder");
    const std::string path = dir.File("data/currentSaveName.sav");
    platform::LogCapture log;
    EXPECT_EQ(SaveFileFormat::Read(path), nlohmann::json::object());
    // On reading, the unusable folder counts as having no save yet, which is no error; only the
    // write, which would lose data, must report one.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_FALSE(SaveFileFormat::Write(path, StateAt(2)));
    ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("cannot write " + path));
    // The file that stands in the way must not be removed or replaced to make room for the folder.
    EXPECT_EQ(TempDataDir::Read(dir.File("data")), "not a folder");
}

}  // namespace
}  // namespace Dev::Scripts::Saving
