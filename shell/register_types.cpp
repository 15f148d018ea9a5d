// The authored fields of the level flow, the level counters, the settings holders, the haptics
// façade, the level canvases, the drag control, the tutorial hand and the colour changers,
// named as in the code.
#include "shell/register_types.h"

#include "platform/content/registry.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/analytics_manager.h"
#include "shell/background_color_change.h"
#include "shell/firework_particles_controller.h"
#include "shell/game_config_behaviour.h"
#include "shell/game_flow_actions.h"
#include "shell/haptic.h"
#include "shell/haptic_manager.h"
#include "shell/level_canvas_manager.h"
#include "shell/level_creator.h"
#include "shell/level_flow_events.h"
#include "shell/level_lists.h"
#include "shell/level_loader.h"
#include "shell/level_manager.h"
#include "shell/level_progress_feed.h"
#include "shell/level_state_toggles.h"
#include "shell/level_text_ui.h"
#include "shell/level_type.h"
#include "shell/level_variant_managers.h"
#include "shell/pause_overlay.h"
#include "shell/progress_bar.h"
#include "shell/save_system.h"
#include "shell/shared_material_color_changer.h"
#include "shell/touch_control.h"
#include "shell/touch_control_runner_drag.h"
#include "shell/tutorial_hand_swipe_ab.h"
#include "shell/upgrade_config.h"

namespace {

using namespace Reusable::Managers;

// Each string is the key that content uses, and the member pointer beside it ties the key to a C++
// field. Renaming a member in code is harmless as long as its string stays; changing the string
// cuts off content written under the old one.
void RegisterAssets(platform::TypeRegistry& r) {
    // A new level kind has to be added here, in the enum and in kAllLevelTypes. SaveSystem sizes
    // its per-kind counters from that array, so a kind with a value past its end raises only the
    // overall level number on a win.
    r.Enum<LevelType>("Reusable.Managers.LevelType", {{"LevelType_1", LevelType::LevelType_1},
                                                      {"LevelType_2", LevelType::LevelType_2},
                                                      {"LevelType_3", LevelType::LevelType_3}});
    // The index counts from 0, so the range spans 1000 templates. It is a fixed bound and knows
    // nothing of how long the actual template list is.
    r.Asset<GameData::LevelType1>("GameData.LevelType1")
        .Field("levelIndex", &GameData::LevelType1::levelIndex, platform::field::Range(0, 999));
    r.Asset<GameData::BooleanList>("GameData.BooleanList")
        .Field("items", &GameData::BooleanList::items);
    r.Asset<GameData::ColorList>("GameData.ColorList").Field("items", &GameData::ColorList::items);
    r.Asset<GameData::StringList>("GameData.StringList")
        .Field("items", &GameData::StringList::items);
    r.Asset<GameData::GameConfig>("GameData.GameConfig")
        .Field("playerMovementSpeed", &GameData::GameConfig::playerMovementSpeed,
               platform::field::Range(0, 100))
        .Field("indicatorMoveLeftSpeed", &GameData::GameConfig::indicatorMoveLeftSpeed,
               platform::field::Range(0, 100))
        .Field("indicatorPushPerTap", &GameData::GameConfig::indicatorPushPerTap,
               platform::field::Range(0, 10))
        .Field("indicatorPushMoveDuration", &GameData::GameConfig::indicatorPushMoveDuration,
               platform::field::Range(0, 60))
        .Field("redOnStayFailTime", &GameData::GameConfig::redOnStayFailTime,
               platform::field::Range(0, 60));
    // Sensitivity goes through Positive, which takes only an upper limit, while the clamp uses a
    // Range that starts at 0.
    r.Asset<GameData::RunnerTouchConfig>("GameData.RunnerTouchConfig")
        .Field("sensitivity", &GameData::RunnerTouchConfig::sensitivity,
               platform::field::Positive(100))
        .Field("horizontalClampValue", &GameData::RunnerTouchConfig::horizontalClampValue,
               platform::field::Range(0, 50));
    r.Asset<GameData::SwipeConfig>("GameData.SwipeConfig")
        .Field("dragDistanceThreshold", &GameData::SwipeConfig::dragDistanceThreshold,
               platform::field::Range(0, 10000));
    r.Asset<GameData::TemplateHolder>("GameData.TemplateHolder")
        .Field("winParticle", &GameData::TemplateHolder::winParticle);
    using GameData::UpgradeConfig;
    // The price limit of 1e9 stays below 2147483647, the largest 32-bit signed integer, and so
    // does the sum of one initial price and one increase at their limits. Both maximum levels
    // start at 1. The two gain values, addMemberUpgradeIncreaseValue and incomeIncrease, carry no
    // range, so their sign and size are up to the content.
    r.Asset<UpgradeConfig>("GameData.UpgradeConfig")
        .Field("addMemberUpgradeInitialPrice", &UpgradeConfig::addMemberUpgradeInitialPrice,
               platform::field::Range(0, 1e9))
        .Field("addMemberUpgradePriceIncrease", &UpgradeConfig::addMemberUpgradePriceIncrease,
               platform::field::Range(0, 1e9))
        .Field("addMemberUpgradeIncreaseValue", &UpgradeConfig::addMemberUpgradeIncreaseValue)
        .Field("addMemberUpgradeMaxLevel", &UpgradeConfig::addMemberUpgradeMaxLevel,
               platform::field::Range(1, 1000))
        .Field("incomeUpgradeInitialPrice", &UpgradeConfig::incomeUpgradeInitialPrice,
               platform::field::Range(0, 1e9))
        .Field("incomeUpgradePriceIncrease", &UpgradeConfig::incomeUpgradePriceIncrease,
               platform::field::Range(0, 1e9))
        .Field("incomeIncrease", &UpgradeConfig::incomeIncrease)
        .Field("incomeUpgradeMaxLevel", &UpgradeConfig::incomeUpgradeMaxLevel,
               platform::field::Range(1, 1000));
}

void RegisterSettingsHolders(platform::TypeRegistry& r) {
    r.Component<GameConfigBehaviour>("GameConfigBehaviour")
        .Field("cfg", &GameConfigBehaviour::cfg)
        .Field("runnerTouchCfg", &GameConfigBehaviour::runnerTouchCfg)
        .Field("swipeConfig", &GameConfigBehaviour::swipeConfig)
        .Field("templates", &GameConfigBehaviour::templates)
        .Field("upgradeConfig", &GameConfigBehaviour::upgradeConfig);
    // Registered by name alone: content can place the component but has nothing to set on it.
    r.Component<SettingsManager>("SettingsManager");
}

// The main manager and its two variants share the authored fields up to the chosen content.
template <class Manager>
void RegisterManager(platform::TypeRegistry& r, const char* name) {
    // Works for any class that has these six members; a missing one stops the build when the
    // template is instantiated. For the variants the pointers refer to members of the
    // LevelVariantManager base, and levelCreator has a different creator type for each. allLevels
    // needs at least one entry, while repeatLevels may be empty. The chosen content,
    // currentLevelType1Content, is left out because it is run-time state.
    r.Component<Manager>(name)
        .Field("testMode", &Manager::testMode)
        .Field("levelType1ToTest", &Manager::levelType1ToTest)
        .Field("levelCreator", &Manager::levelCreator)
        .Field("levelType", &Manager::levelType)
        .Field("allLevels", &Manager::allLevels, platform::field::Entries(1, 1000))
        .Field("repeatLevels", &Manager::repeatLevels, platform::field::Entries(0, 1000));
}

// The level shell around a level's end: canvases, level labels, the progress bar and what feeds
// it, fireworks.
void RegisterLevelCanvases(platform::TypeRegistry& r) {
    // RestartLevel and LoadNextLevel are registered as methods so that content can refer to them
    // by name. Both delays may be 0.
    r.Component<LevelCanvasManager>("LevelCanvasManager")
        .Field("inGameCanvas", &LevelCanvasManager::inGameCanvas)
        .Field("levelStartCanvas", &LevelCanvasManager::levelStartCanvas)
        .Field("levelWinCanvasList", &LevelCanvasManager::levelWinCanvasList)
        .Field("levelFailedCanvas", &LevelCanvasManager::levelFailedCanvas)
        .Field("particleDelay", &LevelCanvasManager::particleDelay, platform::field::Range(0, 60))
        .Field("endScreenDelay", &LevelCanvasManager::endScreenDelay, platform::field::Range(0, 60))
        .Method("RestartLevel", &LevelCanvasManager::RestartLevel)
        .Method("LoadNextLevel", &LevelCanvasManager::LoadNextLevel);
    // stringBuilder and currentLevel are not listed, since Awake overwrites both. The lists need
    // no entry bounds: Fill does nothing for an empty list and skips references that resolve to
    // null.
    r.Component<LevelTextUI>("LevelTextUI")
        .Field("textPrefix", &LevelTextUI::textPrefix)
        .Field("currentLevelNumberOnlyTexts", &LevelTextUI::currentLevelNumberOnlyTexts)
        .Field("nextLevelNumberOnlyTexts", &LevelTextUI::nextLevelNumberOnlyTexts)
        .Field("currentLevelTexts", &LevelTextUI::currentLevelTexts)
        .Field("nextLevelTexts", &LevelTextUI::nextLevelTexts);
    // goalCount starts at 1 because Start divides by it; Start repeats the check, as code may set
    // the count while the level is built. With goalCount 8 an item adds 0.125 to the target, which
    // the default fillSpeed of 0.625 covers in about 0.2 seconds. A speed of 0 would leave the bar
    // standing still, hence Positive. The step and the target are run-time values and stay out.
    r.Component<ProgressBar>("ProgressBar")
        .Field("goalCount", &ProgressBar::goalCount, platform::field::Range(1, 1000))
        .Field("fillSpeed", &ProgressBar::fillSpeed, platform::field::Positive(100))
        .Field("displayCurrentLevel", &ProgressBar::displayCurrentLevel)
        .Field("displayNextLevel", &ProgressBar::displayNextLevel)
        .Field("currentLevelSprite", &ProgressBar::currentLevelSprite)
        .Field("middleBarSprite", &ProgressBar::middleBarSprite)
        .Field("nextLevelSprite", &ProgressBar::nextLevelSprite)
        .Field("barBackgroundColor", &ProgressBar::barBackgroundColor)
        .Field("barForegroundColor", &ProgressBar::barForegroundColor)
        .Field("backgroundImages", &ProgressBar::backgroundImages)
        .Field("foregroundImages", &ProgressBar::foregroundImages)
        .Field("currentLevelBgImage", &ProgressBar::currentLevelBgImage)
        .Field("middleBarImage", &ProgressBar::middleBarImage)
        .Field("nextLevelBgImage", &ProgressBar::nextLevelBgImage)
        .Field("slider", &ProgressBar::slider);
    r.Component<LevelProgressFeed>("LevelProgressFeed")
        .Field("runnerTag", &LevelProgressFeed::runnerTag)
        .Field("finishTag", &LevelProgressFeed::finishTag);
    r.Component<FireworkParticlesController>("FireworkParticlesController")
        .Field("particleSystems", &FireworkParticlesController::particleSystems);
    // Continue must be reachable by name because the panel's button calls it; without that call
    // the time scale would stay 0 until the component is destroyed. A call while nothing is held
    // only hides the panel, since Release returns early. The hold flag and the remembered time
    // scale are private and not authored.
    r.Component<PauseOverlay>("PauseOverlay")
        .Field("overlay", &PauseOverlay::overlay)
        .Method("Continue", &PauseOverlay::Continue);
}

// The drag control, the tutorial hand and the per-level colour changers.
void RegisterShellControls(platform::TypeRegistry& r) {
    r.Component<TouchControlRunnerDrag>("TouchControlRunnerDrag")
        .Field("cam", &TouchControlRunnerDrag::cam)
        .Method("TouchDown", &TouchControlRunnerDrag::TouchDown)
        .Method("TouchUp", &TouchControlRunnerDrag::TouchUp);
    // Only the restart delay is bounded; movementSpeed and followOffset take whatever the content
    // gives.
    r.Component<TutorialHandSwipeAB>("TutorialHandSwipeAB")
        .Field("movementSpeed", &TutorialHandSwipeAB::movementSpeed)
        .Field("delayBeforeRestart", &TutorialHandSwipeAB::delayBeforeRestart,
               platform::field::Range(0, 60))
        .Field("followOffset", &TutorialHandSwipeAB::followOffset)
        .Field("waypoints", &TutorialHandSwipeAB::waypoints)
        .Method("StartTutorial", &TutorialHandSwipeAB::StartTutorial)
        .Method("DisableTutorial", &TutorialHandSwipeAB::DisableTutorial);
    // colors has no entry bounds, so ApplyColor itself checks for a missing or empty list before
    // taking the counter modulo its size. With 3 colours, counter 4 gives index 1, and a counter
    // of -1 would wrap to index 2. PreviewNextColor moves the counter on by one without touching
    // the saved level.
    r.Component<SharedMaterialColorChanger>("SharedMaterialColorChanger")
        .Field("updateColor", &SharedMaterialColorChanger::updateColor)
        .Field("sharedMaterialHolder", &SharedMaterialColorChanger::sharedMaterialHolder)
        .Field("colors", &SharedMaterialColorChanger::colors)
        .Method("PreviewNextColor", &SharedMaterialColorChanger::PreviewNextColor);
    // levelCountToChangeColor cannot be 0, but bgMaterials has no entry bounds and may be empty.
    r.Component<BackgroundColorChange>("BackgroundColorChange")
        .Field("levelCountToChangeColor", &BackgroundColorChange::levelCountToChangeColor,
               platform::field::Range(1, 1000))
        .Field("mr", &BackgroundColorChange::mr)
        .Field("bgMaterials", &BackgroundColorChange::bgMaterials);
}

}  // namespace

// The only function here visible to other sources; the helpers above are local to this one. Types
// inside a C++ namespace are registered with dots in place of the double colons.
void RegisterShellTypes(platform::TypeRegistry& registry) {
    RegisterAssets(registry);
    RegisterSettingsHolders(registry);
    // The hub has no authored fields: listeners such as SaveSystem and ProgressBar add themselves
    // in code and remove themselves again.
    registry.Component<Reusable::Actions::GameFlowActions>("Reusable.Actions.GameFlowActions");
    registry.Component<TouchControl>("TouchControl").Field("cam", &TouchControl::cam);
    registry.Component<DisableOnLevelStart>("DisableOnLevelStart");
    // Unlike the hub, this component lists its four events as fields, so they are part of the
    // authored content.
    registry.Component<LevelFlowEvents>("LevelFlowEvents")
        .Field("onLevelReady", &LevelFlowEvents::onLevelReady)
        .Field("onLevelStarted", &LevelFlowEvents::onLevelStarted)
        .Field("onLevelCompleted", &LevelFlowEvents::onLevelCompleted)
        .Field("onLevelFailed", &LevelFlowEvents::onLevelFailed);
    registry.Component<DisableOnLevelComplete>("DisableOnLevelComplete");
    registry.Component<DisableOnFail>("DisableOnFail");
    registry.Component<AnalyticsManager>("AnalyticsManager");
    RegisterLevelCanvases(registry);
    RegisterShellControls(registry);
    // The creators are registered as components of their own because the managers' levelCreator
    // fields refer to them.
    registry.Component<LevelCreator>("Reusable.Managers.LevelCreator");
    registry.Component<Level2Creator>("Reusable.Managers.Level2Creator");
    registry.Component<Level3Creator>("Reusable.Managers.Level3Creator");
    // The name is passed in because the template cannot derive it from the type. Only the concrete
    // managers are registered, never the shared LevelVariantManager base.
    RegisterManager<LevelManager>(registry, "Reusable.Managers.LevelManager");
    RegisterManager<Level2Manager>(registry, "Reusable.Managers.Level2Manager");
    RegisterManager<Level3Manager>(registry, "Reusable.Managers.Level3Manager");
    registry.Component<LevelLoader>("Reusable.Managers.LevelLoader")
        .Field("preventLoadOnAwake", &LevelLoader::preventLoadOnAwake)
        .Field("sceneNames", &LevelLoader::sceneNames)
        .Field("sceneActiveStatus", &LevelLoader::sceneActiveStatus)
        .Field("printSceneStatus", &LevelLoader::printSceneStatus);
    // Position in this list does not decide wake order: SaveSystem comes after the managers that
    // read it, yet kExecutionOrder puts it ahead of them. Only the reset switch is authored. Awake
    // reads the counters from the preference store, and levelCountIncreased has to start false, or
    // CurrentLevel would report 4 for a stored 5.
    registry.Component<Reusable::Save::SaveSystem>("Reusable.Save.SaveSystem")
        .Field("resetSaveFile", &Reusable::Save::SaveSystem::resetSaveFile);
    registry.Enum<HapticType>("HapticType", {{"IOSHaptic", HapticType::IOSHaptic},
                                             {"CrossPlatform", HapticType::CrossPlatform}});
    // HapticAllowed keeps its capital letter in the key, matching the member's spelling.
    registry.Component<HapticManager>("HapticManager")
        .Field("hapticType", &HapticManager::hapticType)
        .Field("HapticAllowed", &HapticManager::HapticAllowed);
    registry.Component<Haptic>("Haptic");
}
