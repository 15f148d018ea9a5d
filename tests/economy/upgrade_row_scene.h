// The slice of a level scene that the upgrade buttons meet: the level counters (SaveSystem), the
// run manager with its purchase events, recorded haptics behind a cross-platform manager, the
// upgrade model with the money manager, and an overlay canvas holding the row of buttons built
// as upgrade_row.json authors them (title, level, price, money icon, max label, icon) under a
// row animator whose trigger "DeactivateButtons" moves it from "Shown" to "Hidden".
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "economy/incremental_button.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "persistence/player_pref_constants.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/haptic_manager.h"
#include "shell/save_system.h"
#include "tests/economy/upgrade_items.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace upgrade_row_test {

using platform::GameObject;

// The five upgrades in their index roles; prices 50, 60, 70, 80, 90 at level 1, each + 10 a
// level; fire range is maxed at level 3.
inline std::vector<IncrementalItem> FiveItems() {
    return {
        Item("Fire Range", "range", 0, 0.5f, 50, 10, 3),
        Item("Fire Rate", "rate", 0, 0.1f, 60, 10, 20),
        Item("Income", "income", 1, 0.5f, 70, 10, 20),
        Item("Evolve", "evolve", 0, 5, 80, 10, 20),
        Item("Power", "power", 1, 1, 90, 10, 20),
    };
}

// The row's state table: "Shown" until the trigger fires, then "Hidden" for good.
inline std::shared_ptr<const platform::AnimatorController> RowController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "UpgradeRow";
    controller->parameters = {{"DeactivateButtons", platform::AnimatorParameterType::Trigger, 0}};
    controller->states = {{"Shown", "", 1}, {"Hidden", "", 1}};
    platform::AnimatorTransition hide;
    hide.from = "Shown";
    hide.to = "Hidden";
    hide.conditions = {{"DeactivateButtons", platform::ConditionMode::If, 0}};
    controller->transitions = {hide};
    return controller;
}

// One button's authored parts.
struct ButtonParts {
    IncrementalButton* button = nullptr;
    platform::Button* clickable = nullptr;
    platform::Text* title = nullptr;
    platform::Text* level = nullptr;
    platform::Text* price = nullptr;
    GameObject* money = nullptr;
    GameObject* max = nullptr;
    platform::Image* icon = nullptr;
    platform::Image* background = nullptr;
};

class UpgradeRowScene {
public:
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    Haptics::RecordingHapticOutput haptics;
    Haptics::HapticDevice hapticDevice{&haptics};
    std::vector<IncrementalItem> items = FiveItems();
    // When set before Build, the row is a copy of this template instead of one built here.
    platform::Prefab rowTemplate;
    // Rows of buttons built here, one after the other in the manager's list (a second row is
    // the result panel's).
    int rows = 1;

    Reusable::Save::SaveSystem* save = nullptr;
    GameManager* game = nullptr;
    IncrementalManager* manager = nullptr;
    MoneyManager* money = nullptr;
    platform::Text* moneyLabel = nullptr;
    platform::Animator* rowAnimator = nullptr;
    GameObject* row = nullptr;
    std::vector<ButtonParts> buttons;

    int powerEvents = 0;
    int evolveEvents = 0;
    // Every onUpgradeBought raise: (index, new level).
    std::vector<std::pair<int, float>> bought;

    ~UpgradeRowScene() {
        // Static events outlive the scene; later tests must not reach this one's handlers.
        IncrementalManager::onUpgradeBought.Clear();
        GameManager::OnGameStart.Clear();
    }

    // A level scene at overall level `level` with `balance` in the store, started (one frame).
    // With `winCounted`, the level counter already holds this scene's win.
    void Build(int level, float balance, bool winCounted = false) {
        engine->prefs().SetInt(std::string(Reusable::Save::PlayerPrefConstants::CURRENT_LEVEL_KEY),
                               level);
        engine->prefs().SetFloat("money", balance);
        platform::Scene& scene = engine->ActiveScene();
        save = scene.CreateGameObject("SaveSystem")->AddComponent<Reusable::Save::SaveSystem>();
        save->levelCountIncreased = winCounted;
        // The run manager wakes before the rest, as its execution order has it: it clears the
        // run events before anyone subscribes. It has no level content here, and says so.
        {
            platform::LogCapture noLevelContent;
            game = scene.CreateGameObject("GameManager")->AddComponent<GameManager>();
        }
        game->OnClickPowerButton.Add([this] { ++powerEvents; });
        game->OnClickEvolveButton.Add([this] { ++evolveEvents; });
        auto* haptic = scene.CreateGameObject("Haptics")->AddComponent<HapticManager>();
        haptic->hapticType = HapticType::CrossPlatform;

        GameObject* economy = scene.CreateGameObject("economy");
        manager = economy->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items) manager->incrementalList.push_back(AssetOf(item));
        money = economy->AddComponent<MoneyManager>();
        moneyLabel = scene.CreateGameObject("moneyLabel")->AddComponent<platform::Text>();
        money->moneyText = moneyLabel;

        GameObject* canvas = scene.CreateGameObject("Canvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        if (rowTemplate) {
            AddAuthoredRow(canvas);
        } else {
            row = scene.CreateGameObject("UpgradeRow", canvas->transform());
            auto* rowRect = row->AddComponent<platform::RectTransform>();
            rowRect->sizeDelta = {1036, 290};
            rowAnimator = row->AddComponent<platform::Animator>();
            rowAnimator->controller = RowController();
            for (int r = 0; r < rows; ++r) {
                for (std::size_t i = 0; i < items.size(); ++i)
                    buttons.push_back(AddButton(static_cast<int>(i)));
            }
        }
        manager->_animator = rowAnimator;
        for (const ButtonParts& p : buttons) manager->incrementalButtons.emplace_back(p.button);
        IncrementalManager::onUpgradeBought.Add(
            [this](int index, float newLevel) { bought.emplace_back(index, newLevel); });
        engine->RunFrame();
        haptics.Clear();
    }

    // A copy of the authored row (rowTemplate) under the canvas; its buttons in file order.
    void AddAuthoredRow(GameObject* canvas) {
        row = platform::Instantiate(rowTemplate, canvas->transform());
        rowAnimator = row->GetComponent<platform::Animator>();
        for (IncrementalButton* b : row->GetComponentsInChildren<IncrementalButton>(true)) {
            ButtonParts p;
            p.button = b;
            p.clickable = b->button();
            p.background = b->GetComponent<platform::Image>();
            p.title = IncrementalButton::Label(b->TitleText);
            p.level = IncrementalButton::Label(b->LevelText);
            p.price = IncrementalButton::Label(b->PriceText);
            p.money = b->MoneyImage.Get();
            p.max = b->MaxText.Get();
            p.icon = b->FrontImageObj ? b->FrontImageObj->GetComponent<platform::Image>() : nullptr;
            buttons.push_back(p);
        }
    }

    // A button laid out as upgrade_row.json lays it out: 196 x 290 units, 210 apart.
    ButtonParts AddButton(int i) {
        platform::Scene& scene = engine->ActiveScene();
        ButtonParts p;
        GameObject* go =
            scene.CreateGameObject(items[static_cast<std::size_t>(i)]._name, row->transform());
        auto* rect = go->AddComponent<platform::RectTransform>();
        rect->anchoredPosition = {static_cast<float>((i - 2) * 210), 0};
        rect->sizeDelta = {196, 290};
        p.background = go->AddComponent<platform::Image>();
        p.clickable = go->AddComponent<platform::Button>();
        p.button = go->AddComponent<IncrementalButton>();
        const auto label = [&](const char* name, float y) {
            GameObject* child = scene.CreateGameObject(name, go->transform());
            child->AddComponent<platform::RectTransform>()->anchoredPosition = {0, y};
            return child;
        };
        GameObject* title = label("Title", 120);
        p.title = title->AddComponent<platform::Text>();
        GameObject* icon = label("Icon", 30);
        p.icon = icon->AddComponent<platform::Image>();
        p.icon->raycastTarget = false;
        GameObject* level = label("Level", -42);
        p.level = level->AddComponent<platform::Text>();
        GameObject* price = label("Price", -106);
        p.price = price->AddComponent<platform::Text>();
        p.money = label("MoneyIcon", -106);
        p.money->AddComponent<platform::Image>()->raycastTarget = false;
        p.max = label("Max", -106);
        p.max->AddComponent<platform::Text>()->SetText("MAX");
        p.max->SetActive(false);
        p.button->FrontImageObj = icon;
        p.button->TitleText = title;
        p.button->LevelText = level;
        p.button->PriceText = price;
        p.button->MoneyImage = p.money;
        p.button->MaxText = p.max;
        return p;
    }

    float Level(int index) const { return manager->GetLevel(index); }
    float StoredMoney() const { return money->GetCurrentMoney(); }
    std::size_t HeavyImpacts() const {
        return haptics.FeltCount(Haptics::HapticPreset::HeavyImpact);
    }
    bool Interactable(int index) const {
        return buttons[static_cast<std::size_t>(index)].clickable->IsInteractable();
    }
    float Scale(int index) const {
        return buttons[static_cast<std::size_t>(index)].button->transform()->localScale().x;
    }
    const std::string& PriceText(int index) const {
        return buttons[static_cast<std::size_t>(index)].price->text;
    }
    const std::string& LevelText(int index) const {
        return buttons[static_cast<std::size_t>(index)].level->text;
    }
    // Whether the row's animator has moved to its hidden state (it moves in its next update).
    bool RowHidden() const { return rowAnimator->IsInState("Hidden"); }
};

class UpgradeRowTest : public ::testing::Test, public UpgradeRowScene {};

}  // namespace upgrade_row_test
