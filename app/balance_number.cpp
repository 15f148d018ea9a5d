// A value within 0.05 of a whole number is that whole number, so 4.96 reads "5", as it would
// with one decimal rounded; "-0" never appears.
#include "app/balance_number.h"

#include <cmath>
#include <cstdio>

namespace wingrun {

std::string BalanceNumber(double value) {
    char text[32];
    const double whole = std::round(value);
    if (std::abs(value - whole) < 0.05)
        std::snprintf(text, sizeof text, "%.0f", whole == 0 ? 0.0 : whole);
    else
        std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace wingrun
