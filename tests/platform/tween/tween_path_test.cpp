// Path tweens: constant-speed walking of linear and Catmull-Rom paths, the path starting from
// the target's current position, world and local space, and orientation along the path with a
// look-ahead and optional forward axis (the aircraft dive must end exactly at its end point).
#include "platform/tween/tween_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/tween/tween.h"
#include "tests/fixtures/expect_vec.h"

namespace platform {
namespace {

constexpr float kTol = 1e-4f;

using test::ExpectVecNear;

TweenPath Build(std::vector<Vec3> points, PathType type, int resolution = 10) {
    TweenPath path;
    path.Assign(points);
    path.Build(type, resolution);
    return path;
}

TEST(TweenPathTest, LinearPathIsWalkedByLength) {
    // Segments of length 1 and 3: half the length lies one unit into the second segment.
    const TweenPath path = Build({{0, 0, 0}, {1, 0, 0}, {1, 0, 3}}, PathType::Linear);
    EXPECT_FLOAT_EQ(path.Length(), 4);
    ExpectVecNear(path.PointAt(0.5f), {1, 0, 1});
    ExpectVecNear(path.PointAt(0.125f), {0.5f, 0, 0});
    EXPECT_EQ(path.PointAt(0), Vec3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1), Vec3(1, 0, 3));
    EXPECT_EQ(path.PointAt(7), Vec3(1, 0, 3));
}

TEST(TweenPathTest, CatmullRomPassesThroughItsPointsAtConstantSpeed) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {1, 0, 1}, {1, 0, -1}, {0, 0, -1.5f}, {0, 0, 0}};
    const TweenPath path = Build(pts, PathType::CatmullRom, 10);
    // Equal steps in percent cover (nearly) equal distances.
    const int steps = 50;
    const float expected = path.Length() / steps;
    Vec3 previous = path.PointAt(0);
    for (int i = 1; i <= steps; ++i) {
        const Vec3 p = path.PointAt(static_cast<float>(i) / steps);
        EXPECT_NEAR(glm::length(p - previous), expected, expected * 0.15f) << "step " << i;
        previous = p;
    }
    // Every waypoint lies on the curve.
    for (const Vec3& w : pts) {
        float nearest = 1e9f;
        for (int i = 0; i <= 2000; ++i) {
            nearest = std::min(nearest, glm::length(path.PointAt(i / 2000.0f) - w));
        }
        EXPECT_LT(nearest, 0.01f);
    }
    EXPECT_EQ(path.PointAt(1), pts.back());
}

TEST(TweenPathTest, TwoPointCatmullRomIsTheStraightSegment) {
    const TweenPath path = Build({{0, 5, 0}, {0, 0.8f, 3}}, PathType::CatmullRom, 10);
    ExpectVecNear(path.PointAt(0.5f), {0, 2.9f, 1.5f});
    ExpectVecNear(path.EndDirection(), glm::normalize(Vec3(0, -4.2f, 3)));
}

TEST(TweenPathTest, StartFromPrependsOnlyADifferentPoint) {
    TweenPath path;
    const std::vector<Vec3> pts = {{1, 0, 0}, {2, 0, 0}};
    path.Assign(pts);
    path.StartFrom({1, 0, 0});
    EXPECT_EQ(path.points().size(), 2u);
    path.StartFrom({0, 0, 0});
    ASSERT_EQ(path.points().size(), 3u);
    EXPECT_EQ(path.points().front(), Vec3(0, 0, 0));
}

class PathTweenTest : public ::testing::Test {
protected:
    Transform* Make(const Vec3& position, Transform* parent = nullptr) {
        GameObject* go = engine.ActiveScene().CreateGameObject("flyer", parent);
        go->transform()->SetPosition(position);
        return go->transform();
    }
    Engine engine;
};

TEST_F(PathTweenTest, DiveEndsExactlyAtItsEndPointFacingAlongThePath) {
    // The aircraft's dive: from P through (P.x, 0.8, P.z + 3), Catmull-Rom, resolution 10,
    // looking 0.1 ahead with the aircraft's forward axis as its forward, over 0.5 s.
    const Vec3 p{2, 5, 40};
    const Vec3 end{p.x, 0.8f, p.z + 3};
    Transform* t = Make(p);
    bool done = false;
    Tween dive = Tweens::Path(t, {p, end}, 0.5f, PathType::CatmullRom, 10)
                     .SetLookAt(0.1f, t->forward())
                     .OnComplete([&] { done = true; });
    const Vec3 along = glm::normalize(end - p);
    for (int frame = 1; frame <= 30; ++frame) {
        engine.RunFrame();
        ExpectVecNear(t->forward(), along, 1e-3f);
        EXPECT_NEAR(glm::length(glm::cross(t->position() - p, along)), 0, 1e-3f)
            << "stays on the straight dive, frame " << frame;
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(dive.IsActive());
    EXPECT_EQ(t->position(), end);
}

TEST_F(PathTweenTest, PathStartsFromTheTargetsCurrentPosition) {
    Transform* t = Make({0, 0, -4});
    const std::vector<Vec3> pts = {{0, 0, 0}, {0, 0, 4}};
    Tweens::Path(t, pts, 1, PathType::Linear).SetEase(Ease::Linear);
    engine.RunFrames(15);  // a quarter of the 8-unit path
    ExpectVecNear(t->position(), {0, 0, -2});
    engine.RunFrames(45);
    EXPECT_EQ(t->position(), Vec3(0, 0, 4));
}

TEST_F(PathTweenTest, PathStartingAtTheCurrentPositionAddsNoPoint) {
    Transform* t = Make({0, 0, 0});
    Tweens::Path(t, {{0, 0, 0}, {0, 0, 4}}, 1).SetEase(Ease::Linear);
    engine.RunFrames(30);
    ExpectVecNear(t->position(), {0, 0, 2});
}

TEST_F(PathTweenTest, LocalPathMovesInTheParentsSpaceAndFacesAlongItInTheWorld) {
    // A runway turned 90 degrees about +y: local +z is world +x.
    Transform* runway = Make({10, 0, 0});
    runway->SetEulerAngles({0, 90, 0});
    Transform* t = Make({10, 0, 0}, runway);
    Tweens::LocalPath(t, {{0, 0, 0}, {0, 0, 2}, {0, 1, 6}}, 1, PathType::CatmullRom, 10)
        .SetEase(Ease::Linear)
        .SetLookAt(0.05f);
    engine.RunFrames(6);
    EXPECT_GT(t->forward().x, 0.9f);  // heading down the runway, in world terms
    engine.RunFrames(54);
    ExpectVecNear(t->localPosition(), {0, 1, 6});
    ExpectVecNear(t->position(), {16, 1, 0});
    EXPECT_GT(t->forward().y, 0.1f);  // climbing at the end
}

TEST_F(PathTweenTest, ForwardAxisChoosesWhichSideFacesAlongThePath) {
    Transform* t = Make({0, 0, 0});
    Tweens::Path(t, {{0, 0, 0}, {0, 0, 5}}, 1).SetLookAt(0.1f, math::kRight);
    engine.RunFrames(30);
    ExpectVecNear(t->right(), {0, 0, 1}, 1e-3f);
}

TEST_F(PathTweenTest, UpAxisIsKeptUpWhileFacingAlongThePath) {
    Transform* t = Make({0, 0, 0});
    Tweens::Path(t, {{0, 0, 0}, {5, 0, 0}}, 1).SetLookAt(0.1f, math::kForward, {0, 0, 1});
    engine.RunFrames(30);
    ExpectVecNear(t->forward(), {1, 0, 0}, 1e-3f);
    ExpectVecNear(t->up(), {0, 0, 1}, 1e-3f);
}

// Facing along a path under the world up matches the engine's look rotation in every heading,
// straight back and straight up included.
TEST_F(PathTweenTest, FacingAlongThePathMatchesTheLookRotationInEveryHeading) {
    const Vec3 headings[] = {{1, 0, 0},      {0, 0, -1}, {1, 1, 1},      {0, -1, 1},
                             {-1, 0.2f, -1}, {0, 1, 0},  {0.001f, 0, -1}};
    for (const Vec3& heading : headings) {
        Transform* t = Make({0, 0, 0});
        Tweens::Path(t, {{0, 0, 0}, heading * 4.0f}, 1).SetEase(Ease::Linear).SetLookAt(0.1f);
        engine.RunFrames(30);
        const Quat expected = math::LookRotation(heading, math::kUp);
        SCOPED_TRACE(testing::Message()
                     << "heading " << heading.x << ", " << heading.y << ", " << heading.z);
        ExpectVecNear(t->forward(), expected * math::kForward, 1e-4f);
        ExpectVecNear(t->up(), expected * math::kUp, 1e-4f);
    }
}

TEST_F(PathTweenTest, PathWithoutLookAtLeavesRotationAlone) {
    Transform* t = Make({0, 0, 0});
    t->SetEulerAngles({0, 45, 0});
    const Quat before = t->rotation();
    Tweens::Path(t, {{3, 0, 0}, {3, 3, 3}}, 0.5f, PathType::CatmullRom);
    engine.RunFrames(30);
    EXPECT_NEAR(math::Angle(t->rotation(), before), 0, 1e-3f);
}

}  // namespace
}  // namespace platform
