#include <cmath>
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
        NumberCase{-1.5e-09f, "-1.5E-09"}, NumberCase{3.4028235e38f, " 3.402823E+38"}));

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
