// The offers record's stored form: one compact JSON object with the eight keys in declared
// order, read back to the same record; texts that are not a record of whole numbers are refused
// with a reason, and missing keys keep their constructed values.
#include "offers/rewarded_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using General::Managers::RewardedScripts::RewardedData;
using General::Managers::RewardedScripts::RewardedDataFromJson;
using General::Managers::RewardedScripts::ToJson;

// Eight different values, so two swapped keys would show. The text is compared exactly: an added
// space, a new field or a changed order breaks it.
TEST(RewardedDataTest, StoredFormIsCompactWithEveryKeyInDeclaredOrder) {
    RewardedData data;
    data.machineIndex = 1;
    data.endGameGunIndex = 2;
    data.largerPoolIndex = 3;
    data.glovesIndex = 4;
    data.cloudLevelIndex = 5;
    data.vacuumParticleIndex = 6;
    data.upgradeVacuumMachineIndex = 7;
    data.version = 8;
    EXPECT_EQ(ToJson(data),
              "{\"machineIndex\":1,\"endGameGunIndex\":2,\"largerPoolIndex\":3,\"glovesIndex\":4,"
              "\"cloudLevelIndex\":5,\"vacuumParticleIndex\":6,\"upgradeVacuumMachineIndex\":7,"
              "\"version\":8}");
}

TEST(RewardedDataTest, RoundTripKeepsEveryField) {
    RewardedData data;
    // A negative index, the largest 32-bit int and version 0 all have to pass. Reading does not
    // judge a version; replacing a version 0 record is the manager's decision.
    data.machineIndex = -4;
    data.glovesIndex = 2147483647;
    data.cloudLevelIndex = 3;
    data.version = 0;
    std::string error;
    const auto back = RewardedDataFromJson(ToJson(data), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, data);
}

TEST(RewardedDataTest, MissingKeysKeepTheConstructedValuesAndUnknownKeysAreIgnored) {
    std::string error;
    // The unknown key holds a string on purpose: only known keys are checked for whole numbers.
    // The missing version stays at its constructed 1, so a text without it is not taken for
    // version 0.
    const auto data = RewardedDataFromJson("{\"cloudLevelIndex\":3,\"extra\":\"x\"}", error);
    ASSERT_TRUE(data.has_value()) << error;
    RewardedData expected;
    expected.cloudLevelIndex = 3;
    EXPECT_EQ(*data, expected);
    EXPECT_EQ(data->version, 1);
}

struct CorruptCase {
    const char* text;
    // Matched as a substring, so the wording around it may change. For a bad field it is the
    // quoted key, which means the reason has to name the field at fault.
    const char* reason;  // a fragment of the reason given
};

class RewardedDataCorruptTest : public ::testing::TestWithParam<CorruptCase> {};

// A refusal gives no record and must fill error; a caller has no other way to learn the cause.
TEST_P(RewardedDataCorruptTest, IsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(RewardedDataFromJson(GetParam().text, error).has_value());
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// The limits are those of a 32-bit int: 2147483648 is one above the largest and -2147483649 one
// below the smallest, so both are refused rather than wrapped. 1.5 is refused rather than cut to
// 1, and null is refused although leaving the key out is allowed.
INSTANTIATE_TEST_SUITE_P(
    Texts, RewardedDataCorruptTest,
    ::testing::Values(CorruptCase{"{\"glovesIndex\":", "not valid JSON"},
                      CorruptCase{"", "not valid JSON"},
                      CorruptCase{"[1,2,3]", "not a JSON object"},
                      CorruptCase{"{\"glovesIndex\":\"2\"}", "\"glovesIndex\""},
                      CorruptCase{"{\"version\":1.5}", "\"version\""},
                      CorruptCase{"{\"machineIndex\":2147483648}", "\"machineIndex\""},
                      CorruptCase{"{\"cloudLevelIndex\":-2147483649}", "\"cloudLevelIndex\""},
                      CorruptCase{"{\"largerPoolIndex\":null}", "\"largerPoolIndex\""}));

}  // namespace
