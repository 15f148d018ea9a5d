// The camera components: the three follow manners (run after every Update, so they see the
// runner's final position), the noise-stage shake with its delayed stops and its punches, and
// TargetFollow.
#include "core/camera_follow.h"

#include <gtest/gtest.h>

#include "core/camera_shake.h"
#include "core/target_follow.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace {

// Builds small scenes by hand, sets component fields directly, steps a real engine and compares
// camera positions or noise gains with values worked out from the inputs. A first frame usually
// lets the components start before a test moves the target or asks for a shake. Gains are read
// straight after a call as well as after a span of time, which separates what takes effect at once
// from what waits for a stop. The expected partial moves rest on a frame of a sixtieth of a
// second.
constexpr float kFrame = 1.0f / 60.0f;

// Moves its object sideways by a fixed amount every Update.
class Mover : public platform::Component {
public:
    // Zero until a test sets it, so the frame run inside MakeFollow leaves the runner at its start
    // and the offset is taken from there.
    platform::Vec3 step{0, 0, 0};
    void Update() override { transform()->SetPosition(transform()->position() + step); }
};

class CameraFollowTest : public ::testing::Test {
protected:
    // All follow fields are set before the one frame at the end, so the start offset is taken with
    // the runner still at its starting place and the camera at (0, 5, -8). Positions changed after
    // this call no longer alter that offset.
    CameraFollow* MakeFollow(CameraFollowType type, float lerpTime, float xPosOffset) {
        runner = engine.ActiveScene().CreateGameObject("Runner");
        mover = runner->AddComponent<Mover>();
        platform::GameObject* camera = engine.ActiveScene().CreateGameObject("Camera");
        camera->transform()->SetPosition({0, 5, -8});
        auto* follow = camera->AddComponent<CameraFollow>();
        follow->cameraFollowType = type;
        follow->lerpTime = lerpTime;
        follow->xPosOffset = xPosOffset;
        follow->FollowObject = runner;
        engine.RunFrame();
        return follow;
    }
    platform::Vec3 CameraPosition(CameraFollow* f) const { return f->transform()->position(); }

    platform::Engine engine;
    platform::GameObject* runner = nullptr;
    Mover* mover = nullptr;
};

TEST_F(CameraFollowTest, AbsoluteFollowKeepsTheStartOffsetAfterTheRunnerMoved) {
    CameraFollow* follow = MakeFollow(CameraFollowType::AbsoluteFollow, 0, 0);
    EXPECT_EQ(follow->dist, platform::Vec3(0, 5, -8));
    // The runner moves in its own Update during the frame, so a camera that followed before that
    // Update would end (0.5, 0, 1) behind and fail the tolerance.
    mover->step = {0.5f, 0, 1};
    engine.RunFrame();
    const platform::Vec3 expected = runner->transform()->position() + platform::Vec3(0, 5, -8);
    EXPECT_NEAR(glm::length(CameraPosition(follow) - expected), 0, 1e-4f);
}

TEST_F(CameraFollowTest, LerpedFollowWithAFullStepLandsOnTheRunnersX) {
    // A rate of 120 over a frame of 1/60 s gives a fraction of 2, which has to be held at 1:
    // otherwise the camera would overshoot to x = 3 instead of 1.5. The expected z is the runner's
    // 3 plus the start offset of -8.
    CameraFollow* follow = MakeFollow(CameraFollowType::LerpedFollow, 120, 0);
    runner->transform()->SetPosition({1.5f, 0, 3});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(CameraPosition(follow).x, 1.5f);
    EXPECT_FLOAT_EQ(CameraPosition(follow).y, 5);
    EXPECT_FLOAT_EQ(CameraPosition(follow).z, -5);
}

TEST_F(CameraFollowTest, LerpedFollowMovesByItsFractionOfTheGap) {
    CameraFollow* follow = MakeFollow(CameraFollowType::LerpedFollow, 6, 0);
    runner->transform()->SetPosition({2, 0, 0});
    engine.RunFrame();
    // A rate of 6 over 1/60 s closes a tenth of the gap, so one frame takes the camera from x = 0
    // to 0.2 on its way to 2.
    EXPECT_NEAR(CameraPosition(follow).x, 2 * 6 * kFrame, 1e-4f);
}

// `target` is the x the camera eases toward, not where it ends after the frame: 0 while the runner
// is inside the dead zone, the runner's own x once it is beyond.
struct ClampedCase {
    float runnerX;
    float cameraStartX;
    float target;
};

class ClampedFollowTest : public CameraFollowTest,
                          public ::testing::WithParamInterface<ClampedCase> {};

TEST_P(ClampedFollowTest, CameraStaysCentredInsideTheDeadZoneAndFollowsBeyond) {
    const ClampedCase& c = GetParam();
    CameraFollow* follow = MakeFollow(CameraFollowType::ClampedFollow, 6, 1);
    // Moved only after the follow has started, so this x is just the place to ease from.
    follow->transform()->SetPosition({c.cameraStartX, 5, -8});
    runner->transform()->SetPosition({c.runnerX, 0, 0});
    engine.RunFrame();
    const float t = 6 * kFrame;
    EXPECT_NEAR(CameraPosition(follow).x, c.cameraStartX + (c.target - c.cameraStartX) * t, 1e-4f);
}

// The dead zone reaches 1 to each side, the offset given to MakeFollow. With a tenth of the gap
// closed per frame, the first case goes from 0.5 to 0.45, back toward the centre, and the second
// from 0 to 0.12, toward the runner. The other two mirror them on the negative side.
INSTANTIATE_TEST_SUITE_P(DeadZone, ClampedFollowTest,
                         ::testing::Values(ClampedCase{0.8f, 0.5f, 0}, ClampedCase{1.2f, 0, 1.2f},
                                           ClampedCase{-1.2f, 0, -1.2f},
                                           ClampedCase{-0.9f, -0.6f, 0}));

TEST_F(CameraFollowTest, FollowingOffLeavesTheCameraWhereItIs) {
    CameraFollow* follow = MakeFollow(CameraFollowType::AbsoluteFollow, 0, 0);
    follow->isFollowing = false;
    // An active absolute follow would take the camera to (3, 5, -5) in the next frame.
    runner->transform()->SetPosition({3, 0, 3});
    engine.RunFrame();
    EXPECT_EQ(CameraPosition(follow), platform::Vec3(0, 5, -8));
}

TEST_F(CameraFollowTest, ChangingTheTypeTakesEffectThroughSetCameraMovement) {
    CameraFollow* follow = MakeFollow(CameraFollowType::AbsoluteFollow, 120, 0);
    follow->cameraFollowType = CameraFollowType::LerpedFollow;
    // Called after the field is written, so it works from the new type. The rate of 120 then lets
    // the lerped manner cover the whole gap in a single frame.
    follow->SetCameraMovement();
    runner->transform()->SetPosition({1, 0, 0});
    engine.RunFrame();
    EXPECT_FLOAT_EQ(CameraPosition(follow).x, 1) << "lerped ignores the start x offset";
}

class CameraShakeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("VirtualCamera");
        go->AddComponent<platform::Camera>();
        // Nothing hands the noise to the shake; it has to find the component by itself.
        noise = go->AddComponent<platform::CameraNoise>();
        shake = go->AddComponent<CameraShake>();
        engine.RunFrame();
    }
    platform::Engine engine;
    platform::CameraNoise* noise = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakeSetsBothGainsUntilItsStopTime) {
    shake->Shake(2, 3, 0.5f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 3);
    engine.RunSeconds(0.45);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2);
    engine.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 0);
}

// Each shake leaves its own stop behind, and a later shake does not cancel it. The first stop is
// due at 0.5 s and the second at 0.25 + 1.0 = 1.25 s. The third shake, begun at 0.55 s, would last
// until 5.55 s but is already silent at 1.3 s.
TEST_F(CameraShakeTest, FirstShakesStopEndsALaterShakeEarly) {
    shake->Shake(1, 1, 0.5f);
    engine.RunSeconds(0.25);
    shake->Shake(4, 5, 1.0f);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 4);
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0) << "the first stop has run";
    shake->Shake(4, 5, 5.0f);
    engine.RunSeconds(0.75);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0) << "the second stop has run too";
}

// The shake's stop is due at 0.2 s, and the punch at 0.1 s replaces it with one at 0.4 s. The
// reading at 0.35 s therefore still shows the punch, and the one at 0.45 s shows silence.
TEST_F(CameraShakeTest, APunchDropsEarlierStopsAndLastsItsOwnSeconds) {
    shake->Shake(1, 1, 0.2f);
    engine.RunSeconds(0.1);
    shake->Punch({2.5f, 3, 0.3f});
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2.5f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 3);
    engine.RunSeconds(0.25);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 2.5f) << "the shake's earlier stop no longer ends it";
    engine.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    shake->Punch({0, 3, 0.3f});
    EXPECT_FLOAT_EQ(noise->frequencyGain, 0) << "a punch without amplitude is none";
}

// The end road's camera punches each time it is switched on, also the first time, before its
// own start step has run.
TEST(CameraShakePunchOnEnableTest, ACameraSwitchedOnPunchesEveryTime) {
    platform::Engine engine;
    platform::GameObject* go = engine.ActiveScene().CreateGameObject("FinalCamera");
    // Switched off before the components are added, so the punch can be filled in before the
    // object is enabled for the first time.
    go->SetActive(false);
    go->AddComponent<platform::Camera>();
    auto* noise = go->AddComponent<platform::CameraNoise>();
    auto* shake = go->AddComponent<CameraShake>();
    shake->punchOnEnable = {2, 3, 0.3f};
    engine.RunFrame();
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0);
    for (int time = 0; time < 2; ++time) {
        go->SetActive(true);
        // Read with no frame since the switch-on, so the punch has to come from the enabling
        // itself.
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 2) << "switch-on " << time;
        engine.RunSeconds(0.35);
        EXPECT_FLOAT_EQ(noise->amplitudeGain, 0) << "switch-on " << time;
        // Needed so that the next round's SetActive(true) is a real switch-on again.
        go->SetActive(false);
    }
}

TEST(TargetFollowTest, KeepsOffsetAndOptionallyItsStartingHeight) {
    platform::Engine engine;
    platform::GameObject* target = engine.ActiveScene().CreateGameObject("Target");
    platform::GameObject* free = engine.ActiveScene().CreateGameObject("Free");
    platform::GameObject* flat = engine.ActiveScene().CreateGameObject("Flat");
    flat->transform()->SetPosition({0, 7, 0});
    for (platform::GameObject* go : {free, flat}) {
        auto* f = go->AddComponent<TargetFollow>();
        f->followTarget = target->transform();
        f->followOffset = {1, 2, 3};
        f->keepStartingYPosition = go == flat;
    }
    // Lets both followers start while the target has not moved yet; the flat one keeps the height
    // of 7 it has here, so neither the target's y nor the offset's y shows in its result.
    engine.RunFrame();
    target->transform()->SetPosition({10, 20, 30});
    engine.RunFrame();
    EXPECT_EQ(free->transform()->position(), platform::Vec3(11, 22, 33));
    EXPECT_EQ(flat->transform()->position(), platform::Vec3(11, 7, 33));
}

// A follower made before the mover of its target still ends each frame on the target's final
// position, never a frame behind it.
TEST(TargetFollowTest, FollowsAfterEveryUpdateHasMovedTheTarget) {
    platform::Engine engine;
    // Created first on purpose: following in a plain Update could read the target before it moved,
    // giving z = -2 after the first frame instead of 0.5 - 2 = -1.5.
    platform::GameObject* follower = engine.ActiveScene().CreateGameObject("Follower");
    platform::GameObject* target = engine.ActiveScene().CreateGameObject("Target");
    auto* follow = follower->AddComponent<TargetFollow>();
    follow->followTarget = target->transform();
    follow->followOffset = {0, 1, -2};
    target->AddComponent<Mover>()->step = {0, 0, 0.5f};
    for (int frame = 1; frame <= 3; ++frame) {
        engine.RunFrame();
        EXPECT_EQ(follower->transform()->position(), platform::Vec3(0, 1, 0.5f * frame - 2))
            << "frame " << frame;
    }
}

}  // namespace
