// A headless level scene for the offer tests: the save system (level number from the stored
// "CURRENT_LEVEL"), the offers record with a stored record (so no start-over reload), the
// signifier's object (signifier, reward controller, content manager), the advertisement
// manager, the scheduler and an inactive offer pop-up with a decline button, an upgrade button
// and content panels; on request a touch surface under the scheduler's start-touch shield. The
// offer kinds are shared assets that outlive scene loads, as content's do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "offers/pop_up_type_data.h"
#include "offers/reward_controller.h"
#include "offers/reward_ui_manager.h"
#include "offers/rewarded_ad_manager.h"
#include "offers/rewarded_counter_manager.h"
#include "offers/rewarded_data.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/event_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_pointer.h"
#include "platform/ui/ui_selectable.h"
#include "shell/save_system.h"

namespace testing_offers {

namespace rs = General::Managers::RewardedScripts;

inline constexpr double kFrame = 1.0 / 60.0;

inline std::shared_ptr<rs::PopUpTypeData> Kind(
    rs::PopUpPropType type, int level, int maxUpgradeCount = 5,
    rs::RewardedTimeType time = rs::RewardedTimeType::OnStart) {
    auto kind = std::make_shared<rs::PopUpTypeData>();
    kind->popUpPropType = type;
    kind->firsTimeShowLevelNumber = level;
    kind->maxUpgradeCount = maxUpgradeCount;
    kind->rewardedTimeType = time;
    return kind;
}

struct OfferSceneOptions {
    std::vector<std::shared_ptr<rs::PopUpTypeData>> kinds;
    int currentLevel = 1;
    rs::RewardedData record;
    bool canShowRw = true;
    float startWaitDuration = 1;
    int glovesLevels = 3;
    int cloudLevels = 3;
    int contentPanels = 2;
    // A full-screen touch surface and, above it, the scheduler's start-touch shield.
    bool touchShield = false;
};

// The run's touch surface as the offer tests see it: it counts the presses that reach it.
class CountingTouchSurface : public platform::Component, public platform::IPointerDownHandler {
public:
    void OnPointerDown(const platform::PointerEventData&) override { ++presses; }
    int presses = 0;
};

// Options as `configure` sets them over the defaults.
template <class Configure>
OfferSceneOptions Options(Configure configure) {
    OfferSceneOptions options;
    configure(options);
    return options;
}

class OfferScene {
public:
    explicit OfferScene(OfferSceneOptions options) : options_(std::move(options)) {
        engine.RegisterScene("Level", [this](platform::Scene& scene) { Build(scene); });
    }

    // Static events outlive the engine, and a test's handlers capture its locals: the next test
    // starts with none.
    ~OfferScene() { platform::EventRegistry::Reset(); }

    // Stores the counters, loads the scene and runs its first frame (every start step).
    void Load() {
        PreferenceStore::SetInt("CURRENT_LEVEL", options_.currentLevel);
        PreferenceStore::SetString(rs::RewardedDataManager::kPrefKey, rs::ToJson(options_.record));
        engine.LoadSceneNow("Level");
        engine.RunFrame();
    }

    // Frames of 1/60 s covering `seconds`.
    void Run(double seconds) { engine.RunFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    bool PopUpOpen() const { return popUp->gameObject()->activeSelf(); }

    platform::Engine engine;
    rs::RewardedSignifierManager* signifier = nullptr;
    rs::RewardController* rewards = nullptr;
    rs::RewardUIManager* content = nullptr;
    rs::RewardedCounterManager* scheduler = nullptr;
    rs::RewardedPanelController* popUp = nullptr;
    platform::Button* noButton = nullptr;
    platform::Button* upgradeButton = nullptr;
    platform::GameObject* body = nullptr;
    std::vector<platform::GameObject*> panels;
    CountingTouchSurface* touchSurface = nullptr;
    platform::GameObject* shield = nullptr;

private:
    void Build(platform::Scene& scene) {
        scene.CreateGameObject("Save")->AddComponent<Reusable::Save::SaveSystem>();
        scene.CreateGameObject("Record")->AddComponent<rs::RewardedDataManager>();
        scene.CreateGameObject("Ads")->AddComponent<rs::RewardedAdManager>();
        BuildPopUp(scene);

        platform::GameObject* offers = scene.CreateGameObject("Offers");
        signifier = offers->AddComponent<rs::RewardedSignifierManager>();
        rewards = offers->AddComponent<rs::RewardController>();
        content = offers->AddComponent<rs::RewardUIManager>();
        signifier->popUp = popUp;
        for (const auto& kind : options_.kinds) signifier->popUpList.push_back({kind});
        for (int i = 0; i < options_.glovesLevels; ++i) {
            content->glovesLevelUIArray.push_back({"gloves" + std::to_string(i) + ".png",
                                                   "Gloves " + std::to_string(i),
                                                   1.0f + 0.5f * static_cast<float>(i)});
        }
        for (int i = 0; i < options_.cloudLevels; ++i)
            content->cloudLevelArray.push_back({"cloud" + std::to_string(i) + ".png", ""});

        scheduler = scene.CreateGameObject("Scheduler")->AddComponent<rs::RewardedCounterManager>();
        scheduler->canShowRw = options_.canShowRw;
        scheduler->startWaitDuration = options_.startWaitDuration;
        if (options_.touchShield)
            BuildTouchLayers(scene);
    }

    void BuildTouchLayers(platform::Scene& scene) {
        platform::GameObject* run = scene.CreateGameObject("RunCanvas");
        run->AddComponent<platform::Canvas>()->sortingOrder = 0;
        platform::GameObject* surface = scene.CreateGameObject("TouchSurface", run->transform());
        surface->AddComponent<platform::RectTransform>()->StretchToParent();
        surface->AddComponent<platform::Image>();
        touchSurface = surface->AddComponent<CountingTouchSurface>();

        platform::GameObject* offers = scene.CreateGameObject("OfferCanvas");
        offers->AddComponent<platform::Canvas>()->sortingOrder = 20;
        shield = scene.CreateGameObject("StartTouchShield", offers->transform());
        shield->SetActive(false);
        shield->AddComponent<platform::RectTransform>()->StretchToParent();
        shield->AddComponent<platform::Image>()->color = {1, 1, 1, 0};
        scheduler->startTouchShield = shield;
    }

    void BuildPopUp(platform::Scene& scene) {
        platform::GameObject* root = scene.CreateGameObject("OfferPopUp");
        root->SetActive(false);
        popUp = root->AddComponent<rs::RewardedPanelController>();
        body = scene.CreateGameObject("Body", root->transform());
        noButton =
            scene.CreateGameObject("NoThanks", body->transform())->AddComponent<platform::Button>();
        upgradeButton =
            scene.CreateGameObject("Upgrade", body->transform())->AddComponent<platform::Button>();
        popUp->rewardPopUp = body;
        popUp->noButton = noButton;
        popUp->UpgradeButton = upgradeButton;
        panels.clear();
        for (int i = 0; i < options_.contentPanels; ++i) {
            platform::GameObject* panel = scene.CreateGameObject("Panel", body->transform());
            panel->SetActive(i != 0);
            panels.push_back(panel);
            popUp->popUpPanels.emplace_back(panel);
        }
    }

    OfferSceneOptions options_;
};

}  // namespace testing_offers
