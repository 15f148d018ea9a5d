// The offer pop-up: opening hides the decline button and shows it 2 s later growing from 0.1;
// without isNoThanksOpen it never shows; the decline click closes; a quick reopening does not
// show it early; the first content panel is the one shown; the upgrade click asks the
// advertisement façade, which grants nothing, so the pop-up stays open.
#include "offers/rewarded_panel_controller.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "tests/offers/offer_scene.h"

namespace {

using namespace testing_offers;
using rs::PopUpPropType;

// Both kinds sit on one level and start offers are off, so a pop-up opens only when a test calls
// Open. That puts the start of each timing in the test's hands.
class RewardedPanelControllerTest : public ::testing::Test {
protected:
    RewardedPanelControllerTest()
        : scene(Options([&](OfferSceneOptions& o) {
              o.kinds = {Kind(PopUpPropType::DualShot, 1), Kind(PopUpPropType::UpgradeGloves, 1)};
              o.canShowRw = false;
              o.contentPanels = 3;
          })) {}

    void SetUp() override { scene.Load(); }

    void Open(PopUpPropType kind = PopUpPropType::DualShot) {
        scene.signifier->ShowPopUp(kind);
        // The frame lets the opening take effect before the test looks at buttons and panels.
        scene.engine.RunFrame();
    }
    bool DeclineShown() const { return scene.noButton->gameObject()->activeSelf(); }

    OfferScene scene;
};

TEST_F(RewardedPanelControllerTest, DeclineButtonAppearsTwoSecondsAfterOpening) {
    // The button is switched on beforehand, so finding it off after Open shows that opening hides
    // it and not merely that it began hidden.
    scene.noButton->gameObject()->SetActive(true);
    Open();
    EXPECT_FALSE(DeclineShown());
    scene.Run(1.9);
    EXPECT_FALSE(DeclineShown());
    // At about 2.05 s the button has just appeared and is still growing, so its scale is below
    // 0.9. A further 0.25 s later it must have reached full size, as must the body.
    scene.Run(0.15);
    ASSERT_TRUE(DeclineShown());
    EXPECT_LT(scene.noButton->transform()->localScale().x, 0.9f);
    scene.Run(0.25);
    EXPECT_NEAR(scene.noButton->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(scene.body->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(RewardedPanelControllerTest, WithoutNoThanksTheDeclineButtonNeverShows) {
    scene.popUp->isNoThanksOpen = false;
    Open();
    // Five seconds is well past the 2 s delay, so a button that was merely late would be caught.
    scene.Run(5);
    EXPECT_FALSE(DeclineShown());
    EXPECT_TRUE(scene.PopUpOpen());
}

TEST_F(RewardedPanelControllerTest, DeclineClickClosesEvenAfterSeveralOpenings) {
    for (int i = 0; i < 3; ++i) {
        Open();
        scene.Run(2.5);
        ASSERT_TRUE(DeclineShown());
        scene.noButton->onClick.Invoke();
        EXPECT_FALSE(scene.PopUpOpen());
    }
    // The panel is opened three times, yet a single listener remains. If each opening added one, a
    // click would be handled once for every opening so far.
    EXPECT_EQ(scene.noButton->onClick.Count(), 1u);
}

TEST_F(RewardedPanelControllerTest, QuickReopeningRestartsTheDeclineWait) {
    Open();
    scene.Run(1.5);
    scene.popUp->gameObject()->SetActive(false);
    Open();
    scene.Run(1.0);
    EXPECT_FALSE(DeclineShown()) << "2.5 s since the first opening, 1 s since this one";
    // Now 2.1 s have passed since the second opening. A wait left over from the first would have
    // shown the button only 0.5 s after reopening, before the check above.
    scene.Run(1.1);
    EXPECT_TRUE(DeclineShown());
}

TEST_F(RewardedPanelControllerTest, FirstContentPanelIsShownWhateverTheKind) {
    for (PopUpPropType kind : {PopUpPropType::DualShot, PopUpPropType::UpgradeGloves}) {
        // The first panel is turned off and the third on, so opening has to change both. Panels
        // that already stood right would prove nothing.
        scene.panels[0]->SetActive(false);
        scene.panels[2]->SetActive(true);
        Open(kind);
        EXPECT_TRUE(scene.panels[0]->activeSelf());
        EXPECT_FALSE(scene.panels[1]->activeSelf());
        EXPECT_FALSE(scene.panels[2]->activeSelf());
        scene.popUp->gameObject()->SetActive(false);
    }
}

TEST_F(RewardedPanelControllerTest, UpgradeClickGrantsNothingAndTheOfferStaysOpen) {
    Open();
    int granted = 0;
    // Opening sets a reward method of its own, so the counter has to be put in after Open, or it
    // would be replaced.
    scene.rewards->rewardMethod = [&granted] { ++granted; };
    platform::LogCapture log;
    scene.upgradeButton->onClick.Invoke();
    scene.Run(1);
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(scene.PopUpOpen());
    EXPECT_TRUE(log.Contains("no rewarded-ad service is connected"));
    // The request carries the name of the kind on show, so the log line tells which offer asked
    // for the advertisement.
    EXPECT_TRUE(log.Contains("\"DualShot\""));
    EXPECT_EQ(scene.upgradeButton->onClick.Count(), 1u);
}

// An earlier reward method is dropped; the one set is the reward of the kind on show.
TEST_F(RewardedPanelControllerTest, OpeningSetsTheRewardOfTheKindAndRecordsTheKind) {
    int stale = 0;
    scene.rewards->rewardMethod = [&stale] { ++stale; };
    Open(PopUpPropType::UpgradeGloves);
    ASSERT_TRUE(static_cast<bool>(scene.rewards->rewardMethod));
    EXPECT_EQ(scene.rewards->popUpPropType, PopUpPropType::UpgradeGloves);
    EXPECT_EQ(scene.popUp->popUpType, PopUpPropType::UpgradeGloves);
    // The reward is called by hand, in place of a watched advertisement. Afterwards the source
    // text and the gloves index in the record must both belong to the gloves offer, and the
    // earlier method must not have run.
    scene.rewards->rewardMethod();
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(scene.rewards->AdSource(), "upgradeGloves");
    EXPECT_EQ(rs::RewardedDataManager::Instance()->GlovesIndex(), 1);
}

TEST_F(RewardedPanelControllerTest, UpgradeClickWithoutAdManagerWarns) {
    Open();
    // The manager is destroyed while the offer is open, and the frame lets the removal complete.
    // The click then has nobody to ask: it logs one warning and leaves the offer where it is.
    platform::Destroy(scene.engine.ActiveScene().FindObjectOfType<rs::RewardedAdManager>());
    scene.engine.RunFrame();
    platform::LogCapture log;
    scene.upgradeButton->onClick.Invoke();
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(scene.PopUpOpen());
}

}  // namespace
