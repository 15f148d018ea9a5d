// Tests for the content folder on disk: each file is read from disk once and kept by path, read
// again only after it changed, and refused when missing, a folder or too large; a sized read
// returns the bytes exactly, zero bytes included.
#include "platform/content/content_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

TEST(DiskContentSourceTest, AFileIsReadFromDiskOnceUntilItChanges) {
    const TempDataDir dir("wingrun-content");
    dir.Put("models/lamp.obj", "v 0 0 0\n");
    const DiskContentSource source(dir.path());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(source.Read("models/lamp.obj"), "v 0 0 0\n");
    EXPECT_EQ(source.DiskReads(), 1u);
    // Another size gives another stamp whatever the clock's resolution.
    dir.Put("models/lamp.obj", "v 1 1 1\nv 2 2 2\n");
    EXPECT_EQ(source.Read("models/lamp.obj"), "v 1 1 1\nv 2 2 2\n");
    EXPECT_EQ(source.Read("models/lamp.obj"), "v 1 1 1\nv 2 2 2\n");
    EXPECT_EQ(source.DiskReads(), 2u);
}

TEST(DiskContentSourceTest, MissingFilesAndFoldersAreNotRead) {
    const TempDataDir dir("wingrun-content");
    dir.Put("scenes/Boot.json", "{}");
    const DiskContentSource source(dir.path());
    ASSERT_EQ(source.Read("scenes/Boot.json"), "{}");
    EXPECT_EQ(source.Read("scenes/Game.json"), std::nullopt);
    EXPECT_EQ(source.Read("scenes"), std::nullopt);
    EXPECT_EQ(source.Stamp("scenes"), std::nullopt);
    // A file removed after it was read is gone, not served from what was kept.
    std::filesystem::remove(dir.File("scenes/Boot.json"));
    EXPECT_EQ(source.Read("scenes/Boot.json"), std::nullopt);
}

TEST(ReadWholeFileTest, ReturnsTheBytesExactlyAndRefusesLargerFiles) {
    const TempDataDir dir("wingrun-content");
    const std::string bytes("a\0b\r\nc", 6);
    dir.Put("data.bin", bytes);
    dir.Put("empty.json", "");
    EXPECT_EQ(ReadWholeFile(dir.File("data.bin")), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("empty.json")), "");
    EXPECT_EQ(ReadWholeFile(dir.File("data.bin"), 5), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.File("data.bin"), 6), bytes);
    EXPECT_EQ(ReadWholeFile(dir.File("none.bin")), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir.path()), std::nullopt);
}

}  // namespace
}  // namespace platform
