// The rewarded-advertisement façade: with no service behind it a request says so in one log
// line naming the placement, returns at once and never runs the reward; with a service the
// request reaches it when it is ready and fails at once when it is not; a service destroyed
// with its scene leaves the façade with none.
#include "platform/services/rewarded_ads.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace platform {
namespace {

TEST(RewardedAdsTest, ARequestLogsOneLineAndNeverGrantsTheReward) {
    LogCapture log;
    int granted = 0;
    RewardedAds::PlayRewarded([&granted] { ++granted; }, "range");
    RewardedAds::PlayRewarded([&granted] { ++granted; }, "incrementalButton");
    EXPECT_EQ(granted, 0);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Message);
    EXPECT_NE(log.Entries()[0].text.find("no rewarded-ad service is connected"), std::string::npos);
    EXPECT_NE(log.Entries()[0].text.find("\"range\""), std::string::npos);
    EXPECT_NE(log.Entries()[1].text.find("\"incrementalButton\""), std::string::npos);
    EXPECT_FALSE(RewardedAds::IsConnected());
}

TEST(RewardedAdsTest, AnEmptyActionIsAcceptedToo) {
    LogCapture log;
    RewardedAds::PlayRewarded(nullptr, "power");
    EXPECT_EQ(log.Entries().size(), 1u);
}

// A service that keeps what it was asked and answers when told.
class FakeService : public RewardedAdService {
public:
    std::string_view ServiceName() const override { return "fake"; }
    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(std::string_view placement, RewardedAdCallbacks callbacks) override {
        asked = placement;
        pending = std::move(callbacks);
    }
    bool ready = true;
    std::string asked;
    RewardedAdCallbacks pending;
};

TEST(RewardedAdsTest, AReadyServiceAnswersTheRequestAndOneNotReadyFailsItAtOnce) {
    Engine engine;
    auto* service = engine.ActiveScene().CreateGameObject("Ads")->AddComponent<FakeService>();
    RewardedAds::Use(service);
    ASSERT_TRUE(RewardedAds::IsConnected());
    int granted = 0;
    std::string failed;
    RewardedAds::PlayRewarded([&granted] { ++granted; }, "offer",
                              [&failed](const std::string& why) { failed = why; });
    EXPECT_EQ(service->asked, "offer");
    EXPECT_EQ(granted, 0) << "nothing until the service answers";
    service->pending.onRewardEarned();
    EXPECT_EQ(granted, 1);

    service->ready = false;
    service->asked.clear();
    RewardedAds::PlayRewarded([&granted] { ++granted; }, "again",
                              [&failed](const std::string& why) { failed = why; });
    EXPECT_EQ(service->asked, "") << "a service that is not ready is not asked";
    EXPECT_EQ(failed, "fake is not ready");
    EXPECT_EQ(granted, 1);

    Destroy(service->gameObject());
    engine.RunFrame();
    EXPECT_FALSE(RewardedAds::IsConnected()) << "the service went with its scene";
}

}  // namespace
}  // namespace platform
