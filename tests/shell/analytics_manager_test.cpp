// The analytics calls of the level flow: the scene's level creation is sent as the level start,
// once, even when a creation step asks for the scene to be loaded again (a first launch), a
// win carries the won level's number whichever completion handler runs first, a loss the
// number of the level being played, and the manager warns at start that it is a stand-in.
#include "shell/analytics_manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/prefs.h"
#include "shell/game_flow_actions.h"
#include "shell/level_canvas_manager.h"
#include "shell/level_manager.h"
#include "shell/save_system.h"
#include "tests/fixtures/temp_data_dir.h"

namespace {

using Reusable::Actions::GameFlowActions;
using Reusable::Managers::LevelType;
using Reusable::Save::SaveSystem;

using Sent = std::pair<std::string, int>;

// What a first launch does in a creation step after the level manager's: it asks the level
// canvases to load the scene again (the offers record does, when none is stored yet).
class ReloadOnFirstLaunch : public platform::Component {
public:
    static inline int reloads = 0;
    void Awake() override {
        if (reloads++ == 0)
            LevelCanvasManager::Instance()->RestartLevel();
    }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // The managers in file order against their wake order: the level manager, which raises
    // LevelCreated on creation, is created before the analytics manager.
    void SetUp() override {
        engine->RegisterScene("Level", [this](platform::Scene& scene) {
            GameObject* go = scene.CreateGameObject("Managers");
            go->AddComponent<Reusable::Managers::LevelManager>()->testMode = true;
            go->AddComponent<AnalyticsManager>();
            save = go->AddComponent<SaveSystem>();
            flow = go->AddComponent<GameFlowActions>();
        });
    }
    using GameObject = platform::GameObject;

    void Load(int level) {
        engine->prefs().SetInt("CURRENT_LEVEL", level);
        engine->LoadSceneNow("Level");
        engine->RunFrame();
    }

    std::vector<Sent> SentEvents() const {
        std::vector<Sent> sent;
        std::istringstream lines(TempDataDir::Read(dir.File("analytics.jsonl")));
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            sent.emplace_back(event["event"].get<std::string>(), event["level"].get<int>());
        }
        return sent;
    }

    TempDataDir dir{"wingrun-analytics-flow"};
    EngineOnDataDir engine{dir.path()};
    GameFlowActions* flow = nullptr;
    SaveSystem* save = nullptr;
};

TEST_F(AnalyticsManagerTest, TheSceneLevelCreationIsSentAsTheLevelStart) {
    platform::LogCapture capture;
    Load(7);
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{"level_started", 7}}));
    flow->LevelStarted();
    EXPECT_EQ(SentEvents().size(), 1u) << "the first touch sends nothing";
    int warnings = 0;
    for (const auto& entry : capture.Entries()) {
        warnings += entry.level == platform::LogLevel::Warning &&
                    entry.text == "Uncomment methods to enable analytics!";
    }
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnalyticsManagerTest, AFirstLaunchThatLoadsItsSceneAgainSendsOneLevelStart) {
    engine->RegisterScene("FirstLaunch", [](platform::Scene& scene) {
        GameObject* go = scene.CreateGameObject("Managers");
        go->AddComponent<GameFlowActions>();
        go->AddComponent<SaveSystem>();
        go->AddComponent<LevelCanvasManager>();
        go->AddComponent<AnalyticsManager>();
        go->AddComponent<Reusable::Managers::LevelManager>()->testMode = true;
        scene.CreateGameObject("Offers")->AddComponent<ReloadOnFirstLaunch>();
    });
    ReloadOnFirstLaunch::reloads = 0;
    engine->LoadSceneNow("FirstLaunch");
    engine->RunFrames(5);
    ASSERT_EQ(ReloadOnFirstLaunch::reloads, 2) << "the scene was loaded a second time";
    EXPECT_EQ(SentEvents(), (std::vector<Sent>{{"level_started", 1}}));
}

TEST_F(AnalyticsManagerTest, AWinCarriesTheWonLevelWhicheverHandlerRunsFirst) {
    for (const bool saveCountsFirst : {true, false}) {
        Load(7);
        if (!saveCountsFirst) {
            // Re-enabling moves the save system's handler behind the analytics manager's.
            save->SetEnabled(false);
            save->SetEnabled(true);
        }
        flow->LevelCompleted(LevelType::LevelType_1);
        ASSERT_EQ(save->currentLevel, 8) << "the win was counted";
        EXPECT_EQ(SentEvents().back(), (Sent{"level_completed", 7}))
            << (saveCountsFirst ? "save first" : "analytics first");
    }
}

TEST_F(AnalyticsManagerTest, FailingTwiceAcrossARestartSendsTheSameLevelTwice) {
    Load(7);
    flow->LevelFailed();
    Load(7);
    flow->LevelFailed();
    EXPECT_EQ(
        SentEvents(),
        (std::vector<Sent>{
            {"level_started", 7}, {"level_failed", 7}, {"level_started", 7}, {"level_failed", 7}}));
}

}  // namespace
