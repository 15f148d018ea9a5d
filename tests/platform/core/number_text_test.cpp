// Tests for the label number formats: fixed decimals, '0'/'#' patterns and shortest floats,
// including rounding edges, negative zero, large values and independence from the C locale.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace platform {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(NumberTextTest, ToFixedRoundsTheExactValueAndMidpointsAwayFromZero) {
    const FixedCase cases[] = {
        {0.05f, 1, "0.1"},      // the float lies just above 0.05
        {0.05, 1, "0.1"},       // so does the double
        {0.15f, 1, "0.2"},      // float just above the midpoint
        {0.15, 1, "0.1"},       // double just below it
        {0.35f, 1, "0.3"},      // float just below it
        {1.25, 1, "1.3"},       // exact midpoint
        {-1.25, 1, "-1.3"},     // exact midpoint, negative
        {0.125, 2, "0.13"},     // exact midpoint at the second place
        {2.5, 0, "3"},          // exact midpoint, no decimals
        {0.5, 0, "1"},          // from zero to one
        {-0.5, 0, "-1"},        // and its mirror
        {9.96, 1, "10.0"},      // carry into a new integer digit
        {99.999, 2, "100.00"},  // carry through every digit
        {-7.0, 2, "-7.00"},     // zeros are padded
        {123.456, 0, "123"},    // no point without decimals
        {0.0, 1, "0.0"},
        {-0.0, 1, "0.0"},   // negative zero shows no sign
        {-0.04, 1, "0.0"},  // neither does a value that rounds to zero
        {1e20, 2, "100000000000000000000.00"},
        {3.4028234663852886e38, 0, "340282346638528859811704183484516925440"},
        {1234.5f / 1000.0f, 1, "1.2"},  // 1.2345 as a float
        {1250.0f / 1000.0f, 1, "1.3"},  // 1.25 exactly
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(ToFixed(c.value, c.decimals), c.text) << c.value << " F" << c.decimals;
    }
}

TEST(NumberTextTest, ToFixedNamesNonFiniteValues) {
    EXPECT_EQ(ToFixed(kInf, 1), "Infinity");
    EXPECT_EQ(ToFixed(-kInf, 2), "-Infinity");
    EXPECT_EQ(ToFixed(std::nan(""), 1), "NaN");
}

struct PatternCase {
    float value;
    const char* pattern;
    const char* text;
};

TEST(NumberTextTest, ToPatternShowsZerosAlwaysAndHashesOnlyWhenNeeded) {
    const PatternCase cases[] = {
        {2.0f, "0.#", "2"},
        {2.5f, "0.#", "2.5"},
        {2.25f, "0.#", "2.3"},    // midpoint rounds away from zero
        {-2.25f, "0.#", "-2.3"},  // on both sides
        {0.35f, "0.#", "0.4"},    // 7 digits read 0.3500000, so it rounds up
        {0.05f, "0.#", "0.1"},
        {0.04f, "0.#", "0"},
        {-0.04f, "0.#", "0"},  // no "-0"
        {0.999f, "0.#", "1"},
        {12.345f, "0.##", "12.35"},
        {1.005f, "0.##", "1.01"},
        {1.1f, "0.##", "1.1"},
        {3.0f, "0.0", "3.0"},
        {99.96f, "0.0", "100.0"},
        {7.0f, "0.00", "7.00"},
        {29.6f, "0", "30"},
        {0.5f, "0", "1"},
        {-0.5f, "0", "-1"},
        {2.5f, "0", "3"},
        {-5.0f, "0", "-5"},
        {0.0f, "0", "0"},
        {123456789.0f, "0", "123456800"},  // a float carries 7 significant digits here
        {0.5f, "#.#", ".5"},
        {5.0f, "000", "005"},
    };
    for (const PatternCase& c : cases) {
        EXPECT_EQ(ToPattern(c.value, c.pattern), c.text) << c.value << " as " << c.pattern;
    }
}

TEST(NumberTextTest, ToPatternOfDoubleUsesFifteenDigits) {
    EXPECT_EQ(ToPattern(0.35, "0.#"), "0.4");
    EXPECT_EQ(ToPattern(1.005, "0.##"), "1.01");
    EXPECT_EQ(ToPattern(123456789.0, "0"), "123456789");
    EXPECT_EQ(ToPattern(0.123456789012345678, "0.#################"), "0.123456789012346");
}

TEST(NumberTextTest, ShortestFloatMatchesTheGeneralFormat) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-2.5f, "-2.5"},
        {1.1f, "1.1"},
        {1.0f / 3.0f, "0.33333334"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1e-7f, "1E-07"},
        {1.5e-7f, "1.5E-07"},
        {16777216.0f, "16777216"},
        {1e8f, "100000000"},
        {123456789.0f, "123456790"},
        {1e9f, "1E+09"},
        {1e15f, "1E+15"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.17549435e-38f, "1.1754944E-38"},
        {1.4e-45f, "1E-45"},
        {kInf, "Infinity"},
        {-kInf, "-Infinity"},
        {std::nanf(""), "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestFloat(value), text) << text;
}

TEST(NumberTextTest, ShortestFloatReadsBackAsTheSameFloat) {
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (!std::isfinite(value)) {
            continue;
        }
        std::string text = ShortestFloat(value);
        float back = std::strtof(text.c_str(), nullptr);
        ASSERT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(value)) << text;
    }
}

// Restores the C locale however the test ends.
class CommaLocale {
public:
    CommaLocale() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                 "ru_RU.UTF-8", "nl_NL.UTF-8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name) != nullptr &&
                std::localeconv()->decimal_point[0] == ',') {
                active_ = true;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
    bool Active() const { return active_; }

private:
    bool active_ = false;
};

TEST(NumberTextTest, DecimalPointIsADotUnderACommaLocale) {
    CommaLocale locale;
    if (!locale.Active()) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(ToFixed(1.5, 2), "1.50");
    EXPECT_EQ(ToPattern(2.5f, "0.#"), "2.5");
    EXPECT_EQ(ToPattern(2.5, "0.0"), "2.5");
    EXPECT_EQ(ShortestFloat(0.1f), "0.1");
    EXPECT_EQ(ShortestFloat(1.5e-7f), "1.5E-07");
}

}  // namespace
}  // namespace platform
