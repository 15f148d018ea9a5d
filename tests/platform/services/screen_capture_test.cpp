// The screenshot service: the shared folder under the data folder; without a current service
// a camera picture is a grey placeholder of the asked size and a next-frame request is refused;
// with one, both go to its output; sizes out of range, drawing failures and unwritable paths
// are one error line and no file; services nest.
#include "platform/services/screen_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/fixtures/png_size.h"
#include "tests/fixtures/temp_data_dir.h"

namespace platform {
namespace {

// Checks the static functions of ScreenCapture from both sides: the files they leave on disk and
// the calls they pass on. A ScreenCapture built on the stack becomes the current service for its
// scope, and when it ends the one before it is current again. FakeOutput stands in for the drawing
// side and records each request, so a test can tell which service was asked and how often.
// Pictures are written under a TempDataDir and read back for their PNG size, while the log is
// captured to count errors.
class FakeOutput final : public CaptureOutput {
public:
    explicit FakeOutput(bool draws) : draws_(draws) {}
    void CaptureNextFrame(const std::string& path) override { frames.push_back(path); }
    bool RenderCameraImage(int width, int height, std::vector<std::uint8_t>& rgba) override {
        ++pictures;
        // Counted before the refusal below, so a failed drawing still shows up as an attempt.
        if (!draws_)
            return false;
        // The cast comes first so the whole product is computed in size_t; 5 by 4 pixels at four
        // bytes each gives 80 bytes.
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 10);
        return true;
    }
    std::vector<std::string> frames;
    int pictures = 0;

private:
    bool draws_;
};

TEST(ScreenCaptureTest, FolderIsScreenshotsInTheDataFolder) {
    TempDataDir data;
    EXPECT_EQ(ScreenCapture::Folder(data.path()), data.File("Screenshots"));
    EXPECT_TRUE(std::filesystem::is_directory(data.File("Screenshots")));
    // Capture starts after the successful call, so the one error counted belongs to the empty data
    // folder.
    LogCapture log;
    EXPECT_EQ(ScreenCapture::Folder(""), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(ScreenCaptureTest, WithoutAServiceAPlaceholderOfTheSizeIsWritten) {
    TempDataDir data;
    const std::string path = data.File("shot.png");
    ASSERT_TRUE(ScreenCapture::WriteCameraPicture(path, 7, 3));
    EXPECT_EQ(PngSize(TempDataDir::Read(path)), std::make_pair(7, 3));
    EXPECT_FALSE(ScreenCapture::RequestNextFrame(data.File("frame.png")));
    EXPECT_FALSE(std::filesystem::exists(data.File("frame.png")));
}

TEST(ScreenCaptureTest, RequestsGoToTheCurrentServiceAndServicesNest) {
    TempDataDir data;
    // Declared before the services that point to them, so the outputs are destroyed last.
    FakeOutput outer(true), inner(true);
    const ScreenCapture outerService(&outer);
    {
        const ScreenCapture innerService(&inner);
        EXPECT_EQ(ScreenCapture::Current(), &innerService);
        EXPECT_TRUE(ScreenCapture::RequestNextFrame("a.png"));
        EXPECT_TRUE(ScreenCapture::WriteCameraPicture(data.File("b.png"), 5, 4));
    }
    // The inner scope has closed, so this request must land in the outer output.
    EXPECT_TRUE(ScreenCapture::RequestNextFrame("c.png"));
    EXPECT_EQ(inner.frames, std::vector<std::string>{"a.png"});
    EXPECT_EQ(inner.pictures, 1);
    EXPECT_EQ(outer.frames, std::vector<std::string>{"c.png"});
    EXPECT_EQ(PngSize(TempDataDir::Read(data.File("b.png"))), std::make_pair(5, 4));
}

TEST(ScreenCaptureTest, FaultsAreOneLineAndNoFile) {
    TempDataDir data;
    FakeOutput failing(false);
    const ScreenCapture service(&failing);
    struct Case {
        int width, height;
    };
    // Three sizes out of range, then a valid 10 by 10 that reaches the output and fails there.
    for (const Case c :
         {Case{0, 10}, Case{10, -1}, Case{ScreenCapture::kMaxSide + 1, 10}, Case{10, 10}}) {
        // A fresh capture each round keeps the count at one per case.
        LogCapture log;
        const std::string path = data.File("bad.png");
        EXPECT_FALSE(ScreenCapture::WriteCameraPicture(path, c.width, c.height));
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.width << "x" << c.height;
        EXPECT_TRUE(log.Contains(path));
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(failing.pictures, 1) << "sizes out of range are refused before drawing";
}

TEST(ScreenCaptureTest, UnwritablePathIsOneLine) {
    TempDataDir data;
    LogCapture log;
    EXPECT_FALSE(ScreenCapture::WriteCameraPicture(data.File("missing/x.png"), 2, 2));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(data.File("missing/x.png")));
}

TEST(ScreenCaptureTest, EncodingGivesThePictureSizeAndRefusesShortPictures) {
    std::vector<std::uint8_t> rgba(2 * 2 * 4, 0);
    EXPECT_EQ(PngSize(ScreenCapture::EncodePng(2, 2, rgba)), std::make_pair(2, 2));
    // 2 by 2 pixels need 16 bytes; 15 are left.
    rgba.pop_back();
    EXPECT_TRUE(ScreenCapture::EncodePng(2, 2, rgba).empty());
}

}  // namespace
}  // namespace platform
