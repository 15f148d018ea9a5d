// Tests for the flow hub: handlers in subscription order with the level kind, the level
// manager's status flags set even when nobody listens, and no start once the level has ended.
#include "shell/game_flow_actions.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "shell/level_manager.h"

namespace Reusable::Actions {
namespace {

using Reusable::Managers::LevelManager;
using Reusable::Managers::LevelType;

class GameFlowActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::GameObject* go = engine.ActiveScene().CreateGameObject("flow");
        flow = go->AddComponent<GameFlowActions>();
        manager = go->AddComponent<LevelManager>();
    }

    platform::Engine engine;
    GameFlowActions* flow = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(GameFlowActionsTest, CompletionAndFailureSetTheFlagsWithoutHandlers) {
    EXPECT_FALSE(manager->levelCompleted);
    flow->LevelCompleted(LevelType::LevelType_1);
    EXPECT_TRUE(manager->levelCompleted);
    EXPECT_FALSE(manager->gameOver);
    flow->LevelFailed();
    EXPECT_TRUE(manager->gameOver);
}

TEST_F(GameFlowActionsTest, HandlersRunInSubscriptionOrderAfterTheFlagIsSet) {
    std::vector<std::string> calls;
    flow->onLevelCompleted.Add([&](LevelType t) {
        calls.push_back("first " + std::to_string(static_cast<int>(t)) +
                        (manager->levelCompleted ? " flagged" : ""));
    });
    flow->onLevelCompleted.Add([&](LevelType) { calls.push_back("second"); });
    flow->onLevelFailed.Add(
        [&] { calls.push_back(manager->gameOver ? "failed flagged" : "failed"); });
    flow->onLevelCreated.Add([&] { calls.push_back("created"); });
    flow->LevelCompleted(LevelType::LevelType_3);
    flow->LevelFailed();
    flow->LevelCreated();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 2 flagged", "second", "failed flagged", "created"}));
}

// A first touch on the result screens must not start the finished level again (its listeners
// would hide those screens): once completed or failed, the start is not raised.
class GameFlowEndTest : public GameFlowActionsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GameFlowEndTest, AnEndedLevelDoesNotStartAgain) {
    const bool won = GetParam();
    int started = 0;
    flow->onLevelStarted.Add([&] { ++started; });
    flow->LevelStarted();
    EXPECT_EQ(started, 1);
    if (won) {
        flow->LevelCompleted(LevelType::LevelType_1);
    } else {
        flow->LevelFailed();
    }
    flow->LevelStarted();
    EXPECT_EQ(started, 1);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, GameFlowEndTest, ::testing::Bool());

TEST(GameFlowActionsAloneTest, WithoutALevelManagerTheEventsStillRun) {
    platform::Engine engine;
    auto* flow = engine.ActiveScene().CreateGameObject("flow")->AddComponent<GameFlowActions>();
    int completed = 0, failed = 0, started = 0;
    flow->onLevelCompleted.Add([&](LevelType) { ++completed; });
    flow->onLevelFailed.Add([&] { ++failed; });
    flow->onLevelStarted.Add([&] { ++started; });
    flow->LevelCompleted(LevelType::LevelType_1);
    flow->LevelFailed();
    flow->LevelStarted();
    flow->LevelStarted();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace Reusable::Actions
