// Small builders for score-file and name-file fixtures, and the check of the error boxes that
// reading them shows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "headless.h"
#include "score_files.h"

namespace fixtures {

// The four bytes of a float, least significant first.
inline std::string float_bytes(float value)
{
    const auto bits = std::bit_cast<uint32_t>(value);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(bits >> shift));
    return bytes;
}

inline std::string float_bytes(std::initializer_list<float> values)
{
    std::string bytes;
    for (float value : values) bytes += float_bytes(value);
    return bytes;
}

// The float that four bytes make, least significant first.
inline float float_of(const std::string& four_bytes)
{
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(four_bytes.at(i));
    return std::bit_cast<float>(bits);
}

// Each text followed by CR LF.
inline std::string crlf_lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

// A ranking of the test's own, as the viewer holds one.
struct Ranking {
    RankNames rank_name;
    RankScores rank_score;

    ScoreTable table() { return {rank_name, rank_score}; }
    void set_names(const std::vector<std::string>& names)
    {
        std::copy(names.begin(), names.end(), rank_name.items.begin());
    }
    std::vector<std::string> names() const
    {
        return {rank_name.items.begin(), rank_name.items.end()};
    }
    std::vector<float> scores() const
    {
        return {rank_score.items.begin(), rank_score.items.end()};
    }
};

// "Line: n (in main module)\n", the description and "\nContinue?", n any line number.
inline bool is_box_text(const std::string& text, const std::string& description)
{
    const std::string head = "Line: ";
    const std::string tail = " (in main module)\n" + description + "\nContinue?";
    if (text.size() <= head.size() + tail.size() || !text.starts_with(head) ||
        !text.ends_with(tail))
        return false;
    const std::string line = text.substr(head.size(), text.size() - head.size() - tail.size());
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The boxes show exactly these errors, in this order, each with its title and its text.
inline void expect_error_boxes(const std::vector<headless::ErrorBox>& boxes,
                               const std::vector<int>& errors)
{
    static const std::map<int, std::string> descriptions = {
        {52, "Bad file name or number"},
        {53, "File not found"},
        {62, "Input past end of file"},
    };
    ASSERT_EQ(boxes.size(), errors.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE("box " + std::to_string(i + 1));
        EXPECT_EQ(boxes[i].title, "Unhandled Error #" + std::to_string(errors[i]));
        EXPECT_TRUE(is_box_text(boxes[i].text, descriptions.at(errors[i]))) << boxes[i].text;
    }
}

} // namespace fixtures

namespace {

// Test cases print as their label in failure messages. In the including file's own unnamed
// namespace, where its case types live and where gtest's lookup finds it.
template <class Case>
    requires requires(const Case& c) { std::string(c.label); }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

} // namespace
