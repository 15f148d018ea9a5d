// Tests for ArrowController and MultiplierScript: the offer is this run's earnings (or the income
// value when the run earned nothing) times the multiplier of the last zone the arrow entered,
// reached through real 2D trigger contacts; only "Multiplier" zones count; after the claim the
// sweep freezes and zones change nothing; and the authored result panel's arrow, driven by its
// own animator, enters the five zones of its bar in order, offering the zone it stands over.
#include "economy/arrow_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ad_type.h"
#include "core/game_manager.h"
#include "economy/incremental_item.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/multiplier_script.h"
#include "economy/panel_behaviour.h"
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
#include "platform/physics/physics.h"
#include "platform/services/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "tests/economy/upgrade_items.h"
#include "tests/fixtures/test_assets.h"

namespace {

using platform::GameObject;

// At the reference resolution one canvas unit is one screen pixel, so the authored collider
// boxes match the zones drawn on the screen.
platform::EngineConfig ReferenceScreen() {
    platform::EngineConfig config;
    config.screenSize = {1080, 1920};
    return config;
}

class ArrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* economy = scene().CreateGameObject("Economy");
        upgrades = economy->AddComponent<IncrementalManager>();
        for (const IncrementalItem& item : items)
            upgrades->incrementalList.push_back(AssetOf(item));
        money = economy->AddComponent<MoneyManager>();
    }
    // The run events are static: the next test must not reach this scene's subscribers.
    void TearDown() override { GameManager::OnGameStart.Clear(); }

    platform::Scene& scene() { return engine.ActiveScene(); }

    // The income upgrade (index 2) is worth `value` at its stored level 1.
    void SetIncomeValue(float value) { items[2].InitialValue = value; }

    // A zone 100 x 40 pixels centred at (x, 500): a trigger tagged "Multiplier".
    GameObject* Zone(const std::string& name, float x, float multiplier,
                     const std::string& tag = "Multiplier") {
        GameObject* go = scene().CreateGameObject(name);
        go->SetTag(tag);
        go->transform()->SetPosition({x, 500, 0});
        auto* box = go->AddComponent<platform::BoxCollider2D>();
        box->SetSize({100, 40});
        box->SetIsTrigger(true);
        go->AddComponent<MultiplierScript>()->multiplier = multiplier;
        return go;
    }

    // The arrow's tip, 30 x 10 pixels with a kinematic body, and its label.
    ArrowController* Arrow(float x) {
        arrowObject = scene().CreateGameObject("Arrow");
        arrowObject->transform()->SetPosition({x, 500, 0});
        arrowObject->AddComponent<platform::BoxCollider2D>()->SetSize({30, 10});
        arrowObject->AddComponent<platform::Rigidbody2D>()->SetIsKinematic(true);
        auto* arrow = arrowObject->AddComponent<ArrowController>();
        label = scene().CreateGameObject("ClaimMoney")->AddComponent<platform::Text>();
        label->SetText("+0");
        arrow->claimMoneyText = label;
        return arrow;
    }

    // Puts the tip at x and runs one physics step.
    void MoveArrowTo(float x) {
        arrowObject->transform()->SetPosition({x, 500, 0});
        engine.physics().FixedStep(platform::Engine::kFixedStep);
    }

    platform::Engine engine{ReferenceScreen()};
    std::vector<IncrementalItem> items{
        Item("Fire Range", "range", 10, 1, 50, 10),
        Item("Fire Rate", "rate", 1, 0.1f, 60, 10),
        Item("Income", "income", 1, 0.5f, 70, 10),
    };
    IncrementalManager* upgrades = nullptr;
    MoneyManager* money = nullptr;
    GameObject* arrowObject = nullptr;
    platform::Text* label = nullptr;
};

struct OfferCase {
    const char* name;
    float earned;       // inGameMoney
    float incomeValue;  // value of upgrade index 2
    float multiplier;
    float offer;
    const char* text;
};

class ArrowOfferTest : public ArrowTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(ArrowOfferTest, EnteringAZoneOffersTheRunsEarningsTimesItsMultiplier) {
    const OfferCase& c = GetParam();
    SetIncomeValue(c.incomeValue);
    money->inGameMoney = c.earned;
    Zone("Zone", 100, c.multiplier);
    ArrowController* arrow = Arrow(400);
    MoveArrowTo(400);
    EXPECT_EQ(arrow->getMoney, 0.0f) << "no offer before the first zone";
    EXPECT_EQ(label->text, "+0");
    MoveArrowTo(100);
    EXPECT_FLOAT_EQ(arrow->getMoney, c.offer);
    EXPECT_EQ(label->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, ArrowOfferTest,
    ::testing::Values(OfferCase{"NothingEarnedOffersTheIncomeValue", 0, 1, 5, 5, "+5"},
                      OfferCase{"NothingEarnedWithARaisedIncome", 0, 2.5f, 2, 5, "+5"},
                      OfferCase{"HalfUnitsShow", 37.5f, 1, 2, 75, "+75"},
                      // The earnings already carry the income multiplier: not applied again.
                      OfferCase{"EarningsAreNotMultipliedByIncomeAgain", 40, 2, 3, 120, "+120"},
                      OfferCase{"FractionsShowInShortForm", 12.5f, 1, 0.5f, 6.25f, "+6.25"}),
    [](const ::testing::TestParamInfo<OfferCase>& test) { return test.param.name; });

TEST_F(ArrowTest, TheOfferFollowsTheLastZoneEnteredAndTheLogNamesEachZone) {
    money->inGameMoney = 10;
    Zone("x2", 100, 2);  // covers x 50..150
    Zone("x5", 200, 5);  // covers x 150..250
    ArrowController* arrow = Arrow(0);
    platform::LogCapture log;
    // (x, offer) each time the offer changes, over a sweep right and back left.
    std::vector<std::pair<int, float>> changes;
    float last = arrow->getMoney;
    const auto at = [&](float x) {
        MoveArrowTo(x);
        if (arrow->getMoney != last) {
            last = arrow->getMoney;
            changes.emplace_back(static_cast<int>(x), last);
        }
    };
    for (float x = 0; x <= 300; x += 20) at(x);
    for (float x = 300; x >= 0; x -= 20) at(x);
    // The tip spans x - 15..x + 15: it enters x5 at 140 while still on x2, and x2 again at 160
    // on the way back while still on x5; the last zone entered wins both times.
    EXPECT_EQ(changes, (std::vector<std::pair<int, float>>{{40, 20}, {140, 50}, {160, 20}}));
    std::vector<std::string> names;
    for (const platform::LogEntry& e : log.Entries())
        if (e.level == platform::LogLevel::Message)
            names.push_back(e.text);
    EXPECT_EQ(names, (std::vector<std::string>{"x2", "x5", "x5", "x2"}));
    EXPECT_EQ(label->text, "+20");
}

TEST_F(ArrowTest, EnteringTheSameZoneAgainGivesTheSameOffer) {
    money->inGameMoney = 7;
    Zone("x3", 100, 3);
    ArrowController* arrow = Arrow(100);
    MoveArrowTo(100);
    const float first = arrow->getMoney;
    EXPECT_FLOAT_EQ(first, 21);
    MoveArrowTo(400);
    EXPECT_EQ(arrow->getMoney, first) << "leaving a zone keeps the offer";
    MoveArrowTo(100);
    EXPECT_EQ(arrow->getMoney, first);
    EXPECT_EQ(label->text, "+21");
}

TEST_F(ArrowTest, OnlyZonesTaggedMultiplierCount) {
    money->inGameMoney = 10;
    Zone("Decoration", 100, 4, "Untagged");
    ArrowController* arrow = Arrow(100);
    platform::LogCapture log;
    MoveArrowTo(100);
    EXPECT_EQ(arrow->getMoney, 0.0f);
    EXPECT_EQ(label->text, "+0");
    EXPECT_FALSE(log.Contains("Decoration"));

    // A tagged zone without its multiplier is an authoring fault: reported, offer unchanged.
    GameObject* bare = scene().CreateGameObject("Bare");
    bare->SetTag("Multiplier");
    bare->transform()->SetPosition({300, 500, 0});
    auto* box = bare->AddComponent<platform::BoxCollider2D>();
    box->SetSize({100, 40});
    box->SetIsTrigger(true);
    MoveArrowTo(300);
    EXPECT_EQ(arrow->getMoney, 0.0f);
    EXPECT_TRUE(log.Contains("\"Bare\" is tagged Multiplier but has no MultiplierScript"));
}

// A looping clip that slides the arrow from x = 0 to x = 300 in one second.
std::shared_ptr<const platform::AnimatorController> SlideController() {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = "Slide";
    controller->states = {{"Slide", "Slide", 1}};
    platform::AnimationClip clip;
    clip.name = "Slide";
    clip.length = 1;
    clip.loop = true;
    platform::AnimationTrack track;
    track.property = platform::AnimatedProperty::LocalPosition;
    track.keys = {{0, {0, 500, 0, 0}}, {1, {300, 500, 0, 0}}};
    clip.tracks = {track};
    controller->clips = {clip};
    return controller;
}

TEST_F(ArrowTest, AfterTheClaimTheSweepFreezesAndZonesChangeNothing) {
    money->inGameMoney = 10;
    Zone("x2", 100, 2);
    Zone("x5", 250, 5);
    ArrowController* arrow = Arrow(0);
    auto* sweep = arrowObject->AddComponent<platform::Animator>();
    sweep->controller = SlideController();
    // Let the animator carry the arrow onto the x2 zone.
    for (int frame = 0; frame < 120 && arrow->getMoney == 0; ++frame) engine.RunFrame();
    ASSERT_FLOAT_EQ(arrow->getMoney, 20);

    arrow->isClickedRewarded = true;
    engine.RunFrame();
    EXPECT_FALSE(sweep->enabled()) << "the sweep stops on the frame after the claim";
    const float frozenX = arrowObject->transform()->position().x;
    engine.RunFrames(60);
    EXPECT_EQ(arrowObject->transform()->position().x, frozenX);

    MoveArrowTo(250);  // onto x5 by hand: the claimed offer stands
    EXPECT_FLOAT_EQ(arrow->getMoney, 20);
    EXPECT_EQ(label->text, "+20");
}

// --- the authored bar

// The authored result panel under an overlay canvas in a rewarded-mode level, with its claim
// controls popped up as the tap after the prompt pops them.
class AuthoredArrowTest : public ArrowTest {
protected:
    void SetUp() override {
        ArrowTest::SetUp();
        platform::RegisterPlatformTypes(registry);
        RegisterEconomyTypes(registry);
        library =
            std::make_unique<platform::ContentLibrary>(registry, WINGRUN_SOURCE_CONTENT, &engine);
        const platform::Prefab panelTemplate = library->LoadPrefab("prefabs/ui/result_panel.json");
        for (const std::string& e : library->Errors()) ADD_FAILURE() << e;
        ASSERT_TRUE(panelTemplate);
        {
            platform::LogCapture noLevelContent;
            game = scene().CreateGameObject("GameManager")->AddComponent<GameManager>();
        }
        game->adType = AdType::RewardedAd;
        GameObject* canvas = scene().CreateGameObject("VictoryCanvas");
        canvas->AddComponent<platform::RectTransform>();
        canvas->AddComponent<platform::Canvas>();
        GameObject* root = platform::Instantiate(panelTemplate, canvas->transform());
        panel = root->GetComponent<PanelBehaviour>();
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(panel->arrowController.Get(), nullptr);
        engine.RunFrames(30);  // the prompt has popped up
        ASSERT_TRUE(panel->isTapOpen);
        panel->OpenClaimUI();
        engine.RunFrames(45);  // the prompt popped down, the claim controls up
        ASSERT_TRUE(panel->ClaimUIs->activeInHierarchy());
        ASSERT_FLOAT_EQ(panel->ClaimUIs->transform()->localScale().x, 1);
    }

    platform::TypeRegistry registry;
    std::unique_ptr<platform::ContentLibrary> library;
    GameManager* game = nullptr;
    PanelBehaviour* panel = nullptr;
};

TEST_F(AuthoredArrowTest, TheSweepEntersTheFiveZonesInBarOrderAndOffersTheZoneUnderTheArrow) {
    money->inGameMoney = 10;
    ArrowController* arrow = panel->arrowController.Get();
    std::vector<MultiplierScript*> zones =
        panel->ClaimUIs->GetComponentsInChildren<MultiplierScript>(true);
    ASSERT_EQ(zones.size(), 5u);
    platform::Canvas::ForceUpdateCanvases();
    std::sort(zones.begin(), zones.end(), [](const MultiplierScript* a, const MultiplierScript* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    std::vector<float> bar;
    for (const MultiplierScript* z : zones) bar.push_back(z->multiplier);
    EXPECT_EQ(bar, (std::vector<float>{2, 3, 5, 3, 2}));

    const auto* tip = arrow->GetComponent<platform::RectTransform>();
    const auto zoneRect = [](const MultiplierScript* z) {
        return z->GetComponent<platform::RectTransform>()->canvasRect();
    };
    platform::LogCapture log;
    // Two sweeps there and back at 1/60 s a frame.
    constexpr float kMargin = 60;  // a tip this far inside a zone has entered it (one step lags)
    std::vector<int> checkedFrames(zones.size(), 0);  // per zone
    for (int frame = 0; frame < 200; ++frame) {
        engine.RunFrame();
        const float x = tip->screenCenter().x;
        for (std::size_t i = 0; i < zones.size(); ++i) {
            const MultiplierScript* z = zones[i];
            const platform::Rect r = zoneRect(z);
            if (x > r.x + kMargin && x < r.x + r.width - kMargin && arrow->getMoney != 0) {
                ++checkedFrames[i];
                EXPECT_FLOAT_EQ(arrow->getMoney, 10 * z->multiplier)
                    << "frame " << frame << ": the tip at x " << x << " is over "
                    << z->gameObject()->name();
            }
        }
    }
    for (std::size_t i = 0; i < zones.size(); ++i)
        EXPECT_GE(checkedFrames[i], 8) << "the tip stood over zone " << i << " too briefly";
    // The zones entered, by their order on the bar.
    std::vector<int> entered;
    for (const platform::LogEntry& e : log.Entries()) {
        for (std::size_t i = 0; i < zones.size(); ++i)
            if (e.level == platform::LogLevel::Message && e.text == zones[i]->gameObject()->name())
                entered.push_back(static_cast<int>(i));
    }
    ASSERT_GE(entered.size(), 12u) << "two sweeps cross at least twelve zone borders";
    for (std::size_t i = 1; i < entered.size(); ++i)
        EXPECT_EQ(std::abs(entered[i] - entered[i - 1]), 1) << "entry " << i << " skips a zone";
    for (int z = 0; z < 5; ++z)
        EXPECT_NE(std::find(entered.begin(), entered.end(), z), entered.end()) << "zone " << z;
}

TEST_F(AuthoredArrowTest, TheClaimStopsTheAuthoredArrowOverTheZoneItPays) {
    money->inGameMoney = 10;
    ArrowController* arrow = panel->arrowController.Get();
    engine.RunFrames(20);
    ASSERT_NE(arrow->getMoney, 0.0f);
    panel->ClaimButtonFunction();
    const float paid = arrow->getMoney;
    engine.RunFrame();
    const float stopped = arrow->transform()->position().x;
    engine.RunFrames(100);
    EXPECT_EQ(arrow->transform()->position().x, stopped);
    EXPECT_EQ(arrow->getMoney, paid);
    EXPECT_FALSE(arrow->GetComponent<platform::Animator>()->enabled());
}

}  // namespace
