// The end road's builder: it registers with the run manager, lays out `spawnCount` numbered
// segments from half a segment beyond the start piece, one segment length apart, with target
// health rising in steps (the last segment's practically indestructible), walks the segment
// colours block by block without returning to the start colour, and places the gun one
// segment beyond the last plus its offset; a bonus road places no segment.
#include "endgame/end_game_creator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

TEST_F(EndGameSceneTest, TheBuilderRegistersWithTheRunManagerUntilItIsGone) {
    RoadParts p = PlaceRoad({.spawnCount = 1});
    EXPECT_EQ(game->CurrentEndGameCreator(), p.creator);
    platform::Destroy(p.root);
    engine.RunFrame();
    EXPECT_EQ(game->CurrentEndGameCreator(), nullptr);
}

TEST_F(EndGameSceneTest, DefaultRoadHasFifteenNumberedSegmentsWithTheHealthTable) {
    RoadParts p = PlaceRoad();
    const std::vector<int> health{4,    8,    24,   88,   344,  844,   1344, 1844,
                                  2344, 3344, 4344, 5344, 6344, 11344, 99000};
    const std::vector<EndRoadController*> segments = p.Segments();
    ASSERT_EQ(segments.size(), health.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        EXPECT_EQ(segments[i]->endroadIndex, static_cast<int>(i) + 1);
        EXPECT_EQ(segments[i]->multiplyText->text, "x " + std::to_string(i + 1));
        EXPECT_EQ(segments[i]->objectHealths, health[i]);
        ASSERT_EQ(segments[i]->objectList.size(), 3u);
        for (const auto& object : segments[i]->objectList) {
            const auto* target = object->GetComponent<EndGameTargetController>();
            EXPECT_FLOAT_EQ(target->objectHealth, static_cast<float>(health[i]));
            EXPECT_EQ(target->healthText->text, std::to_string(health[i]));
        }
    }
}

TEST(EndGameCreatorHealthStep, StepsArePowersOfFourThenBlocksOfFiveHundredThousandAndFiveThousand) {
    const std::vector<int> steps{1, 4, 16, 64, 256, 500, 500, 500, 500, 1000, 1000, 1000, 1000};
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(EndGameCreator::HealthStep(static_cast<int>(i)), steps[i]) << i;
    for (int i : {13, 14, 40}) EXPECT_EQ(EndGameCreator::HealthStep(i), 5000) << i;
}

// Segment i's centre lies at the builder's z + half the start piece + half a segment + i
// segments; the gun stands one segment after the last centre, plus the offset.
struct LayoutCase {
    int spawnCount;
    std::vector<int> health;
};

class EndRoadLayoutTest : public ::testing::TestWithParam<LayoutCase>, public EndGameScene {};

TEST_P(EndRoadLayoutTest, SegmentsFollowTheStartPieceAndTheGunFollowsTheLastSegment) {
    const LayoutCase& c = GetParam();
    Build();
    const RoadOptions o{.spawnCount = c.spawnCount};
    RoadParts p = PlaceRoad(o);
    const float first = o.at.z + o.startLength * 0.5f + o.segmentLength * 0.5f;
    const std::vector<EndRoadController*> segments = p.Segments();
    ASSERT_EQ(segments.size(), c.health.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const platform::Transform* t = segments[i]->transform();
        EXPECT_NEAR(t->position().z, first + o.segmentLength * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(t->position().x, o.at.x, 1e-4f);
        EXPECT_EQ(t->parent(), p.root->transform());
        EXPECT_EQ(segments[i]->objectHealths, c.health[i]) << i;
    }
    EXPECT_TRUE(p.gun->activeSelf());
    const Vec3 gun = p.gun->transform()->position();
    const float afterLast = first + o.segmentLength * static_cast<float>(c.spawnCount);
    EXPECT_NEAR(gun.z, afterLast + o.offset.z, 1e-3f);
    EXPECT_NEAR(gun.y, o.at.y + o.offset.y, 1e-4f);
    EXPECT_NEAR(gun.x, o.at.x + o.offset.x, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Counts, EndRoadLayoutTest,
                         ::testing::Values(LayoutCase{0, {}}, LayoutCase{1, {99000}},
                                           LayoutCase{3, {4, 8, 99000}}));

TEST_F(EndGameSceneTest, ABonusRoadPlacesNoSegmentButStillPlacesTheGunAndWalksTheColours) {
    const RoadOptions o{.spawnCount = 4, .hasBonusObject = true};
    RoadParts p = PlaceRoad(o);
    EXPECT_TRUE(p.Segments().empty());
    EXPECT_TRUE(p.gun->activeSelf());
    const float first = o.at.z + o.startLength * 0.5f + o.segmentLength * 0.5f;
    EXPECT_NEAR(p.gun->transform()->position().z, first + o.offset.z, 1e-3f);
    EXPECT_FLOAT_EQ(p.creator->colorLerpCount, 1.0f);
    EXPECT_NE(p.creator->newColor, o.colors[0]);
}

// The colour walk with three colours A, B, C and a quarter block per segment: segments 1-4
// approach B by a tenth each, 5-8 approach C, 9-12 approach B again (never A), 13 C.
TEST_F(EndGameSceneTest, SegmentColoursWalkBlockByBlockAndCycleWithoutTheStartColour) {
    const RoadOptions o{.spawnCount = 13};
    RoadParts p = PlaceRoad(o);
    const platform::Color& a = o.colors[0];
    const platform::Color& b = o.colors[1];
    const platform::Color& c = o.colors[2];
    const std::vector<platform::Color> blocks{b, b, b, b, c, c, c, c, b, b, b, b, c};
    const std::vector<EndRoadController*> segments = p.Segments();
    ASSERT_EQ(segments.size(), blocks.size());
    platform::Color expected = a;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const platform::Color& to = blocks[i];
        expected = {
            expected.r + (to.r - expected.r) * 0.1f, expected.g + (to.g - expected.g) * 0.1f,
            expected.b + (to.b - expected.b) * 0.1f, expected.a + (to.a - expected.a) * 0.1f};
        auto* road = segments[i]->roadMeshObject->GetComponent<platform::MeshRenderer>();
        ASSERT_TRUE(road->hasMaterialInstance()) << "each segment colours its own material";
        const platform::Color shown = road->sharedMaterial->color();
        SCOPED_TRACE("segment " + std::to_string(i + 1));
        EXPECT_NEAR(shown.r, expected.r, 1e-5f);
        EXPECT_NEAR(shown.g, expected.g, 1e-5f);
        EXPECT_NEAR(shown.b, expected.b, 1e-5f);
        EXPECT_NEAR(shown.a, expected.a, 1e-5f);
    }
    const auto* templateRoad = p.segmentTemplate->transform()->GetChild(0)->GetChild(0);
    EXPECT_EQ(templateRoad->GetComponent<platform::MeshRenderer>()->sharedMaterial->color(),
              platform::Color::White())
        << "the template's material is left alone";
}

TEST_F(EndGameSceneTest, AColourListOfOneIsReportedAndTheRoadStillGetsBuilt) {
    platform::LogCapture log;
    RoadParts p = PlaceRoad({.spawnCount = 2, .colors = {{0, 0, 1, 1}}});
    EXPECT_TRUE(log.Contains("colorList needs at least two colours"));
    EXPECT_EQ(p.Segments().size(), 2u);
    EXPECT_TRUE(p.gun->activeSelf());
}

}  // namespace
}  // namespace endgame_test
