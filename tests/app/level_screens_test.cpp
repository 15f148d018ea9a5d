// The screens of the shipped game, headless: a first launch shows the start screen in the scene
// that is played (after the offers record reload), the first touch leaves it for the level HUD;
// a first-time player sees the tutorial's hint panel through the run, which a finished
// tutorial no longer shows;
// the HUD's panels keep apart and on the screen at portrait sizes; the pause overlay follows
// the focus and its tap continues without starting the run; the progress bar fills over a level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "economy/incremental_button.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/tutorial_manager.h"
#include "persistence/player_pref_constants.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/services/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/app/shipped_game.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

using platform::GameObject;
using platform::Rect;

class LevelScreensTest : public wingrun::ShippedGameTest {
protected:
    void Launch(platform::Vec2 screen = {540, 960}) {
        engine_.SetScreenSize(screen);
        ASSERT_TRUE(library_->LoadGame());
        engine_.LoadSceneNow(engine_.BuildList().front());
        RunUntilTheGameSceneSettles();
    }

    // The first live object of that name, active or not.
    GameObject* Find(const std::string& name) {
        for (const auto& object : engine_.ActiveScene().objects()) {
            if (object->name() == name)
                return object.get();
        }
        ADD_FAILURE() << "no object " << name;
        return nullptr;
    }

    void Seconds(double seconds) { engine_.RunSeconds(seconds); }

    void Tap(platform::Vec2 at = testing_run::kScreenCentre) {
        testing_run::PointerDown(engine_, at);
        engine_.RunFrames(2);
        testing_run::PointerUp(engine_);
        engine_.RunFrames(2);
    }

    // The screen rectangle covered by the drawn graphics of an object and its active children.
    static Rect Covered(GameObject* root) {
        bool any = false;
        platform::Vec2 lo{0, 0}, hi{0, 0};
        for (platform::Graphic* g : root->GetComponentsInChildren<platform::Graphic>(false)) {
            const auto* rect = g->gameObject()->GetComponent<platform::RectTransform>();
            if (rect == nullptr || g->color.a <= 0)
                continue;
            const Rect& r = rect->canvasRect();
            lo = any ? glm::min(lo, r.min()) : r.min();
            hi = any ? glm::max(hi, r.max()) : r.max();
            any = true;
        }
        return Rect::FromMinMax(lo, hi);
    }

    static bool Overlap(const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    }
};

TEST_F(LevelScreensTest, AFirstLaunchShowsTheStartScreenInTheSceneThatIsPlayed) {
    Launch();
    ASSERT_TRUE(engine_.prefs().HasKey("RewardedData")) << "the first launch stores the record";
    EXPECT_TRUE(Find("StartCanvas")->activeSelf());
    EXPECT_FALSE(Find("LevelHud")->activeSelf());

    Seconds(0.5);
    Tap();
    EXPECT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_FALSE(Find("StartCanvas")->activeSelf());
    EXPECT_TRUE(Find("LevelHud")->activeSelf());
    EXPECT_EQ(engine_.prefs().GetInt("displayStartCanvas", 0), -1);
}

// Before the first touch the start screen and its touch hint say how to begin; from the first
// touch on the tutorial's panel and hand say how to steer.
TEST_F(LevelScreensTest, AFirstTimePlayerSeesTheTutorialHintOnceTheRunStarts) {
    Launch();
    const TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->Panel->activeInHierarchy());
    Seconds(0.5);
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_TRUE(tutorial->Panel->activeInHierarchy());
    EXPECT_TRUE(tutorial->holdAndDrag->activeInHierarchy());
    EXPECT_TRUE(tutorial->handImage->activeInHierarchy());
    Seconds(2);
    EXPECT_TRUE(tutorial->Panel->activeInHierarchy()) << "the hint stays while the player steers";
}

TEST_F(LevelScreensTest, AFinishedTutorialIsNotShownAgain) {
    engine_.prefs().SetInt("isTutorialEnd", 1);
    Launch();
    Seconds(0.5);
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    const TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_FALSE(tutorial->Panel->activeInHierarchy());
    EXPECT_FALSE(tutorial->handImage->activeInHierarchy());
}

class HudLayoutTest : public LevelScreensTest,
                      public ::testing::WithParamInterface<platform::Vec2> {};

// The panels on the screen before and during a run, at once (the in-game canvas, the evolve
// row, the money and settings row, the upgrade cards and the touch hint).
TEST_P(HudLayoutTest, TheHudPanelsKeepApartAndOnTheScreen) {
    const platform::Vec2 screen = GetParam();
    Launch(screen);
    Seconds(0.5);  // the touch hint is up
    Find("LevelHud")->SetActive(true);
    engine_.RunFrame();
    const std::vector<std::string> panels = {"MoneyPanel", "SettingsButton", "ProgressBar",
                                             "EvolveBar",  "UpgradeRow",     "TouchHint"};
    std::vector<Rect> rects;
    for (const std::string& name : panels) {
        GameObject* panel = Find(name);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->activeInHierarchy()) << name;
        rects.push_back(Covered(panel));
        const Rect& r = rects.back();
        EXPECT_GE(r.x, 0) << name;
        EXPECT_GE(r.y, 0) << name;
        EXPECT_LE(r.x + r.width, screen.x) << name;
        EXPECT_LE(r.y + r.height, screen.y) << name;
    }
    for (std::size_t a = 0; a < panels.size(); ++a) {
        for (std::size_t b = a + 1; b < panels.size(); ++b)
            EXPECT_FALSE(Overlap(rects[a], rects[b])) << panels[a] << " and " << panels[b];
    }
}

// The HUD of a run (money, settings, level bar, evolve bar) keeps to the top eighth of the
// screen, so the gates coming up the road below it can be read well before they arrive.
TEST_P(HudLayoutTest, TheRunHudKeepsToTheTopEighthOfTheScreen) {
    const platform::Vec2 screen = GetParam();
    Launch(screen);
    Find("LevelHud")->SetActive(true);
    engine_.RunFrame();
    for (const char* name : {"MoneyPanel", "SettingsButton", "ProgressBar", "EvolveBar"}) {
        const Rect r = Covered(Find(name));
        EXPECT_GE(r.y, screen.y * 0.875f) << name << " reaches down to " << r.y;
    }
}

// The first run's steering banner keeps to the bottom quarter, under the runner, so the gates
// it teaches can be read as they come up the road.
TEST_P(HudLayoutTest, TheTutorialBannerKeepsBelowTheRoadAhead) {
    const platform::Vec2 screen = GetParam();
    Launch(screen);
    Seconds(0.5);
    Tap();
    const TutorialManager* tutorial = TutorialManager::Instance();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->Panel->activeInHierarchy());
    const Rect r = Covered(tutorial->Panel.Get());
    EXPECT_GE(r.y, 0) << "off the bottom of the screen";
    EXPECT_LE(r.y + r.height, screen.y * 0.25f) << "its top reaches up to " << r.y + r.height;
}

INSTANTIATE_TEST_SUITE_P(PortraitSizes, HudLayoutTest,
                         ::testing::Values(platform::Vec2{540, 960}, platform::Vec2{720, 1600},
                                           platform::Vec2{1080, 2400}, platform::Vec2{768, 1024},
                                           platform::Vec2{1242, 2688}),
                         [](const auto& param) {
                             return std::to_string(static_cast<int>(param.param.x)) + "x" +
                                    std::to_string(static_cast<int>(param.param.y));
                         });

TEST_F(LevelScreensTest, ThePauseOverlayWaitsForATapAndItsTapNeverStartsTheRun) {
    Launch();
    Seconds(0.5);
    GameObject* pause = Find("PausePanel");
    ASSERT_FALSE(pause->activeSelf());
    engine_.NotifyFocus(false);
    engine_.RunFrame();
    EXPECT_TRUE(pause->activeSelf());
    engine_.NotifyFocus(true);
    Seconds(1);
    EXPECT_TRUE(pause->activeSelf()) << "focus back: the overlay waits for its tap";
    Tap();
    EXPECT_FALSE(pause->activeSelf()) << "a tap continues";
    EXPECT_FALSE(GameManager::Instance()->isGameStarted) << "the tap went to the overlay";
    Tap();
    EXPECT_TRUE(GameManager::Instance()->isGameStarted);
}

// The settings open from the gear; a tap on a switch's label flips it like its icon does, and
// the run's start closes the panel, so it never covers the HUD during the run.
TEST_F(LevelScreensTest, TheSettingsLabelsSwitchAndTheRunStartClosesThePanel) {
    Launch();
    Seconds(0.5);
    GameObject* panel = Find("SettingsPanel");
    ASSERT_FALSE(panel->activeSelf());
    Tap(Find("SettingsButton")->GetComponent<platform::RectTransform>()->screenCenter());
    ASSERT_TRUE(panel->activeSelf()) << "the gear opens the settings";
    for (const char* label : {"HapticText", "SoundText"}) {
        const auto* text = Find(label)->GetComponent<platform::Text>();
        const std::string before = text->text;
        Tap(text->GetComponent<platform::RectTransform>()->screenCenter());
        EXPECT_NE(text->text, before) << label << " switches";
    }
    EXPECT_EQ(engine_.prefs().GetInt("isHapticAllowed", -1), 0);
    EXPECT_EQ(engine_.prefs().GetInt("isSoundAllowed", -1), 0);
    ASSERT_TRUE(panel->activeSelf()) << "switching leaves the panel open";
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_FALSE(panel->activeSelf()) << "the run's start closes the settings";
}

// On a level with the upgrade row, each tap on the evolve button buys points for the evolve bar;
// the button's level and the bar's current level read the same number after every purchase,
// also across the purchase that fills the bar and raises the level.
TEST_F(LevelScreensTest, TheEvolveButtonAndTheEvolveBarShowTheSameLevel) {
    engine_.prefs().SetInt(std::string(Reusable::Save::PlayerPrefConstants::CURRENT_LEVEL_KEY), 2);
    engine_.prefs().SetFloat("money", 1e7f);
    Launch();
    Seconds(3);  // a pop-up offer may open first: its decline shows after its delay
    if (GameObject* offer = Find("OfferPopUp"); offer->activeInHierarchy()) {
        Tap(Find("NoThanksButton")->GetComponent<platform::RectTransform>()->screenCenter());
        Seconds(1);
        ASSERT_FALSE(offer->activeInHierarchy());
    }
    IncrementalButton* evolve =
        IncrementalManager::instance()->incrementalButtons[IncrementalIndex::Evolve].Get();
    ASSERT_NE(evolve, nullptr);
    const auto* buttonLevel = evolve->LevelText->GetComponent<platform::Text>();
    const auto* barLevel = Find("CurrentLevelText")->GetComponent<platform::Text>();
    const auto number = [](const std::string& text) {
        return text.substr(text.find_last_not_of("0123456789") + 1);
    };
    const std::string first = number(barLevel->text);
    for (int purchase = 0; purchase < 8; ++purchase) {
        const float stored = IncrementalManager::instance()->GetLevel(IncrementalIndex::Evolve);
        Tap(evolve->GetComponent<platform::RectTransform>()->screenCenter());
        ASSERT_EQ(IncrementalManager::instance()->GetLevel(IncrementalIndex::Evolve), stored + 1)
            << "purchase " << purchase << " went through";
        EXPECT_EQ(number(buttonLevel->text), number(barLevel->text))
            << buttonLevel->text << " vs " << barLevel->text << " after purchase " << purchase;
    }
    EXPECT_NE(number(barLevel->text), first) << "the purchases raised the evolve level";
}

// The offer that opens on level 2: nothing on its content panel overlaps (the pictures, the
// caption under them, the figures), and its decline, once shown, is a solid button of its own.
TEST_F(LevelScreensTest, TheOfferPopUpLaysOutItsTextsApartAndDeclinesWithASolidButton) {
    engine_.prefs().SetInt(std::string(Reusable::Save::PlayerPrefConstants::CURRENT_LEVEL_KEY), 2);
    Launch();
    Seconds(3);
    ASSERT_TRUE(Find("OfferPopUp")->activeInHierarchy()) << "level 2 opens an offer";
    GameObject* panel = Find("CloudLevelPanel");
    ASSERT_TRUE(panel->activeInHierarchy());
    std::vector<std::pair<std::string, Rect>> parts;
    for (platform::Graphic* g : panel->GetComponentsInChildren<platform::Graphic>(false))
        parts.emplace_back(g->gameObject()->name(), Covered(g->gameObject()));
    ASSERT_GE(parts.size(), 5u);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const Rect& a = parts[i].second;
            const Rect& b = parts[j].second;
            const float w = std::min(a.max().x, b.max().x) - std::max(a.x, b.x);
            const float h = std::min(a.max().y, b.max().y) - std::max(a.y, b.y);
            EXPECT_FALSE(w > 0.5f && h > 0.5f) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
    GameObject* decline = Find("NoThanksButton");
    ASSERT_TRUE(decline->activeInHierarchy()) << "the decline shows after its delay";
    const auto* back = decline->GetComponent<platform::Image>();
    ASSERT_NE(back, nullptr);
    EXPECT_GE(back->color.a, 0.9f) << "a solid button, not text over the dimmed screen";
    EXPECT_GE(Covered(decline).height, 0.05f * 960) << "large enough to read and hit";
}

// A small landscape window: the HUD row stays on the screen, its parts stay apart, and the
// level label is drawn at a readable size (near the portrait phone's, not shrunk to the
// window's height).
TEST_F(LevelScreensTest, TheHudRowFitsAndStaysReadableInASmallLandscapeWindow) {
    const platform::Vec2 screen{960, 540};
    Launch(screen);
    Find("LevelHud")->SetActive(true);
    engine_.RunFrame();
    const std::vector<std::string> row = {"MoneyPanel", "SettingsButton", "ProgressBar"};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const Rect r = Covered(Find(row[i]));
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.max().x <= screen.x && r.max().y <= screen.y)
            << row[i] << " leaves the screen";
        for (std::size_t j = i + 1; j < row.size(); ++j) {
            const Rect o = Covered(Find(row[j]));
            const bool apart =
                r.max().x <= o.x || o.max().x <= r.x || r.max().y <= o.y || o.max().y <= r.y;
            EXPECT_TRUE(apart) << row[i] << " overlaps " << row[j];
        }
    }
    const auto* level = Find("LevelText")->GetComponent<platform::Text>();
    const auto* rect = level->GetComponent<platform::RectTransform>();
    // 15 px on a 540 x 960 phone; shrunk to the window height it would be 8.4 px.
    EXPECT_GE(level->fontSize * rect->lossyScale().y, 12.0f) << "pixel height of the level label";
}

// Paused in the middle of a run: the runner stands still behind the overlay, also after focus
// has come back, and runs on from the tap that continues.
TEST_F(LevelScreensTest, TheRunStandsStillWhileThePauseOverlayWaits) {
    Launch();
    Seconds(0.5);
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    Seconds(0.5);
    const GameObject* runner = platform::FindWithTag("Player");
    ASSERT_NE(runner, nullptr);
    engine_.NotifyFocus(false);
    engine_.RunFrame();
    engine_.NotifyFocus(true);
    engine_.RunFrame();
    const float pausedAt = runner->transform()->position().z;
    Seconds(1);
    EXPECT_EQ(runner->transform()->position().z, pausedAt);
    Tap();
    Seconds(0.5);
    EXPECT_GT(runner->transform()->position().z, pausedAt + 1) << "the run goes on";
}

// The bar under "Level n" shows the runner's way to the finish line: empty when the run
// starts, rising while the runner runs (never falling, walls or not), full at the finish line.
TEST_F(LevelScreensTest, TheProgressBarFillsFromEmptyToFullOverALevel) {
    Launch();
    Seconds(0.5);
    auto* bar = Find("ProgressBar")->GetComponent<platform::Slider>();
    ASSERT_NE(bar, nullptr);
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_LT(bar->value, 0.02f) << "empty as the run starts";
    const GameObject* runner = platform::FindWithTag("Player");
    const GameObject* finish = platform::FindWithTag("FinishLine");
    ASSERT_TRUE(runner != nullptr && finish != nullptr);
    std::vector<float> samples;
    for (int second = 0; second < 120; ++second) {
        Seconds(1);
        samples.push_back(bar->value);
        if (runner->transform()->position().z > finish->transform()->position().z)
            break;
    }
    ASSERT_GT(runner->transform()->position().z, finish->transform()->position().z)
        << "the runner reached the finish line";
    Seconds(1);  // the bar follows its target at its own speed
    EXPECT_FLOAT_EQ(bar->value, 1.0f) << "full at the finish line";
    ASSERT_GE(samples.size(), 4u);
    EXPECT_GT(samples[samples.size() / 2], 0.2f) << "rising on the way";
    EXPECT_LT(samples[samples.size() / 2], 0.8f);
    for (std::size_t i = 1; i < samples.size(); ++i)
        EXPECT_GE(samples[i], samples[i - 1]) << "second " << i;
}

// After a win the result panel offers the upgrades again: those the balance cannot pay for
// are not interactable (a tap on one buys nothing), like the row before the run.
TEST_F(LevelScreensTest, TheResultPanelsUnaffordableUpgradesAreNotInteractable) {
    Launch();
    Seconds(0.5);
    Tap();
    ASSERT_TRUE(GameManager::Instance()->isGameStarted);
    GameObject* panel = Find("ResultPanel");
    for (int second = 0; second < 150 && !panel->activeInHierarchy(); ++second) Seconds(1);
    ASSERT_TRUE(panel->activeInHierarchy()) << "the level was won";
    Seconds(3);  // the panel has opened
    const float money = MoneyManager::Instance()->GetCurrentMoney();
    IncrementalManager* upgrades = IncrementalManager::instance();
    int unaffordable = 0;
    for (auto* button : panel->GetComponentsInChildren<IncrementalButton>(true)) {
        const float price = upgrades->PriceCalculateFunction(button->index);
        SCOPED_TRACE(button->gameObject()->name() + " costs " + std::to_string(price) + " of " +
                     std::to_string(money));
        if (price <= money)
            continue;
        ++unaffordable;
        EXPECT_FALSE(button->button()->interactable);
        const float level = upgrades->GetLevel(button->index);
        const auto* rect = button->GetComponent<platform::RectTransform>();
        Tap(rect->screenCenter());
        EXPECT_EQ(upgrades->GetLevel(button->index), level) << "nothing bought";
    }
    EXPECT_GT(unaffordable, 0) << "the test needs an upgrade out of reach";
}

}  // namespace
