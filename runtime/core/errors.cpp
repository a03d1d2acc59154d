// The pending error, the check between two steps, and the end of the run.
#include "internal.h"

namespace {

// Holds the number of a failure until it can be shown, with 0 meaning none: set_pending_error
// stores it, and check_events later puts it in the error box, after which the run goes on or
// leaves through end_run.
int pending_error = 0;

struct ErrorText {
    int number;
    const char* description;
};

constexpr ErrorText error_texts[] = {
    {illegal_function_call, "Illegal function call"},
    {bad_file_name_or_number, "Bad file name or number"},
    {file_not_found, "File not found"},
    {bad_file_mode, "Bad file mode"},
    {file_already_open, "File already open"},
    {disk_full, "Disk full"},
    {input_past_end_of_file, "Input past end of file"},
    {bad_record_number, "Bad record number"},
    {bad_file_name, "Bad file name"},
    {too_many_files, "Too many files"},
    {permission_denied, "Permission denied"},
    {path_file_access_error, "Path/File access error"},
    {path_not_found, "Path not found"},
};

const char* description_of(int number)
{
    // A number without an entry, such as 255, falls through to the generic text.
    for (const ErrorText& text : error_texts)
        if (text.number == number) return text.description;
    return "Unprintable error";
}

// Yes clears the error, No ends the run. While the box waits the window shows the page as it
// stands.
void report_pending_error(unsigned line)
{
    hand_over_page();
    const std::string title = "Unhandled Error #" + std::to_string(pending_error);
    const std::string text = "Line: " + std::to_string(line) + " (in main module)\n" +
                             description_of(pending_error) + "\nContinue?";
    // end_run throws, so the reset below is reached only when the run continues.
    if (!host_error_box(title, text)) end_run();
    pending_error = 0;
}

} // namespace

bool error_pending() { return pending_error != 0; }

void set_pending_error(int number)
{
    constexpr int highest_error = 255;
    // The first error stays until it is cleared; later ones are dropped. A number outside 1..255,
    // say 0 or 300, becomes illegal_function_call, so a raised 0 cannot pass for no error.
    if (pending_error == 0)
        pending_error = (number >= 1 && number <= highest_error) ? number : illegal_function_call;
}

void reset_errors() { pending_error = 0; }

void raise_error(int number, SourceLine at)
{
    run_step(at, [&] { set_pending_error(number); });
}

void check_events(unsigned line)
{
    // The stop request is tested after the pause hold and before the error, so a stopped run ends
    // without showing the box.
    host_hold_while_paused();
    if (host_stop_requested()) end_run();
    if (error_pending()) report_pending_error(line);
    hand_over_page_if_due();
}

void end_run()
{
    close_all_files();
    host_sound_close();
    throw ProgramEnded{0};
}

void end_program(SourceLine) { end_run(); }
