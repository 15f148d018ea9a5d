// Tests for the balance command's numbers: whole numbers read without decimals, others with
// one, and rounding never leaves "-0" or "5.0".
#include "app/balance_number.h"

#include <gtest/gtest.h>

namespace wingrun {
namespace {

TEST(BalanceNumberTest, WholeNumbersHaveNoDecimals) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},      {5, "5"},   {5.0001, "5"}, {4.96, "5"},    {2850, "2850"}, {12.7333, "12.7"},
        {2.26, "2.3"}, {-6, "-6"}, {-0.01, "0"},  {-2.5, "-2.5"}, {0.5, "0.5"},   {1e6, "1000000"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(BalanceNumber(value), text) << value;
}

}  // namespace
}  // namespace wingrun
