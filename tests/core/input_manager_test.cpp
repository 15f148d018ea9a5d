// The finger as gameplay sees it: the per-frame drag in world units (through the orthographic
// camera), touch edges from the full-screen surface, and listeners served in registration order.
#include "core/input_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "tests/fixtures/run_scene.h"

namespace {

using testing_run::kScreenCentre;
using Listener = InputManager::InputListener;

// Drives the input manager through simulated pointer input and reads the result from listener
// objects, the manager's own state and the touch events. A test queues a press, move or release,
// and the frame it runs next turns that into touch state and a drag amount, so expectations come
// after RunFrame. SetUp builds only the input rig, then runs one frame, because a press before the
// start steps would reach an unprepared manager. Each test has its own engine, so no touch or
// listener carries over.
class InputManagerTest : public ::testing::Test {
protected:
    // The run scene's input rig alone, after one frame so every start step has run.
    void SetUp() override {
        const testing_run::InputRig input = testing_run::BuildInputRig(engine.ActiveScene());
        manager = input.manager;
        canvas = input.canvas;
        engine.RunFrame();
    }

    // The caller has to hold the returned pointer for as long as it wants service: registering
    // does not keep a listener alive.
    std::shared_ptr<Listener> AddListener() {
        auto listener = std::make_shared<Listener>();
        manager->AddListener(listener);
        return listener;
    }
    void Press(platform::Vec2 at = kScreenCentre) { testing_run::PointerDown(engine, at); }
    void MoveBy(float worldUnits) { testing_run::PointerMoveBy(engine, worldUnits); }
    void Release() { testing_run::PointerUp(engine); }

    platform::Engine engine;
    InputManager* manager = nullptr;
    platform::GameObject* canvas = nullptr;
};

TEST_F(InputManagerTest, FingerHeldStillReportsNoDragWhileTouched) {
    auto listener = AddListener();
    Press();
    for (int i = 0; i < 3; ++i) {
        engine.RunFrame();
        EXPECT_TRUE(listener->IsTouch());
        EXPECT_FLOAT_EQ(listener->HorizontalAmount(), 0);
    }
}

TEST_F(InputManagerTest, DragWithinOneFrameIsReportedForExactlyThatFrame) {
    auto listener = AddListener();
    Press();
    engine.RunFrame();
    MoveBy(0.5f);
    engine.RunFrame();
    EXPECT_NEAR(listener->HorizontalAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(manager->DiffX(), 0.5f, 1e-4f);
    engine.RunFrame();
    EXPECT_FLOAT_EQ(listener->HorizontalAmount(), 0);
}

TEST_F(InputManagerTest, AfterReleaseEveryListenerSeesNoTouchAndNoDrag) {
    auto first = AddListener();
    auto second = AddListener();
    Press();
    engine.RunFrame();
    // Move and release fall into the same frame with no RunFrame between them, so the release must
    // win and the pending 1 unit of drag must not show.
    MoveBy(1);
    Release();
    engine.RunFrame();
    for (const auto& l : {first, second}) {
        EXPECT_FALSE(l->IsTouch());
        EXPECT_FLOAT_EQ(l->HorizontalAmount(), 0);
    }
    EXPECT_FALSE(manager->IsTouched());
}

TEST_F(InputManagerTest, TouchEdgesReachListenersInRegistrationOrderAndTwiceWhenAddedTwice) {
    std::vector<std::string> calls;
    auto a = AddListener();
    // Built by hand because AddListener would register it at once; here it has to come after a and
    // be added twice. Each edge then gives one call for a and two for b.
    auto b = std::make_shared<Listener>();
    a->TouchEvent.Add([&calls](bool d) { calls.push_back(std::string("a") + (d ? "+" : "-")); });
    b->TouchEvent.Add([&calls](bool d) { calls.push_back(std::string("b") + (d ? "+" : "-")); });
    manager->AddListener(b);
    manager->AddListener(b);
    Press();
    engine.RunFrame();
    Release();
    engine.RunFrame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a+", "b+", "b+", "a-", "b-", "b-"}));
}

TEST_F(InputManagerTest, WithoutListenersTouchesChangeOnlyTheManagersState) {
    Press();
    engine.RunFrame();
    EXPECT_TRUE(manager->IsTouched());
    Release();
    engine.RunFrame();
    EXPECT_FALSE(manager->IsTouched());
    EXPECT_TRUE(manager->listeners.empty());
}

// TouchUp is called directly, so no frame or pointer event is involved and the false edge is
// raised within the call.
TEST_F(InputManagerTest, ReleaseWithoutPressOnlyClearsTheStateAndRaisesFalse) {
    auto listener = AddListener();
    std::vector<bool> edges;
    listener->TouchEvent.Add([&edges](bool d) { edges.push_back(d); });
    manager->TouchUp();
    EXPECT_EQ(edges, (std::vector<bool>{false}));
    EXPECT_FALSE(manager->IsTouched());
}

TEST_F(InputManagerTest, ListenerWhoseOwnerIsGoneIsNoLongerServed) {
    auto kept = AddListener();
    int goneCalls = 0;
    {
        // The only owner goes out of scope at the closing brace, before the press, so the manager
        // must skip the expired entry and still serve the kept one.
        auto gone = AddListener();
        gone->TouchEvent.Add([&goneCalls](bool) { ++goneCalls; });
    }
    Press();
    engine.RunFrame();
    EXPECT_EQ(goneCalls, 0);
    EXPECT_TRUE(kept->IsTouch());
}

TEST_F(InputManagerTest, PressTakenByAnElementAboveTheSurfaceDoesNotTouch) {
    platform::GameObject* button =
        engine.ActiveScene().CreateGameObject("Button", canvas->transform());
    auto* rect = button->AddComponent<platform::RectTransform>();
    // 400 by 400 is large enough to cover the screen centre, where Press lands by default, yet
    // leaves the corner at (10, 10) free for the second press.
    rect->sizeDelta = {400, 400};
    button->AddComponent<platform::Image>();
    Press();
    engine.RunFrame();
    EXPECT_FALSE(manager->IsTouched());
    Release();
    engine.RunFrame();
    Press({10, 10});
    engine.RunFrame();
    EXPECT_TRUE(manager->IsTouched()) << "outside the element the surface takes the press";
}

TEST(InputManagerSetupTest, MissingInputCameraIsReportedAtStart) {
    platform::Engine engine;
    platform::LogCapture log;
    // This manager stands alone, without the rig that would give it a camera; the report comes
    // from its start step, hence the one frame.
    engine.ActiveScene().CreateGameObject("InputManager")->AddComponent<InputManager>();
    engine.RunFrame();
    EXPECT_TRUE(log.Contains("OrtoCam is not set"));
}

}  // namespace
