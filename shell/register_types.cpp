// The authored fields of the level flow, the level counters, the settings holders and the
// haptics façade, named as in the code.
#include "shell/register_types.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "shell/game_config_behaviour.h"
#include "shell/game_flow_actions.h"
#include "shell/haptic.h"
#include "shell/haptic_manager.h"
#include "shell/level_creator.h"
#include "shell/level_lists.h"
#include "shell/level_loader.h"
#include "shell/level_manager.h"
#include "shell/level_state_toggles.h"
#include "shell/level_type.h"
#include "shell/level_variant_managers.h"
#include "shell/save_system.h"
#include "shell/touch_control.h"
#include "shell/upgrade_config.h"

namespace {

using namespace Reusable::Managers;

void RegisterAssets(platform::TypeRegistry& r) {
    r.Enum<LevelType>("Reusable.Managers.LevelType", {{"LevelType_1", LevelType::LevelType_1},
                                                      {"LevelType_2", LevelType::LevelType_2},
                                                      {"LevelType_3", LevelType::LevelType_3}});
    r.Asset<GameData::LevelType1>("GameData.LevelType1")
        .Field("levelIndex", &GameData::LevelType1::levelIndex);
    r.Asset<GameData::BooleanList>("GameData.BooleanList")
        .Field("items", &GameData::BooleanList::items);
    r.Asset<GameData::ColorList>("GameData.ColorList").Field("items", &GameData::ColorList::items);
    r.Asset<GameData::StringList>("GameData.StringList")
        .Field("items", &GameData::StringList::items);
    r.Asset<GameData::GameConfig>("GameData.GameConfig")
        .Field("playerMovementSpeed", &GameData::GameConfig::playerMovementSpeed)
        .Field("indicatorMoveLeftSpeed", &GameData::GameConfig::indicatorMoveLeftSpeed)
        .Field("indicatorPushPerTap", &GameData::GameConfig::indicatorPushPerTap)
        .Field("indicatorPushMoveDuration", &GameData::GameConfig::indicatorPushMoveDuration)
        .Field("redOnStayFailTime", &GameData::GameConfig::redOnStayFailTime);
    r.Asset<GameData::RunnerTouchConfig>("GameData.RunnerTouchConfig")
        .Field("sensitivity", &GameData::RunnerTouchConfig::sensitivity)
        .Field("horizontalClampValue", &GameData::RunnerTouchConfig::horizontalClampValue);
    r.Asset<GameData::SwipeConfig>("GameData.SwipeConfig")
        .Field("dragDistanceThreshold", &GameData::SwipeConfig::dragDistanceThreshold);
    r.Asset<GameData::TemplateHolder>("GameData.TemplateHolder")
        .Field("winParticle", &GameData::TemplateHolder::winParticle);
    using GameData::UpgradeConfig;
    r.Asset<UpgradeConfig>("GameData.UpgradeConfig")
        .Field("addMemberUpgradeInitialPrice", &UpgradeConfig::addMemberUpgradeInitialPrice)
        .Field("addMemberUpgradePriceIncrease", &UpgradeConfig::addMemberUpgradePriceIncrease)
        .Field("addMemberUpgradeIncreaseValue", &UpgradeConfig::addMemberUpgradeIncreaseValue)
        .Field("addMemberUpgradeMaxLevel", &UpgradeConfig::addMemberUpgradeMaxLevel)
        .Field("incomeUpgradeInitialPrice", &UpgradeConfig::incomeUpgradeInitialPrice)
        .Field("incomeUpgradePriceIncrease", &UpgradeConfig::incomeUpgradePriceIncrease)
        .Field("incomeIncrease", &UpgradeConfig::incomeIncrease)
        .Field("incomeUpgradeMaxLevel", &UpgradeConfig::incomeUpgradeMaxLevel);
}

void RegisterSettingsHolders(platform::TypeRegistry& r) {
    r.Component<GameConfigBehaviour>("GameConfigBehaviour")
        .Field("cfg", &GameConfigBehaviour::cfg)
        .Field("runnerTouchCfg", &GameConfigBehaviour::runnerTouchCfg)
        .Field("swipeConfig", &GameConfigBehaviour::swipeConfig)
        .Field("templates", &GameConfigBehaviour::templates)
        .Field("upgradeConfig", &GameConfigBehaviour::upgradeConfig);
    r.Component<SettingsManager>("SettingsManager");
}

// The main manager and its two variants share the authored fields up to the chosen content.
template <class Manager>
void RegisterManager(platform::TypeRegistry& r, const char* name) {
    r.Component<Manager>(name)
        .Field("testMode", &Manager::testMode)
        .Field("levelType1ToTest", &Manager::levelType1ToTest)
        .Field("levelCreator", &Manager::levelCreator)
        .Field("levelType", &Manager::levelType)
        .Field("allLevels", &Manager::allLevels)
        .Field("repeatLevels", &Manager::repeatLevels);
}

}  // namespace

void RegisterShellTypes(platform::TypeRegistry& registry) {
    RegisterAssets(registry);
    RegisterSettingsHolders(registry);
    registry.Component<Reusable::Actions::GameFlowActions>("Reusable.Actions.GameFlowActions");
    registry.Component<TouchControl>("TouchControl").Field("cam", &TouchControl::cam);
    registry.Component<DisableOnLevelStart>("DisableOnLevelStart");
    registry.Component<DisableOnLevelComplete>("DisableOnLevelComplete");
    registry.Component<DisableOnFail>("DisableOnFail");
    registry.Component<LevelCreator>("Reusable.Managers.LevelCreator");
    registry.Component<Level2Creator>("Reusable.Managers.Level2Creator");
    registry.Component<Level3Creator>("Reusable.Managers.Level3Creator");
    RegisterManager<LevelManager>(registry, "Reusable.Managers.LevelManager");
    RegisterManager<Level2Manager>(registry, "Reusable.Managers.Level2Manager");
    RegisterManager<Level3Manager>(registry, "Reusable.Managers.Level3Manager");
    registry.Component<LevelLoader>("Reusable.Managers.LevelLoader")
        .Field("preventLoadOnAwake", &LevelLoader::preventLoadOnAwake)
        .Field("sceneNames", &LevelLoader::sceneNames)
        .Field("sceneActiveStatus", &LevelLoader::sceneActiveStatus)
        .Field("printSceneStatus", &LevelLoader::printSceneStatus);
    registry.Component<Reusable::Save::SaveSystem>("Reusable.Save.SaveSystem")
        .Field("resetSaveFile", &Reusable::Save::SaveSystem::resetSaveFile);
    registry.Enum<HapticType>("HapticType", {{"IOSHaptic", HapticType::IOSHaptic},
                                             {"CrossPlatform", HapticType::CrossPlatform}});
    registry.Component<HapticManager>("HapticManager")
        .Field("hapticType", &HapticManager::hapticType)
        .Field("HapticAllowed", &HapticManager::HapticAllowed);
    registry.Component<Haptic>("Haptic");
}
