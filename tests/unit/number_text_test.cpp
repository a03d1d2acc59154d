#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "runtime.h"

namespace {

struct NumberCase {
    float value;
    const char* text;
};

class NumberText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberText, HasSevenDigitsAndTheRightNotation)
{
    EXPECT_EQ(float_to_text(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberText,
    ::testing::Values(
        NumberCase{0.0f, " 0"}, NumberCase{-0.0f, " 0"}, NumberCase{0.5f, " .5"},
        NumberCase{-0.5f, "-.5"}, NumberCase{-3.0f, "-3"}, NumberCase{1500.0f, " 1500"},
        NumberCase{12.25f, " 12.25"}, NumberCase{1234567.0f, " 1234567"},
        NumberCase{9999999.0f, " 9999999"},               // exponent 6: still plain
        NumberCase{10000000.0f, " 1E+07"},                // exponent 7: E form
        NumberCase{12345678.0f, " 1.234568E+07"},         // rounded to 7 digits
        NumberCase{9.999999682655225e-23f, " 1E-22"},     // rounding carries into the exponent
        NumberCase{-15000000.0f, "-1.5E+07"}, NumberCase{0.05f, " .05"},
        NumberCase{1e-05f, " .00001"},                    // e - d = -6
        NumberCase{1e-07f, " .0000001"},                  // e - d = -8: the last plain one
        NumberCase{1.2e-07f, " 1.2E-07"},                 // e - d = -9
        NumberCase{1.2345e-05f, " 1.2345E-05"},
        NumberCase{0.1234567f, " .1234567"},              // e - d = -8
        NumberCase{0.01234567f, " 1.234567E-02"},         // e - d = -9
        NumberCase{-1.5e-09f, "-1.5E-09"}, NumberCase{3.4028235e38f, " 3.402823E+38"},
        NumberCase{100.0f, " 100"}, NumberCase{999999.9f, " 999999.9"},
        NumberCase{1e6f, " 1000000"}, NumberCase{1.5e-7f, " 1.5E-07"},
        NumberCase{1e-8f, " 1E-08"}, NumberCase{0.1f, " .1"}, NumberCase{123.4567f, " 123.4567"},
        NumberCase{16777216.0f, " 1.677722E+07"}, NumberCase{3.4e38f, " 3.4E+38"}));

// The rule reasoned out another way: the 7 rounded digits give the exponent e and, less their
// trailing zeros, the digit count d; the plain form is then fixed notation with just enough
// decimals for the last digit, and the E form the C library's %E with d - 1 decimals.
std::string expected_number_text(float x)
{
    if (x == 0) return " 0";
    char scientific[32];
    const auto written = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x),
                                       std::chars_format::scientific, 6);
    const std::string rounded(scientific, written.ptr); // d.dddddde+XX
    const int exponent = std::atoi(rounded.c_str() + rounded.find('e') + 1);
    std::string digits = rounded.substr(0, 1) + rounded.substr(2, 6);
    const int digit_count = static_cast<int>(digits.find_last_not_of('0')) + 1;

    char text[64];
    if (exponent <= 6 && exponent - digit_count >= -8) {
        std::snprintf(text, sizeof text, "%.*f", std::max(0, digit_count - exponent - 1),
                      static_cast<double>(std::fabs(x)));
    } else {
        std::snprintf(text, sizeof text, "%.*E", digit_count - 1,
                      static_cast<double>(std::fabs(x)));
    }
    std::string magnitude = text;
    if (magnitude.starts_with("0.")) magnitude.erase(0, 1);
    return (x < 0 ? "-" : " ") + magnitude;
}

TEST(NumberText, AgreesWithTheRuleReasonedAnotherWayOverTheWholeRange)
{
    std::vector<float> values;
    for (float power = 1e-45f; std::isfinite(power) && power < 3e38f; power *= 10)
        for (const float mantissa : {1.0f, 1.5f, 1.2345678f, 5.0f, 9.999999f, 9.9999995f, 9.5f})
            values.push_back(power * mantissa);
    uint32_t bits = 12345;
    for (int i = 0; i < 20000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        values.push_back(std::bit_cast<float>(bits));
    }
    for (const float value : values) {
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(float_to_text(value), expected_number_text(value)) << value;
        ASSERT_EQ(float_to_text(-value), expected_number_text(-value)) << -value;
    }
}

TEST(NumberItem, IsTheNumberTextAndABlank)
{
    EXPECT_EQ(number_item(1500), " 1500 ");
    EXPECT_EQ(number_item(-2), "-2 ");
}

TEST(NumberText, NonFiniteValuesGiveText)
{
    EXPECT_FALSE(float_to_text(INFINITY).empty());
    EXPECT_FALSE(float_to_text(NAN).empty());
}

} // namespace
