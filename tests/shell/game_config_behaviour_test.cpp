// The scene-wide settings holders: SettingsManager sets the target frame rate on creation, and
// both register as the scene's singleton; a second copy goes at the end of the frame.
#include "shell/game_config_behaviour.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene.h"

namespace {

TEST(SettingsManagerTest, CreationSetsTheTargetFrameRateAndRegisters) {
    platform::Engine engine;
    engine.SetTargetFrameRate(60);
    auto* settings =
        engine.ActiveScene().CreateGameObject("settings")->AddComponent<SettingsManager>();
    EXPECT_EQ(engine.targetFrameRate(), 300);
    EXPECT_EQ(SettingsManager::Instance(), settings);
}

TEST(GameConfigBehaviourTest, TheFirstHolderStaysAndADuplicateObjectIsDestroyed) {
    platform::Engine engine;
    auto* first = engine.ActiveScene().CreateGameObject("a")->AddComponent<GameConfigBehaviour>();
    platform::GameObject* second = engine.ActiveScene().CreateGameObject("b");
    second->AddComponent<GameConfigBehaviour>();
    platform::Ref<platform::GameObject> secondRef(second);
    engine.RunFrame();
    EXPECT_EQ(GameConfigBehaviour::Instance(), first);
    EXPECT_FALSE(secondRef);
}

}  // namespace
