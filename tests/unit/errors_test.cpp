/*
 * Checks how errors, stop requests, automatic presentation and sound calls pass from the runtime
 * to its host, which a recording stub stands in for. An error set as pending makes the next
 * operation skip its work and show a box, while raise_error shows the box itself. The stub's
 * answer then decides whether the program goes on or ends by throwing ProgramEnded. The stub also
 * supplies the clock and the stop request, so timing tests need no waiting.
 */
#include "core/internal.h"
#include "core/keys.h"
#include "page_probe.h"
#include "runtime.h"
#include "stub_host.h"

namespace {

using PendingError = CoreTest;

TEST_F(PendingError, SkipsTheOperationAndIsReportedAtItsLine)
{
    set_screen_mode();
    set_pending_error(53);
    // Taken once and passed on, so the expected text and the call name the same line, which is the
    // one above the call.
    const SourceLine here = SourceLine::current();
    print_text("X", false, here);
    EXPECT_EQ(pixels_of_colour(0).size(), 320u * 200u); // nothing printed
    ASSERT_EQ(stub().boxes.size(), 1u);
    EXPECT_EQ(stub().boxes[0].title, "Unhandled Error #53");
    EXPECT_EQ(stub().boxes[0].text,
              "Line: " + std::to_string(here.line()) + " (in main module)\nFile not found\nContinue?");
}

TEST_F(PendingError, OperationsWithResultsGiveNothingWhileAnErrorIsPending)
{
    set_pending_error(62);
    EXPECT_EQ(random_fraction(), 0.0f); // skipped: the generator does not move
    // The skipped call used up the error, so this one works again.
    EXPECT_EQ(random_fraction(), 11837123 / 16777216.0f);
    key_queue_push("k");
    set_pending_error(62);
    EXPECT_EQ(read_key_nowait(), "");
    // The key is still queued: the skipped read returned an empty string without taking it.
    EXPECT_EQ(read_key_nowait(), "k");
}

TEST_F(PendingError, YesGoesOnWithTheNextStep)
{
    set_screen_mode();
    raise_error(62);
    print_text("X", false);
    EXPECT_EQ(text_in_row(1, 15), "X");
    ASSERT_EQ(stub().boxes.size(), 1u);
    EXPECT_EQ(stub().boxes[0].text.substr(stub().boxes[0].text.find('\n')),
              "\nInput past end of file\nContinue?");
}

TEST_F(PendingError, NoEndsTheProgramWithStatusZero)
{
    // Answers the box with No; in the tests that leave this alone the program goes on.
    stub().box_answers = {false};
    try {
        raise_error(52);
        FAIL() << "raise_error returned";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    EXPECT_EQ(stub().sound_closes, 1);
    EXPECT_TRUE(stub().boxes[0].text.find("Bad file name or number") != std::string::npos);
}

// The box waits for the player, so the window must show the page as it stands, not as it stood
// at the last automatic hand-over.
TEST_F(PendingError, TheBoxShowsOverThePageAsItStands)
{
    set_screen_mode();
    const int pages_before = stub().automatic_pages;
    raise_error(62);
    ASSERT_EQ(stub().boxes.size(), 1u);
    // One more page was handed over before the box opened, though no drawing step asked for it.
    EXPECT_EQ(stub().boxes[0].automatic_pages_before, pages_before + 1);

    present_frame();
    raise_error(62);
    ASSERT_EQ(stub().boxes.size(), 2u);
    EXPECT_EQ(stub().boxes[1].automatic_pages_before, stub().automatic_pages)
        << "with automatic presentation off the window keeps the presented frame";
}

TEST_F(PendingError, TheFirstErrorStays)
{
    set_pending_error(53);
    raise_error(62);
    ASSERT_EQ(stub().boxes.size(), 1u);
    // The error already pending wins: 62 is dropped and gets no box of its own, even later.
    EXPECT_EQ(stub().boxes[0].title, "Unhandled Error #53");
}

TEST_F(PendingError, NumbersWithoutADescriptionAreUnprintable)
{
    raise_error(200);
    raise_error(-1);
    ASSERT_EQ(stub().boxes.size(), 2u);
    EXPECT_NE(stub().boxes[0].text.find("Unprintable error"), std::string::npos);
    // 200 keeps its number and lacks only a description, whereas -1 is not a valid number and is
    // reported as 5.
    EXPECT_EQ(stub().boxes[1].title, "Unhandled Error #5");
}

using Events = CoreTest;

TEST_F(Events, AStopEndsTheProgramAtTheNextStep)
{
    print_text("a", false);
    stub().stop_requested = true;
    EXPECT_THROW(print_text("b", false), ProgramEnded);
    EXPECT_EQ(stub().sound_closes, 1);
    // One check for each of the two prints: the stop is noticed at the start of the second.
    EXPECT_EQ(stub().pause_checks, 2);
}

TEST_F(Events, AutomaticPresentationHandsOverAtMostEvery32Milliseconds)
{
    for (int step = 0; step < 10; ++step) {
        // Steps of 11 ms fall on both sides of the limit: 22 ms after a hand-over is too early, 33
        // ms is enough.
        stub().steady_seconds = step * 0.011;
        set_colours(15, 0);
    }
    // at 0, 0.033, 0.066 and 0.099 seconds
    EXPECT_EQ(stub().automatic_pages, 4);
}

TEST_F(Events, PresentFrameStopsAutomaticPresentationUntilItIsOnAgain)
{
    present_frame();
    EXPECT_EQ(stub().manual_pages, 1);
    EXPECT_FALSE(auto_presentation());
    const int automatic_before = stub().automatic_pages;
    // Far beyond the 32 ms limit, so only the switched-off presentation can hold the page back.
    stub().steady_seconds = 10;
    set_colours(15, 0);
    EXPECT_EQ(stub().automatic_pages, automatic_before);
    auto_present_on();
    EXPECT_TRUE(auto_presentation());
    EXPECT_EQ(stub().automatic_pages, automatic_before + 1);
}

TEST_F(Events, ResetRestoresTheProgramStart)
{
    set_screen_mode();
    print_text("abc", false);
    present_frame();
    key_queue_push("k");
    core_reset();
    EXPECT_EQ(current_page().width, 640);
    EXPECT_EQ(text_cursor().column, 1);
    EXPECT_TRUE(auto_presentation());
    EXPECT_EQ(key_queue_size(), 0);
}

using Sound = CoreTest;

TEST_F(Sound, HandleZeroIsIgnoredAndTheRestGoesToTheHost)
{
    const int32_t handle = sound_load("gun.ogg");
    sound_play(handle);
    sound_play_looped(handle);
    sound_stop(handle);
    sound_play(0);
    sound_play_looped(0);
    sound_stop(0);
    sound_play_file_once("hit.ogg");
    // 7 is the handle the stub gave out for the load. The three calls with handle 0 leave no
    // entry.
    EXPECT_EQ(stub().sound_calls,
              (std::vector<std::string>{"load gun.ogg", "play 7", "loop 7", "stop 7", "once hit.ogg"}));
}

TEST_F(Sound, NothingReachesTheHostWhileAnErrorIsPending)
{
    set_pending_error(75);
    // Zero is the handle that play and stop ignore, so a program can go on using the result of a
    // skipped load.
    EXPECT_EQ(sound_load("gun.ogg"), 0);
    EXPECT_TRUE(stub().sound_calls.empty());
}

} // namespace
