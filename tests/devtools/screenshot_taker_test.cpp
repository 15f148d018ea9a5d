// The developer screenshot tool, headless (placeholder pictures): a key press writes one PNG
// per resolution into Screenshots/<w>x<h>/<set>.png, 0.2 s apart, then stores the next set
// number; an empty list still makes the folder and raises the number; a press during a run
// starts no second run; the pictures go through the screenshot service when one is current.
#include "devtools/screenshot_taker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/services/screen_capture.h"
#include "tests/fixtures/png_size.h"
#include "tests/fixtures/temp_data_dir.h"

namespace {

// Runs the screenshot tool in an engine whose data directory is temporary, then checks the PNG
// files, the stored set number and the log. Build stores the starting number, loads a scene with a
// camera and the tool, and runs one frame so the tool can start. Press then begins a capture run,
// and Run lets enough frames pass for its timed steps. Two tests depart from this set-up: one
// installs a recording capture service before building, the other registers a scene without a
// camera.
constexpr double kFrame = 1.0 / 60.0;

// Width and height of the PNG file at `path`; (0, 0) when it is not a PNG.
std::pair<int, int> PngFileSize(const std::string& path) {
    return PngSize(TempDataDir::Read(path));
}

class ScreenshotTakerTest : public ::testing::Test {
protected:
    ScreenshotTakerTest() : engine(data.path()) {}

    void Build(std::vector<platform::Vec2> resolutions, int storedCount) {
        // Zero leaves the key unset, as on a first launch. Any other number has to be stored
        // before the scene loads, so that the tool finds it when it starts.
        if (storedCount != 0)
            PreferenceStore::SetInt(ScreenshotTaker::kCountKey, storedCount);
        // The list is captured by value because the engine keeps this builder and runs it later;
        // `this` is captured so that the builder can hand the tool back through `taker`.
        engine->RegisterScene("Level", [this, resolutions](platform::Scene& scene) {
            platform::GameObject* camera = scene.CreateGameObject("Main Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<platform::Camera>();
            taker = scene.CreateGameObject("Screenshots")->AddComponent<ScreenshotTaker>();
            taker->Resolutions = resolutions;
        });
        engine->LoadSceneNow("Level");
        engine->RunFrame();
    }

    void Press(platform::Key key = platform::Key::Escape) {
        // Held for exactly one frame; the frames run after Press see the key up.
        engine->scriptedInput().keys[static_cast<int>(key)] = true;
        engine->RunFrame();
        engine->scriptedInput().keys[static_cast<int>(key)] = false;
    }
    // Adding 0.5 rounds to the nearest frame count: 0.2 s is 12 frames, which plain truncation
    // could turn into 11 if the division came out just under 12.
    void Run(double seconds) { engine->RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }
    std::string Shot(const std::string& name) const { return data.File("Screenshots/" + name); }

    // Declared before the engine, which is constructed on its path; in reverse order of
    // destruction the engine also goes before the directory.
    TempDataDir data;
    EngineOnDataDir engine;
    ScreenshotTaker* taker = nullptr;
};

TEST_F(ScreenshotTakerTest, KeyPressWritesOnePicturePerResolutionThenStoresTheNextNumber) {
    // Fractions are cut off, not rounded: 1242.7 x 2688.2 becomes 1242 x 2688 in both the folder
    // name and the picture.
    Build({{1080, 1920}, {1242.7f, 2688.2f}}, 3);
    platform::LogCapture log;
    Press();
    EXPECT_EQ(PngFileSize(Shot("1080x1920/3.png")), std::make_pair(1080, 1920));
    // The first picture is written in the frame of the press. The second folder exists by then,
    // but its picture waits for the 0.2 s pause.
    EXPECT_FALSE(std::filesystem::exists(Shot("1242x2688/3.png")));
    EXPECT_TRUE(std::filesystem::is_directory(Shot("1242x2688")));
    Run(0.2);
    EXPECT_EQ(PngFileSize(Shot("1242x2688/3.png")), std::make_pair(1242, 2688));
    // Unchanged even though both pictures exist, because the number is raised after the pause that
    // follows the last one.
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 3);
    Run(0.2);
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 4);
    EXPECT_FALSE(taker->captureInProgress);
    int saved = 0;
    for (const auto& e : log.Entries()) saved += e.text == "Saved Screenshot" ? 1 : 0;
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(std::filesystem::directory_iterator(Shot("1080x1920"))->path().filename(), "3.png");
}

TEST_F(ScreenshotTakerTest, FirstLaunchStoresSetOne) {
    Build({{8, 8}}, 0);
    // The key was left unset, so this 1 was stored by the tool itself during Build.
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 1);
    Press();
    Run(0.3);
    EXPECT_TRUE(std::filesystem::exists(Shot("8x8/1.png")));
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 2);
}

TEST_F(ScreenshotTakerTest, EmptyListMakesTheFolderAndRaisesTheNumberPerPress) {
    Build({}, 5);
    Press();
    // With no pictures to pause for, the run is over by the end of this frame, and the next press
    // counts as a new run.
    engine->RunFrame();
    EXPECT_TRUE(std::filesystem::is_directory(data.File("Screenshots")));
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 6);
    Press();
    engine->RunFrame();
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 7);
}

TEST_F(ScreenshotTakerTest, PressDuringARunStartsNoSecondRun) {
    Build({{4, 4}, {6, 6}}, 2);
    Press();
    engine->RunFrame();
    // Comes two frames into a run that lasts about 0.4 s with two resolutions.
    Press();
    Run(1);
    // One run takes 2 to 3; a second run after it would have written 4x4/3.png and stored 4.
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 3);
    EXPECT_FALSE(std::filesystem::exists(Shot("4x4/3.png")));
}

TEST_F(ScreenshotTakerTest, OtherKeysTakeNoPicture) {
    Build({{4, 4}}, 2);
    Press(platform::Key::N);
    Run(0.5);
    EXPECT_FALSE(std::filesystem::exists(data.File("Screenshots")));
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 2);
}

// Records what the tool asks of the service and draws a picture of one colour.
class RecordingOutput final : public platform::CaptureOutput {
public:
    void CaptureNextFrame(const std::string& path) override { frames.push_back(path); }
    bool RenderCameraImage(int width, int height, std::vector<std::uint8_t>& rgba) override {
        sizes.emplace_back(width, height);
        // Four bytes per pixel, so 10 x 20 needs 800; widening before the product keeps large
        // sizes from overflowing int.
        rgba.assign(static_cast<std::size_t>(width) * height * 4, 200);
        return true;
    }
    std::vector<std::string> frames;
    std::vector<std::pair<int, int>> sizes;
};

TEST_F(ScreenshotTakerTest, PicturesAreDrawnByTheCurrentService) {
    RecordingOutput output;
    // Constructing the service makes it current. It holds a pointer to `output`, which is declared
    // first and so outlives it.
    const platform::ScreenCapture service(&output);
    Build({{10, 20}, {30, 40}}, 1);
    Press();
    Run(0.5);
    const std::vector<std::pair<int, int>> expected = {{10, 20}, {30, 40}};
    EXPECT_EQ(output.sizes, expected);
    // The tool asks for images of a given size and does not use the next-frame capture.
    EXPECT_TRUE(output.frames.empty());
    EXPECT_EQ(PngFileSize(Shot("30x40/1.png")), std::make_pair(30, 40));
}

TEST_F(ScreenshotTakerTest, WithoutAMainCameraNothingIsWrittenAndTheRunStillEnds) {
    engine->RegisterScene("Bare", [this](platform::Scene& scene) {
        taker = scene.CreateGameObject("Screenshots")->AddComponent<ScreenshotTaker>();
        taker->Resolutions = {{4, 4}};
    });
    engine->LoadSceneNow("Bare");
    engine->RunFrame();
    // Starts after the scene has loaded, so the single error counted comes from the press.
    platform::LogCapture log;
    Press();
    Run(0.3);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_FALSE(std::filesystem::exists(Shot("4x4/1.png")));
    // No number was stored beforehand, so the run began at 1 and raised it although no picture was
    // written.
    EXPECT_EQ(PreferenceStore::GetInt(ScreenshotTaker::kCountKey), 2);
}

}  // namespace
