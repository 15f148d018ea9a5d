// Tests for PanelBehaviour: every activation resets the parts and tweens them back to their
// authored scale and alpha while the top bar drops to its rest; the content and the touch
// blocking follow the run manager's adType and the panel type; the tap after the prompt swaps
// the upgrade buttons for the claim controls; the claim pays the arrow's offer once; the landing
// top bar re-checks which upgrades are affordable; and the authored panel holds its parts.
#include "economy/panel_behaviour.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ad_type.h"
#include "core/claim_tap_target.h"
#include "core/game_manager.h"
#include "economy/arrow_controller.h"
#include "economy/incremental_button.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/multiplier_script.h"
#include "economy/register_types.h"
#include "platform/anim/animator.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/frame/register_types.h"
#include "platform/physics/collider_2d.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/economy/upgrade_items.h"
#include "tests/fixtures/scripted_finger.h"
#include "tests/fixtures/test_assets.h"

namespace {

using platform::GameObject;
using platform::Vec3;

// The opening takes 0.5 * 60 = 30 frames and a pop 0.3 * 60 = 18. Both constants add two spare
// frames, so a tween has surely ended when its final values are compared.
constexpr int kOpened = 32;  // frames of 1/60 s past the 0.5 s opening
constexpr int kPopped = 20;  // frames past one 0.3 s pop

// SetUp creates only the managers and the canvas. Each test then calls Build with its mode, which
// leaves room to change items, log capture or upgrade buttons before the panel opens. Later steps
// are driven by running frames, since the panel's tweens advance with engine time.
class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* economy = scene().CreateGameObject("Economy");
        upgrades = economy->AddComponent<IncrementalManager>();
        // The loop binds by reference because the assets refer to the elements of items itself. A
        // later change such as items[2].InitialValue = 2 therefore reaches the manager, and items
        // must not be resized once the list is filled.
        for (const IncrementalItem& item : items)
            upgrades->incrementalList.push_back(AssetOf(item));
        money = economy->AddComponent<MoneyManager>();
        {
            // Holds back what is logged while the run manager is created without level content.
            // The inner scope ends the capture, so messages from the test proper are not
            // swallowed.
            platform::LogCapture noLevelContent;
            game = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        }
        canvas = scene().CreateGameObject("VictoryCanvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
    }
    // The run events are static: the next test must not reach this scene's subscribers.
    void TearDown() override { GameManager::OnGameStart.Clear(); }

    platform::Scene& scene() { return engine.ActiveScene(); }

    // The active flag set here is the child's own. A child switched on under a parent that is off
    // still reports activeSelf as true, and that flag is what the tests compare.
    GameObject* Child(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* go = scene().CreateGameObject(name, parent->transform());
        go->AddComponent<platform::RectTransform>();
        go->SetActive(active);
        return go;
    }

    // A panel as a victory canvas holds it, built switched off and then switched on, so it
    // records its authored parts and opens: two images (scales 1 and 2, alphas 1 and 0.6) and
    // a text (scale 1.5, alpha 0.9), a background at alpha 0.8 that blocks touches, the top
    // bar at its rest, the next-level button on, both contents, claim controls, prompt and
    // two upgrade buttons off.
    void Build(AdType adType, VictoryPanelType type, bool withParts = true,
               float scaleAmount = 0.5f) {
        // Must be set before the root is switched on, because the opening reads the mode to pick
        // the standard or the claim content.
        game->adType = adType;
        engine.RunFrame();  // every manager has started
        root = scene().CreateGameObject("ResultPanel", canvas->transform());
        // Off while it is assembled, so that the panel component does not open before its
        // references are set. Otherwise it would record empty lists and no background.
        root->SetActive(false);
        root->AddComponent<platform::RectTransform>()->StretchToParent();
        background = Child("Background", root)->AddComponent<platform::Image>();
        background->color = {0, 0, 0, 0.8f};
        background->raycastTarget = true;
        top = Child("TopPanel", root)->GetComponent<platform::RectTransform>();
        // The rest height that the opening records. The bar starts 200 above it, at 515, and drops
        // back to 315.
        top->anchoredPosition = {0, 315};
        if (withParts) {
            const auto image = [&](const char* name, float scale, float alpha) {
                auto* i = Child(name, top->gameObject())->AddComponent<platform::Image>();
                i->transform()->SetLocalScale(Vec3(scale, scale, 1));
                i->color.a = alpha;
                return i;
            };
            // The parts differ in scale and alpha, so a value restored to the wrong part cannot
            // pass unnoticed.
            images = {image("Ribbon", 1, 1), image("Money", 2, 0.6f)};
            text = Child("Title", top->gameObject())->AddComponent<platform::Text>();
            text->transform()->SetLocalScale(Vec3(1.5f, 1.5f, 1));
            text->color.a = 0.9f;
        }
        // Starts switched on so that the tests can see the opening switch it off and bring it back
        // at the end.
        next = Child("NextBtn", root);
        standard = Child("StandardPanel", root, false);
        claimPanel = Child("ClaimPanel", root, false);
        // Nested in the claim panel, so it is visible only when both objects are on.
        claimUIs = Child("ClaimUIs", claimPanel, false);
        claimButton = Child("ClaimButton", claimUIs)->AddComponent<platform::Button>();
        claimButton->gameObject()->AddComponent<platform::Image>();
        arrow = Child("Arrow", claimUIs)->AddComponent<ArrowController>();
        claimLabel = Child("ClaimMoney", claimUIs)->AddComponent<platform::Text>();
        arrow->claimMoneyText = claimLabel;
        upgradeButtons = {Child("UpgradeA", claimPanel, false),
                          Child("UpgradeB", claimPanel, false)};
        prompt = Child("TapToContinue", claimPanel, false);

        panel = root->AddComponent<PanelBehaviour>();
        panel->panelTopPanel = top->gameObject();
        // Images go in before the text, and the recorded scales and alphas follow the same order.
        // Parts() relies on it.
        for (platform::Image* i : images) panel->images.emplace_back(i);
        if (text != nullptr)
            panel->texts.emplace_back(text);
        panel->panel = background;
        panel->initialScaleAmount = scaleAmount;
        // As the panel's content binds its claim button.
        claimButton->onClick.Add(panel, &PanelBehaviour::ClaimButtonFunction);
        panel->NextBtn = next;
        panel->StandardPanel = standard;
        panel->ClaimPanel = claimPanel;
        panel->ClaimUIs = claimUIs;
        panel->arrowController = arrow;
        panel->victoryPanelType = type;
        for (GameObject* b : upgradeButtons) panel->IncrementalButtonList.emplace_back(b);
        panel->tapToContinueText = prompt;
        // The opening runs inside this call: when Build returns, the parts are already reset and
        // no tween has stepped. Tests can therefore check the starting state before running a
        // frame.
        root->SetActive(true);
    }

    // What the run manager does with a touch after the end.
    void Tap() {
        // Looks the panel up through the ClaimTapTarget interface instead of using the panel
        // pointer, so the route by which the run manager finds it is tested too. While no tap is
        // awaited the helper does nothing.
        auto* target = root->GetComponent<ClaimTapTarget>();
        ASSERT_NE(target, nullptr);
        if (target->IsTapOpen())
            target->OpenClaimUI();
    }

    // Lists images first and then the text, so index i here matches initialScales[i] and
    // initialAlphas[i].
    std::vector<platform::Graphic*> Parts() const {
        std::vector<platform::Graphic*> parts(images.begin(), images.end());
        if (text != nullptr)
            parts.push_back(text);
        return parts;
    }
    float Scale(const GameObject* o) const { return o->transform()->localScale().x; }
    // Tells whether every upgrade button has the given state. ButtonsActive(false) means that all
    // are off, which is stricter than the negation of ButtonsActive(true).
    bool ButtonsActive(bool active) const {
        for (const GameObject* b : upgradeButtons)
            if (b->activeSelf() != active)
                return false;
        return true;
    }

    platform::Engine engine;
    std::vector<IncrementalItem> items{
        Item("Fire Range", "range", 10, 1, 50, 10),
        Item("Fire Rate", "rate", 1, 0.1f, 60, 10),
        Item("Income", "income", 1, 0.5f, 70, 10),
    };
    // None of the pointers below own anything. The objects belong to the engine's scene and last
    // as long as it does.
    IncrementalManager* upgrades = nullptr;
    MoneyManager* money = nullptr;
    GameManager* game = nullptr;
    GameObject* canvas = nullptr;
    GameObject* root = nullptr;
    platform::Image* background = nullptr;
    platform::RectTransform* top = nullptr;
    std::vector<platform::Image*> images;
    platform::Text* text = nullptr;
    GameObject* next = nullptr;
    GameObject* standard = nullptr;
    GameObject* claimPanel = nullptr;
    GameObject* claimUIs = nullptr;
    platform::Button* claimButton = nullptr;
    ArrowController* arrow = nullptr;
    platform::Text* claimLabel = nullptr;
    std::vector<GameObject*> upgradeButtons;
    GameObject* prompt = nullptr;
    PanelBehaviour* panel = nullptr;
};

TEST_F(PanelTest, TheOpeningResetsEveryPartAndTweensItBackToItsAuthoredState) {
    Build(AdType::Standard, VictoryPanelType::WithIncremental);
    // The record must hold the authored values although the opening has already shrunk the parts,
    // so it has to be taken before the reset.
    EXPECT_EQ(panel->initialScales,
              (std::vector<Vec3>{Vec3(1, 1, 1), Vec3(2, 2, 1), Vec3(1.5f, 1.5f, 1)}));
    EXPECT_EQ(panel->initialAlphas, (std::vector<float>{1, 0.6f, 0.9f}));
    EXPECT_FLOAT_EQ(panel->panelAlpha, 0.8f);

    // The reset, before any tween has stepped.
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 515);
    EXPECT_FALSE(next->activeSelf());
    // Touches pass through the background during the opening; in this mode it starts blocking once
    // its fade has ended.
    EXPECT_FALSE(background->raycastTarget);
    EXPECT_EQ(background->alpha(), 0.0f);
    const std::vector<platform::Graphic*> parts = Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->gameObject()->name());
        // The whole vector is scaled, z included: the Money image goes from (2, 2, 1) to (1, 1,
        // 0.5).
        EXPECT_EQ(parts[i]->transform()->localScale(), panel->initialScales[i] * 0.5f);
        EXPECT_EQ(parts[i]->alpha(), 0.0f);
    }
    EXPECT_TRUE(standard->activeSelf());
    EXPECT_FALSE(claimPanel->activeSelf());

    // Halfway: scales and alphas are linear in time.
    engine.RunFrames(15);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->gameObject()->name());
        EXPECT_NEAR(parts[i]->alpha(), panel->initialAlphas[i] * 0.5f, 0.02f);
        // The scale runs from 0.5 to 1 times the authored value, so its midpoint is 0.75 times:
        // the title, authored at 1.5, should be near 1.125. The alpha starts at zero, so its
        // midpoint is half.
        EXPECT_NEAR(parts[i]->transform()->localScale().x, panel->initialScales[i].x * 0.75f,
                    0.02f);
    }
    EXPECT_NEAR(background->alpha(), 0.4f, 0.02f);
    EXPECT_FALSE(next->activeSelf()) << "the next-level button waits for the background";

    // Completes the 32 frames counted from the opening, since 15 have already run.
    engine.RunFrames(kOpened - 15);
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 315);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->gameObject()->name());
        // Compared exactly, because a finished tween must land on the recorded value. Any
        // remainder would show as a part that is slightly too small.
        EXPECT_EQ(parts[i]->transform()->localScale(), panel->initialScales[i]);
        EXPECT_FLOAT_EQ(parts[i]->alpha(), panel->initialAlphas[i]);
    }
    EXPECT_FLOAT_EQ(background->alpha(), 0.8f);
    EXPECT_TRUE(background->raycastTarget);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(PanelTest, EmptyPartListsStillOpenTheTopBarAndTheBackground) {
    // Without parts the images list stays empty and text stays null, so the end of the opening
    // cannot depend on a part's tween having finished.
    Build(AdType::Standard, VictoryPanelType::WithIncremental, false);
    EXPECT_TRUE(panel->initialScales.empty());
    EXPECT_TRUE(panel->initialAlphas.empty());
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 515);
    engine.RunFrames(kOpened);
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 315);
    EXPECT_FLOAT_EQ(background->alpha(), 0.8f);
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(PanelTest, EveryActivationReopensFromTheRecordedState) {
    Build(AdType::Standard, VictoryPanelType::WithIncremental);
    engine.RunFrames(kOpened);
    root->SetActive(false);
    // The scale, the alpha and the bar position are all spoiled while the panel is off. If the
    // second activation recorded the parts again, it would take these values as the authored ones.
    images[1]->transform()->SetLocalScale(Vec3(7));  // not what was authored
    images[1]->color.a = 0.1f;
    top->anchoredPosition.y = 100;
    root->SetActive(true);
    // Start and end come from different sources: the start is the current 100 plus 200, while the
    // end below is the recorded 315. A relative drop of 200 would stop at 100.
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 300) << "up by 200 from where the bar is";
    // Half of the recorded (2, 2, 1), not half of the 7 set above.
    EXPECT_EQ(images[1]->transform()->localScale(), Vec3(1, 1, 0.5f));
    EXPECT_FALSE(next->activeSelf());
    engine.RunFrames(kOpened);
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, 315);
    EXPECT_EQ(images[1]->transform()->localScale(), Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(images[1]->alpha(), 0.6f);
    EXPECT_TRUE(next->activeSelf());
}

// One authored start factor and the factor the opening really applies. Values outside 0.01 to 1
// are pulled to the nearer bound and reported in the log; the bound 0.01 itself is accepted
// without a report.
struct ScaleAmountCase {
    const char* name;
    float authored;
    float used;
    bool reported;
};

class PanelScaleAmountTest : public PanelTest,
                             public ::testing::WithParamInterface<ScaleAmountCase> {};

TEST_P(PanelScaleAmountTest, PartsStartAtTheAuthoredFactorWithinItsRange) {
    const ScaleAmountCase& c = GetParam();
    // Must exist before Build, because the report is made while the panel opens.
    platform::LogCapture log;
    Build(AdType::Standard, VictoryPanelType::WithIncremental, true, c.authored);
    // The Money image has the authored scale 2, so an authored factor of 3, limited to 1, gives 2,
    // and a factor of 0, raised to 0.01, gives 0.02.
    EXPECT_FLOAT_EQ(images[1]->transform()->localScale().x, 2 * c.used);
    EXPECT_EQ(log.Contains("initialScaleAmount"), c.reported);
    EXPECT_FLOAT_EQ(panel->initialScaleAmount, c.authored) << "the authored value is kept";
}

INSTANTIATE_TEST_SUITE_P(ScaleAmounts, PanelScaleAmountTest,
                         ::testing::Values(ScaleAmountCase{"Inside", 0.25f, 0.25f, false},
                                           ScaleAmountCase{"LowestEdge", 0.01f, 0.01f, false},
                                           ScaleAmountCase{"Zero", 0, 0.01f, true},
                                           ScaleAmountCase{"AboveOne", 3, 1, true}),
                         [](const ::testing::TestParamInfo<ScaleAmountCase>& test) {
                             return test.param.name;
                         });

// One combination of run mode and panel type, with the touch blocking expected at two moments:
// after the opening, and after a tap has been offered and its pops have run.
struct BlockingCase {
    const char* name;
    AdType adType;
    VictoryPanelType type;
    bool blocksAfterOpening;
    bool tapOpens;  // the prompt has popped up and waits for a tap
    bool blocksAfterTap;
};

class PanelBlockingTest : public PanelTest, public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(PanelBlockingTest, TheBackgroundBlocksTouchesOnlyWhenTheModeSays) {
    const BlockingCase& c = GetParam();
    Build(c.adType, c.type);
    engine.RunFrames(kOpened);
    EXPECT_EQ(background->raycastTarget, c.blocksAfterOpening);
    EXPECT_EQ(panel->isTapOpen, c.tapOpens);
    // Tap() acts only if the prompt is waiting. In the other three modes this checks that a touch
    // after the end leaves the blocking as it was.
    Tap();
    // Two pops follow each other after a tap: the prompt shrinks, then the claim controls grow.
    engine.RunFrames(2 * kPopped);
    EXPECT_EQ(background->raycastTarget, c.blocksAfterTap);
}

// The panel type makes no difference in the standard mode. In the rewarded mode the background
// stays open to touches after the opening, and only the type with upgrade buttons turns blocking
// on, at the tap.
INSTANTIATE_TEST_SUITE_P(
    Modes, PanelBlockingTest,
    ::testing::Values(BlockingCase{"StandardWithIncremental", AdType::Standard,
                                   VictoryPanelType::WithIncremental, true, false, true},
                      BlockingCase{"StandardWithoutIncremental", AdType::Standard,
                                   VictoryPanelType::WithoutIncremental, true, false, true},
                      BlockingCase{"RewardedWithIncremental", AdType::RewardedAd,
                                   VictoryPanelType::WithIncremental, false, true, true},
                      BlockingCase{"RewardedWithoutIncremental", AdType::RewardedAd,
                                   VictoryPanelType::WithoutIncremental, false, false, false}),
    [](const ::testing::TestParamInfo<BlockingCase>& test) { return test.param.name; });

TEST_F(PanelTest, WithIncrementalShowsButtonsAndPromptAndTheTapSwapsThemForTheClaimControls) {
    Build(AdType::RewardedAd, VictoryPanelType::WithIncremental);
    EXPECT_TRUE(claimPanel->activeSelf());
    EXPECT_FALSE(standard->activeSelf());
    EXPECT_TRUE(ButtonsActive(true));
    EXPECT_TRUE(prompt->activeSelf());
    // No frame has run since the panel opened, so this is the start of the pop. The tap is not
    // accepted until the prompt has reached full size.
    EXPECT_FLOAT_EQ(Scale(prompt), 0.1f);
    EXPECT_FALSE(panel->IsTapOpen());
    engine.RunFrames(kPopped);
    EXPECT_FLOAT_EQ(Scale(prompt), 1);
    EXPECT_TRUE(panel->IsTapOpen());
    EXPECT_FALSE(claimUIs->activeSelf()) << "the claim controls wait for the tap";

    Tap();
    // The buttons go off and the background starts blocking in the tap itself, before any frame.
    // An upgrade can therefore no longer be bought while the prompt shrinks.
    EXPECT_TRUE(ButtonsActive(false));
    EXPECT_TRUE(background->raycastTarget);
    engine.RunFrames(kPopped);
    EXPECT_FLOAT_EQ(Scale(prompt), 0.1f);
    // The claim controls are switched on only when the prompt has finished shrinking. After 20
    // frames, two past the end of that pop, they have only begun to grow.
    EXPECT_TRUE(claimUIs->activeSelf());
    EXPECT_LT(Scale(claimUIs), 1);
    engine.RunFrames(kPopped);
    EXPECT_FLOAT_EQ(Scale(claimUIs), 1);
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_TRUE(panel->isTapOpen) << "never cleared";
}

TEST_F(PanelTest, WithoutIncrementalPopsTheClaimControlsAtOnce) {
    Build(AdType::RewardedAd, VictoryPanelType::WithoutIncremental);
    EXPECT_TRUE(claimPanel->activeSelf());
    EXPECT_TRUE(ButtonsActive(false));
    EXPECT_TRUE(claimUIs->activeSelf());
    EXPECT_FLOAT_EQ(Scale(claimUIs), 0.1f);
    engine.RunFrames(kPopped);
    EXPECT_FLOAT_EQ(Scale(claimUIs), 1);
    EXPECT_FALSE(prompt->activeSelf()) << "no prompt for this type";
    // Waits well past the end of every opening tween, to show that this type does not start
    // accepting a tap later on either.
    engine.RunFrames(kOpened);
    EXPECT_FALSE(panel->IsTapOpen());
}

TEST_F(PanelTest, TheClaimButtonPaysTheShownOfferOnce) {
    // Changed before Build, whose frame starts the managers.
    items[2].InitialValue = 2;  // income value 2
    Build(AdType::RewardedAd, VictoryPanelType::WithoutIncremental);
    engine.RunFrames(kPopped);
    money->inGameMoney = 40;
    // Plays the arrow entering a zone with multiplier 3: the offer is 40 * 3 = 120. The label
    // shows that plain offer, while the payout is also multiplied by the income value, 120 * 2 =
    // 240.
    arrow->UpdateMoney(3);
    EXPECT_EQ(claimLabel->text, "+120");
    const float before = money->GetCurrentMoney();

    claimButton->onClick.Invoke();
    EXPECT_TRUE(arrow->isClickedRewarded);
    EXPECT_FLOAT_EQ(money->GetCurrentMoney(), before + 240) << "the income multiplies the claim";
    // isClickedRewarded was set by the first press and turns this one into a no-op. Without that
    // latch each press would add another 240.
    claimButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(money->GetCurrentMoney(), before + 240) << "a second press pays nothing";
    EXPECT_EQ(claimLabel->text, "+120");
}

TEST_F(PanelTest, AClaimBeforeAnyZonePaysNothingAndUsesUpTheClaim) {
    Build(AdType::RewardedAd, VictoryPanelType::WithoutIncremental);
    engine.RunFrames(kPopped);
    money->inGameMoney = 40;
    const float before = money->GetCurrentMoney();
    // UpdateMoney has not been called, so the offer is still zero. The claim counts as used all
    // the same, and the offer of 50 set below can no longer be collected.
    panel->ClaimButtonFunction();
    EXPECT_FLOAT_EQ(money->GetCurrentMoney(), before);
    EXPECT_TRUE(arrow->isClickedRewarded);
    arrow->getMoney = 50;  // whatever the arrow says now
    panel->ClaimButtonFunction();
    EXPECT_FLOAT_EQ(money->GetCurrentMoney(), before);
}

TEST_F(PanelTest, TheLandingTopBarRechecksWhichUpgradesAreAffordable) {
    GameObject* buy = scene().CreateGameObject("Buy");
    auto* clickable = buy->AddComponent<platform::Button>();
    // Registered before Build, so the button is already in the manager's list when the first frame
    // runs and gets its initial check with an empty balance.
    upgrades->incrementalButtons.emplace_back(buy->AddComponent<IncrementalButton>());
    Build(AdType::RewardedAd, VictoryPanelType::WithIncremental);
    ASSERT_FALSE(clickable->IsInteractable()) << "nothing to pay with at the start";
    // SetCurrentMoney changes the balance without re-checking the buttons, so only the landing of
    // the bar can make this one interactable.
    money->SetCurrentMoney(1000);  // the store changes behind the buttons' back
    // 32 - 8 = 24 frames are 0.4 s, short of the 0.5 s drop. The next eight carry the bar past its
    // landing.
    engine.RunFrames(kOpened - 8);
    EXPECT_FALSE(clickable->IsInteractable()) << "the bar has not landed yet";
    engine.RunFrames(8);
    EXPECT_TRUE(clickable->IsInteractable());
}

// --- the authored panel

class AuthoredPanelTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Both sets of types must be registered before the prefab is loaded, since the loader
        // builds components from the types found in the registry.
        platform::RegisterPlatformTypes(registry);
        RegisterEconomyTypes(registry);
        library =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &engine);
        panelTemplate = library->LoadPrefab("prefabs/ui/result_panel.json");
        // Each content error becomes a failure of its own, so a broken prefab reports everything
        // that is wrong with it before the assertion below stops the test.
        for (const std::string& e : library->Errors()) ADD_FAILURE() << e;
        ASSERT_TRUE(panelTemplate);
    }

    // Instantiates the authored panel under the canvas in the given mode. The mode is set and the
    // managers get their frame first, because the copy may open as soon as it exists. Returns null
    // if the prefab's root has no PanelBehaviour, so callers assert on the result.
    PanelBehaviour* Open(AdType adType) {
        game->adType = adType;
        engine.RunFrame();
        GameObject* copy = platform::Instantiate(panelTemplate, canvas->transform());
        return copy->GetComponent<PanelBehaviour>();
    }

    // Declared before the library, which is built on it, so that it is destroyed after the
    // library.
    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> library;
    platform::Prefab panelTemplate;
};

TEST_F(AuthoredPanelTest, ThePanelHoldsEveryPartItsOperationsReach) {
    PanelBehaviour* p = Open(AdType::RewardedAd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->victoryPanelType, VictoryPanelType::WithIncremental);
    const GameObject* self = p->gameObject();
    // Accepts null and answers false for it, so a reference left empty in the content fails the
    // check instead of crashing the test. A reference still pointing into the template would fail
    // as well, since the template is not below this copy.
    const auto inside = [self](const GameObject* o) {
        return o != nullptr && o->transform()->IsChildOf(self->transform());
    };
    for (const GameObject* o : {p->panelTopPanel.Get(), p->NextBtn.Get(), p->StandardPanel.Get(),
                                p->ClaimPanel.Get(), p->ClaimUIs.Get(), p->tapToContinueText.Get()})
        EXPECT_TRUE(inside(o));
    ASSERT_NE(p->panel.Get(), nullptr);
    EXPECT_GT(p->panelAlpha, 0.5f) << "the background dims the level behind it";
    EXPECT_FALSE(p->images.empty());
    EXPECT_FALSE(p->texts.empty());
    // An empty entry is turned into a null object before the call, because asking it for its game
    // object would dereference nothing.
    for (const auto& i : p->images) EXPECT_TRUE(inside(i ? i->gameObject() : nullptr));
    for (const auto& t : p->texts) EXPECT_TRUE(inside(t ? t->gameObject() : nullptr));
    ASSERT_EQ(p->IncrementalButtonList.size(), 5u);
    for (const auto& b : p->IncrementalButtonList) {
        ASSERT_TRUE(inside(b.Get()));
        EXPECT_NE(b->GetComponent<IncrementalButton>(), nullptr);
    }
    ASSERT_NE(p->arrowController.Get(), nullptr);
    // Inside the claim controls, the arrow and its label appear and disappear together with them.
    EXPECT_TRUE(p->arrowController->transform()->IsChildOf(p->ClaimUIs->transform()));
    ASSERT_NE(p->arrowController->claimMoneyText.Get(), nullptr);
    EXPECT_TRUE(
        p->arrowController->claimMoneyText->transform()->IsChildOf(p->ClaimUIs->transform()));
    const GameObject* arrowObject = p->arrowController->gameObject();
    EXPECT_NE(arrowObject->GetComponent<platform::BoxCollider2D>(), nullptr);
    EXPECT_NE(arrowObject->GetComponent<platform::Rigidbody2D>(), nullptr);
    EXPECT_NE(arrowObject->GetComponent<platform::Animator>(), nullptr);
    // The argument true includes inactive objects. It is needed because no tap has been made yet
    // and the claim controls are still off.
    for (const MultiplierScript* zone :
         p->ClaimUIs->GetComponentsInChildren<MultiplierScript>(true)) {
        SCOPED_TRACE(zone->gameObject()->name());
        EXPECT_TRUE(zone->CompareTag("Multiplier"));
        const auto* box = zone->GetComponent<platform::BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger());
        // The zone shows its multiplier.
        const auto* label = zone->gameObject()->GetComponentInChildren<platform::Text>(true);
        ASSERT_NE(label, nullptr);
        // The cast to int gives "x2" for a multiplier of 2. Converting the floating-point value
        // directly would add six decimals.
        EXPECT_EQ(label->text, "x" + std::to_string(static_cast<int>(zone->multiplier)));
    }
    // Inactive children are included here too, since the opening has just switched the next-level
    // button off.
    const auto* nextLabel = p->NextBtn->GetComponentInChildren<platform::Text>(true);
    ASSERT_NE(nextLabel, nullptr);
    EXPECT_EQ(nextLabel->text, "NEXT");
    const auto* promptLabel = p->tapToContinueText->GetComponentInChildren<platform::Text>(true);
    ASSERT_NE(promptLabel, nullptr);
    EXPECT_EQ(promptLabel->text, "TAP TO CONTINUE");
}

TEST_F(AuthoredPanelTest, TheAuthoredClaimButtonPaysTheArrowsOffer) {
    PanelBehaviour* p = Open(AdType::RewardedAd);
    ASSERT_NE(p, nullptr);
    engine.RunFrames(kOpened);
    ASSERT_TRUE(p->isTapOpen);
    // Calls the panel directly in place of a tap; the assertion above confirms that a tap would be
    // accepted by now.
    p->OpenClaimUI();
    engine.RunFrames(2 * kPopped);
    money->inGameMoney = 10;
    // Makes an offer of 10 * 5 = 50, but the arrow keeps running in the frames that follow and may
    // change it. The checks at the end therefore compare with getMoney instead of a fixed 50.
    p->arrowController->UpdateMoney(5);
    const float before = money->GetCurrentMoney();
    // Searches active objects only, so it also fails if the claim controls have not been shown.
    auto* button = p->ClaimUIs->GetComponentInChildren<platform::Button>();
    ASSERT_NE(button, nullptr);
    // Brings the layout up to date first, so that the position read next is where the button
    // really is on the screen.
    platform::Canvas::ForceUpdateCanvases();
    const platform::Vec2 at = button->GetComponent<platform::RectTransform>()->screenCenter();
    // Press and release get a frame each, so the engine sees the finger go down and then up, which
    // makes a click on the button.
    testing_run::PointerDown(engine, at);
    engine.RunFrame();
    testing_run::PointerUp(engine);
    engine.RunFrame();
    EXPECT_TRUE(p->arrowController->isClickedRewarded) << "a finger on the claim button claims";
    // Without this, an offer of zero would satisfy the balance check below even if nothing had
    // been paid.
    EXPECT_GT(p->arrowController->getMoney, 0.0f);
    // The income value is 1 in this fixture, so the payout equals the offer.
    EXPECT_FLOAT_EQ(money->GetCurrentMoney(), before + p->arrowController->getMoney);
}

}  // namespace
