// Tests for the autoplay bot on the shipped content, started from the entry scene as the game
// is: it starts the run soon after the game scene is ready, touches again when a touch is lost
// (to a scene change or to nothing), steers within the lane limits past the track's walls, goes
// round a wall placed in its path, records the level flow's results, lets go between levels and
// plays through the screens after a level; the good player buys upgrades with the row's buttons
// before the run and on the result panel, the careless one drags at random, buys nothing and
// still gets through the screens after a level. The run's levels, kept beside the bot as every
// run keeps them, agree with what the bot saw.
#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/run_report.h"
#include "app/scripted_taps.h"
#include "app/upgrade_choice.h"
#include "core/game_manager.h"
#include "core/movement_controller.h"
#include "economy/arrow_controller.h"
#include "economy/incremental_manager.h"
#include "economy/money_manager.h"
#include "economy/panel_behaviour.h"
#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "shell/save_system.h"
#include "tests/app/shipped_game.h"
#include "track/wall_obstacle.h"

namespace wingrun {
namespace {

constexpr int kFramesPerSecond = 60;

class AutoplayTest : public ShippedGameTest {
protected:
    // Enters the entry scene; its loader replaces it with the game scene at the end of the
    // first frame.
    void EnterTheGame() {
        ASSERT_TRUE(library_->LoadGame());
        ASSERT_FALSE(engine_.BuildList().empty());
        engine_.LoadSceneNow(engine_.BuildList().front());
    }

    // Plays frames with the bot at the wheel until `done` holds or `frames` have run; returns
    // the frames played.
    template <class Done>
    int PlayUntil(Autoplay& bot, Done done, int frames) {
        int played = 0;
        while (!done() && played < frames) {
            bot.BeforeFrame();
            engine_.RunFrame();
            levels_.AfterFrame();
            ++played;
        }
        return played;
    }
    void Play(Autoplay& bot, int frames) {
        PlayUntil(
            bot, [] { return false; }, frames);
    }
    static bool RunGoing() {
        return GameManager::Instance() != nullptr && GameManager::Instance()->isGameStarted;
    }
    // Within four seconds: an offer pop-up before the run takes the decline button's two.
    void PlayToTheRunStart(Autoplay& bot) {
        PlayUntil(bot, RunGoing, 4 * kFramesPerSecond);
        ASSERT_TRUE(RunGoing()) << "the bot did not start the run within four seconds";
    }

    static MovementController& Movement() { return *MovementController::Instance(); }
    static float RunnerX() { return Movement().HorizontalMovementObject()->localPosition().x; }
    static float RunnerZ() { return Movement().forwardMovementObject->position().z; }

    // The report of the run so far: the run's levels, then the bot's own field.
    nlohmann::json Report(const Autoplay& bot) const {
        RunReport report;
        levels_.WriteTo(report);
        bot.WriteTo(report);
        return report.ToJson();
    }

    LevelResults levels_{engine_};
};

TEST_F(AutoplayTest, StartsTheRunFromTheEntrySceneAndHoldsTheFinger) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    const float startZ = RunnerZ();
    Play(bot, kFramesPerSecond);
    EXPECT_TRUE(engine_.input().pointerDown());
    EXPECT_TRUE(GameManager::Instance()->isGameStarted);
    EXPECT_GT(RunnerZ(), startZ + 1.0f) << "the runner is not running";
}

// A new level is looked at for half a second before the first touch, so that an offer
// opening over it is seen (and declined) before a touch could start the run under it.
TEST_F(AutoplayTest, LooksAtANewLevelBeforeItsFirstTouch) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    RunUntilTheGameSceneSettles([&] { bot.BeforeFrame(); });
    const int untouched = PlayUntil(
        bot, [&] { return engine_.input().pointerDown(); }, 2 * kFramesPerSecond);
    EXPECT_GE(untouched, kFramesPerSecond / 2 - 2) << "the bot touched a level it had not seen";
    EXPECT_TRUE(engine_.input().pointerDown()) << "the bot never touched";
}

// The run starts in a scene that is then replaced (as a restart does): the new scene's manager
// never saw a touch, so the held finger comes up and goes down again once it listens.
TEST_F(AutoplayTest, TouchesAgainWhenTheTouchWentToAReplacedScene) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    // Compared by instance id: the new manager may reuse the freed one's address.
    const auto first = GameManager::Instance()->InstanceId();
    engine_.LoadScene("Game");
    Play(bot, 1);
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_NE(GameManager::Instance()->InstanceId(), first);
    ASSERT_FALSE(RunGoing());
    const int frames = PlayUntil(bot, RunGoing, 2 * kFramesPerSecond);
    EXPECT_TRUE(RunGoing()) << "the new scene's run never started";
    EXPECT_LE(frames, kFramesPerSecond);
}

// A touch that nothing takes (here the touch surface is switched off for a moment) is not
// waited on for ever: the finger comes up and touches again.
TEST_F(AutoplayTest, TouchesAgainWhenATouchStartedNothing) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    RunUntilTheGameSceneSettles([&] { bot.BeforeFrame(); });
    platform::GameObject* surface = engine_.ActiveScene().Find("Canvas/TouchSurface");
    ASSERT_NE(surface, nullptr);
    surface->SetActive(false);
    PlayUntil(
        bot, [&] { return engine_.input().pointerDown(); }, kFramesPerSecond);
    Play(bot, 10);
    ASSERT_TRUE(engine_.input().pointerDown()) << "the bot has not touched yet";
    ASSERT_FALSE(RunGoing());
    surface->SetActive(true);
    const int frames = PlayUntil(bot, RunGoing, 2 * kFramesPerSecond);
    EXPECT_TRUE(RunGoing()) << "the bot kept its finger on a touch that was lost";
    EXPECT_LE(frames, kFramesPerSecond);
}

// A minute of play covers the whole track: the runner never leaves the lane of its clamp
// state, swings across most of it, and passes every wall of the track without a bump (where a
// wall and a barrier close the lane together, it takes the barrier).
TEST_F(AutoplayTest, StaysWithinTheLaneAndOffTheTracksWallsForAMinute) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    float lowest = RunnerX(), highest = RunnerX();
    bool reachedFinish = false;
    for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) {
        bot.BeforeFrame();
        engine_.RunFrame();
        const auto& lane = Movement().currentClamp;
        ASSERT_GE(RunnerX(), lane[0]) << "frame " << frame;
        ASSERT_LE(RunnerX(), lane[1]) << "frame " << frame;
        lowest = std::min(lowest, RunnerX());
        highest = std::max(highest, RunnerX());
        reachedFinish =
            reachedFinish || Movement().clampSatate == MovementController::ClampSatate::FinalStage;
    }
    const auto& normal = Movement().movementData->MovementNormalXLimit();
    EXPECT_GT(highest - lowest, 0.6f * (normal[1] - normal[0])) << "the bot hardly steers";
    EXPECT_TRUE(reachedFinish) << "stuck at z = " << RunnerZ();
    const auto walls = engine_.ActiveScene().FindObjectsOfType<WallObstacle>();
    ASSERT_FALSE(walls.empty());
    for (const WallObstacle* wall : walls) {
        EXPECT_EQ(wall->currentHealth, 0)
            << wall->gameObject()->name() << " at z = " << wall->transform()->position().z;
    }
}

// Walls put where the weave would take the runner (right at its first swing, left at its
// second); the bot must see each coming and go round it.
struct PlacedWall {
    float x, z;
};
class AutoplayWallTest : public AutoplayTest, public ::testing::WithParamInterface<PlacedWall> {};

TEST_P(AutoplayWallTest, GoesRoundAWallInItsPath) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    // The game scene has settled but the bot has not looked at it yet: the wall joins the level
    // before the bot does.
    RunUntilTheGameSceneSettles();
    ASSERT_NE(GameManager::Instance(), nullptr);
    platform::Prefab wallTemplate = library_->LoadPrefab("prefabs/track/wall.json");
    ASSERT_TRUE(wallTemplate);
    platform::GameObject* wall = platform::Instantiate(*wallTemplate.Get());
    wall->transform()->SetPosition({GetParam().x, 0, GetParam().z});
    const WallObstacle* obstacle = wall->GetComponent<WallObstacle>();
    ASSERT_NE(obstacle, nullptr);

    PlayToTheRunStart(bot);
    const float wallZ = GetParam().z;
    PlayUntil(
        bot, [&] { return RunnerZ() > wallZ + 2.0f; }, 20 * kFramesPerSecond);
    ASSERT_GT(RunnerZ(), wallZ + 2.0f) << "the runner never got past the wall";
    EXPECT_EQ(obstacle->currentHealth, 0) << "the runner bumped the wall";
}

INSTANTIATE_TEST_SUITE_P(InTheWeave, AutoplayWallTest,
                         ::testing::Values(PlacedWall{1.75f, 10.0f}, PlacedWall{-1.75f, 25.0f}));

// The level flow's end, won or lost, becomes one result with the level's number, the distance
// run, the money earned and the time since the starting touch; the finger comes up at once.
class AutoplayLevelEndTest : public AutoplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayLevelEndTest, RecordsTheLevelFlowsResultAndPlaysThroughItsScreens) {
    const bool won = GetParam();
    EnterTheGame();
    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    const float startZ = RunnerZ();
    const double startTime = engine_.time();
    Play(bot, 2 * kFramesPerSecond);
    // Held by reference: the next scene's manager may reuse the old one's address.
    const platform::Ref<GameManager> ended = GameManager::Instance();
    ended->LevelEnd(won);
    ASSERT_EQ(bot.results().size(), 1u);
    const LevelResult& r = bot.results().front();
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(r.won, won);
    // startZ was read one frame into the run, the bot's start at the touch itself.
    EXPECT_NEAR(r.distance, RunnerZ() - startZ, 0.5f);
    EXPECT_GT(r.distance, 5.0f);
    EXPECT_NEAR(r.seconds, engine_.time() - startTime, 2.0 / kFramesPerSecond);
    EXPECT_GE(r.moneyEarned, 0.0f);
    EXPECT_EQ(r.endRoadSegment, 0) << "the run ended before the end road";
    EXPECT_FALSE(bot.Finished()) << "the screens after the level are still to be played";

    // Won: the result panel's claim; lost: the defeat screen. The last level's screens are
    // where the bot's run ends, so it leaves them no further.
    const int frames = PlayUntil(
        bot, [&] { return bot.Finished(); }, 10 * kFramesPerSecond);
    ASSERT_TRUE(bot.Finished()) << "still on the screens after " << frames << " frames";
    Play(bot, kFramesPerSecond);
    EXPECT_EQ(GameManager::Instance(), ended.Get()) << "the last level's scene stays";
    if (won) {
        EXPECT_GE(r.multiplierClaimed, 2.0f);
        EXPECT_GT(r.moneyEarned, 0.0f) << "the claim pays at least the income value";
    } else {
        EXPECT_EQ(r.multiplierClaimed, 0.0f);
    }

    // The run's levels saw the same level; its run starts in the frame of the bot's touch.
    const nlohmann::json j = Report(bot);
    ASSERT_EQ(j["levels"].size(), 1u);
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["levels"][0]["won"], won);
    EXPECT_NEAR(j["levels"][0]["distance"].get<float>(), r.distance, 0.5f);
    EXPECT_NEAR(j["levels"][0]["seconds"].get<double>(), r.seconds, 2.0 / kFramesPerSecond);
    EXPECT_FLOAT_EQ(j["levels"][0]["money_earned"].get<float>(), r.moneyEarned);
    EXPECT_FLOAT_EQ(j["levels"][0]["multiplier_claimed"].get<float>(), r.multiplierClaimed);
    EXPECT_EQ(j["levels"][0]["end_road_segment"], r.endRoadSegment);
    EXPECT_EQ(j["levels"][0]["doors_passed"], r.track.doorsPassed);
    EXPECT_EQ(j["autoplay"]["levels_played"], 1);
    EXPECT_EQ(j["autoplay"]["finished"], true);
    EXPECT_EQ(j["autoplay"]["current_level"], won ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, AutoplayLevelEndTest, ::testing::Bool());

TEST_F(AutoplayTest, LetsGoAtALevelEndTouchesAgainForThePanelAndGoesOnToTheNextLevel) {
    EnterTheGame();
    Autoplay bot(engine_, 2);
    PlayToTheRunStart(bot);
    Play(bot, 10);
    GameManager::Instance()->LevelEnd(true);
    EXPECT_FALSE(bot.Finished());
    Play(bot, 1);
    EXPECT_TRUE(engine_.input().pointerReleasedThisFrame());
    const int framesUp = PlayUntil(
        bot, [this] { return engine_.input().pointerPressedThisFrame(); }, 600);
    // The victory canvas shows after both of its one-second waits; the first touch after the
    // end is for the panel's tap-to-continue prompt.
    EXPECT_GE(framesUp, 2 * kFramesPerSecond);
    ASSERT_LT(framesUp, 600);
    const platform::Ref<GameManager> ended = GameManager::Instance();
    auto* panel = ended->VictoryPanel->GetComponent<PanelBehaviour>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isTapOpen);

    // Then the claim and the next-level button: the next level's run starts with a fresh touch.
    const auto nextRunGoing = [&] { return ended.Get() == nullptr && RunGoing(); };
    PlayUntil(bot, nextRunGoing, 12 * kFramesPerSecond);
    ASSERT_TRUE(nextRunGoing()) << "the next level did not start within twelve seconds";
    ASSERT_EQ(bot.results().size(), 1u);
    EXPECT_GE(bot.results().front().multiplierClaimed, 2.0f);
    EXPECT_FALSE(bot.Finished());
}

// Without a game scene (no level ever ends) the bot never touches; results handed to it
// directly still finish it and reach its report field. The run's levels hold none: no level
// was played.
TEST_F(AutoplayTest, FinishesAfterItsLevelsAndReportsThem) {
    Autoplay bot(engine_, 2);
    Play(bot, 5);
    EXPECT_FALSE(engine_.input().pointerDown());
    bot.LevelEnded({1, true, 100, 20, 30});
    bot.LevelEnded({2, false, 55.5f, 3, 12.5, {4, 12, 1, 2}});
    EXPECT_TRUE(bot.Finished());
    ASSERT_EQ(bot.results().size(), 2u);
    EXPECT_EQ(bot.results()[1].track.doorsPassed, 4);

    const nlohmann::json j = Report(bot);
    EXPECT_TRUE(j["levels"].empty());
    EXPECT_EQ(j["autoplay"]["levels_requested"], 2);
    EXPECT_EQ(j["autoplay"]["levels_played"], 2);
    EXPECT_EQ(j["autoplay"]["finished"], true);
}

// The upgrades the report lists for the level being played, and what the bot paid for them.
struct Purchases {
    std::vector<std::string> names;
    float paid = 0;
};

// The stored levels now against `before`: each level gained was paid at the price of the level
// it was bought from.
float PaidSince(const IncrementalManager& model, const std::vector<float>& before) {
    float paid = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const IncrementalItem& item = *model.incrementalList[i];
        for (float level = before[i]; level < model.GetLevel(static_cast<int>(i)); ++level)
            paid += item.InitialPrice() + (level - 1) * item.IncreasePricePerLevel();
    }
    return paid;
}

std::vector<float> StoredLevels(const IncrementalManager& model) {
    std::vector<float> levels;
    for (std::size_t i = 0; i < model.incrementalList.size(); ++i)
        levels.push_back(model.GetLevel(static_cast<int>(i)));
    return levels;
}

std::vector<std::string> ReportedPurchases(const LevelResults& levels) {
    RunReport report;
    levels.WriteTo(report);
    const nlohmann::json j = report.ToJson();
    std::vector<std::string> names;
    for (const auto& bought : j["levels"].back()["upgrades_bought"])
        names.push_back(bought["name"].get<std::string>());
    return names;
}

// The price of one more level of every upgrade together.
float EveryNextPrice(const IncrementalManager& model) {
    float sum = 0;
    for (std::size_t i = 0; i < model.incrementalList.size(); ++i)
        sum += model.PriceCalculateFunction(static_cast<int>(i));
    return sum;
}

// Puts `amount` in the purse, as earning it would, and lets the row's buttons see it.
void GiveMoney(float amount) {
    MoneyManager* money = MoneyManager::Instance();
    money->SetCurrentMoney(amount);
    IncrementalManager::instance()->CheckAffordability();
}

// Level 2 with money: before its first touch the bot presses the row's buttons, first the
// upgrade the choice ranks best, then more while the balance buys any, pays each at its price,
// and starts the run once nothing is left to buy. Level 1 (the row is not offered) and an
// empty purse buy nothing, and the run starts all the same.
struct ShoppingCase {
    int level;
    float purse;  // in units of every upgrade's next price together
    bool buys;
};
class AutoplayShoppingTest : public AutoplayTest,
                             public ::testing::WithParamInterface<ShoppingCase> {};

TEST_P(AutoplayShoppingTest, BuysWhatItCanBestUseOnTheRowBeforeTheRun) {
    PreferenceStore::SetInt("CURRENT_LEVEL", GetParam().level);
    EnterTheGame();
    // The scene without the bot until the run could start: what the row offers then.
    for (int frame = 0; frame < 5 && (GameManager::Instance() == nullptr ||
                                      GameManager::Instance()->listener == nullptr);
         ++frame)
        engine_.RunFrame();
    const IncrementalManager* model = IncrementalManager::instance();
    ASSERT_NE(model, nullptr);
    const float purse = GetParam().purse * EveryNextPrice(*model);
    GiveMoney(purse);
    const int best = ChooseUpgrade(OffersOf(*model));
    const std::vector<float> before = StoredLevels(*model);

    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    const std::vector<std::string> bought = ReportedPurchases(levels_);
    const float paid = PaidSince(*model, before);
    EXPECT_NEAR(MoneyManager::Instance()->GetCurrentMoney(), purse - paid, 1e-2f);
    int levelsGained = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        levelsGained += static_cast<int>(model->GetLevel(static_cast<int>(i)) - before[i]);
    EXPECT_EQ(static_cast<int>(bought.size()), levelsGained) << "a purchase went unreported";
    if (!GetParam().buys) {
        EXPECT_TRUE(bought.empty());
        return;
    }
    ASSERT_GE(best, 0) << "the case's money buys nothing";
    ASSERT_FALSE(bought.empty()) << "the bot bought nothing";
    EXPECT_EQ(bought.front(), model->incrementalList[static_cast<std::size_t>(best)]->_name);
    EXPECT_GE(bought.size(), 2u) << "the balance bought more than one level";
    EXPECT_EQ(ChooseUpgrade(OffersOf(*model)), -1) << "the run started with money to spend";
}

INSTANTIATE_TEST_SUITE_P(RowOrNot, AutoplayShoppingTest,
                         ::testing::Values(ShoppingCase{2, 1, true}, ShoppingCase{1, 1, false},
                                           ShoppingCase{2, 0, false}));

// A won level with money in the purse: on the result panel, before it taps past the prompt,
// the bot buys on the panel's row, and those purchases count for the level just played; then
// it still claims.
TEST_F(AutoplayTest, BuysOnTheResultPanelsRowBeforeItClaims) {
    EnterTheGame();
    Autoplay bot(engine_, 1);
    PlayToTheRunStart(bot);
    Play(bot, kFramesPerSecond);
    ASSERT_TRUE(ReportedPurchases(levels_).empty()) << "level 1 offers no row before its run";
    const IncrementalManager* model = IncrementalManager::instance();
    const std::vector<float> before = StoredLevels(*model);
    GiveMoney(EveryNextPrice(*model));
    GameManager::Instance()->LevelEnd(true);
    PlayUntil(
        bot, [&] { return bot.Finished(); }, 12 * kFramesPerSecond);
    ASSERT_TRUE(bot.Finished());
    const LevelResult& r = bot.results().front();
    ASSERT_FALSE(r.track.upgradesBought.empty()) << "nothing bought on the result panel";
    float levelsGained = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        levelsGained += model->GetLevel(static_cast<int>(i)) - before[i];
    EXPECT_EQ(static_cast<float>(r.track.upgradesBought.size()), levelsGained);
    EXPECT_GE(r.multiplierClaimed, 2.0f) << "the claim was not made after the purchases";
}

// The careless player drags the runner about at random, buys nothing even with money on a
// level that offers the row, and after the level (won or lost) claims wherever the arrow is and
// presses next, or presses restart, so the next run starts.
class AutoplayCarelessTest : public AutoplayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AutoplayCarelessTest, DragsAtRandomBuysNothingAndGetsThroughTheScreens) {
    const bool won = GetParam();
    PreferenceStore::SetInt("CURRENT_LEVEL", 2);
    EnterTheGame();
    engine_.RunFrame();
    ASSERT_NE(IncrementalManager::instance(), nullptr);
    GiveMoney(EveryNextPrice(*IncrementalManager::instance()));
    Autoplay bot(engine_, 2, AutoplayPlayer::Careless);
    PlayToTheRunStart(bot);
    float lowest = RunnerX(), highest = RunnerX();
    for (int frame = 0; frame < 4 * kFramesPerSecond; ++frame) {
        bot.BeforeFrame();
        engine_.RunFrame();
        lowest = std::min(lowest, RunnerX());
        highest = std::max(highest, RunnerX());
    }
    EXPECT_GT(highest - lowest, 1.0f) << "the careless player hardly steers";
    EXPECT_TRUE(ReportedPurchases(levels_).empty());
    const IncrementalManager* model = IncrementalManager::instance();
    for (std::size_t i = 0; i < model->incrementalList.size(); ++i)
        EXPECT_EQ(model->GetLevel(static_cast<int>(i)), 1.0f) << "it bought upgrade " << i;

    const platform::Ref<GameManager> ended = GameManager::Instance();
    ended->LevelEnd(won);
    const auto nextRunGoing = [&] { return ended.Get() == nullptr && RunGoing(); };
    PlayUntil(bot, nextRunGoing, 15 * kFramesPerSecond);
    ASSERT_TRUE(nextRunGoing()) << "the careless player is stuck on the screens after the level";
    ASSERT_EQ(bot.results().size(), 1u);
    const LevelResult& r = bot.results().front();
    EXPECT_EQ(r.won, won);
    EXPECT_TRUE(r.track.upgradesBought.empty());
    if (won) {
        EXPECT_GT(r.multiplierClaimed, 0.0f) << "no claim was made";
    }
    EXPECT_EQ(Reusable::Save::SaveSystem::Instance()->CurrentLevel(), won ? 3 : 2);

    RunReport report;
    bot.WriteTo(report);
    EXPECT_EQ(report.ToJson()["autoplay"]["player"], "careless");
}

INSTANTIATE_TEST_SUITE_P(WonAndLost, AutoplayCarelessTest, ::testing::Bool());

// The typical player on level 2 with money for every upgrade: on the row before the run it
// buys the one upgrade it likes (its favourite, at the same price as the rest) and no more; after
// the won level it buys one more on the panel and claims at the zone it drew, the only one it
// was given: an edge zone of the bar, not the good bot's best one in the middle.
TEST_F(AutoplayTest, TheTypicalPlayerBuysOneItLikesAndClaimsAtItsDrawnZone) {
    PreferenceStore::SetInt("CURRENT_LEVEL", 2);
    EnterTheGame();
    RunUntilTheGameSceneSettles();
    IncrementalManager* model = IncrementalManager::instance();
    ASSERT_NE(model, nullptr);
    GiveMoney(EveryNextPrice(*model));
    const std::vector<float> before = StoredLevels(*model);
    AutoplaySetup setup;
    setup.typical = TypicalPlayer{};
    setup.typical->claims = {{2, 1}};
    setup.typical->reactionSeconds = 0;
    setup.typical->preferredUpgrades = {"rate"};
    setup.typical->purchasesPerScreen = 1;
    Autoplay bot(engine_, 1, AutoplayPlayer::Typical, OfferAnswer::Decline, setup);
    PlayToTheRunStart(bot);
    EXPECT_EQ(ReportedPurchases(levels_), std::vector<std::string>{"Fire Rate"});
    EXPECT_EQ(model->GetLevel(IncrementalIndex::FireRate), before[IncrementalIndex::FireRate] + 1);

    GameManager::Instance()->LevelEnd(true);
    PlayUntil(
        bot, [&] { return bot.Finished(); }, 15 * kFramesPerSecond);
    ASSERT_TRUE(bot.Finished());
    ASSERT_EQ(bot.results().size(), 1u);
    std::vector<std::string> names;
    for (const UpgradeBought& b : bot.results().front().track.upgradesBought)
        names.push_back(b.name);
    EXPECT_EQ(names.size(), 2u) << ::testing::PrintToString(names);
    EXPECT_FLOAT_EQ(bot.results().front().multiplierClaimed, 2.0f);
    RunReport report;
    bot.WriteTo(report);
    EXPECT_EQ(report.ToJson()["autoplay"]["player"], "typical");
}

// The typical player taps the claim a reaction time after it sees what it waits for: the claim
// button come up when it claims at once, the arrow over its zone when it waits for one; the tap
// itself takes two frames, down and up.
struct ReactionCase {
    float zone;  // 0: at once
    float reaction;
};
void PrintTo(const ReactionCase& c, std::ostream* os) {
    *os << "zone x" << c.zone << ", reaction " << c.reaction << " s";
}
class AutoplayReactionTest : public AutoplayTest,
                             public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(AutoplayReactionTest, TheTypicalPlayerClaimsAReactionTimeAfterItSeesItsChance) {
    const ReactionCase c = GetParam();
    EnterTheGame();
    AutoplaySetup setup;
    setup.typical = TypicalPlayer{};
    setup.typical->claims = {{c.zone, 1}};
    setup.typical->reactionSeconds = c.reaction;
    Autoplay bot(engine_, 1, AutoplayPlayer::Typical, OfferAnswer::Decline, setup);
    PlayToTheRunStart(bot);
    Play(bot, 10);
    const platform::Ref<GameManager> game = GameManager::Instance();
    auto* panel = game->VictoryPanel->GetComponent<PanelBehaviour>();
    game->LevelEnd(true);
    PlayUntil(
        bot, [&] { return ShownAtFullSize(panel->ClaimUIs.Get()); }, 10 * kFramesPerSecond);
    ASSERT_TRUE(ShownAtFullSize(panel->ClaimUIs.Get())) << "the claim button never came up";
    const ArrowController* arrow = panel->arrowController.Get();
    const auto offered = [arrow] {
        return arrow->BaseMoney() != 0 ? arrow->getMoney / arrow->BaseMoney() : 0.0f;
    };
    int sinceSeen = -1;
    for (int frame = 0; frame < 5 * kFramesPerSecond && !arrow->isClickedRewarded; ++frame) {
        if (sinceSeen < 0 && (c.zone == 0 || std::abs(offered() - c.zone) < 1e-3f))
            sinceSeen = 0;
        bot.BeforeFrame();
        engine_.RunFrame();
        levels_.AfterFrame();
        sinceSeen += sinceSeen >= 0 ? 1 : 0;
    }
    ASSERT_TRUE(arrow->isClickedRewarded) << "no claim";
    ASSERT_GE(sinceSeen, 0) << "the arrow never offered x" << c.zone;
    const int waited = static_cast<int>(std::round(c.reaction * kFramesPerSecond));
    EXPECT_GE(sinceSeen, waited + 1);
    EXPECT_LE(sinceSeen, waited + 4);
}

INSTANTIATE_TEST_SUITE_P(Reactions, AutoplayReactionTest,
                         ::testing::Values(ReactionCase{0, 0}, ReactionCase{0, 0.5f},
                                           ReactionCase{2, 0}, ReactionCase{2, 0.25f}));

// The scenario: --buy none keeps the good bot's money in the purse on the row and the panel;
// --upgrade's levels are stored through the upgrade model when the bot first meets it, and an
// upgrade the model does not know stops the bot with a line naming it and the ones there are.
TEST_F(AutoplayTest, BuysNothingWhenToldAndStartsWithTheScenariosUpgrades) {
    PreferenceStore::SetInt("CURRENT_LEVEL", 2);
    EnterTheGame();
    RunUntilTheGameSceneSettles();
    IncrementalManager* model = IncrementalManager::instance();
    GiveMoney(EveryNextPrice(*model));
    AutoplaySetup setup;
    setup.buyNothing = true;
    setup.upgrades = {{"power", 6}, {"range", 3}};
    Autoplay bot(engine_, 1, AutoplayPlayer::Good, OfferAnswer::Decline, setup);
    PlayToTheRunStart(bot);
    EXPECT_EQ(model->GetLevel(IncrementalIndex::Power), 6.0f);
    EXPECT_EQ(model->GetLevel(IncrementalIndex::FireRange), 3.0f);
    EXPECT_TRUE(bot.fault().empty()) << bot.fault();
    GameManager::Instance()->LevelEnd(true);
    PlayUntil(
        bot, [&] { return bot.Finished(); }, 15 * kFramesPerSecond);
    ASSERT_TRUE(bot.Finished());
    EXPECT_TRUE(bot.results().front().track.upgradesBought.empty());
    EXPECT_GE(bot.results().front().multiplierClaimed, 2.0f);

    AutoplaySetup unknown;
    unknown.upgrades = {{"speed", 2}};
    Autoplay stopped(engine_, 1, AutoplayPlayer::Good, OfferAnswer::Decline, unknown);
    stopped.BeforeFrame();
    EXPECT_TRUE(stopped.Finished());
    EXPECT_EQ(stopped.fault(),
              "--upgrade: no upgrade 'speed' (there are: range, rate, income, evolve, power)");
}

}  // namespace
}  // namespace wingrun
