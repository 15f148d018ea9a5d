// TestControlBehaviour: the N key and the two switches.
#include "devtools/test_control_behaviour.h"

#include "devtools/test_actions.h"
#include "platform/core/input.h"
#include "shell/game_flow_actions.h"
#include "shell/level_manager.h"
#include "shell/level_variant_managers.h"

// Lets a developer trigger level results without playing, by two separate routes: the N key
// reports wins to the game flow, while the switches raise only the events of TestActions.
void TestControlBehaviour::Update() {
    if (platform::Input::GetKeyDown(platform::Key::N))
        CompleteLevels();
}

void TestControlBehaviour::CompleteLevels() {
    using namespace Reusable::Managers;
    auto* flow = Reusable::Actions::GameFlowActions::Instance();
    if (flow == nullptr)
        return;
    // The three lookups are independent, not a chain, so a scene with two of these managers
    // reports two completions, each with its own levelType.
    if (const LevelManager* main = LevelManager::Instance())
        flow->LevelCompleted(main->levelType);
    if (const Level2Manager* second = Level2Manager::Instance())
        flow->LevelCompleted(second->levelType);
    if (const Level3Manager* third = Level3Manager::Instance())
        flow->LevelCompleted(third->levelType);
}

void TestControlBehaviour::OnValidate() {
    TestActions* actions = TestActions::Instance();
    if (actions == nullptr)
        return;
    if (simulateWin) {
        // Reset before the event goes out, so a handler that leads back here does not raise it
        // again.
        simulateWin = false;
        actions->onLevelCompleted.Invoke(Reusable::Managers::LevelType::LevelType_1);
    }
    if (simulateFail) {
        simulateFail = false;
        actions->onLevelFailed.Invoke();
    }
}
