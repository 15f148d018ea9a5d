// Offer scheduling: the start offer comes after the scheduler's wait and is the first kind of
// the list authored for this level number and time type; a first match that is exhausted stops
// the search; no match says so; the signifier's gates keep gloves and cloud-level offers shut
// once the record has no next level; the specific request and its checks; the developer key;
// closing with a shrink; the handlers go with the scheduler.
#include "offers/rewarded_counter_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/fixtures/scripted_finger.h"
#include "tests/offers/offer_scene.h"

namespace {

using namespace testing_offers;
using rs::PopUpPropType;
using rs::RewardedTimeType;

// One authored list, the level being played and the kind expected to open, where an empty optional
// means that no pop-up opens. The scene counts showings in these same shared kind objects and not
// in copies.
struct ChoiceCase {
    const char* name;
    std::vector<std::shared_ptr<rs::PopUpTypeData>> kinds;
    int level;
    std::optional<PopUpPropType> shown;
};

class OfferChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(OfferChoiceTest, OpensTheFirstKindOfThisLevelAndTimeType) {
    const ChoiceCase& c = GetParam();
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = c.kinds;
        o.currentLevel = c.level;
    }));
    std::vector<PopUpPropType> shown;
    // The handler is in place before Load, so an offer made at any moment after loading is
    // recorded.
    rs::RewardedPanelController::onOfferShown.Add([&](PopUpPropType k) { shown.push_back(k); });
    platform::LogCapture log;
    scene.Load();
    scene.Run(2);
    if (c.shown) {
        // Comparing the whole list checks the number of showings as well as the kind: a second
        // offer would make it longer. The pop-up and the reward controller must then both name
        // that same kind.
        ASSERT_EQ(shown, std::vector<PopUpPropType>{*c.shown});
        EXPECT_TRUE(scene.PopUpOpen());
        EXPECT_EQ(scene.popUp->popUpType, *c.shown);
        EXPECT_EQ(scene.rewards->popUpPropType, *c.shown);
        EXPECT_FALSE(log.Contains("Açılacak Pop Up yok"));
    } else {
        EXPECT_TRUE(shown.empty());
        EXPECT_FALSE(scene.PopUpOpen());
    }
    // The level line is expected in both branches, since the scheduler logs the level whether or
    // not an offer follows.
    EXPECT_TRUE(log.Contains("Level : " + std::to_string(c.level)));
}

// In the exhausted case both kinds are on level 3, and the third argument of Kind leaves the first
// with no showings. The second could be shown but is not reached. In the finished case the level
// matches and only the time type rules the kind out. The last function turns each name into a test
// name suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, OfferChoiceTest,
    ::testing::Values(
        ChoiceCase{"SecondKindOnItsLevel",
                   {Kind(PopUpPropType::DualShot, 1), Kind(PopUpPropType::LargerSomethings, 2)},
                   2,
                   PopUpPropType::LargerSomethings},
        ChoiceCase{"FirstOfTwoOnOneLevel",
                   {Kind(PopUpPropType::LargerSomethings, 3), Kind(PopUpPropType::DualShot, 3)},
                   3,
                   PopUpPropType::LargerSomethings},
        ChoiceCase{"ExhaustedFirstStopsTheSearch",
                   {Kind(PopUpPropType::LargerSomethings, 3, 0), Kind(PopUpPropType::DualShot, 3)},
                   3,
                   std::nullopt},
        ChoiceCase{"FinishedOffersAreNeverMadeAtStart",
                   {Kind(PopUpPropType::DualShot, 4, 5, RewardedTimeType::OnFinished)},
                   4,
                   std::nullopt},
        ChoiceCase{"NoKindOnThisLevel", {Kind(PopUpPropType::DualShot, 4)}, 5, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(OfferSchedulingTest, NoMatchWarnsAndLogsEveryKindsLevelFirst) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::DualShot, 7), Kind(PopUpPropType::DualShot, 9)};
        o.currentLevel = 2;
    }));
    platform::LogCapture log;
    scene.Load();
    scene.Run(2);
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.text);
    // The exact order matters: first the level of each kind in list order, here 7 and 9, then the
    // level being played, then the warning that nothing opens. The lists are compared whole, so
    // one more log line anywhere in loading or scheduling fails the test.
    const std::vector<std::string> expected = {"7", "9", "Level : 2", "Açılacak Pop Up yok"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(log.Entries().back().level, platform::LogLevel::Warning);
}

TEST(OfferSchedulingTest, OfferComesAfterTheWaitAndMarksTheKindShown) {
    auto kind = Kind(PopUpPropType::DualShot, 1);
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {kind};
        o.currentLevel = 1;
        o.startWaitDuration = 1.5f;
    }));
    scene.Load();
    // The checks sit on both sides of the 1.5 s wait: at 1.4 s nothing is open and nothing
    // counted, and at 1.6 s the offer is up.
    scene.Run(1.4);
    EXPECT_FALSE(scene.PopUpOpen());
    EXPECT_EQ(kind->showedCountSilBunu, 0);
    scene.Run(0.2);
    EXPECT_TRUE(scene.PopUpOpen());
    // A kind keeps two separate counts. Opening the offer raises showedCountSilBunu from 0 to 1
    // and leaves ShowedCount() at 0, so one cannot be read in place of the other.
    EXPECT_EQ(kind->showedCountSilBunu, 1);
    EXPECT_EQ(kind->ShowedCount(), 0);
}

TEST(OfferSchedulingTest, SceneWithoutStartOfferMakesNone) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::DualShot, 1)};
        // The kind matches the level, so canShowRw is what holds the offer back here.
        o.canShowRw = false;
    }));
    scene.Load();
    scene.Run(3);
    EXPECT_FALSE(scene.PopUpOpen());
}

// A touch in the wait before this level's start offer would start the run under the pop-up:
// the shield takes it, and comes down once the offer is decided. A level without an offer of
// its own (or a scene without start offers) never holds the touch.
struct ShieldCase {
    const char* name;
    bool canShowRw;
    int offerLevel;  // the level of the one offer kind; the scene plays level 1
    bool shieldedDuringWait;
    bool popUpOpens;
};

class StartTouchShieldTest : public ::testing::TestWithParam<ShieldCase> {};

TEST_P(StartTouchShieldTest, ATouchBeforeTheOfferIsDecidedNeverReachesTheRun) {
    const ShieldCase& c = GetParam();
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::DualShot, c.offerLevel)};
        o.canShowRw = c.canShowRw;
        // The first check at 0.2 s falls inside this 0.5 s wait. The later run of 0.5 s brings the
        // clock past 0.7 s, when the offer has been decided in each case.
        o.startWaitDuration = 0.5f;
        o.touchShield = true;
    }));
    scene.Load();
    scene.Run(0.2);
    EXPECT_EQ(scene.shield->activeSelf(), c.shieldedDuringWait);
    // The press is held for two frames and released for two, so the queued pointer events are
    // handled before the presses are counted.
    testing_run::PointerDown(scene.engine, {270, 480});
    scene.Run(2 * kFrame);
    testing_run::PointerUp(scene.engine);
    scene.Run(2 * kFrame);
    // The surface under the shield counts what reaches it: no press while the shield is up,
    // exactly one when the level holds no touch back.
    EXPECT_EQ(scene.touchSurface->presses, c.shieldedDuringWait ? 0 : 1);

    scene.Run(0.5);
    EXPECT_FALSE(scene.shield->activeSelf()) << "decided: the shield is down";
    EXPECT_EQ(scene.PopUpOpen(), c.popUpOpens);
    // The count so far is 0 or 1 depending on the case, so the second touch is measured as a
    // difference. It must get through in every case, including the one where the pop-up is open.
    const int before = scene.touchSurface->presses;
    testing_run::PointerDown(scene.engine, {270, 480});
    scene.Run(2 * kFrame);
    EXPECT_EQ(scene.touchSurface->presses, before + 1) << "the run can start now";
}

// The second case puts the offer on level 2 while level 1 is played, and the third has a matching
// offer but start offers switched off. Both must leave the touch alone from the beginning, since
// there is nothing to wait for.
INSTANTIATE_TEST_SUITE_P(Offers, StartTouchShieldTest,
                         ::testing::Values(ShieldCase{"OfferOnThisLevel", true, 1, true, true},
                                           ShieldCase{"NoOfferOnThisLevel", true, 2, false, false},
                                           ShieldCase{"SceneWithoutStartOffer", false, 1, false,
                                                      false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(OfferSchedulingTest, ReplayingTheLevelMakesTheSameOfferAgain) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::LargerSomethings, 2)};
        o.currentLevel = 2;
    }));
    int shown = 0;
    rs::RewardedPanelController::onOfferShown.Add([&](PopUpPropType) { ++shown; });
    scene.Load();
    scene.Run(2);
    // The second Load replaces the scene with the same level number. The handler sits on a static
    // event, so it stays and counts the offers of both loads.
    scene.Load();
    scene.Run(2);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(scene.PopUpOpen());
}

// One kind, the index stored in the record and whether the offer may open. The index is the level
// already reached, so what matters is whether another one follows it.
struct GateCase {
    PopUpPropType kind;
    int index;  // the record's gloves or cloud index
    bool opens;
};

class OfferGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(OfferGateTest, GlovesAndCloudOffersOpenOnlyWithANextLevel) {
    const GateCase& c = GetParam();
    rs::RewardedData record;
    // Both indexes get the same value, so one set of cases serves both kinds. The kind of the case
    // decides which index and which gate are checked.
    record.glovesIndex = c.index;
    record.cloudLevelIndex = c.index;
    // With three levels of content the last index is 2. Indexes 0 and 1 have a next level and
    // open, 2 has none, and 5, which lies past the end, must stay shut as well.
    OfferScene scene(
        {.kinds = {Kind(c.kind, 1)}, .record = record, .glovesLevels = 3, .cloudLevels = 3});
    scene.Load();
    scene.Run(2);
    EXPECT_EQ(scene.PopUpOpen(), c.opens);
    // The signifier keeps one flag for each gated kind. Checking the flag next to the pop-up shows
    // that the offer stayed shut because of its gate and not for another reason.
    const bool gate = c.kind == PopUpPropType::UpgradeGloves
                          ? scene.signifier->upgradeGlovesControl
                          : scene.signifier->upgradeCloudLevelControl;
    EXPECT_EQ(gate, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Indexes, OfferGateTest,
                         ::testing::Values(GateCase{PopUpPropType::UpgradeGloves, 0, true},
                                           GateCase{PopUpPropType::UpgradeGloves, 1, true},
                                           GateCase{PopUpPropType::UpgradeGloves, 2, false},
                                           GateCase{PopUpPropType::UpgradeGloves, 5, false},
                                           GateCase{PopUpPropType::UpgradeCloudLevel, 1, true},
                                           GateCase{PopUpPropType::UpgradeCloudLevel, 2, false}));

TEST(OfferSchedulingTest, DualAndLargerOffersOpenWithoutAnyContentLevels) {
    for (PopUpPropType kind : {PopUpPropType::DualShot, PopUpPropType::LargerSomethings}) {
        OfferScene scene(Options([&](OfferSceneOptions& o) {
            o.kinds = {Kind(kind, 1)};
            // With no levels at all the gloves and cloud gates would have nothing to offer. These
            // two kinds do not depend on them and must open all the same.
            o.glovesLevels = 0;
            o.cloudLevels = 0;
        }));
        scene.Load();
        scene.Run(2);
        EXPECT_TRUE(scene.PopUpOpen()) << static_cast<int>(kind);
    }
}

TEST(OfferSchedulingTest, SpecificRequestChecksTimeTypeAndRequiredLevel) {
    auto dual = Kind(PopUpPropType::DualShot, 1, 5, RewardedTimeType::OnFinished);
    auto larger = Kind(PopUpPropType::LargerSomethings, 4);
    // The required level is enforced only when this flag is set. This kind is authored for level 4
    // and level 1 is played, so the first request below is refused.
    larger->SetIsRequiredLevel(true);
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {dual, larger};
        o.currentLevel = 1;
        // Start offers are off, so a pop-up in this test can only come from a specific request.
        o.canShowRw = false;
    }));
    scene.Load();
    platform::LogCapture log;
    rs::RewardedCounterManager::ShowSpecificRewarded.Invoke(PopUpPropType::LargerSomethings, 0.5f,
                                                            RewardedTimeType::OnStart);
    scene.Run(1);
    EXPECT_TRUE(log.Contains("init specific içinde"));
    EXPECT_TRUE(log.Contains("rewardedData.RequiredShownLevelNumber!=CurrentLevel()"));
    EXPECT_FALSE(scene.PopUpOpen());

    // This kind was authored for OnFinished and is requested as OnStart. Unlike the level check,
    // the mismatch only logs an error and the pop-up still opens.
    rs::RewardedCounterManager::ShowSpecificRewarded.Invoke(PopUpPropType::DualShot, 0.5f,
                                                            RewardedTimeType::OnStart);
    scene.Run(0.4);
    EXPECT_FALSE(scene.PopUpOpen()) << "the specific request waits too";
    scene.Run(0.2);
    // The log has not been cleared since the first request, so a count of one also shows that the
    // refusal over the level was not logged as an error.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Pop Up init time is not matching signified rewardedTimeType"));
    EXPECT_TRUE(scene.PopUpOpen()) << "a time-type mismatch is reported, not refused";

    // Clearing the log ties the next text to the third request alone. It asks for a kind that is
    // not in the list and has no wait, so a single frame is enough to get the answer.
    log.Clear();
    rs::RewardedCounterManager::ShowSpecificRewarded.Invoke(PopUpPropType::UpgradeGloves, 0,
                                                            RewardedTimeType::OnStart);
    scene.engine.RunFrame();
    EXPECT_TRUE(log.Contains("Açılacak Pop Up yok"));
}

TEST(OfferSchedulingTest, DeveloperKeyOpensOnceUntilRearmed) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::DualShot, 99)};
        // With start offers off, each showing counted below comes from the developer key.
        o.canShowRw = false;
    }));
    scene.Load();
    int shown = 0;
    rs::RewardedPanelController::onOfferShown.Add([&](PopUpPropType) { ++shown; });
    auto& keys = scene.engine.scriptedInput().keys;
    // A key set here stays held until it is set back, so L remains down from its first press to
    // the end of the test.
    const auto key = [&](platform::Key k, bool held) { keys[static_cast<int>(k)] = held; };
    key(platform::Key::L, true);
    scene.engine.RunFrames(3);
    EXPECT_EQ(shown, 1);
    // The pop-up is hidden while L is still down. If the key were read as a plain held state, the
    // next frames would open it again and the count would pass 1.
    scene.popUp->gameObject()->SetActive(false);
    scene.engine.RunFrames(3);
    EXPECT_EQ(shown, 1) << "held L opens once";
    // P is down for one frame and then released, and L is not touched in between. The second
    // showing therefore comes from the re-arming and not from a new press of L.
    key(platform::Key::P, true);
    scene.engine.RunFrame();
    key(platform::Key::P, false);
    scene.engine.RunFrame();
    EXPECT_EQ(shown, 2) << "P re-arms the held L";
}

TEST(OfferSchedulingTest, HidePopUpShrinksThenCloses) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {Kind(PopUpPropType::DualShot, 1)};
        // With no wait the offer is already open after one frame, so the times below run from the
        // call to HidePopUp.
        o.startWaitDuration = 0;
    }));
    scene.Load();
    scene.engine.RunFrame();
    ASSERT_TRUE(scene.PopUpOpen());
    scene.signifier->HidePopUp();
    // The pop-up stays active while it shrinks: still open at 0.1 s, closed by 0.25 s. The scale
    // is left at 0.1 and is not put back on closing.
    scene.Run(0.1);
    EXPECT_TRUE(scene.PopUpOpen());
    scene.Run(0.15);
    EXPECT_FALSE(scene.PopUpOpen());
    EXPECT_NEAR(scene.popUp->transform()->localScale().x, 0.1f, 1e-4f);
}

TEST(OfferSchedulingTest, SchedulerHandlersGoWithIt) {
    OfferScene scene(Options([&](OfferSceneOptions& o) { o.kinds = {}; }));
    scene.Load();
    // The events are static, so a handler that outlived its scheduler would later be called on a
    // destroyed object. The count goes from one to none once the scheduler is destroyed and a
    // frame has run.
    EXPECT_EQ(rs::RewardedCounterManager::ShowRewarded.Count(), 1u);
    platform::Destroy(scene.scheduler);
    scene.engine.RunFrame();
    EXPECT_EQ(rs::RewardedCounterManager::ShowRewarded.Count(), 0u);
    EXPECT_EQ(rs::RewardedCounterManager::ShowSpecificRewarded.Count(), 0u);
    EXPECT_EQ(rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Count(), 0u);
}

// Handlers of other objects on the scheduler's three events hear them after the scheduler wakes,
// and a scheduler of a replaced scene leaves none of its own behind.
TEST(OfferSchedulingTest, OtherHandlersSurviveTheSchedulerAndItsOwnGoWithItsScene) {
    OfferScene scene(Options([&](OfferSceneOptions& o) {
        o.kinds = {};
        o.canShowRw = false;
    }));
    int shown = 0, specific = 0, watched = 0;
    // The ids are kept because these handlers capture local counters by reference and sit on
    // static events. They have to be removed before the function returns.
    const platform::ListenerId ids[] = {
        rs::RewardedCounterManager::ShowRewarded.Add([&](float, RewardedTimeType) { ++shown; }),
        rs::RewardedCounterManager::ShowSpecificRewarded.Add(
            [&](PopUpPropType, float, RewardedTimeType) { ++specific; }),
        rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Add([&] { ++watched; })};
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load == 0 ? "first scene" : "next scene");
        scene.Load();
        // Two handlers means the one added here plus that of the current scheduler. After the
        // second load, three would mean the replaced scene's scheduler had left its own behind,
        // and one that waking had thrown out this test's handler.
        EXPECT_EQ(rs::RewardedCounterManager::ShowRewarded.Count(), 2u);
        EXPECT_EQ(rs::RewardedCounterManager::ShowSpecificRewarded.Count(), 2u);
        EXPECT_EQ(rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Count(), 2u);
    }
    // The wait of 100 and the absence of further frames keep the scheduler from opening anything,
    // so only the delivery of the events is measured. One call each shows that the two loads did
    // not double the handlers.
    rs::RewardedCounterManager::ShowRewarded.Invoke(100, RewardedTimeType::OnStart);
    rs::RewardedCounterManager::ShowSpecificRewarded.Invoke(PopUpPropType::DualShot, 100,
                                                            RewardedTimeType::OnStart);
    rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Invoke();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(specific, 1);
    EXPECT_EQ(watched, 1);
    rs::RewardedCounterManager::ShowRewarded.Remove(ids[0]);
    rs::RewardedCounterManager::ShowSpecificRewarded.Remove(ids[1]);
    rs::RewardedCounterManager::DualShotPopUpRewardedWatched.Remove(ids[2]);
}

}  // namespace
