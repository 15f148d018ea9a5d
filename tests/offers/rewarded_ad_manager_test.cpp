// The advertisement manager over the engine's façade: the service chosen in content is put
// behind the façade on creation (OnSdkInit announces a ready one); with none a request says in
// the log that no service is connected and never runs its result action; the service callbacks
// log their texts; creation empties OnAdIsReady; a second manager removes itself.
#include "offers/rewarded_ad_manager.h"

#include <gtest/gtest.h>

#include "offers/sponsor_card.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/rewarded_ads.h"

namespace {

namespace rs = General::Managers::RewardedScripts;

// The manager is created through the engine's active scene, and the handler on the static
// OnAdIsReady event goes in before it. That order lets the last test tell a handler dropped by
// creation from one that was never there.
class RewardedAdManagerTest : public ::testing::Test {
protected:
    RewardedAdManagerTest() {
        // This handler stands for one left over from earlier code. It captures this, and the event
        // is static, so if creation did not empty the event the handler would outlive the fixture
        // and point at a dead object.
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
    // Thirty frames leave time for a grant that is put off to a later frame, so the zero below
    // covers more than the call itself.
    engine.RunFrames(30);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(log.Contains("no rewarded-ad service is connected"));
    EXPECT_TRUE(log.Contains("\"UpgradeGloves\""));
    // Not running the action is different from dropping it: after the refused request resultAction
    // is still set.
    EXPECT_TRUE(static_cast<bool>(manager->resultAction)) << "the action is kept for a service";
}

TEST_F(RewardedAdManagerTest, ServiceCallbacksLogTheirTexts) {
    platform::LogCapture log;
    manager->OnRewardedAdFailed("timeout");
    manager->RewardedFailedToPlay();
    manager->EmptyLogger();
    // Three calls give four entries, because OnRewardedAdFailed writes two: the fixed error text,
    // then its reason as a plain message. The size is asserted first since the checks below index
    // into the entries in order.
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].text, "Rewarded Ad Failed");
    EXPECT_EQ(log.Entries()[0].level, platform::LogLevel::Error);
    EXPECT_EQ(log.Entries()[1].text, "RewardedAdManager: timeout") << "why, as a debug line";
    EXPECT_EQ(log.Entries()[1].level, platform::LogLevel::Message);
    EXPECT_EQ(log.Entries()[2].text, "Reklam Henüz Yüklenmedi");
    EXPECT_EQ(log.Entries()[2].level, platform::LogLevel::Error);
    // An empty text still makes an entry of its own, which is why the expected size is four and
    // not three.
    EXPECT_EQ(log.Entries()[3].text, "");
}

// An ad manager with the chosen service and a hidden sponsor card (handed to the manager or
// not), built and run for one frame.
struct CardScene {
    CardScene(platform::Engine& engine, rs::RewardedAdServiceType service, bool withCard) {
        // The fields are filled in between BeginBuild and EndBuild, so the manager has its service
        // choice and card before the build ends and picks its service from them.
        engine.BeginBuild();
        platform::GameObject* cardObject = engine.ActiveScene().CreateGameObject("Card");
        // The card starts hidden because showing it is part of a request: PlayRewarded switches
        // this object on, as the busy-card test checks.
        cardObject->SetActive(false);
        card = cardObject->AddComponent<rs::SponsorCard>();
        manager =
            engine.ActiveScene().CreateGameObject("Ads")->AddComponent<rs::RewardedAdManager>();
        manager->adService = service;
        if (withCard)
            manager->sponsorCard = card;
        engine.EndBuild();
        engine.RunFrame();
    }
    rs::SponsorCard* card = nullptr;
    rs::RewardedAdManager* manager = nullptr;
};

// The content switch: which service ends up behind the façade, whether OnSdkInit announced it
// ready, and what the log says.
TEST(RewardedAdServiceChoiceTest, TheChosenServiceIsConnectedAndAnnouncedWhenReady) {
    struct Case {
        rs::RewardedAdServiceType service;
        bool withCard;
        bool connected;
        // The most severe level the case may log. Message means neither a warning nor an error,
        // while Error or Warning means exactly one entry of that level and none of the other.
        platform::LogLevel worst;
    };
    // The second and third rows differ only in the card: the same choice connects with one and
    // logs an error without one. The first and last rows have a card at hand and must still leave
    // it unconnected, since the choice decides and not the card's presence.
    const Case cases[] = {
        {rs::RewardedAdServiceType::GrantsNothing, true, false, platform::LogLevel::Message},
        {rs::RewardedAdServiceType::SponsorCard, true, true, platform::LogLevel::Message},
        {rs::RewardedAdServiceType::SponsorCard, false, false, platform::LogLevel::Error},
        {rs::RewardedAdServiceType::Network, true, false, platform::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        // The trace number packs both inputs: the service's value times ten, plus one when a card
        // is handed over, so a value of 1 with a card reads 11.
        SCOPED_TRACE(static_cast<int>(c.service) * 10 + c.withCard);
        platform::Engine engine;
        // The capture begins before the scene is built, because the connection and its log lines
        // come during the build and the first frame.
        platform::LogCapture log;
        const CardScene scene(engine, c.service, c.withCard);
        EXPECT_EQ(platform::RewardedAds::Service(), c.connected ? scene.card : nullptr);
        EXPECT_EQ(platform::RewardedAds::IsConnected(), c.connected);
        EXPECT_EQ(log.Count(platform::LogLevel::Error),
                  c.worst == platform::LogLevel::Error ? 1 : 0);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning),
                  c.worst == platform::LogLevel::Warning ? 1 : 0);
        EXPECT_EQ(log.Contains("RewardedAdManager: sponsor card ready"), c.connected)
            << "OnSdkInit announces a connected service";
    }
    // The façade is static and outlives each engine in the loop. A card left behind by the second
    // row would therefore also show up as a connected service in the third.
    EXPECT_EQ(platform::RewardedAds::Service(), nullptr) << "a service gone with its scene";
}

TEST(RewardedAdServiceChoiceTest, ARequestWhileTheCardShowsFailsToPlay) {
    platform::Engine engine;
    const CardScene scene(engine, rs::RewardedAdServiceType::SponsorCard, true);
    rs::RewardedAdManager* manager = scene.manager;
    platform::GameObject* cardObject = scene.card->gameObject();
    int granted = 0;
    manager->PlayRewarded([&granted] { ++granted; }, "first");
    ASSERT_TRUE(cardObject->activeSelf());
    platform::LogCapture log;
    // The two actions add different amounts, so a wrong total tells which one ran: 1 for the first
    // request, 10 for the second, 11 for both.
    manager->PlayRewarded([&granted] { granted += 10; }, "second");
    EXPECT_TRUE(log.Contains("Reklam Henüz Yüklenmedi"));
    // The first request is still pending here. Hiding the card's object ends it as a failure,
    // without either of the card's buttons being used.
    cardObject->SetActive(false);
    EXPECT_TRUE(log.Contains("Rewarded Ad Failed")) << "a card taken away fails its request";
    EXPECT_EQ(granted, 0);
}

TEST_F(RewardedAdManagerTest, CreationEmptiesAdIsReadyAndADuplicateRemovesItself) {
    rs::RewardedAdManager::OnAdIsReady.Invoke();
    EXPECT_EQ(staleReady, 0);
    platform::GameObject* other = engine.ActiveScene().CreateGameObject("Other");
    other->AddComponent<rs::RewardedAdManager>();
    engine.RunFrame();
    EXPECT_EQ(rs::RewardedAdManager::Instance(), manager);
    // Only the component goes. The object that carried it stays alive, so it can still be asked
    // for the component.
    EXPECT_EQ(other->GetComponent<rs::RewardedAdManager>(), nullptr);
}

}  // namespace
