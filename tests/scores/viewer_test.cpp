// The score viewer on the headless host: the page it leaves, the boxes it shows, how it ends,
// and that it leaves both files as they were.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "headless.h"
#include "score_files.h"
#include "score_fixtures.h"
#include "viewer.h"

using namespace fixtures;

namespace {

const std::string equals_37(37, '=');
const std::string equals_38(38, '=');

std::string padded(const std::string& row)
{
    return row + std::string(80 - row.size(), ' ');
}

std::string name_of_length(size_t length)
{
    std::string name;
    for (size_t i = 0; i < length; ++i) name.push_back(static_cast<char>('a' + i % 26));
    return name;
}

const std::string name_79 = name_of_length(79);
const std::string name_80 = name_of_length(80);
const std::string name_81 = name_of_length(81);
const std::string name_170 = name_of_length(170);

const std::string scores_of_every_form =
    std::string(3, '\0') + float_bytes({1500, 0.5f, 10000000, -250, 1234567, 0, 20, 10});

struct ViewerCase {
    const char* label;
    std::optional<std::string> score_file; // nothing: no such file
    std::optional<std::string> name_file;
    std::vector<bool> answers;
    std::vector<int> errors;
    std::vector<std::string> rows; // from row 1; every row below them is blank
    std::string score_file_after;
};

const ViewerCase viewer_cases[] = {
    {"CompleteFiles", scores_of_every_form,
     crlf_lines({"Ann", "Bob", "Cid", "Dot", "Eve", "Fay", "Gus", "Hal"}), {}, {},
     {"Score Rankings", equals_37, "Ann: 1500 ", "Bob: .5 ", "Cid: 1E+07 ", "Dot:-250 ",
      "Eve: 1234567 ", "Fay: 0 ", "Gus: 20 ", "Hal: 10 ", equals_38, "? Enough"},
     scores_of_every_form},
    {"FirstRun", std::nullopt, std::nullopt, {}, {53, 52, 52, 52, 52, 52, 52, 52, 52},
     {"Score Rankings", equals_37, ": 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ",
      equals_38, "? Enough"},
     ""},
    {"NoAtTheFirstBox", std::nullopt, std::nullopt, {false}, {53}, {}, ""},
    {"EmptyNameFile", scores_of_every_form, "", {}, {62, 62, 62, 62, 62, 62, 62, 62},
     {"Score Rankings", equals_37, ": 1500 ", ": .5 ", ": 1E+07 ", ":-250 ", ": 1234567 ", ": 0 ",
      ": 20 ", ": 10 ", equals_38, "? Enough"},
     scores_of_every_form},
    {"ShortFiles", "\x01\x02\x03" + float_bytes(1500) + float_bytes(0.5f).substr(0, 2),
     "Ann\r\nBob",
     {}, {62, 62, 62, 62, 62, 62},
     {"Score Rankings", equals_37, "Ann: 1500 ", "Bob: 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ", ": 0 ",
      ": 0 ", equals_38, "? Enough"},
     "\x01\x02\x03" + float_bytes(1500) + float_bytes(0.5f).substr(0, 2)},
    // 79: the colon takes the last column and the number text the next row. 80: the name
    // fills the row and leaves a wrap pending, so the colon starts the next row. 81 and up:
    // the name wraps inside itself.
    {"LongNames", scores_of_every_form,
     crlf_lines({name_79, name_80, name_81, name_170, "Eve", "Fay", "Gus", "Hal"}), {},
     {},
     {"Score Rankings", equals_37, name_79 + ":", " 1500 ", name_80, ": .5 ", name_80,
      name_81.substr(80) + ": 1E+07 ", name_170.substr(0, 80), name_170.substr(80, 80),
      name_170.substr(160) + ":-250 ",
      "Eve: 1234567 ", "Fay: 0 ", "Gus: 20 ", "Hal: 10 ", equals_38, "? Enough"},
     scores_of_every_form},
};

class ViewerTest : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerTest, PrintsTheRankingOnTheTextPageAndEndsWithStatus0)
{
    const ViewerCase& c = GetParam();
    headless::Scenario scenario;
    if (c.score_file) scenario.write_file(score_file, *c.score_file);
    if (c.name_file) scenario.write_file(name_file, *c.name_file);
    scenario.answer_boxes(c.answers).type_at_next_line("Enough" + headless::enter);

    const headless::Outcome outcome = scenario.run(ViewerMain);

    EXPECT_EQ(outcome.reason, headless::Reason::ended);
    EXPECT_EQ(outcome.exit_status, 0);
    EXPECT_EQ(outcome.frames, 0) << "the viewer never presents by itself";
    expect_error_boxes(outcome.boxes, c.errors);
    const Page& page = outcome.last_page;
    ASSERT_EQ(page.width, 640);
    ASSERT_EQ(page.height, 400);
    ASSERT_EQ(page.columns, 80);
    for (int row = 1; row <= page.rows; ++row) {
        const size_t index = static_cast<size_t>(row - 1);
        EXPECT_EQ(headless::row_text(page, row), padded(index < c.rows.size() ? c.rows[index] : ""))
            << "row " << row << " of\n" << headless::page_text(page);
    }
    if (!c.rows.empty()) {
        const headless::Cell first = headless::cell_at(page, 1, 1);
        EXPECT_EQ(first.foreground, 7);
        EXPECT_EQ(first.background, 0);
    }
    EXPECT_EQ(scenario.read_file(score_file), c.score_file_after);
    EXPECT_EQ(scenario.file_exists(name_file), c.name_file.has_value());
    if (c.name_file) {
        EXPECT_EQ(scenario.read_file(name_file), *c.name_file);
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ViewerTest, ::testing::ValuesIn(viewer_cases),
                         [](const auto& info) { return info.param.label; });

// Eight names of a whole line editor's length run past row 24: the text view scrolls and the
// page ends with the last name's row, the lower rule and the prompt.
TEST(ViewerScrolls, PastRow24)
{
    headless::Scenario scenario;
    const std::string name_255 = name_of_length(255);
    scenario.write_file(score_file, scores_of_every_form)
        .write_file(name_file, crlf_lines(std::vector<std::string>(8, name_255)))
        .type_at_next_line(headless::enter);
    const headless::Outcome outcome = scenario.run(ViewerMain);
    const Page& page = outcome.last_page;
    EXPECT_EQ(headless::row_text(page, 21), padded(name_255.substr(240) + ": 10 "));
    EXPECT_EQ(headless::row_text(page, 22), padded(equals_38));
    EXPECT_EQ(headless::row_text(page, 23), padded("? "));
    EXPECT_EQ(headless::row_text(page, 24), padded(""));
}

} // namespace
