// Cameras: world / viewport / screen conversions for perspective and orthographic views at the
// reference screen and at other sizes and shapes, agreement with the projection matrix, the
// choice of the active and main camera by priority and tag, and the noise stage's shake.
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace platform {
namespace {

// Builds a real Engine for each test, adds Camera components to its active scene and checks what
// they report, with ExpectNear comparing vectors one component at a time so that a failure on one
// axis does not hide the others. The conversion tests place a camera, compute expected edges from
// the field of view or orthographic size, and compare both directions. The choice tests go through
// the static Camera::active() and Camera::main(), changing priority, tag and enabled state between
// calls. The noise tests must run frames before reading the view, and they tell the shaken view
// apart from the unmoved transform.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Runs each TEST_P once per screen size. The size has to be in the config before the Engine is
// constructed, so it comes from GetParam() in the initializer list instead of being set in a test
// body.
class CameraTest : public ::testing::TestWithParam<Vec2> {
protected:
    CameraTest() : engine(Config()) {}
    // Called while the fixture is still being constructed and before engine exists, so it must not
    // read any member; it needs only the test parameter.
    EngineConfig Config() const {
        EngineConfig c;
        c.screenSize = GetParam();
        return c;
    }
    Camera* MakeCamera(const char* name, int priority = 10) {
        GameObject* go = engine.ActiveScene().CreateGameObject(name);
        auto* cam = go->AddComponent<Camera>();
        cam->priority = priority;
        return cam;
    }
    Engine engine;
};

// The reference portrait screen, the default window, landscape and square.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTest,
                         ::testing::Values(Vec2(1080, 1920), Vec2(540, 960), Vec2(1920, 1080),
                                           Vec2(800, 800)));

TEST_P(CameraTest, PerspectiveEdgesMapToViewportEdges) {
    Camera* cam = MakeCamera("cam");
    cam->fieldOfView = 60;
    const Vec2 screen = GetParam();
    const float aspect = screen.x / screen.y;
    // fieldOfView is the full vertical angle, so half of it, 30 degrees, gives the half height of
    // the view at depth 10: tan(30°) * 10 is about 5.77. The half width follows from the aspect,
    // about 3.25 on a 1080x1920 screen.
    const float half = std::tan(30.0f * math::kDeg2Rad) * 10.0f;
    ExpectNear(cam->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(cam->WorldToViewportPoint({0, half, 10}), {0.5f, 1, 10});
    ExpectNear(cam->WorldToViewportPoint({-half * aspect, -half, 10}), {0, 0, 10});
    // Pixel results are scaled by up to 1920, which magnifies float rounding, hence the wider
    // tolerance than for viewport values.
    ExpectNear(cam->WorldToScreenPoint({half * aspect, half, 10}), {screen.x, screen.y, 10}, 0.05f);
    // Only x and y are scaled between viewport and screen; z is a depth in world units and passes
    // through unchanged.
    ExpectNear(cam->ViewportToScreenPoint({0.25f, 0.75f, 3}), {screen.x / 4, screen.y * 0.75f, 3});
    ExpectNear(cam->ScreenToViewportPoint({screen.x / 2, screen.y, 7}), {0.5f, 1, 7});
}

TEST_P(CameraTest, ConversionsRoundTripFromAnyPose) {
    Camera* cam = MakeCamera("cam");
    cam->transform()->SetPosition({3, 8, -12});
    cam->transform()->SetEulerAngles({25, -15, 5});
    // All four points lie in front of the camera at this pose. A perspective view divides by
    // depth, so a point in the camera plane itself could not make the round trip.
    const Vec3 points[] = {{0, 0, 0}, {4, 1, 20}, {-6, 3, 5}, {2, -4, -1}};
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        for (const Vec3& p : points) {
            const Vec3 viewport = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(viewport), p);
            const Vec3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p);
            ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 0.01f);
        }
    }
}

TEST_P(CameraTest, ConversionsAgreeWithTheProjectionMatrix) {
    Camera* cam = MakeCamera("cam");
    cam->transform()->SetPosition({1, 5, -10});
    cam->transform()->SetEulerAngles({20, 10, 0});
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        const Vec3 p{2, 1, 15};
        // The matrix result is in clip space. Dividing by w gives coordinates from -1 to 1, and *
        // 0.5 + 0.5 moves them to the viewport's 0 to 1, so -1 becomes 0 and 1 becomes 1. This
        // ties what is drawn to what the conversions report.
        const Vec4 clip = cam->viewProjectionMatrix() * Vec4(p, 1.0f);
        const Vec3 ndc = Vec3(clip) / clip.w;
        const Vec3 v = cam->WorldToViewportPoint(p);
        EXPECT_NEAR(v.x, ndc.x * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, ndc.y * 0.5f + 0.5f, 1e-4f);
        // Depth is not compared with v.z, which is a distance in world units. The check is only
        // that the point falls strictly between the near and far planes.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

TEST_P(CameraTest, OrthographicPixelsAreWorthTheSameEverywhere) {
    Camera* cam = MakeCamera("ortho");
    cam->orthographic = true;
    cam->orthographicSize = 5;
    cam->transform()->SetPosition({0, 0, -10});
    const Vec2 screen = GetParam();
    // orthographicSize is half the view's height, so 5 means 10 units over the full height. At
    // 1920 pixels high, 50 pixels span 50 * 10 / 1920, about 0.26 units, whatever the depth.
    const float unitsPerPixel = 10.0f / screen.y;
    const Vec3 a = cam->ScreenToWorldPoint({100, 200, 0});
    const Vec3 b = cam->ScreenToWorldPoint({150, 200, 0});
    EXPECT_NEAR(b.x - a.x, 50 * unitsPerPixel, 1e-4f);
    EXPECT_NEAR(a.z, -10.0f, 1e-5f);  // depth 0 is the camera plane
    // The top centre pixel lies 5 units above the camera's axis, and depth 4 from a camera at z =
    // -10 lands at z = -6.
    ExpectNear(cam->ScreenToWorldPoint({screen.x / 2, screen.y, 4}), {0, 5, -6});
    // The half width is 5 * aspect, about 8.89 units at 1920x1080, so this point sits on the right
    // edge. Its depth is 10 because the camera stands at z = -10.
    ExpectNear(cam->WorldToViewportPoint({5 * screen.x / screen.y, 0, 0}), {1, 0.5f, 10});
}

TEST_P(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    Camera* cam = MakeCamera("cam");
    // Here z is the signed distance along the view direction, so its sign is what tells a point
    // behind the camera from one ahead; x and y alone do not.
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0.0f);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 5}).z, 5.0f, 1e-5f);
}

TEST_P(CameraTest, RayThroughTheCentreLooksForward) {
    Camera* cam = MakeCamera("cam");
    // A yaw of 90 degrees turns forward from +z to +x, so a ray that ignored the camera's rotation
    // would fail below.
    cam->transform()->SetEulerAngles({0, 90, 0});
    Vec3 origin, direction;
    cam->ScreenPointToRay(GetParam() * 0.5f, origin, direction);
    ExpectNear(direction, {1, 0, 0});
    // The ray starts on the near plane, not at the camera's position, so distances measured along
    // it are shorter by nearClipPlane at the centre.
    ExpectNear(origin, {cam->nearClipPlane, 0, 0});
}

TEST(CameraChoice, HighestPriorityRendersAndSwitchingFollows) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    auto* low = scene.CreateGameObject("low")->AddComponent<Camera>();
    auto* high = scene.CreateGameObject("high")->AddComponent<Camera>();
    low->priority = 5;
    high->priority = 20;
    EXPECT_EQ(Camera::active(), high);
    // Neither camera is tagged, so main() falls back to the same choice as active().
    EXPECT_EQ(Camera::main(), high);
    high->SetEnabled(false);
    EXPECT_EQ(Camera::active(), low);
    high->SetEnabled(true);
    EXPECT_EQ(Camera::active(), high);
    high->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::active(), low);
    low->priority = 30;  // priority is read live
    // Switching high back on makes it the most recent camera, yet low wins with 30 against 20:
    // recency only breaks ties.
    high->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::active(), low);
}

TEST(CameraChoice, EqualPriorityGoesToTheLastSwitchedOn) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    auto* a = scene.CreateGameObject("a")->AddComponent<Camera>();
    auto* b = scene.CreateGameObject("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::active(), b);
    // b won at first because it was added later. Switching a off and on makes a the latest to be
    // enabled, which moves the tie to it.
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::active(), a);
}

TEST(CameraChoice, MainPrefersTheMainCameraTag) {
    Engine engine;
    Scene& scene = engine.ActiveScene();
    GameObject* tagged = scene.CreateGameObject("tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    main->priority = 1;
    auto* helper = scene.CreateGameObject("ortho")->AddComponent<Camera>();
    helper->priority = 50;
    EXPECT_EQ(Camera::main(), main);
    EXPECT_EQ(Camera::active(), helper);
    // A tagged camera counts only while its object is active; after this, main() falls back to the
    // untagged helper.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), helper);
}

TEST(CameraChoice, NoCameraMeansNull) {
    Engine engine;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* cam = engine.ActiveScene().CreateGameObject("c")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    Destroy(cam->gameObject());
    // The frame lets the destruction take effect before the lookup is checked; nothing is asserted
    // about the state between Destroy and this frame.
    engine.RunFrame();
    EXPECT_EQ(Camera::main(), nullptr);
}

// Puts Camera and CameraNoise on the same object, away from the origin, so that a view offset can
// be told from the resting position {0, 5, -10}. The gains are left at their defaults.
class CameraNoiseTest : public ::testing::Test {
protected:
    CameraNoiseTest() {
        GameObject* go = engine.ActiveScene().CreateGameObject("vcam");
        go->transform()->SetPosition({0, 5, -10});
        cam = go->AddComponent<Camera>();
        noise = go->AddComponent<CameraNoise>();
    }
    Engine engine;
    Camera* cam;
    CameraNoise* noise;
};

TEST_F(CameraNoiseTest, ZeroGainsLeaveTheViewOnTheTransform) {
    engine.RunFrames(10);
    ExpectNear(cam->viewPosition(), {0, 5, -10}, 1e-6f);
    EXPECT_LT(math::Angle(cam->viewRotation(), cam->transform()->rotation()), 1e-4f);
}

TEST_F(CameraNoiseTest, GainsShakeTheViewAndStopNoiseStillsIt) {
    noise->amplitudeGain = 1;
    noise->frequencyGain = 1;
    float largest = 0;
    Vec3 previous = cam->viewPosition();
    int moves = 0;
    for (int i = 0; i < 30; ++i) {
        engine.RunFrame();
        const Vec3 p = cam->viewPosition();
        // The largest offset proves that the shake is visible, while counting moves proves that it
        // goes on: a single jump that then stayed put would pass the first check but not the
        // second.
        largest = std::max(largest, glm::distance(p, Vec3(0, 5, -10)));
        if (glm::distance(p, previous) > 1e-5f)
            ++moves;
        previous = p;
        // Amplitude bounds the shake; noise never writes into the transform.
        EXPECT_LE(std::abs(p.x), 0.25f * 1.5f);
        ExpectNear(cam->transform()->position(), {0, 5, -10}, 1e-6f);
    }
    EXPECT_GT(largest, 0.01f);
    // At least 26 of the 30 frames must show movement, which leaves room for a few nearly still
    // ones.
    EXPECT_GT(moves, 25);
    noise->amplitudeGain = 0;
    noise->frequencyGain = 0;
    engine.RunFrame();
    ExpectNear(cam->viewPosition(), {0, 5, -10}, 1e-6f);
}

TEST_F(CameraNoiseTest, ZeroFrequencyGainFreezesTheShake) {
    noise->amplitudeGain = 2;
    noise->frequencyGain = 1;
    engine.RunFrames(5);
    noise->frequencyGain = 0;
    // Amplitude stays at 2, so the offset must hold its current value and not return to zero.
    const Vec3 held = cam->viewPosition();
    engine.RunFrames(5);
    ExpectNear(cam->viewPosition(), held, 1e-6f);
}

TEST_F(CameraNoiseTest, AmplitudeGainScalesTheOffset) {
    noise->amplitudeGain = 1;
    noise->frequencyGain = 1;
    engine.RunFrames(7);
    const Vec3 one = noise->PositionOffset();
    noise->amplitudeGain = 3;
    // No frame runs between the two reads, so the noise is sampled at the same moment and only the
    // gain differs.
    ExpectNear(noise->PositionOffset(), one * 3.0f, 1e-5f);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A camera that keeps its width below 9:16: on taller screens the view keeps the width it has
// at 9:16 (the road's edges stay where they were) and shows more above and below; at 9:16 and
// wider the authored height holds. The conversions and the projection agree throughout.
TEST(CameraKeepWidthTest, TallScreensKeepTheWidthOfTheLimitAspectAndWideOnesTheHeight) {
    constexpr float kLimit = 9.0f / 16.0f;
    const float tan30 = std::tan(30.0f * math::kDeg2Rad);
    // With a 60 degree field of view, the half height at depth 10 is 5.77 and the half width at
    // 9:16 is 3.25. On 540x1260 the width stays 3.25 and the half height grows to 3.25 / 0.4286,
    // about 7.58. On 1280x720 the height stays 5.77 and the width grows to about 10.26.
    const struct {
        Vec2 screen;
        float halfWidth, halfHeight;  // of the view 10 units ahead
    } cases[] = {
        {{540, 960}, 10 * tan30 * kLimit, 10 * tan30},
        {{540, 1260}, 10 * tan30 * kLimit, 10 * tan30 * kLimit / (540.0f / 1260)},
        {{390, 844}, 10 * tan30 * kLimit, 10 * tan30 * kLimit / (390.0f / 844)},
        {{1280, 720}, 10 * tan30 * 1280 / 720, 10 * tan30},
    };
    for (const auto& c : cases) {
        EngineConfig config;
        config.screenSize = c.screen;
        Engine engine(config);
        auto* cam = engine.ActiveScene().CreateGameObject("cam")->AddComponent<Camera>();
        cam->fieldOfView = 60;
        cam->keepWidthBelowAspect = kLimit;
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        ExpectNear(cam->WorldToViewportPoint({c.halfWidth, c.halfHeight, 10}), {1, 1, 10});
        ExpectNear(cam->ViewportToWorldPoint({0, 0, 10}), {-c.halfWidth, -c.halfHeight, 10});
        // The camera sits unrotated at the origin, so world and view coordinates coincide and the
        // projection matrix can be applied directly.
        const Vec4 clip = cam->projectionMatrix() * Vec4(c.halfWidth, c.halfHeight, 10, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-3f);
        EXPECT_NEAR(clip.y / clip.w, 1, 1e-3f);

        cam->orthographic = true;
        cam->orthographicSize = 5;
        // Rescales the perspective height to an orthographic size of 5, as both grow by the same
        // factor: on 540x1260, 7.58 / 5.77 * 5 is 6.5625.
        const float orthoHalfHeight = c.halfHeight / (10 * tan30) * 5;
        ExpectNear(cam->WorldToViewportPoint({0, orthoHalfHeight, 10}), {0.5f, 1, 10});
    }
}

}  // namespace
}  // namespace platform
