// Tests for the showcase scene and its driver: the scene loads without a fault and holds every
// feature the window test looks for, and after a few frames the driver has moved the flag's
// cut-off, the carpet's roll, the track's texture and the trail's ball.
#include "app/showcase_driver.h"

#include <gtest/gtest.h>

#include "platform/content/content_loader.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/app/shipped_game.h"

namespace wingrun {
namespace {

// Each test runs against the loaded showcase scene with a headless backend bound to the engine.
// SetUp registers an empty scene and activates the showcase, the tests then run frames and look
// objects up by name or type, and the destructor unbinds the backend and swaps the showcase for
// the empty scene. Lookups go to the active scene every time, so the readings show its present
// state.
class ShowcaseTest : public ShippedGameTest {
protected:
    ShowcaseTest() : backend_(engine_, {540, 960}) { engine_.SetBackend(&backend_); }
    // This body runs before backend_ and the base fixture's members are destroyed. The engine
    // therefore drops its pointer while the backend still exists, and the showcase is replaced
    // while the engine is still alive.
    ~ShowcaseTest() override {
        engine_.SetBackend(nullptr);
        engine_.LoadSceneNow(kEmpty);
    }
    void SetUp() override {
        // Registered ahead of the assertion because the destructor loads this scene even when
        // SetUp stops early.
        engine_.RegisterScene(kEmpty, [](platform::Scene&) {});
        // A failed load ends SetUp here and the test body is skipped. The message checks for an
        // empty error list first, since front() on an empty vector is undefined.
        ASSERT_TRUE(library_->LoadScene("showcase"))
            << (library_->Errors().empty() ? "" : library_->Errors().front());
        engine_.LoadSceneNow("showcase");
    }
    platform::Scene& scene() { return engine_.ActiveScene(); }
    template <class T>
    int Count() {
        return static_cast<int>(scene().FindObjectsOfType<T>().size());
    }
    // Reads the shared material, so looking does not itself ask for an instance. A missing object
    // gives null; an object that is found must carry a Renderer. The pointer is not an owning one.
    platform::Material* MaterialOf(const char* object) {
        platform::GameObject* go = scene().Find(object);
        return go ? go->GetComponent<platform::Renderer>()->sharedMaterial.get() : nullptr;
    }

    static constexpr const char* kEmpty = "Empty";
    platform::HeadlessBackend backend_;
};

TEST_F(ShowcaseTest, HoldsEveryFeatureTheWindowTestShows) {
    EXPECT_NE(platform::Camera::active(), nullptr);
    EXPECT_EQ(Count<ShowcaseDriver>(), 4);
    EXPECT_GE(Count<platform::MeshRenderer>(), 10);
    EXPECT_EQ(Count<platform::ParticleSystem>(), 1);
    EXPECT_EQ(Count<platform::TrailRenderer>(), 1);
    EXPECT_GE(Count<platform::TextMesh>(), 3);
    EXPECT_EQ(Count<platform::Canvas>(), 2);  // an overlay and a world-space board
    EXPECT_GE(Count<platform::Button>(), 1);
    EXPECT_GE(Count<platform::Slider>(), 1);
    EXPECT_GE(Count<platform::Text>(), 5);
    int filled = 0;
    for (platform::Image* image : scene().FindObjectsOfType<platform::Image>()) {
        filled += image->type == platform::ImageType::Filled ? 1 : 0;
    }
    EXPECT_GE(filled, 2);
    const platform::Material* flag = MaterialOf("Flag");
    // Stops the test before the next line dereferences a null material.
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->shader, "Flag");
    EXPECT_EQ(MaterialOf("Money Carpet")->shader, "Carpet");
}

TEST_F(ShowcaseTest, TheDriversKeepTheSceneMoving) {
    // One frame runs before the readings, so the differences below come from the sixty frames
    // after start-up.
    engine_.RunFrame();
    const float cutoff = MaterialOf("Flag")->GetFloat(platform::shader_ids::CutoffHeight());
    const float roll = MaterialOf("Money Carpet")->GetFloat(platform::shader_ids::RollValue());
    const platform::Vec2 scroll = MaterialOf("Track")->mainTextureOffset();
    const platform::Vec3 ball = scene().Find("Trail Ball")->transform()->position();
    engine_.RunFrames(60);
    // The material is looked up again, so the value comes from whatever the renderer holds now.
    const float cutoffLater = MaterialOf("Flag")->GetFloat(platform::shader_ids::CutoffHeight());
    EXPECT_NE(cutoffLater, cutoff);
    EXPECT_GE(cutoffLater, -0.5f);
    EXPECT_LE(cutoffLater, 0.5f);
    EXPECT_NE(MaterialOf("Money Carpet")->GetFloat(platform::shader_ids::RollValue()), roll);
    EXPECT_NE(MaterialOf("Track")->mainTextureOffset(), scroll);
    // This is the straight-line distance between the two readings, not the length of the path
    // travelled.
    EXPECT_GT(glm::distance(scene().Find("Trail Ball")->transform()->position(), ball), 0.5f);
    EXPECT_GE(scene().FindObjectOfType<platform::TrailRenderer>()->positionCount(), 2);
}

TEST_F(ShowcaseTest, DriversUseOwnInstancesAndTheBlocksShareOneMaterial) {
    engine_.RunFrames(2);
    // Writing to a shared material would change every object that uses it, so each driven object
    // must have an instance of its own.
    for (const char* driven : {"Flag", "Money Carpet", "Track"}) {
        EXPECT_TRUE(scene().Find(driven)->GetComponent<platform::Renderer>()->hasMaterialInstance())
            << driven;
    }
    // The row of blocks is one instanced draw: one mesh, one shared material.
    const platform::Material* first = MaterialOf("Block 0");
    // Without this check, ten missing blocks would pass below, as null equals null.
    ASSERT_NE(first, nullptr);
    // Compares addresses, not contents: two equal but separate materials would fail.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(MaterialOf(("Block " + std::to_string(i)).c_str()), first) << i;
    }
}

}  // namespace
}  // namespace wingrun
