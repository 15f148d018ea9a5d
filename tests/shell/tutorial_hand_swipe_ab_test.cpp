// The tutorial hand: hidden until started, it starts on the first waypoint (plus the offset),
// travels to the next at its speed, pauses at the last and jumps back; with one waypoint it
// waits and restarts on the spot; without waypoints it warns and stays hidden.
#include "shell/tutorial_hand_swipe_ab.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "tests/fixtures/expect_vec.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using platform::test::ExpectVecNear;

constexpr Vec3 kOffset{0, 1, 0};

class TutorialHandTest : public ::testing::Test {
protected:
    TutorialHandSwipeAB* MakeHand(const std::vector<Vec3>& points) {
        GameObject* go = engine.ActiveScene().CreateGameObject("hand");
        renderer = go->AddComponent<platform::MeshRenderer>();
        hand = go->AddComponent<TutorialHandSwipeAB>();
        hand->followOffset = kOffset;
        for (const Vec3& p : points) {
            GameObject* waypoint = engine.ActiveScene().CreateGameObject("waypoint");
            waypoint->transform()->SetPosition(p);
            hand->waypoints.emplace_back(waypoint->transform());
        }
        return hand;
    }
    Vec3 Where() const { return hand->transform()->position(); }
    // Frames of 1/60 s for `seconds`.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    platform::Engine engine;
    platform::MeshRenderer* renderer = nullptr;
    TutorialHandSwipeAB* hand = nullptr;
};

TEST_F(TutorialHandTest, TwoWaypointsTravelAtFiveUnitsPerSecondPauseAndJumpBack) {
    MakeHand({{-2.5f, 0, 0}, {2.5f, 0, 0}});
    engine.RunFrame();
    EXPECT_TRUE(hand->shouldMove);
    EXPECT_TRUE(renderer->enabled());
    ExpectVecNear(Where(), Vec3(-2.5f, 1, 0), 0.09f);
    Run(0.5);
    SCOPED_TRACE("halfway after half a second");
    ExpectVecNear(Where(), Vec3(0, 1, 0), 0.1f);
    // A waypoint counts as reached within the arrival distance, where the hand then rests.
    const float arrival = std::sqrt(TutorialHandSwipeAB::kArrivalSqrDistance);
    Run(0.55);
    ExpectVecNear(Where(), Vec3(2.5f, 1, 0), arrival);
    EXPECT_EQ(hand->currentWaypointIndex, 2);
    const Vec3 resting = Where();
    Run(2.3);
    SCOPED_TRACE("pausing at the last waypoint");
    ExpectVecNear(Where(), resting, 0);
    Run(0.3);
    // Travelling back would have covered 1.5 units at most: the hand jumped.
    EXPECT_LT(Where().x, 0) << "back at the first waypoint after the pause";
    EXPECT_EQ(hand->currentWaypointIndex, 1);
}

TEST_F(TutorialHandTest, OneWaypointWaitsAndRestartsOnTheSpotForever) {
    MakeHand({{3, 0, 4}});
    engine.RunFrame();
    std::vector<int> restarts;  // frames in which the pause began again
    float lastTimer = hand->timer;
    for (int frame = 1; frame <= 60 * 11; ++frame) {
        engine.RunFrame();
        if (hand->timer < lastTimer)
            restarts.push_back(frame);
        lastTimer = hand->timer;
        EXPECT_EQ(hand->currentWaypointIndex, hand->waypointCount);
        ExpectVecNear(Where(), Vec3(3, 1, 4), 1e-5f);
    }
    ASSERT_EQ(restarts.size(), 4u) << "a restart every 2.5 s for 11 s";
    for (std::size_t i = 1; i < restarts.size(); ++i) {
        EXPECT_NEAR(restarts[i] - restarts[i - 1], 150, 1) << i;
    }
}

TEST_F(TutorialHandTest, WithoutWaypointsItWarnsAndStaysHidden) {
    MakeHand({});
    platform::LogCapture capture;
    engine.RunFrame();
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].text, "Please provide waypoints to TutorialHand!");
    EXPECT_FALSE(hand->shouldMove);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(TutorialHandTest, DisablingStopsTheHandAndHidesItsObject) {
    MakeHand({{0, 0, 0}, {5, 0, 0}});
    engine.RunFrame();
    hand->DisableTutorial();
    EXPECT_FALSE(hand->shouldMove);
    EXPECT_FALSE(hand->gameObject()->activeSelf());
}

}  // namespace
