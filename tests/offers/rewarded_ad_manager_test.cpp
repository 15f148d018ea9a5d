// The advertisement manager over the engine's façade: a request says in the log that no
// service is connected and never runs its result action; the service callbacks log their
// texts; creation empties OnAdIsReady; a second manager removes itself.
#include "offers/rewarded_ad_manager.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {

namespace rs = General::Managers::RewardedScripts;

// Runs the manager in a bare engine, without the offer scene, as these tests need no record or
// pop-up.
class RewardedAdManagerTest : public ::testing::Test {
protected:
    RewardedAdManagerTest() {
        // Added before the manager exists, so a count that stays at zero shows that creation
        // emptied the event.
        rs::RewardedAdManager::OnAdIsReady.Add([this] { ++staleReady; });
        manager =
            engine.ActiveScene().CreateGameObject("Ads")->AddComponent<rs::RewardedAdManager>();
        engine.RunFrame();
    }

    platform::Engine engine;
    rs::RewardedAdManager* manager = nullptr;
    int staleReady = 0;
};

TEST_F(RewardedAdManagerTest, RequestNeverGrantsAndSaysSoInTheLog) {
    ASSERT_EQ(rs::RewardedAdManager::Instance(), manager);
    platform::LogCapture log;
    int granted = 0;
    manager->PlayRewarded([&granted] { ++granted; }, "UpgradeGloves");
    // Half a second of frames, so a grant that was merely delayed would be caught too.
    engine.RunFrames(30);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("no rewarded-ad service is connected"));
    EXPECT_TRUE(log.Contains("\"UpgradeGloves\""));
    // The action is neither run nor cleared by the request, so it can still be called later.
    EXPECT_TRUE(static_cast<bool>(manager->resultAction)) << "the action is kept for a service";
}

TEST_F(RewardedAdManagerTest, ServiceCallbacksLogTheirTexts) {
    platform::LogCapture log;
    manager->OnRewardedAdFailed("timeout");
    manager->RewardedFailedToPlay();
    manager->EmptyLogger();
    // Guards the indexing below and fixes the count at one entry per callback, in call order.
    ASSERT_EQ(log.Entries().size(), 3u);
    // An exact match: the reason passed in, "timeout", is not part of the logged text.
    EXPECT_EQ(log.Entries()[0].text, "Rewarded Ad Failed");
    EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Entries()[1].text, "Reklam Henüz Yüklenmedi");
    EXPECT_EQ(log.Entries()[1].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Entries()[2].text, "");
}

TEST_F(RewardedAdManagerTest, CreationEmptiesAdIsReadyAndADuplicateRemovesItself) {
    // Raised by hand, since only an actual raise can show whether the early listener is still
    // attached.
    rs::RewardedAdManager::OnAdIsReady.Invoke();
    EXPECT_EQ(staleReady, 0);
    platform::GameObject* other = engine.ActiveScene().CreateGameObject("Other");
    other->AddComponent<rs::RewardedAdManager>();
    engine.RunFrame();
    // The first manager keeps the slot, so the later one must not replace it even briefly past
    // this frame.
    EXPECT_EQ(rs::RewardedAdManager::Instance(), manager);
    EXPECT_EQ(other->GetComponent<rs::RewardedAdManager>(), nullptr);
}

}  // namespace
