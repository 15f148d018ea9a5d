// Number-to-text helpers for labels: fixed decimals, "0.#"-style patterns and the shortest text
// of a float. Called by UI and game code whenever a label's value changes; leans only on
// std::to_chars, so the text always uses '.' whatever the process locale is.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Fixed-point text with `decimals` digits after the point (the "F1"/"F2" label formats).
// Rounds the exact binary value; an exact midpoint (1.25 to one decimal) rounds away from zero.
// A value that rounds to zero shows no minus sign ("0.0", never "-0.0").
std::string ToFixed(double value, int decimals);

// Custom pattern of '0' (digit always shown) and '#' (digit shown unless it is a trailing or
// leading zero) with at most one '.': "0", "0.0", "0.#", "0.##". The value is first taken to
// 7 (float) or 15 (double) significant digits, then rounded half away from zero at the pattern's
// last place, so 0.35f with "0.#" reads "0.4" as a designer expects. No "-0".
std::string ToPattern(float value, std::string_view pattern);
std::string ToPattern(double value, std::string_view pattern);

// The shortest text that reads back as the same float, in the general format: plain digits
// while the decimal exponent is from -4 to 8 ("0.1", "1", "0.0001", "123456790"), else
// scientific with a signed exponent of at least two digits ("1E-07", "1E+15"). Keeps "-0".
std::string ShortestFloat(float value);

}  // namespace platform
