// Scrolling bands: the offset advances by direction x speed x frame time, wraps into 0..1, and
// lands on the booster band's own material instance or on the conveyor band's own copy of its
// belt material (index 2), leaving the shared materials alone.
#include "core/tile_movement.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace {

// Checks the scrolling at two levels: the wrap formula alone, from a table of values, and complete
// bands scrolled by a running engine. MakeBand builds a band with one material, and the conveyor
// tests swap in a longer or shorter material list before the first frame. The tests then compare
// the component's offset with the material on the renderer, and confirm that the shared materials
// still read 0.
struct WrapCase {
    float value, wrapped;
};

class TileWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TileWrapTest, OffsetWrapsIntoZeroToOne) {
    EXPECT_NEAR(TileMovement::Wrap(GetParam().value), GetParam().wrapped, 1e-5f);
}

// The negative case matters most: a plain remainder would leave -0.25 as it is, while the wrap
// must give 0.75. For 2.25, two whole turns are dropped.
INSTANTIATE_TEST_SUITE_P(Offsets, TileWrapTest,
                         ::testing::Values(WrapCase{0.99f + 0.02f, 0.01f}, WrapCase{0.5f, 0.5f},
                                           WrapCase{2.25f, 0.25f}, WrapCase{-0.25f, 0.75f},
                                           WrapCase{0, 0}));

class TileMovementTest : public ::testing::Test {
protected:
    TileMovement* MakeBand(bool isBooster) {
        platform::GameObject* band = engine.ActiveScene().CreateGameObject("Band");
        band->AddComponent<platform::MeshFilter>();
        auto* r = band->AddComponent<platform::MeshRenderer>();
        // The fixture keeps its own pointer to this material, so a scroll written to it by mistake
        // would show up there.
        r->SetSharedMaterial(shared);
        auto* tiles = band->AddComponent<TileMovement>();
        tiles->band = band;
        tiles->isBooster = isBooster;
        // At 0.6 a second along y, half a second of frames gives an offset of 0.3.
        tiles->speed = 0.6f;
        tiles->direction = {0, 1};
        return tiles;
    }
    platform::Engine engine;
    std::shared_ptr<platform::Material> shared = std::make_shared<platform::Material>();
};

TEST_F(TileMovementTest, BoosterBandScrollsItsOwnMaterialInstance) {
    TileMovement* tiles = MakeBand(true);
    engine.RunSeconds(0.5);
    EXPECT_NEAR(tiles->offset.y, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(tiles->offset.x, 0);
    platform::Renderer* r = tiles->renderer.Get();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->hasMaterialInstance());
    EXPECT_NEAR(r->material()->mainTextureOffset().y, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(shared->mainTextureOffset().y, 0) << "the shared material stays put";
}

TEST_F(TileMovementTest, ScrollingWrapsAroundOverTime) {
    TileMovement* tiles = MakeBand(true);
    // 0.6 x 2 s is 1.2, which passes 1 once and wraps to 0.2. The tolerance is wider because more
    // frame steps are summed.
    engine.RunSeconds(2.0);
    EXPECT_NEAR(tiles->offset.y, 0.2f, 1e-3f);
}

TEST_F(TileMovementTest, ConveyorBandScrollsItsOwnCopyOfTheBeltMaterial) {
    TileMovement* tiles = MakeBand(false);
    auto side = std::make_shared<platform::Material>();
    auto belt = std::make_shared<platform::Material>("Scroll");
    platform::Renderer* r = tiles->band->GetComponent<platform::Renderer>();
    // The belt has to be third: the conveyor band scrolls index 2, whatever the material is
    // called.
    r->SetSharedMaterials({shared, side, belt});
    engine.RunSeconds(0.5);
    ASSERT_EQ(tiles->renderer.Get(), r);
    EXPECT_TRUE(r->hasMaterialInstance(2));
    // By now slot 2 holds the band's copy instead of `belt`, which is why the slot reads 0.3 and
    // `belt` still reads 0.
    EXPECT_NEAR(r->sharedMaterialAt(2)->mainTextureOffset().y, 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(belt->mainTextureOffset().y, 0) << "the shared belt stays put";
    EXPECT_FALSE(r->hasMaterialInstance(0)) << "the band's own colour is not copied";
    EXPECT_FALSE(r->hasMaterialInstance(1));
    EXPECT_EQ(r->sharedMaterial, shared);
    EXPECT_FLOAT_EQ(shared->mainTextureOffset().y, 0);
}

TEST_F(TileMovementTest, ConveyorBandWithoutABeltMaterialIsReported) {
    // The capture is opened before the frame runs, so that it catches the report.
    platform::LogCapture log;
    TileMovement* tiles = MakeBand(false);
    auto side = std::make_shared<platform::Material>();
    // Two materials end at index 1, so index 2 is just past the end.
    tiles->band->GetComponent<platform::Renderer>()->SetSharedMaterials({shared, side});
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("has no material at index 2"));
    // The band must not fall back to another slot: neither existing material may be copied.
    EXPECT_FALSE(tiles->renderer->hasMaterialInstance(0));
    EXPECT_FALSE(tiles->renderer->hasMaterialInstance(1));
}

}  // namespace
