// The per-level colour of a shared material: the list entry at the overall level number modulo
// the list length, seen by every renderer that shares the material; the preview steps to the
// next colour; an empty list or a missing holder is reported and changes nothing.
#include "shell/shared_material_color_changer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/services/prefs.h"
#include "shell/save_system.h"
#include "tests/fixtures/test_assets.h"

namespace {

using platform::Color;
using platform::GameObject;

// The three colours differ from one another and from the grey that MakeScene gives the material,
// so a comparison shows which entry was applied, or that none was.
const GameData::ColorList kThree{{Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}}};

// MakeScene only prepares the objects. The colour is applied in the first frame run afterwards,
// which lets a test open a log capture between the two.
class SharedMaterialColorChangerTest : public ::testing::Test {
protected:
    // A save system at `level`, two renderers sharing one material, and the changer.
    SharedMaterialColorChanger* MakeScene(int level, const GameData::ColorList& list) {
        // The level has to be stored before the save system is created on the next line, because
        // that is when it is read.
        engine.prefs().SetInt("CURRENT_LEVEL", level);
        engine.ActiveScene().CreateGameObject("save")->AddComponent<Reusable::Save::SaveSystem>();
        material = std::make_shared<platform::Material>();
        material->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
        holder =
            engine.ActiveScene().CreateGameObject("track")->AddComponent<platform::MeshRenderer>();
        other =
            engine.ActiveScene().CreateGameObject("wall")->AddComponent<platform::MeshRenderer>();
        holder->SetSharedMaterial(material);
        other->SetSharedMaterial(material);
        auto* changer = engine.ActiveScene()
                            .CreateGameObject("look")
                            ->AddComponent<SharedMaterialColorChanger>();
        // Both fields are assigned after AddComponent, so the changer cannot use them until the
        // frame that the caller runs next.
        changer->sharedMaterialHolder = holder;
        changer->colors = AssetOf(list);
        return changer;
    }

    // Each case is a level scene of its own.
    void SetUp() override {
        engine.RegisterScene("Level", [](platform::Scene&) {});
    }

    platform::Engine engine;
    std::shared_ptr<platform::Material> material;
    platform::MeshRenderer *holder = nullptr, *other = nullptr;
};

TEST_F(SharedMaterialColorChangerTest, TheLevelNumberPicksTheColourModuloTheListLength) {
    const struct {
        int level;
        std::size_t colour;
    } cases[] = {{1, 1}, {2, 2}, {3, 0}, {4, 1}};
    for (const auto& c : cases) {
        // A new scene for each case keeps the save system and changer of the previous level from
        // taking part in this one.
        engine.LoadSceneNow("Level");
        SharedMaterialColorChanger* changer = MakeScene(c.level, kThree);
        engine.RunFrame();
        // The counter holds the full level number; the modulo is applied only when a colour is
        // picked, so level 4 leaves 4 here and not 1.
        EXPECT_EQ(changer->colorCounter, c.level);
        EXPECT_EQ(material->GetColor(SharedMaterialColorChanger::BaseColor()),
                  kThree.items[c.colour])
            << "level " << c.level;
        EXPECT_EQ(other->sharedMaterial->color(), kThree.items[c.colour]) << "shared, not copied";
        // An instance would give the holder a material of its own and cut it off from the other
        // renderers.
        EXPECT_FALSE(holder->hasMaterialInstance());
    }
}

TEST_F(SharedMaterialColorChangerTest, ThePreviewStepsToTheNextColour) {
    SharedMaterialColorChanger* changer = MakeScene(3, kThree);
    engine.RunFrame();
    ASSERT_EQ(material->color(), kThree.items[0]);
    // Each preview raises the counter by one before picking: 4 % 3 = 1 here, then 5 % 3 = 2 and 6
    // % 3 = 0 for the two calls below.
    changer->PreviewNextColor();
    EXPECT_EQ(material->color(), kThree.items[1]);
    changer->PreviewNextColor();
    changer->PreviewNextColor();
    EXPECT_EQ(material->color(), kThree.items[0]);

    changer->sharedMaterialHolder = nullptr;
    platform::LogCapture capture;
    changer->PreviewNextColor();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text,
              "Shared material holder is null! Assign an object with a mesh renderer component!");
    // Three previews took the counter from 3 to 6; the fourth, without a holder, was reported and
    // must not advance it.
    EXPECT_EQ(changer->colorCounter, 6);
}

TEST_F(SharedMaterialColorChangerTest, AnEmptyListIsReportedAndTheColourStays) {
    const GameData::ColorList empty;
    MakeScene(2, empty);
    // Opened after MakeScene so that only the frame's own messages are counted.
    platform::LogCapture capture;
    engine.RunFrame();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, platform::LogLevel::Error);
    // With no entries there is no valid index, and a modulo by the length would divide by zero, so
    // the starting grey has to remain.
    EXPECT_EQ(material->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace
