// The rewarded-advertisement façade with no service behind it: a request says so in one log
// line naming the placement, returns at once and never runs the reward.
#include "platform/services/rewarded_ads.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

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

}  // namespace
}  // namespace platform
