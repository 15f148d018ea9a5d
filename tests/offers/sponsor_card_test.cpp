// The sponsor card, the advertisement stand-in of the authored offer system, played with taps
// through the pointer queue: UPGRADE on the offer shows the card with its countdown and no
// close button; once the countdown is over the close button appears, and closing grants the
// offer's reward through the façade's success path (the record advances, the pop-up closes);
// skipping during the countdown goes the failure path, grants nothing and leaves the offer
// open to be watched again.
#include "offers/sponsor_card.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "offers/register_types.h"
#include "offers/reward_controller.h"
#include "offers/rewarded_ad_manager.h"
#include "offers/rewarded_data_manager.h"
#include "offers/rewarded_panel_controller.h"
#include "offers/rewarded_signifier_manager.h"
#include "platform/content/content_loader.h"
#include "platform/content/registry.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/frame/register_types.h"
#include "platform/services/prefs.h"
#include "platform/services/rewarded_ads.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"
#include "platform/ui/ui_selectable.h"
#include "tests/fixtures/scripted_finger.h"

namespace {

namespace rs = General::Managers::RewardedScripts;

class SponsorCardTest : public ::testing::Test {
protected:
    SponsorCardTest() {
        // The types must be registered before the prefab is loaded, since the library builds its
        // objects through this registry.
        platform::RegisterPlatformTypes(registry);
        RegisterOffersTypes(registry);
    }
    // The handler added in OpenCloudOffer captures this and sits on a static event, so it must go
    // before the fixture does, or the next reward would write into a dead object.
    ~SponsorCardTest() override { rs::RewardController::onOfferRewarded.Clear(); }

    // The authored offer system with a cloud-level offer open on the screen.
    void OpenCloudOffer() {
        platform::Prefab system = library.LoadPrefab("prefabs/ui/offer_system.json");
        ASSERT_TRUE(system) << (library.Errors().empty() ? "" : library.Errors().front());
        platform::GameObject* offers = platform::Instantiate(system);
        engine.RunFrame();
        signifier = offers->GetComponent<rs::RewardedSignifierManager>();
        ASSERT_NE(signifier, nullptr);
        popUp = signifier->popUp.Get();
        const rs::RewardedAdManager* ads = rs::RewardedAdManager::Instance();
        ASSERT_NE(ads, nullptr);
        card = ads->sponsorCard.Get();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(platform::RewardedAds::Service(), card) << "the content chooses the card";
        // The sources are appended and not overwritten, so a reward granted twice would show up as
        // the same text repeated and fail the comparison.
        rs::RewardController::onOfferRewarded.Add(
            [this](rs::PopUpPropType, const std::string& source, int) { rewards += source; });
        signifier->ShowPopUp(rs::PopUpPropType::UpgradeCloudLevel);
        engine.RunFrame();
        ASSERT_TRUE(popUp->gameObject()->activeSelf());
    }

    // A finger's tap at the middle of `button` as it is laid out on the screen.
    void Tap(const platform::Button& button) {
        const auto* rect = button.gameObject()->GetComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr);
        testing_run::PointerDown(engine, rect->screenCenter());
        engine.RunFrame();
        testing_run::PointerUp(engine);
        engine.RunFrame();
    }

    // The state is read through the hierarchy, so a card or button under a hidden parent counts as
    // not shown even if its own flag is on.
    bool CardShown() const { return card->gameObject()->activeInHierarchy(); }
    bool CloseShown() const { return card->closeButton->gameObject()->activeInHierarchy(); }
    std::string Countdown() const { return card->countdownText->text; }
    int CloudLevelIndex() const { return rs::RewardedDataManager::Instance()->CloudLevelIndex(); }

    platform::Engine engine;
    platform::TypeRegistry registry;
    // The library is given the registry and the engine, so both are declared before it. Members
    // are built in this order and destroyed in reverse, which keeps the two alive as long as the
    // library.
    platform::ContentLibrary library{registry, WINGRUN_SOURCE_CONTENT, &engine};
    rs::RewardedSignifierManager* signifier = nullptr;
    rs::RewardedPanelController* popUp = nullptr;
    rs::SponsorCard* card = nullptr;
    std::string rewards;
};

TEST_F(SponsorCardTest, WatchedToItsEndAndClosedTheCardGrantsTheOffersReward) {
    OpenCloudOffer();
    Tap(*popUp->UpgradeButton);
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Countdown(), "REWARD IN 5");
    EXPECT_FALSE(CloseShown());
    EXPECT_FALSE(platform::RewardedAds::Service()->IsRewardedReady()) << "one card at a time";

    // Two seconds take the text from 5 to 3. With the next 3.5 s the total is 5.5 s, past the end
    // of the countdown.
    engine.RunSeconds(2.0);
    EXPECT_EQ(Countdown(), "REWARD IN 3");
    EXPECT_FALSE(CloseShown());
    EXPECT_EQ(rewards, "") << "nothing is granted while the countdown runs";

    engine.RunSeconds(3.5);
    EXPECT_EQ(Countdown(), "REWARD EARNED!");
    ASSERT_TRUE(CloseShown());
    // The two buttons change places at the end of the countdown: until then the card can only be
    // skipped, afterwards only closed.
    EXPECT_FALSE(card->skipButton->gameObject()->activeInHierarchy());
    Tap(*card->closeButton);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(rewards, "upgradeCloudLevels");
    EXPECT_EQ(CloudLevelIndex(), 1);
    // The record is read back from the stored preferences and not from the manager's memory, and
    // no time has passed since the tap, so a save put off until later would fail here.
    const nlohmann::json stored =
        nlohmann::json::parse(engine.prefs().GetString(rs::RewardedDataManager::kPrefKey));
    EXPECT_EQ(stored["cloudLevelIndex"], 1) << "the record is saved at once";
    // The offer does not vanish with the card. It gets half a second to finish closing.
    engine.RunSeconds(0.5);
    EXPECT_FALSE(popUp->gameObject()->activeSelf()) << "the offer closes after its reward";
    EXPECT_TRUE(platform::RewardedAds::Service()->IsRewardedReady());
}

TEST_F(SponsorCardTest, SkippingTheCountdownFailsTheRequestAndGrantsNothing) {
    OpenCloudOffer();
    Tap(*popUp->UpgradeButton);
    ASSERT_TRUE(CardShown());
    engine.RunSeconds(1.0);
    platform::LogCapture log;
    Tap(*card->skipButton);
    EXPECT_FALSE(CardShown());
    EXPECT_TRUE(log.Contains("Rewarded Ad Failed"));
    EXPECT_EQ(rewards, "");
    EXPECT_EQ(CloudLevelIndex(), 0);
    // Together with the second before the skip this makes 6 s, more than the whole countdown, so a
    // timer that had kept running would have granted the reward by now.
    engine.RunSeconds(5.0);
    EXPECT_EQ(rewards, "") << "the countdown of a skipped card grants nothing later";
    EXPECT_TRUE(popUp->gameObject()->activeSelf()) << "the offer can still be watched";

    Tap(*popUp->UpgradeButton);
    EXPECT_TRUE(CardShown()) << "the card is ready again";
    // The second showing starts again from 5 and does not go on from where the skipped one
    // stopped.
    EXPECT_EQ(Countdown(), "REWARD IN 5");
}

TEST_F(SponsorCardTest, ATapWhereTheCloseButtonWillBeDoesNothingBeforeTheCountdownEnds) {
    OpenCloudOffer();
    Tap(*popUp->UpgradeButton);
    ASSERT_TRUE(CardShown());
    // The button is still hidden here, but its rectangle already has a place on the screen, so the
    // tap can be aimed at it. The card staying up shows that the tap neither closed it nor hit the
    // skip button.
    const platform::Vec2 closeAt =
        card->closeButton->gameObject()->GetComponent<platform::RectTransform>()->screenCenter();
    testing_run::PointerDown(engine, closeAt);
    engine.RunFrame();
    testing_run::PointerUp(engine);
    engine.RunFrame();
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(rewards, "");
}

}  // namespace
