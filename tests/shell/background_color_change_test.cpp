// The background material by level: one material per run of levelCountToChangeColor levels,
// cycling through the list, on this renderer alone; its colour becomes the sky of the cameras
// on the object; an empty list changes nothing and a run length below 1 is reported.
#include "shell/background_color_change.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/services/prefs.h"
#include "shell/save_system.h"

namespace {

using platform::Material;

// Checks which background material a level number picks by building a small scene around
// BackgroundColorChange and looking at it after one frame. MakeScene stores the level in the
// preferences, creates a save system, two renderers on one shared material and the component under
// test, and keeps pointers to them in the fixture. The component's fields are filled after it is
// added, so the tests run a frame before they compare renderers by material pointer and cameras by
// colour.
class BackgroundColorChangeTest : public ::testing::Test {
protected:
    BackgroundColorChange* MakeScene(int level, int levelsPerMaterial, int materials) {
        // Written before the save system exists, so the level is in place whenever that component
        // first reads it.
        engine.prefs().SetInt("CURRENT_LEVEL", level);
        engine.ActiveScene().CreateGameObject("save")->AddComponent<Reusable::Save::SaveSystem>();
        authored = std::make_shared<Material>();
        background =
            engine.ActiveScene().CreateGameObject("bg")->AddComponent<platform::MeshRenderer>();
        neighbour =
            engine.ActiveScene().CreateGameObject("n")->AddComponent<platform::MeshRenderer>();
        background->SetSharedMaterial(authored);
        // Both renderers start on the same material object, so a change that reached past the
        // background's own renderer would show on the neighbour.
        neighbour->SetSharedMaterial(authored);
        auto* change =
            engine.ActiveScene().CreateGameObject("change")->AddComponent<BackgroundColorChange>();
        change->levelCountToChangeColor = levelsPerMaterial;
        change->mr = background;
        // One test calls this for 19 levels in a row; without the clear, index 0 would still mean
        // a material of the first scene.
        bg.clear();
        for (int i = 0; i < materials; ++i) bg.push_back(std::make_shared<Material>());
        change->bgMaterials = bg;
        return change;
    }

    // Each case is a level scene of its own.
    void SetUp() override {
        // The builder is empty because MakeScene fills the scene after it is loaded.
        engine.RegisterScene("Level", [](platform::Scene&) {});
    }

    platform::Engine engine;
    std::shared_ptr<Material> authored;
    std::vector<std::shared_ptr<Material>> bg;
    platform::MeshRenderer *background = nullptr, *neighbour = nullptr;
};

TEST_F(BackgroundColorChangeTest, FiveLevelsShareEachOfThreeMaterialsInTurn) {
    // The expected index is (level / 5) % 3 in whole numbers: level 4 gives 0, level 9 gives 1,
    // level 14 gives 2, and level 15 gives 3 % 3 = 0. The first run has four levels because the
    // numbering starts at 1.
    const struct {
        int firstLevel, lastLevel;
        std::size_t material;
    } runs[] = {{1, 4, 0}, {5, 9, 1}, {10, 14, 2}, {15, 19, 0}};
    for (const auto& run : runs) {
        for (int level = run.firstLevel; level <= run.lastLevel; ++level) {
            engine.LoadSceneNow("Level");
            MakeScene(level, 5, 3);
            engine.RunFrame();
            EXPECT_EQ(background->sharedMaterial, bg[run.material]) << "level " << level;
            EXPECT_EQ(neighbour->sharedMaterial, authored) << "this renderer alone";
        }
    }
}

TEST_F(BackgroundColorChangeTest, AnEmptyListLeavesTheBackgroundAlone) {
    MakeScene(7, 5, 0);
    // Capturing starts after the scene is built, so only messages from the frame itself count.
    platform::LogCapture capture;
    engine.RunFrame();
    EXPECT_EQ(background->sharedMaterial, authored);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(BackgroundColorChangeTest, ARunLengthBelowOneIsReportedAndChangesNothing) {
    MakeScene(7, 0, 3);
    platform::LogCapture capture;
    engine.RunFrame();
    EXPECT_EQ(background->sharedMaterial, authored);
    // Exactly one entry is expected, and the assert also guards the index on the next line.
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
}

// Whichever camera renders shows the level's sky: the holder's, its children's, and the
// scene's other sky cameras (the high-score camera of the level content); a camera that draws
// over another without a sky of its own keeps its colour.
TEST_F(BackgroundColorChangeTest, EverySkyCameraOfTheSceneTakesTheLevelsSkyColour) {
    BackgroundColorChange* change = MakeScene(7, 5, 3);  // level 7: the second material
    change->mr = nullptr;                                // only the sky changes
    for (std::size_t i = 0; i < bg.size(); ++i)
        bg[i]->SetColor({0.1f * static_cast<float>(i + 1), 0.5f, 0.9f, 1});
    auto* own = change->gameObject()->AddComponent<platform::Camera>();
    own->zenithTint = {0.4f, 0.6f, 0.9f, 1};
    platform::GameObject* child =
        engine.ActiveScene().CreateGameObject("final", change->gameObject()->transform());
    child->SetActive(false);  // switched on at the end of the level, sky already set
    auto* inChild = child->AddComponent<platform::Camera>();
    platform::GameObject* marker = engine.ActiveScene().CreateGameObject("high score");
    marker->SetActive(false);
    auto* elsewhere = marker->AddComponent<platform::Camera>();
    auto* overlay =
        engine.ActiveScene().CreateGameObject("input")->AddComponent<platform::Camera>();
    overlay->clearColor = false;
    const platform::Color before = overlay->backgroundColor;
    platform::LogCapture capture;
    engine.RunFrame();
    EXPECT_EQ(own->backgroundColor, bg[1]->color());
    EXPECT_EQ(inChild->backgroundColor, bg[1]->color());
    EXPECT_EQ(elsewhere->backgroundColor, bg[1]->color());
    EXPECT_EQ(elsewhere->zenithTint, own->zenithTint);
    EXPECT_EQ(overlay->backgroundColor, before);
    EXPECT_EQ(background->sharedMaterial, authored);
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
