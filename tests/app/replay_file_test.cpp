// Tests for input recordings: every kind of event written and read back gives the same event,
// floats bit for bit; every malformed recording is refused with the number of its faulty line;
// a file that cannot be read or is malformed is one line naming the file (and the line).
#include "app/replay_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/temp_data_dir.h"

namespace wingrun {
namespace {

using platform::Key;

// Compares the stored bytes, so 0.0f and -0.0f count as different, which == would let through. A
// position that comes back only nearly equal fails as well.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ReplayFileTest, EveryEventReadsBackAsWritten) {
    // Frames never step back here, because the parser refuses an event earlier than the one before
    // it; several events may share a frame. Values such as 263.77783f, 1e-7f and 959.99994f need
    // enough written digits to come back as the same float, and 0.0 checks that an empty delta is
    // accepted.
    const std::vector<InputEvent> events = {
        {.frame = 0, .kind = InputEventKind::Delta, .delta = 1.0 / 60.0},
        {.frame = 0, .kind = InputEventKind::Down, .position = {270.0f, 288.0f}, .pointer = 3},
        {.frame = 4, .kind = InputEventKind::Move, .position = {263.77783f, 0.1f}, .pointer = 3},
        {.frame = 4, .kind = InputEventKind::Move, .position = {1e-7f, 959.99994f}, .pointer = 3},
        {.frame = 9, .kind = InputEventKind::Up, .position = {0.0f, 16384.0f}, .pointer = 3},
        {.frame = 9, .kind = InputEventKind::Down, .position = {5, 6}, .pointer = -1},
        {.frame = 9, .kind = InputEventKind::Cancel, .position = {5, 6}, .pointer = -1},
        {.frame = 9, .kind = InputEventKind::Down, .position = {7, 8}, .pointer = -2},
        {.frame = 9, .kind = InputEventKind::Key, .key = Key::Space, .held = true},
        {.frame = 10, .kind = InputEventKind::Key, .key = Key::LeftAlt, .held = false},
        {.frame = 10, .kind = InputEventKind::Key, .key = Key::Escape, .held = true},
        {.frame = 12, .kind = InputEventKind::Delta, .delta = 0.0},
        {.frame = 12, .kind = InputEventKind::Delta, .delta = 0.033333333333333333},
    };
    // This seed is 2^64 - 1, the largest 64-bit unsigned value; a path through a signed integer or
    // a double could not carry it unchanged.
    std::string text = RecordingHeader(18446744073709551615u, {720, 1280});
    for (const InputEvent& e : events) text += EventLine(e);
    // The end count must be greater than the frame of the last event. That event is at frame 12,
    // so 13 is the smallest count that parses.
    text += EndLine(13);

    std::string error;
    const auto read = ParseRecording(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 18446744073709551615u);
    EXPECT_EQ(read->size, platform::Vec2(720, 1280));
    EXPECT_EQ(read->frames, 13);
    // Stops the test on a size mismatch, since the loop below indexes both lists with the same i.
    ASSERT_EQ(read->events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& want = events[i];
        const InputEvent& got = read->events[i];
        // Adds the event's own recording line to a failure, which tells which of the entries
        // broke.
        SCOPED_TRACE(EventLine(want));
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_TRUE(SameBits(got.position.x, want.position.x));
        EXPECT_TRUE(SameBits(got.position.y, want.position.y));
        // Fields that the event's kind does not use are compared too, so a key event must come
        // back with the same default pointer and position it started with.
        EXPECT_EQ(got.pointer, want.pointer);
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.held, want.held);
        EXPECT_EQ(got.delta, want.delta);
    }
}

TEST(ReplayFileTest, CommentsBlankLinesAndWindowsLineEndsAreSkipped) {
    std::string error;
    // The comment stands before the header, so the header need not be the first line of the text.
    // CRLF and LF endings are mixed in one recording, and the down event carries no pointer field.
    const auto read = ParseRecording(
        "# a run\r\nwingrun-input 1\r\n\r\nseed 3\nsize 540 960\n# touch\n2 down 5 6\nend 3\n",
        error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, 3u);
    ASSERT_EQ(read->events.size(), 1u);
    EXPECT_EQ(read->events[0].position, platform::Vec2(5, 6));
    EXPECT_EQ(read->events[0].pointer, platform::kMousePointer) << "version 1 had only the mouse";
}

TEST(ReplayFileTest, AMalformedRecordingNamesItsLine) {
    const std::string head = "wingrun-input 1\nseed 1\nsize 540 960\n";
    struct Case {
        std::string text;
        int line;
        std::string mentions;
    } cases[] = {
        {"", 1, "before its 'end N'"},
        {"wingrun-input\n", 1, "not an input recording"},
        {"other-format 1\n", 1, "not an input recording"},
        {"wingrun-input 3\n", 1, "version '3'"},
        {"wingrun-input 1\nseed -1\n", 2, "seed S"},
        {"wingrun-input 1\nseed 1.5\n", 2, "seed S"},
        {"wingrun-input 1\nsize 540 960\n", 2, "seed S"},
        {"wingrun-input 1\nseed 1\nsize 89 960\n", 3, "size W H"},
        {"wingrun-input 1\nseed 1\nsize 540 16385\n", 3, "size W H"},
        {"wingrun-input 1\nseed 1\nsize 540x960\n", 3, "size W H"},
        {head + "0 down 1 2\n", 4, "before its 'end N'"},
        {head + "end 5\n0 down 1 2\n", 5, "nothing may follow"},
        {head + "end -1\n", 4, "end N"},
        {head + "end 100000001\n", 4, "end N"},
        {head + "4 down 1 2\nend 4\n", 5, "before its last event"},
        {head + "4 down 1 2\n3 up 1 2\nend 9\n", 5, "frame 3 comes after frame 4"},
        {head + "-1 down 1 2\n", 4, "F kind"},
        {head + "x down 1 2\n", 4, "F kind"},
        {head + "+1 down 1 2\n", 4, "F kind"},
        {head + "1\n", 4, "F kind"},
        {head + "1 tap 1 2\n", 4, "unknown event 'tap'"},
        {head + "1 down 1\n", 4, "F down X Y"},
        {head + "1 move 1 2 3 4\n", 4, "F move X Y P"},
        {head + "1 down 1 2 -3\n", 4, "P a pointer"},
        {head + "1 cancel 1 2 x\n", 4, "F cancel X Y P"},
        {head + "1 up inf 2\n", 4, "F up X Y"},
        {head + "1 move nan 2\n", 4, "F move X Y"},
        {head + "1 move 1  2\n", 4, "F move X Y"},
        {head + "1 key Tab 1\n", 4, "key name"},
        {head + "1 key Unknown 1\n", 4, "key name"},
        {head + "1 key Space 2\n", 4, "NAME 0"},
        {head + "1 key Space\n", 4, "NAME 0"},
        {head + "1 dt 0.2\n", 4, "F dt D"},
        {head + "1 dt -0.01\n", 4, "F dt D"},
        {head + "1 dt inf\n", 4, "F dt D"},
        {head + std::string(300, ' ') + "\n", 4, "longer than 256"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Fresh for each case, so a message left by an earlier row cannot satisfy the checks.
        std::string error;
        EXPECT_FALSE(ParseRecording(c.text, error));
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ReplayFileTest, AQuotedFieldIsAShortPrefixWithControlCharactersEscaped) {
    const std::string head = "wingrun-input 2\nseed 1\nsize 540 960\n";
    std::string error;
    // The whole line is 202 characters, below the 256 limit, so it is refused for its unknown
    // event and not for its length.
    EXPECT_FALSE(ParseRecording(head + "1 " + std::string(200, 'z') + "\n", error));
    // Of the 200 characters, 24 are quoted and the dots mark the cut.
    EXPECT_NE(error.find("'" + std::string(24, 'z') + "...'"), std::string::npos) << error;
    EXPECT_LT(error.size(), 120u) << error;
    // The text holds a real escape byte, and ESC [2J clears a terminal when printed raw. The
    // message must show that byte as the four visible characters \x1b; the field has only 7
    // characters, so no dots follow.
    EXPECT_FALSE(ParseRecording(head + "1 t\x1b[2Jap\n", error));
    EXPECT_NE(error.find("'t\\x1b[2Jap'"), std::string::npos) << error;
}

TEST(ReplayFileTest, AFileThatCannotBeReadOrIsMalformedIsOneLineNamingIt) {
    TempDataDir dir("wingrun-replay");
    std::string error;
    EXPECT_FALSE(ReadRecordingFile(dir.File("none.txt"), error));
    EXPECT_EQ(error, "--replay: " + dir.File("none.txt") + " cannot be read");

    dir.Put("bad.txt", "wingrun-input 1\nseed 1\nsize 540 960\n1 tap 1 2\nend 3\n");
    EXPECT_FALSE(ReadRecordingFile(dir.File("bad.txt"), error));
    // The parser's own "line N: " prefix follows the file name, so both places can be read from
    // one message.
    EXPECT_EQ(error.rfind("--replay: " + dir.File("bad.txt") + ": line 4: ", 0), 0u) << error;

    // Only regular files are read: a folder, a device that never ends, a file over the limit.
    EXPECT_FALSE(ReadRecordingFile(dir.path(), error));
    EXPECT_EQ(error, "--replay: " + dir.path() + " is not a regular file");
    // The kind of file has to be checked before reading: a device reports no useful size, so a
    // size limit alone would not stop an endless read.
    EXPECT_FALSE(ReadRecordingFile("/dev/zero", error));
    EXPECT_EQ(error, "--replay: /dev/zero is not a regular file");
    // The file must exist before it can be resized. Growing it by resize makes it one byte over
    // the limit without the test having to build that much text.
    dir.Put("huge.txt", "");
    std::filesystem::resize_file(dir.File("huge.txt"), kMaxRecordingBytes + 1);
    EXPECT_FALSE(ReadRecordingFile(dir.File("huge.txt"), error));
    EXPECT_EQ(error, "--replay: " + dir.File("huge.txt") + " is larger than 64 MiB");

    // A header and an end line alone form a valid recording; events are optional.
    dir.Put("good.txt", RecordingHeader(9, {540, 960}) + EndLine(2));
    const auto good = ReadRecordingFile(dir.File("good.txt"), error);
    ASSERT_TRUE(good) << error;
    EXPECT_EQ(good->seed, 9u);
    EXPECT_EQ(good->frames, 2);
}

}  // namespace
}  // namespace wingrun
