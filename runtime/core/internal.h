// What the core's files share among themselves. The programs see only runtime.h; the hosts and
// the tests see core.h and keys.h.
#pragma once

#include <cstdint>
#include <type_traits>

#include "host.h"
#include "runtime.h"
#include "core.h"

// The error numbers the core raises itself.
enum ErrorNumber : int {
    illegal_function_call = 5,
    bad_file_name_or_number = 52,
    file_not_found = 53,
    bad_file_mode = 54,
    file_already_open = 55,
    disk_full = 61,
    input_past_end_of_file = 62,
    bad_record_number = 63,
    bad_file_name = 64,
    too_many_files = 67,
    permission_denied = 70,
    path_file_access_error = 75,
    path_not_found = 76,
};

// ---------------------------------------------------------------------------------------------
// Pending error and ending (errors.cpp)
// ---------------------------------------------------------------------------------------------

bool error_pending();

// Records the error unless one is pending; check_events reports it.
void set_pending_error(int number);

// Closes files and sound and throws ProgramEnded{0}.
[[noreturn]] void end_run();

// The shape of every public operation: its work is skipped while an error is pending, and the
// step ends with check_events at the caller's line. An operation with a result gives the
// default value (0, false, empty) when its work was skipped.
template <class Work>
auto run_step(SourceLine at, Work&& work)
{
    using Result = decltype(work());
    if constexpr (std::is_void_v<Result>) {
        if (!error_pending()) work();
        check_events(at.line());
    } else {
        Result result{};
        if (!error_pending()) result = work();
        check_events(at.line());
        return result;
    }
}

// ---------------------------------------------------------------------------------------------
// Page and text flow (text.cpp)
// ---------------------------------------------------------------------------------------------

Page& mutable_page();

// One character at the cursor with the flow's wrapping and scrolling.
void put_character(unsigned char ch);

// The line end: column 1 of the next row, scrolling below row 24.
void end_text_row();

// Blanks the cell of the character printed last and puts the cursor there (the line editor's
// Backspace), going back over a row boundary.
void erase_character_before_cursor();

// ---------------------------------------------------------------------------------------------
// Drawing (drawing.cpp), palette (palette.cpp)
// ---------------------------------------------------------------------------------------------

// Last graphics point to the page centre.
void centre_last_point();

// Last graphics point to the page centre and last colour to `colour`: a fresh page's pen.
void reset_graphics_pen(uint8_t colour);

// A colour number as a palette index: the nearest whole number modulo 256.
uint8_t colour_index(float colour);

// ---------------------------------------------------------------------------------------------
// Presentation (presentation.cpp)
// ---------------------------------------------------------------------------------------------

void set_auto_presentation(bool on);

// While automatic presentation is on: the page to the host now (before a blocking wait).
void hand_over_page();

// While automatic presentation is on: the page to the host when 32 ms have passed since the last.
void hand_over_page_if_due();

// The page to the host as a presented frame; automatic presentation off.
void present_page();

// ---------------------------------------------------------------------------------------------
// Program start state, one piece per file (reset.cpp calls them all)
// ---------------------------------------------------------------------------------------------

void reset_text();
void reset_presentation();
void reset_random();
void reset_errors();
