// SettingsManager: a high target frame rate, so the desktop loop is paced by vsync.
#include "shell/game_config_behaviour.h"

void SettingsManager::Awake() {
    NonPersistentSingleton<SettingsManager>::Awake();
    platform::Application::SetTargetFrameRate(kTargetFrameRate);
}
