// The offers record's manager: a fresh install stores the first record and asks for one scene
// reload; a stored valid record is loaded as is; a record of version 0 or one that cannot be
// read is replaced by the first record (the latter reported in one line); every property write
// stores the whole record at once; the live record is a copy of the authored one.
#include "offers/rewarded_data_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "offers/pop_up_data.h"
#include "persistence/preference_store.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "shell/level_canvas_manager.h"

namespace {

using namespace General::Managers::RewardedScripts;

// Built anew on each call, so a test can compare with the authored values whatever the manager has
// done to its own copies.
RewardedData FirstRecord() {
    RewardedData first;
    first.glovesIndex = 1;
    first.largerPoolIndex = 2;
    return first;
}

class RewardedDataManagerTest : public ::testing::Test {
protected:
    RewardedDataManagerTest() {
        // The builder runs on every load, including a reload the manager asks for. builds
        // therefore counts loads, and manager points to the component of the latest one; a pointer
        // saved before a reload would be stale.
        engine.RegisterScene("Level", [this](platform::Scene& scene) {
            ++builds;
            auto* canvases = scene.CreateGameObject("Canvases")->AddComponent<LevelCanvasManager>();
            canvases->levelWinCanvasList.emplace_back(scene.CreateGameObject("Win"));
            manager = scene.CreateGameObject("Rewarded")->AddComponent<RewardedDataManager>();
            // Set after AddComponent, so the tests rely on the manager not needing the first
            // record before the builder has returned.
            manager->firstRewardedData = FirstRecord();
        });
    }

    // Loads the scene and runs one frame, at whose end a requested reload takes effect.
    void LoadAndRunFrame() {
        engine.LoadSceneNow("Level");
        engine.RunFrame();
    }

    platform::Engine engine;
    RewardedDataManager* manager = nullptr;
    int builds = 0;
};

TEST_F(RewardedDataManagerTest, FreshInstallStoresTheFirstRecordAndReloadsTheSceneOnce) {
    LoadAndRunFrame();
    // One build is the load itself, the second is the reload requested after the first record was
    // stored.
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(PreferenceStore::GetString(RewardedDataManager::kPrefKey), ToJson(FirstRecord()));
    EXPECT_EQ(manager->rewardedData, FirstRecord());
    // Further frames would expose a reload that keeps asking for the next one.
    engine.RunFrames(3);
    EXPECT_EQ(builds, 2) << "the second load finds the stored record";
}

TEST_F(RewardedDataManagerTest, StoredValidRecordIsLoadedAsIs) {
    RewardedData stored;
    stored.cloudLevelIndex = 3;
    // Has to be written before the load, because the manager looks for a stored record while the
    // scene starts.
    PreferenceStore::SetString(RewardedDataManager::kPrefKey, ToJson(stored));
    LoadAndRunFrame();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(manager->rewardedData, stored);
    EXPECT_EQ(manager->CloudLevelIndex(), 3);
    // No count of its own has been stored under PopUpData's key, so the record's cloud index, 3,
    // is what it returns.
    EXPECT_EQ(PopUpData::UpgradeCloudLevelWatchedCount(), 3);
}

class RewardedDataManagerReplacedTest : public RewardedDataManagerTest,
                                        public ::testing::WithParamInterface<const char*> {};

// In each case the reload and the stored text are checked together: the bad text must be
// overwritten, or the next load would meet it again.
TEST_P(RewardedDataManagerReplacedTest, StoredRecordIsReplacedByTheFirstRecord) {
    platform::LogCapture log;
    PreferenceStore::SetString(RewardedDataManager::kPrefKey, GetParam());
    LoadAndRunFrame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(manager->rewardedData, FirstRecord());
    EXPECT_EQ(PreferenceStore::GetString(RewardedDataManager::kPrefKey), ToJson(FirstRecord()));
}

// Three ways to be replaced: a readable record with version 0, whose glovesIndex 5 must not
// survive; text that is not JSON, as the key lacks quotes; and valid JSON that is a string, not an
// object.
INSTANTIATE_TEST_SUITE_P(Records, RewardedDataManagerReplacedTest,
                         ::testing::Values("{\"glovesIndex\":5,\"version\":0}", "{glovesIndex:5",
                                           "\"a string\""));

TEST_F(RewardedDataManagerTest, UnreadableRecordIsReportedInOneLineNamingThePreference) {
    platform::LogCapture log;
    PreferenceStore::SetString(RewardedDataManager::kPrefKey, "{broken");
    LoadAndRunFrame();
    // Exactly one error although the scene is built twice: the first load reports the text and
    // replaces it, so the reload finds a good record.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("\"RewardedData\""));
    EXPECT_TRUE(log.Contains("not valid JSON"));
}

TEST_F(RewardedDataManagerTest, PropertyWriteStoresTheWholeRecordAtOnce) {
    RewardedData stored;
    // A field the write does not touch. Finding 7 in the stored text next to glovesIndex 2 proves
    // that the whole record was written, not just the changed field.
    stored.machineIndex = 7;
    PreferenceStore::SetString(RewardedDataManager::kPrefKey, ToJson(stored));
    LoadAndRunFrame();
    manager->SetGlovesIndex(2);
    RewardedData expected = stored;
    expected.glovesIndex = 2;
    // Read straight after the setter with no frame in between, so a write put off to a later frame
    // would fail.
    EXPECT_EQ(PreferenceStore::GetString(RewardedDataManager::kPrefKey), ToJson(expected));
    EXPECT_EQ(manager->GlovesIndex(), 2);
}

TEST_F(RewardedDataManagerTest, LiveRecordIsACopyOfTheFirstRecord) {
    LoadAndRunFrame();
    // Changes largerPoolIndex from 2 to 9 in the live record. If both shared one object, the
    // authored record would now say 9 too.
    manager->SetLargerPoolIndex(9);
    EXPECT_EQ(manager->firstRewardedData, FirstRecord());
}

TEST_F(RewardedDataManagerTest, WatchedCountsFollowTheirOwnKeysOnceSet) {
    LoadAndRunFrame();
    // Until a count is set, the record's glovesIndex, 1, is returned. After the setter the count's
    // own key wins with 5, and the shown count, kept apart from it, stays 0.
    EXPECT_EQ(PopUpData::UpgradeGlovesLevelWatchedCount(), FirstRecord().glovesIndex);
    PopUpData::SetUpgradeGlovesLevelWatchedCount(5);
    EXPECT_EQ(PopUpData::UpgradeGlovesLevelWatchedCount(), 5);
    EXPECT_EQ(PopUpData::UpgradeGlovesLevelShownCount(), 0);
}

}  // namespace
