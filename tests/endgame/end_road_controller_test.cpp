// One segment: its label reads "x " and its number, its colour goes to its own material only,
// and its start puts a copy of the target on each of its three anchors (at the anchor, upright
// in the world, active) with the segment's health; a missing template is reported.
#include "endgame/end_road_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "tests/endgame/end_game_scene.h"

namespace endgame_test {
namespace {

class EndRoadControllerTest : public EndGameSceneTest {
protected:
    // A copy of the segment template at `at`, turned about the vertical axis, with its
    // number and health written before its start step runs.
    EndRoadController* PlaceSegment(const Vec3& at, int number, int health) {
        GameObject* segment = BuildSegmentTemplate(8);
        engine.BeginBuild();
        GameObject* copy = platform::Instantiate(*segment);
        copy->transform()->SetPosition(at);
        copy->transform()->SetEulerAngles({0, 30, 0});
        auto* road = copy->GetComponent<EndRoadController>();
        road->endroadIndex = number;
        road->objectHealths = health;
        engine.EndBuild();
        engine.RunFrames(2);
        return road;
    }
};

TEST_F(EndRoadControllerTest, TheLabelShowsTheSegmentNumber) {
    EndRoadController* road = PlaceSegment({0, 0, 30}, 7, 10);
    for (int number : {7, 12}) {
        road->endroadIndex = number;
        road->UpdateMultiplyText();
        EXPECT_EQ(road->multiplyText->text, "x " + std::to_string(number));
    }
}

TEST_F(EndRoadControllerTest, ColourGoesToTheSegmentsOwnMaterial) {
    EndRoadController* first = PlaceSegment({0, 0, 30}, 1, 10);
    EndRoadController* second = PlaceSegment({0, 0, 38}, 2, 10);
    first->ChangeColor({1, 0.5f, 0, 1});
    auto* mesh = first->roadMeshObject->GetComponent<platform::MeshRenderer>();
    auto* other = second->roadMeshObject->GetComponent<platform::MeshRenderer>();
    EXPECT_EQ(mesh->sharedMaterial->color(), platform::Color(1, 0.5f, 0, 1));
    EXPECT_NE(other->sharedMaterial->color(), platform::Color(1, 0.5f, 0, 1));
}

TEST_F(EndRoadControllerTest, StartPutsAnArmedUprightTargetOnEachAnchor) {
    EndRoadController* road = PlaceSegment({1, 0, 30}, 3, 24);
    ASSERT_EQ(road->objectList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* target = road->objectList[i].Get();
        ASSERT_NE(target, nullptr);
        const platform::Transform* anchor = road->spawnPointList[i].Get();
        EXPECT_EQ(target->transform()->parent(), anchor);
        EXPECT_EQ(target->transform()->localPosition(), Vec3(0));
        EXPECT_NEAR(std::abs(target->transform()->rotation().w), 1, 1e-5f)
            << "upright and facing the track in the world";
        EXPECT_TRUE(target->activeInHierarchy());
        const auto* controller = target->GetComponent<EndGameTargetController>();
        EXPECT_FLOAT_EQ(controller->objectHealth, 24);
        EXPECT_EQ(controller->healthText->text, "24");
    }
}

TEST_F(EndRoadControllerTest, ASegmentWithoutATargetTemplateIsReportedAndStaysEmpty) {
    GameObject* segment = BuildSegmentTemplate(8);
    segment->GetComponent<EndRoadController>()->objectTemplate = {};
    platform::LogCapture log;
    engine.BeginBuild();
    auto* road = platform::Instantiate(*segment)->GetComponent<EndRoadController>();
    engine.EndBuild();
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("objectTemplate is empty"));
    EXPECT_TRUE(road->objectList.empty());
}

}  // namespace
}  // namespace endgame_test
