// Scene-wide settings holders of a level scene: GameConfigBehaviour carries the configuration
// assets for scenes and tools (the upgrade panel reads its upgradeConfig); SettingsManager sets
// the frame rate the desktop loop aims for.
// Both are scene singletons that register on creation (Awake).
#pragma once

#include "base/singleton.h"
#include "platform/core/field_types.h"
#include "shell/game_config.h"
#include "shell/upgrade_config.h"

class GameConfigBehaviour : public NonPersistentSingleton<GameConfigBehaviour> {
public:
    platform::AssetRef<GameData::GameConfig> cfg;
    platform::AssetRef<GameData::RunnerTouchConfig> runnerTouchCfg;
    platform::AssetRef<GameData::SwipeConfig> swipeConfig;
    platform::AssetRef<GameData::TemplateHolder> templates;
    // The configuration the scene's UpgradeManager uses.
    platform::AssetRef<GameData::UpgradeConfig> upgradeConfig;
};

class SettingsManager : public NonPersistentSingleton<SettingsManager> {
public:
    static constexpr int kTargetFrameRate = 300;

    void Awake() override;
};
