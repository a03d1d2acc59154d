/*
 * Feeds keys to read_typed_line and compares the stored line, the echo on the page, the cursor and
 * the pages handed to the host. The keys wait in the stub, which releases one at each wait of the
 * editor. A script has to end with Enter, because a wait without a key requests a stop and the
 * call then leaves by ProgramEnded. The echo is recognised from white glyphs, so it can differ
 * from the stored text.
 */
#include "core/keys.h"
#include "page_probe.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

constexpr uint8_t white = 15;
const std::string enter = "\r";
const std::string backspace = "\b";

// The game's page, with the keys to be typed fed at the line editor's waits.
class LineEditor : public CoreTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because its core reset would undo the screen mode.
        CoreTest::SetUp();
        set_screen_mode();
    }

    static void type(const std::string& keys)
    {
        for (const char key : keys) stub().keys_for_waits.push_back(std::string(1, key));
    }

    static std::string read_line()
    {
        // A preset text shows whether the editor assigned the line, even when the answer is empty.
        std::string line = "unchanged";
        read_typed_line(line);
        return line;
    }
};

struct TypingCase {
    const char* name;
    std::string keys; // Enter follows
    std::string stored;
    // As text_in_row reads it, so trailing blanks are missing: "  Bo " is echoed as "  Bo".
    std::string echoed;
};

class Typing : public LineEditor, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(Typing, StoresAndEchoesWhatItAccepts)
{
    type(GetParam().keys + enter);
    EXPECT_EQ(read_line(), GetParam().stored);
    EXPECT_EQ(text_in_row(1, white), GetParam().echoed);
}

// An opening quote lets commas through and neither it nor its closing partner is stored, so "a,b"c
// gives a,bc while the echo shows both quotes. In the control character case the literal is split
// before the a, which would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(
        TypingCase{"Plain", "Ann", "Ann", "Ann"},
        TypingCase{"Untrimmed", "  Bo ", "  Bo ", "  Bo"},
        TypingCase{"Empty", "", "", ""},
        TypingCase{"Backspace", "abc\b\bx", "ax", "ax"},
        TypingCase{"BackspaceOnNothing", "\b\bq", "q", "q"},
        TypingCase{"CommaRefused", "a,b", "ab", "ab"},
        TypingCase{"CommaInQuotes", "\"a,b\"c", "a,bc", "\"a,b\"c"},
        TypingCase{"QuoteLaterIsKept", "a\"b", "a\"b", "a\"b"},
        TypingCase{"ControlCharactersRefused", std::string("\t\n\x1a\x1b\x7f" "a", 6), "a", "a"},
        TypingCase{"HighCharactersTaken", "\xe9t\xe9", "\xe9t\xe9", "\xe9t\xe9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LineEditor, BackspaceOverQuoteRestoresTheCommaRule)
{
    // Erasing the quote also ends quoted mode, so the comma is refused and only x remains.
    type("\"\b,x" + enter);
    EXPECT_EQ(read_line(), "x");
}

TEST_F(LineEditor, TakesAtMost255Characters)
{
    // The last 45 characters are refused, yet Enter is still accepted on the full line.
    type(std::string(300, 'n') + enter);
    EXPECT_EQ(read_line(), std::string(255, 'n'));
}

TEST_F(LineEditor, IgnoresExtendedKeys)
{
    // The third key's second byte is the backspace code. Were it taken for a plain key, the a
    // would be erased.
    stub().keys_for_waits = {"a", std::string("\0H", 2), std::string("\0\x08", 2), "b", enter};
    EXPECT_EQ(read_line(), "ab");
}

TEST_F(LineEditor, EchoWrapsAndBackspaceGoesBackOverTheRowBoundary)
{
    print_text(std::string(38, '-'), false);
    // The a and b fill columns 39 and 40 and the c lands in row 2. Two backspaces remove c and b,
    // then d takes column 40 of row 1.
    type("abc" + backspace + backspace + "d" + enter);
    EXPECT_EQ(read_line(), "ad");
    EXPECT_EQ(text_in_row(1, white), std::string(38, '-') + "ad");
    EXPECT_EQ(text_in_row(2, white), "");
    EXPECT_EQ(text_cursor().row, 2); // Enter ended the row that the d filled
    EXPECT_EQ(text_cursor().column, 1);
}

TEST_F(LineEditor, EnterEndsTheRow)
{
    print_text("? ", false);
    type("Ann" + enter);
    read_line();
    EXPECT_EQ(text_in_row(1, white), "? Ann");
    EXPECT_EQ(text_cursor().row, 2);
    EXPECT_EQ(text_cursor().column, 1);
}

TEST_F(LineEditor, ShowsThePageWhileTypingAndRestoresManualPresentation)
{
    present_frame();
    // Counted after present_frame, which has handed over a manual page of its own.
    const int manual_before = stub().manual_pages;
    type("ab" + enter);
    read_line();
    EXPECT_GE(stub().automatic_pages, 1);
    EXPECT_EQ(stub().manual_pages, manual_before + 1); // the answer as it stood at Enter
    EXPECT_FALSE(auto_presentation());
    EXPECT_EQ(stub().wait_kinds.front(), WaitKind::typed_line);
}

TEST_F(LineEditor, LeavesAutomaticPresentationOnWhenItWasOn)
{
    type("ab" + enter);
    read_line();
    EXPECT_EQ(stub().manual_pages, 0);
    EXPECT_TRUE(auto_presentation());
}

TEST_F(LineEditor, StopWhileTypingEndsTheProgram)
{
    // The third wait finds no key. The two typed characters are lost, as the caller's string is
    // assigned only once Enter is read.
    type("ab"); // then no more keys: the stub requests a stop
    std::string line = "unchanged";
    try {
        read_typed_line(line);
        FAIL() << "the line editor returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(line, "unchanged");
    EXPECT_EQ(stub().sound_closes, 1);
}

TEST_F(LineEditor, StopEndsTheProgramBeforeTheKeysStillQueued)
{
    // Queued directly, these keys could be read without any wait, so the stop has to be noticed
    // before a key is taken.
    for (const char key : "ab" + enter) key_queue_push(std::string(1, key));
    stub().stop_requested = true;
    std::string line = "unchanged";
    EXPECT_THROW(read_typed_line(line), ProgramEnded);
    EXPECT_EQ(line, "unchanged");
    EXPECT_EQ(text_in_row(1, white), ""); // nothing echoed
    EXPECT_EQ(key_queue_size(), 3);
}

} // namespace
