// Tests for UpgradeManager: fresh-install levels, prices and labels; purchases paid from the
// stored balance; the disabled unaffordable button; the breathing button and its paused tween;
// "Max Level" one past the highest level; restarts; the duplicate rule; the developer key.
#include "economy/upgrade_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/haptic_device.h"
#include "platform/services/haptic_recording.h"
#include "platform/services/prefs.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "shell/game_config_behaviour.h"
#include "shell/haptic_manager.h"
#include "shell/save_system.h"
#include "tests/fixtures/temp_data_dir.h"
#include "tests/fixtures/test_assets.h"

namespace {

using platform::Vec3;

// One upgrade's controls in the test scene.
struct UpgradeControls {
    // These point into the current scene and are null until MakeControls fills them. A copy kept
    // across Restart describes the scene before it, so read the fixture's members again
    // afterwards.
    platform::Button* button = nullptr;
    platform::Text* level = nullptr;
    platform::Text* price = nullptr;
    platform::GameObject* icon = nullptr;
};

// Each test gets its own data directory, engine and haptic recorder. SetUp fills the configuration
// but builds no scene, so a test can write stored values first and then choose CreateScene,
// StartWith or Restart to have the manager read them as it starts.
class UpgradeManagerTest : public ::testing::Test {
protected:
    // A price is the initial price plus the increase times (level - 1), so add member costs 100,
    // 150, 200 and income 80, 120 and so on. A value is the step times (level - 1), so level 1
    // gives zero. The two upgrades differ in every number, which exposes a mix-up between them.
    void SetUp() override {
        config.addMemberUpgradeInitialPrice = 100;
        config.addMemberUpgradePriceIncrease = 50;
        config.addMemberUpgradeIncreaseValue = 1;
        config.addMemberUpgradeMaxLevel = 3;
        config.incomeUpgradeInitialPrice = 80;
        config.incomeUpgradePriceIncrease = 40;
        config.incomeIncrease = 0.25f;
        config.incomeUpgradeMaxLevel = 5;
    }

    // The settings holder, the level counters, the haptics façade and the panel, created
    // inactive so the manager wakes with its references set, then one frame for the starts.
    void CreateScene() {
        platform::Scene& scene = engine->ActiveScene();
        scene.CreateGameObject("config")->AddComponent<GameConfigBehaviour>()->upgradeConfig =
            AssetOf(config);
        scene.CreateGameObject("save")->AddComponent<Reusable::Save::SaveSystem>();
        scene.CreateGameObject("haptics")->AddComponent<HapticManager>()->hapticType =
            HapticType::CrossPlatform;
        root = scene.CreateGameObject("upgrades");
        root->SetActive(false);
        manager = AddManager(root);
        engine->RunFrame();
        // Drops whatever was felt while the scene started, so the counts in the tests come from
        // their own clicks.
        recorder.Clear();
    }

    // The object must come in inactive, since the references are wired after the component is
    // added and the activation at the end wakes the manager. The call overwrites moneyText, panel,
    // addMember and income, so after a second call they name the second manager's controls.
    UpgradeManager* AddManager(platform::GameObject* go) {
        platform::Scene& scene = engine->ActiveScene();
        auto* m = go->AddComponent<UpgradeManager>();
        moneyText =
            scene.CreateGameObject("money", go->transform())->AddComponent<platform::Text>();
        // Must exist before MakeControls runs, which parents the buttons to it.
        panel = scene.CreateGameObject("panel", go->transform());
        addMember = MakeControls(m->addMemberButton, m->addMemberUpgradeLevelText,
                                 m->addMemberUpgradePriceText, m->addMemberMoneyImage);
        income = MakeControls(m->incomeUpgradeButton, m->incomeUpgradeLevelText,
                              m->incomeUpgradePriceText, m->incomeMoneyImage);
        // A resting scale other than 1 shows whether breathing is relative to the button's own
        // scale. It is set before activation so the manager can record it.
        addMember.button->transform()->SetLocalScale(Vec3(2));
        m->moneyText = moneyText;
        m->upgradePanel = panel;
        go->SetActive(true);
        return m;
    }

    // The four reference parameters are the manager's own fields, filled here, while the returned
    // struct holds the same objects for the test to inspect. Label, price and icon sit under the
    // button.
    UpgradeControls MakeControls(platform::Ref<platform::Button>& button,
                                 platform::Ref<platform::Text>& level,
                                 platform::Ref<platform::Text>& price,
                                 platform::Ref<platform::GameObject>& icon) {
        platform::Scene& scene = engine->ActiveScene();
        UpgradeControls c;
        c.button =
            scene.CreateGameObject("button", panel->transform())->AddComponent<platform::Button>();
        c.level =
            scene.CreateGameObject("level", c.button->transform())->AddComponent<platform::Text>();
        c.price =
            scene.CreateGameObject("price", c.button->transform())->AddComponent<platform::Text>();
        c.icon = scene.CreateGameObject("icon", c.button->transform());
        button = c.button;
        level = c.level;
        price = c.price;
        icon = c.icon;
        return c;
    }

    // The balance and level are stored before the scene exists because the manager reads them at
    // its start. The default level of 2 is the lowest at which the panel shows and its buttons can
    // be clicked.
    void StartWith(float money, int currentLevel = 2) {
        engine->prefs().SetFloat("money", money);
        engine->prefs().SetInt("CURRENT_LEVEL", currentLevel);
        CreateScene();
    }

    // Rebuilds the scene over the same data directory, so stored values carry over while the
    // fixture's pointers are replaced.
    void Restart() {
        engine.Restart();
        CreateScene();
    }

    // Calls the button's handler directly, without a screen position, so a disabled button has to
    // refuse the click itself.
    static void Click(platform::Button* button) { button->OnPointerClick({}); }

    // The fallback of -1 tells a balance that was never stored from a stored zero.
    float StoredMoney() { return engine->prefs().GetFloat("money", -1); }

    // Declaration order matters: the engine is built from the directory's path and the device from
    // the recorder's address, and destruction in reverse order ends each user before what it uses.
    TempDataDir dir;
    EngineOnDataDir engine{dir.path()};
    Haptics::RecordingHapticOutput recorder;
    Haptics::HapticDevice device{&recorder};
    GameData::UpgradeConfig config;
    platform::GameObject* root = nullptr;
    UpgradeManager* manager = nullptr;
    platform::Text* moneyText = nullptr;
    platform::GameObject* panel = nullptr;
    UpgradeControls addMember, income;
};

TEST_F(UpgradeManagerTest, FreshInstallShowsLevelOneAndTheInitialPrices) {
    CreateScene();
    EXPECT_EQ(UpgradeManager::instance(), manager);
    EXPECT_EQ(addMember.level->text, "Level 1");
    EXPECT_EQ(addMember.price->text, "100");
    EXPECT_EQ(income.level->text, "Level 1");
    EXPECT_EQ(income.price->text, "80");
    EXPECT_EQ(manager->MainAddMemberValue(), 0.0f);
    EXPECT_EQ(manager->MainIncomeValue(), 0.0f);
    EXPECT_EQ(manager->MoneyValue(), 0);
    EXPECT_EQ(moneyText->text, "0");
    EXPECT_FALSE(addMember.button->IsInteractable()) << "no money buys nothing";
    EXPECT_FALSE(income.button->IsInteractable());
    EXPECT_FALSE(panel->activeSelf()) << "the panel waits for the second level";
    // Level 1 is a default that is shown without being stored; the key appears with the first
    // purchase.
    EXPECT_FALSE(engine->prefs().HasKey("addMemberUpgradeLevel"));
}

TEST_F(UpgradeManagerTest, ThePanelShowsFromTheSecondLevelOn) {
    struct Case {
        int currentLevel;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{2, true}, Case{7, true}}) {
        SCOPED_TRACE(c.currentLevel);
        // Written to the running engine, then read by the one that Restart brings up.
        engine->prefs().SetInt("CURRENT_LEVEL", c.currentLevel);
        Restart();
        EXPECT_EQ(panel->activeSelf(), c.shown);
    }
}

TEST_F(UpgradeManagerTest, BuyingPaysFromTheStoredBalanceRaisesTheLevelAndRelabels) {
    struct Case {
        const char* name;
        const UpgradeControls* controls;  // refilled by every restart
        const char* levelKey;
        // A pointer to the getter lets one loop body check both upgrades; it is called on the
        // manager of the latest restart.
        float (UpgradeManager::*value)() const;
        float step;
        int price, nextPrice;
    };
    const std::vector<Case> cases = {
        {"add member", &addMember, "addMemberUpgradeLevel", &UpgradeManager::MainAddMemberValue,
         1.0f, 100, 150},
        {"income", &income, "incomeUpgradeLevel", &UpgradeManager::MainIncomeValue, 0.25f, 80, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case stored, or income would start with add member already at
        // level 2 and a reduced balance.
        engine->prefs().DeleteAll();
        engine->prefs().SetFloat("money", 1000);
        engine->prefs().SetInt("CURRENT_LEVEL", 2);  // a hidden panel takes no clicks
        Restart();
        // Taken after Restart, when the fixture member behind the pointer holds the new scene's
        // controls.
        const UpgradeControls& controls = *c.controls;
        ASSERT_TRUE(controls.button->IsInteractable());
        Click(controls.button);
        EXPECT_EQ(StoredMoney(), 1000.0f - c.price);
        EXPECT_EQ(engine->prefs().GetInt(c.levelKey, -1), 2);
        EXPECT_EQ(controls.level->text, "Level 2");
        EXPECT_EQ(controls.price->text, std::to_string(c.nextPrice));
        EXPECT_EQ((manager->*c.value)(), c.step);
        EXPECT_EQ(moneyText->text, std::to_string(1000 - c.price));
        // One purchase is felt as one medium and one heavy impact. CreateScene clears the
        // recorder, so the counts start from zero for each case.
        EXPECT_EQ(recorder.FeltCount(Haptics::HapticPreset::MediumImpact), 1u);
        EXPECT_EQ(recorder.FeltCount(Haptics::HapticPreset::HeavyImpact), 1u);
    }
}

TEST_F(UpgradeManagerTest, AnUnaffordableButtonIsDisabledStillAndDoesNothing) {
    // One short of add member's price of 100.
    StartWith(99);
    EXPECT_FALSE(addMember.button->IsInteractable());
    EXPECT_TRUE(income.button->IsInteractable()) << "80 is affordable";
    Click(addMember.button);
    // A breathing button would be well away from its resting scale by now, since it is back there
    // at 0.5 seconds.
    engine->RunSeconds(0.3);
    EXPECT_EQ(StoredMoney(), 99.0f);
    EXPECT_FALSE(engine->prefs().HasKey("addMemberUpgradeLevel"));
    EXPECT_EQ(addMember.level->text, "Level 1");
    EXPECT_EQ(addMember.button->transform()->localScale(), Vec3(2)) << "it does not breathe";
    EXPECT_TRUE(recorder.Played().empty());
}

// The scale swings between 2 and 2.2, a tenth above rest, taking 0.25 seconds each way. The three
// samples land on the peak, the rest and the next peak, and each looks at a different axis.
TEST_F(UpgradeManagerTest, AnAffordableButtonBreathesAroundItsRecordedScale) {
    StartWith(500);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(addMember.button->transform()->localScale().x, 2.2f, 0.01f);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(addMember.button->transform()->localScale().y, 2.0f, 0.01f);
    engine->RunSeconds(0.25);
    EXPECT_NEAR(addMember.button->transform()->localScale().z, 2.2f, 0.01f) << "forever";
}

TEST_F(UpgradeManagerTest, AButtonAffordableAgainAfterAPauseIsEnabledButStaysStill) {
    StartWith(230);  // add member 100, then 150; income 80
    // Lets the button leave its resting scale, so the pause catches it partway through the swing.
    engine->RunSeconds(0.1);
    Click(addMember.button);  // 130 left: add member at 150 is out of reach
    ASSERT_FALSE(addMember.button->IsInteractable());
    const Vec3 pausedAt = addMember.button->transform()->localScale();
    engine->RunSeconds(0.1);
    EXPECT_EQ(addMember.button->transform()->localScale(), pausedAt);

    manager->MoneyCollected(100);  // 230: the buttons are not recomputed on earning
    EXPECT_FALSE(addMember.button->IsInteractable());
    // Any purchase refreshes both buttons. The 150 left equals add member's next price exactly,
    // and an exact balance is enough.
    Click(income.button);  // 150 left: the refresh finds add member affordable again
    EXPECT_EQ(StoredMoney(), 150.0f);
    EXPECT_TRUE(addMember.button->IsInteractable());
    engine->RunSeconds(0.3);
    EXPECT_EQ(addMember.button->transform()->localScale(), pausedAt)
        << "its paused tween is still attached, so it does not breathe again";
}

TEST_F(UpgradeManagerTest, TheHighestLevelCanBeBoughtAndTheNextShowsMaxLevel) {
    StartWith(10000);  // highest add-member level 3: purchases at 1, 2 and 3
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(addMember.button->IsInteractable());
        EXPECT_EQ(addMember.level->text, "Level " + std::to_string(level));
        Click(addMember.button);
    }
    EXPECT_EQ(StoredMoney(), 10000.0f - 100 - 150 - 200);
    EXPECT_EQ(addMember.level->text, "Max Level");
    EXPECT_FALSE(addMember.button->IsInteractable());
    EXPECT_FALSE(addMember.price->gameObject()->activeSelf());
    EXPECT_FALSE(addMember.icon->activeSelf());
    EXPECT_TRUE(income.icon->activeSelf());
    // The third purchase leaves the stored level at 4, one past the highest, and the value is (4 -
    // 1) x 1.
    EXPECT_EQ(manager->MainAddMemberValue(), 3.0f);

    // A click at the maximum must neither raise the level to 5 nor take money.
    Click(addMember.button);
    EXPECT_EQ(engine->prefs().GetInt("addMemberUpgradeLevel", -1), 4);
    EXPECT_EQ(StoredMoney(), 10000.0f - 450);
}

TEST_F(UpgradeManagerTest, AStoredLevelPastTheHighestShowsMaxLevelAtStart) {
    engine->prefs().SetInt("incomeUpgradeLevel", 6);
    StartWith(10000);
    EXPECT_EQ(income.level->text, "Max Level");
    EXPECT_FALSE(income.button->IsInteractable());
    EXPECT_FALSE(income.price->gameObject()->activeSelf());
    // Five steps above level 1, at 0.25 each.
    EXPECT_EQ(manager->MainIncomeValue(), 1.25f);
}

TEST_F(UpgradeManagerTest, LevelsValuesAndTheBalanceSurviveARestart) {
    StartWith(1000);
    Click(addMember.button);
    Click(addMember.button);
    Click(income.button);
    Restart();
    EXPECT_EQ(addMember.level->text, "Level 3");
    EXPECT_EQ(addMember.price->text, "200");
    EXPECT_EQ(income.level->text, "Level 2");
    EXPECT_EQ(income.price->text, "120");
    EXPECT_EQ(manager->MainAddMemberValue(), 2.0f);
    EXPECT_EQ(manager->MainIncomeValue(), 0.25f);
    // 1000 less 100 and 150 for add member and 80 for income.
    EXPECT_EQ(moneyText->text, "670");
}

TEST_F(UpgradeManagerTest, ASecondManagerRemovesOnlyItselfAndNeverBuys) {
    StartWith(1000);
    platform::GameObject* other = engine->ActiveScene().CreateGameObject("other");
    other->SetActive(false);
    // Copied because AddManager is about to point addMember at the duplicate's controls.
    const UpgradeControls first = addMember;
    UpgradeManager* duplicate = AddManager(other);
    // These references can be tested after the frame in which the duplicate is removed, when the
    // raw pointer no longer can.
    platform::Ref<UpgradeManager> duplicateRef(duplicate);
    platform::Ref<platform::GameObject> otherRef(other);
    engine->RunFrame();
    EXPECT_EQ(UpgradeManager::instance(), manager);
    EXPECT_FALSE(duplicateRef);
    EXPECT_TRUE(otherRef) << "its object stays";
    EXPECT_EQ(addMember.level->text, "") << "the duplicate never laid out its panel";
    Click(first.button);
    EXPECT_EQ(StoredMoney(), 900.0f) << "one purchase, paid once";
}

TEST_F(UpgradeManagerTest, TheDeveloperKeyPaysFiveHundredPerPress) {
    StartWith(0);
    engine->scriptedInput().keys[static_cast<int>(platform::Key::A)] = true;
    // The key stays down for three frames yet pays once, and the frame after its release adds
    // nothing.
    engine->RunFrames(3);
    engine->scriptedInput().keys[static_cast<int>(platform::Key::A)] = false;
    engine->RunFrame();
    EXPECT_EQ(StoredMoney(), 500.0f);
    EXPECT_EQ(moneyText->text, "500");
    EXPECT_FALSE(addMember.button->IsInteractable()) << "earning does not recompute the buttons";
}

TEST_F(UpgradeManagerTest, TheBalanceLabelPulsesOnceWithoutStacking) {
    StartWith(0);
    // Lets the label settle, so the pulse measured below comes from the two earnings.
    engine->RunSeconds(0.4);
    ASSERT_EQ(moneyText->transform()->localScale(), Vec3(1));
    // Two earnings in the same frame would push the peak past 1.25 if their pulses added up. The
    // label is back at 1 within 0.35 seconds, and both amounts are counted.
    manager->MoneyCollected(5);
    manager->MoneyCollected(5);
    engine->RunSeconds(0.15);
    EXPECT_NEAR(moneyText->transform()->localScale().x, 1.25f, 0.01f);
    engine->RunSeconds(0.2);
    EXPECT_NEAR(moneyText->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(moneyText->text, "10");
}

TEST_F(UpgradeManagerTest, WithoutAConfigurationItSaysSoAndBuysNothing) {
    // Capturing starts before the manager wakes, so its start-up messages are caught.
    platform::LogCapture log;
    // With plenty of money stored, the disabled buttons can't be put down to the balance.
    engine->prefs().SetFloat("money", 1000);
    // Built by hand because CreateScene would add the settings holder and level counters whose
    // absence is tested here.
    root = engine->ActiveScene().CreateGameObject("upgrades");
    root->SetActive(false);
    manager = AddManager(root);
    engine->RunFrame();
    EXPECT_TRUE(log.Contains("UpgradeManager: no GameConfigBehaviour with an upgradeConfig"));
    EXPECT_TRUE(log.Contains("UpgradeManager: no SaveSystem in the scene"));
    EXPECT_EQ(addMember.level->text, "Max Level");
    EXPECT_FALSE(addMember.button->IsInteractable());
    EXPECT_FALSE(income.button->IsInteractable());
}

}  // namespace
