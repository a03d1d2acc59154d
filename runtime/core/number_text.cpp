// Number text: the 7 significant digits of a float in plain or E notation.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "internal.h"

namespace {

constexpr int significant_digits = 7;

// Plain notation for exponents up to 6, as long as the last digit lies no more than 7 places
// after the point.
bool fits_plain(int exponent, int digit_count)
{
    return exponent <= 6 && exponent - digit_count >= -8;
}

std::string plain(const std::string& digits, int exponent)
{
    if (exponent < 0) return "." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const auto whole_digits = static_cast<size_t>(exponent + 1);
    if (digits.size() <= whole_digits) return digits + std::string(whole_digits - digits.size(), '0');
    return digits.substr(0, whole_digits) + "." + digits.substr(whole_digits);
}

std::string scientific(const std::string& digits, int exponent)
{
    char exponent_text[16];
    std::snprintf(exponent_text, sizeof exponent_text, "E%c%02d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    const std::string fraction = digits.size() > 1 ? "." + digits.substr(1) : "";
    return digits.substr(0, 1) + fraction + exponent_text;
}

} // namespace

std::string float_to_text(float x)
{
    if (x == 0) return " 0";
    const std::string sign = std::signbit(x) ? "-" : " ";
    if (!std::isfinite(x)) return sign + (std::isnan(x) ? "NaN" : "Inf");

    // "d.dddddde+XX": the value rounded to 7 significant digits, and its exponent.
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.*e", significant_digits - 1,
                  std::fabs(static_cast<double>(x)));
    std::string digits = rounded[0] + std::string(rounded + 2, significant_digits - 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(rounded + significant_digits + 2);

    const int digit_count = static_cast<int>(digits.size());
    return sign + (fits_plain(exponent, digit_count) ? plain(digits, exponent)
                                                     : scientific(digits, exponent));
}

std::string number_item(float x) { return float_to_text(x) + " "; }
