// The runner's run cycle: limbs at rest before the run, swinging in opposite pairs and the body
// bobbing while it runs, back at rest after it ends, and a stumble when the runner is thrown
// back (not when it only moves forward, and not while idle).
#include "core/runner_body_animation.h"

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"

namespace {

using platform::Quat;
using platform::Transform;
using platform::Vec3;

// Steps a small hand-built runner frame by frame and compares its parts with their rest poses. The
// fixture builds rig, model and limbs, notes the arms' rest rotations and runs one frame before
// the test body starts. Tests switch the run on and off through the static GameManager::OnMovement
// event, while Frames moves the rig and steps the engine. That event is shared by the whole
// process, so the fixture clears it before and after each test.
float DegreesFromRest(const Transform* limb, const Quat& rest) {
    return platform::math::Angle(limb->localRotation(), rest);
}

class RunnerBodyAnimationTest : public ::testing::Test {
protected:
    RunnerBodyAnimationTest() {
        GameManager::OnMovement.Clear();
        rig = engine.ActiveScene().CreateGameObject("Runner")->transform();
        auto* model = engine.ActiveScene().CreateGameObject("Model");
        model->transform()->SetParent(rig, false);
        body = Part("Body", model->transform(), {0, 0.9f, 0});
        // The arms hang from the body and follow its bob and lean; the legs hang from the model
        // and do not.
        leftArm = Part("ArmL", body, {-0.3f, 0.5f, 0});
        rightArm = Part("ArmR", body, {0.3f, 0.5f, 0});
        leftLeg = Part("LegL", model->transform(), {-0.12f, 0.8f, 0});
        rightLeg = Part("LegR", model->transform(), {0.12f, 0.8f, 0});
        // A rest pose that is not the identity, so the swing is measured from it.
        leftArm->SetLocalEulerAngles({0, 0, -10});
        rightArm->SetLocalEulerAngles({0, 0, 10});
        anim = model->AddComponent<RunnerBodyAnimation>();
        anim->body = body;
        anim->leftArm = leftArm;
        anim->rightArm = rightArm;
        anim->leftLeg = leftLeg;
        anim->rightLeg = rightLeg;
        // Read before the first frame, while no animation can have turned the arms yet.
        restArm = leftArm->localRotation();
        restArmR = rightArm->localRotation();
        // Tests raise OnMovement straight away, so the component gets its first frame here.
        engine.RunFrame();
    }
    ~RunnerBodyAnimationTest() override { GameManager::OnMovement.Clear(); }

    // The position is in the parent's space: an arm at y 0.5 on the body at 0.9 sits 1.4 high.
    Transform* Part(const char* name, Transform* parent, Vec3 at) {
        Transform* t = engine.ActiveScene().CreateGameObject(name)->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(at);
        return t;
    }
    void Frames(int n, float forwardPerFrame = 0) {
        for (int i = 0; i < n; ++i) {
            // The rig moves before the frame, so that frame's update already sees the step. With
            // the default of 0, time passes while the rig stands still.
            rig->SetLocalPosition(rig->localPosition() + Vec3(0, 0, forwardPerFrame));
            engine.RunFrame();
        }
    }
    float MaxLegSwing(int frames) {
        float most = 0;
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.1f);
            // A swinging leg passes through rest again and again, so one sample could read near
            // zero; the largest of all frames shows the real swing. The legs rest at the identity
            // rotation, written with w first.
            most = std::max(most, DegreesFromRest(leftLeg, Quat(1, 0, 0, 0)));
        }
        return most;
    }

    platform::Engine engine;
    Transform *rig, *body, *leftArm, *rightArm, *leftLeg, *rightLeg;
    RunnerBodyAnimation* anim = nullptr;
    Quat restArm, restArmR;
};

TEST_F(RunnerBodyAnimationTest, IdleBeforeTheRunKeepsEveryPartAtRest) {
    Frames(60);
    EXPECT_FALSE(anim->IsRunning());
    EXPECT_LT(DegreesFromRest(leftLeg, Quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_LT(DegreesFromRest(leftArm, restArm), 1e-3f);
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.9f);
}

TEST_F(RunnerBodyAnimationTest, RunningSwingsOppositeLimbsAndBobsTheBody) {
    GameManager::OnMovement.Invoke(true);
    float highest = 0.9f;
    bool legsOpposed = true, armOpposesLeg = true;
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1, 0.1f);
        const float left = leftLeg->localEulerAngles().x, right = rightLeg->localEulerAngles().x;
        // Euler angles can come back as 0 to 360. Mapping 350 to -10 gives the two swing
        // directions opposite signs.
        const auto signedX = [](float a) { return a > 180 ? a - 360 : a; };
        // Close to rest the signs say little, so the limbs are compared just where the left leg is
        // more than 5 degrees out.
        if (std::abs(signedX(left)) > 5) {
            legsOpposed = legsOpposed && signedX(left) * signedX(right) < 0;
            // Taking off the rest rotation removes the arm's own 10 degree tilt and leaves the
            // swing, which must oppose the leg on the same side.
            const float arm = signedX(
                platform::math::ToEuler(glm::inverse(restArm) * leftArm->localRotation()).x);
            armOpposesLeg = armOpposesLeg && arm * signedX(left) < 0;
        }
        most = std::max(most, std::abs(signedX(left)));
        highest = std::max(highest, body->localPosition().y);
    }
    // The peak can fall between two frames, so the largest sampled angle may miss legSwing
    // slightly.
    EXPECT_NEAR(most, anim->legSwing, 3.0f);
    EXPECT_TRUE(legsOpposed);
    EXPECT_TRUE(armOpposesLeg);
    EXPECT_NEAR(highest, 0.9f + anim->bobHeight, 0.01f);
    EXPECT_FALSE(anim->IsStumbling()) << "running forward is no throw-back";
}

TEST_F(RunnerBodyAnimationTest, LimbsSettleBackToRestWhenTheRunEnds) {
    GameManager::OnMovement.Invoke(true);
    // Proves that the leg did leave its rest pose; otherwise the checks below would pass even if
    // nothing had ever moved.
    EXPECT_GT(MaxLegSwing(30), 10.0f);
    GameManager::OnMovement.Invoke(false);
    Frames(60);
    EXPECT_LT(DegreesFromRest(leftLeg, Quat(1, 0, 0, 0)), 1e-3f);
    EXPECT_LT(DegreesFromRest(rightArm, restArmR), 1e-3f);
    EXPECT_NEAR(body->localPosition().y, 0.9f, 1e-5f);
}

TEST_F(RunnerBodyAnimationTest, AThrowBackWhileRunningStumblesForItsTimeThenRecovers) {
    GameManager::OnMovement.Invoke(true);
    Frames(20, 0.1f);
    // Frames(1) adds no forward step, so the net move seen by that frame is 0.5 back.
    rig->SetLocalPosition(rig->localPosition() - Vec3(0, 0, 0.5f));
    Frames(1);
    ASSERT_TRUE(anim->IsStumbling());
    // Half the stumble in frames at 60 a second: 0.5 s would give 15. The cast drops any fraction.
    Frames(static_cast<int>(anim->stumbleSeconds * 60 / 2), 0.1f);
    EXPECT_GT(DegreesFromRest(body, Quat(1, 0, 0, 0)), anim->stumbleLean * 0.8f)
        << "the body leans back at the height of the stumble";
    // The two extra frames make up for the fractions dropped by both casts and for the frame on
    // which the stumble ends.
    Frames(static_cast<int>(anim->stumbleSeconds * 60 / 2) + 2, 0.1f);
    EXPECT_FALSE(anim->IsStumbling());
    EXPECT_LT(DegreesFromRest(body, Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(RunnerBodyAnimationTest, AStepBackWhileIdleIsNoStumble) {
    // This jump is ten times the one that causes a stumble during a run, so its size cannot be why
    // nothing happens.
    rig->SetLocalPosition({0, 0, -5});  // a level put back at its start
    Frames(2);
    EXPECT_FALSE(anim->IsStumbling());
}

}  // namespace
