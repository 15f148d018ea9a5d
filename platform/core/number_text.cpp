// Number-to-text helpers for labels. Every path goes through a decimal digit string made by
// std::to_chars (locale-free), is rounded on those digits, then laid out; nothing here reads
// the C or C++ locale.
#include "platform/core/number_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/core/log.h"

namespace platform {
namespace {

// value = (negative ? -1 : 1) * 0.d1 d2 d3 ... * 10^scale; digits has no leading or trailing
// zeros, and is empty for zero.
struct Decimal {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

void StripTrailingZeros(Decimal& d) {
    size_t last = d.digits.find_last_not_of('0');
    d.digits.erase(last == std::string::npos ? 0 : last + 1);
}

// Reads what std::to_chars wrote: "[-]ddd[.ddd][e(+|-)xx]".
Decimal ParseDecimal(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int pointPos = 0;
    bool seenPoint = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            seenPoint = true;
            continue;
        }
        d.digits.push_back(text[i]);
        pointPos += seenPoint ? 0 : 1;
    }
    int exponent = 0;
    if (i < text.size()) {
        size_t expStart = i + 1 + (text[i + 1] == '+' ? 1 : 0);
        std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    }
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        return d;
    }
    d.digits.erase(0, first);
    StripTrailingZeros(d);
    d.scale = pointPos - static_cast<int>(first) + exponent;
    return d;
}

// Rounds half away from zero so that at most `fractionDigits` digits follow the point.
void RoundHalfAway(Decimal& d, int fractionDigits) {
    int keep = d.scale + fractionDigits;
    if (keep >= static_cast<int>(d.digits.size())) {
        return;
    }
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    StripTrailingZeros(d);
}

// Lays out a rounded value with at least minInt integer digits and minFrac..(digits it has)
// fraction digits. The sign is dropped when nothing but zeros is shown.
std::string Layout(const Decimal& d, int minInt, int minFrac) {
    std::string integer;
    std::string fraction;
    if (d.scale > 0) {
        integer = d.digits.substr(0, d.scale);
        integer.append(d.scale - integer.size(), '0');
        if (static_cast<int>(d.digits.size()) > d.scale) {
            fraction = d.digits.substr(d.scale);
        }
    } else if (!d.digits.empty()) {
        fraction.assign(-d.scale, '0');
        fraction += d.digits;
    }
    if (static_cast<int>(integer.size()) < minInt) {
        integer.insert(0, minInt - integer.size(), '0');
    }
    if (static_cast<int>(fraction.size()) < minFrac) {
        fraction.append(minFrac - fraction.size(), '0');
    }
    std::string text = d.negative && !d.digits.empty() ? "-" : "";
    text += integer;
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text;
}

std::string NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

template <class T>
Decimal ParseChars(T value, std::chars_format format, int precision) {
    // Enough for the 309 integer digits of the largest double plus the requested digits; on
    // the stack for the precisions texts in play use (numbers over targets and doors are
    // formatted every hit), on the heap beyond.
    constexpr std::size_t kStackChars = 400;
    const std::size_t need = 330 + static_cast<std::size_t>(precision);
    const auto parse = [&](char* buffer) {
        auto result = std::to_chars(buffer, buffer + need, value, format, precision);
        assert(result.ec == std::errc());
        return ParseDecimal(
            std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
    };
    if (need <= kStackChars) {
        char buffer[kStackChars];
        return parse(buffer);
    }
    std::string buffer(need, '\0');
    return parse(buffer.data());
}

struct Pattern {
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
};

bool ParsePattern(std::string_view text, Pattern& pattern) {
    size_t point = text.find('.');
    std::string_view integer = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if (integer.find_first_not_of("0#") != std::string_view::npos) {
        return false;
    }
    if (fraction.find_first_not_of("0#") != std::string_view::npos) {
        return false;
    }
    size_t firstZero = integer.find('0');
    pattern.minInt =
        firstZero == std::string_view::npos ? 0 : static_cast<int>(integer.size() - firstZero);
    size_t lastZero = fraction.rfind('0');
    pattern.minFrac = lastZero == std::string_view::npos ? 0 : static_cast<int>(lastZero + 1);
    pattern.maxFrac = static_cast<int>(fraction.size());
    return true;
}

std::string FormatPattern(Decimal d, std::string_view patternText, double value) {
    Pattern pattern;
    if (!ParsePattern(patternText, pattern)) {
        assert(!"number pattern may only hold '0', '#' and one '.'");
        Log::Error("number pattern \"" + std::string(patternText) +
                   "\" may only hold '0', '#' and one '.'");
        return ToFixed(value, 2);
    }
    RoundHalfAway(d, pattern.maxFrac);
    return Layout(d, pattern.minInt, pattern.minFrac);
}

// Scientific part of the general format: one digit, the rest after the point, then "E", a
// sign and at least two exponent digits.
std::string LayoutScientific(const Decimal& d) {
    std::string text = d.negative ? "-" : "";
    text += d.digits[0];
    if (d.digits.size() > 1) {
        text += "." + d.digits.substr(1);
    }
    int exponent = d.scale - 1;
    text += exponent < 0 ? "E-" : "E+";
    std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) {
        magnitude.insert(0, 1, '0');
    }
    return text + magnitude;
}

}  // namespace

std::string ToFixed(double value, int decimals) {
    assert(decimals >= 0);
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    // A midpoint at this place needs the value to be a multiple of 2^-(decimals+1); only then
    // can one more decimal hold it exactly, and only then does rounding need the digits.
    // Elsewhere to_chars rounds the exact value correctly on its own.
    double scaled = std::ldexp(std::fabs(value), decimals + 1);
    bool mayBeMidpoint = scaled == std::floor(scaled);
    Decimal d =
        ParseChars(value, std::chars_format::fixed, mayBeMidpoint ? decimals + 1 : decimals);
    RoundHalfAway(d, decimals);
    return Layout(d, 1, decimals);
}

std::string ToPattern(float value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return FormatPattern(ParseChars(value, std::chars_format::scientific, 6), pattern, value);
}

std::string ToPattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return FormatPattern(ParseChars(value, std::chars_format::scientific, 14), pattern, value);
}

std::string ShortestFloat(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    char buffer[32];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    Decimal d = ParseDecimal(std::string_view(buffer, result.ptr - buffer));
    if (d.digits.empty()) {
        return d.negative ? "-0" : "0";
    }
    // A float never needs more than 9 significant digits, so up to 9 integer digits stay plain.
    constexpr int kPlainIntegerDigits = 9;
    if (d.scale > kPlainIntegerDigits || d.scale < -3) {
        return LayoutScientific(d);
    }
    return Layout(d, 1, 0);
}

}  // namespace platform
