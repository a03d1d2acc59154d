// The run-time layer: everything the game and the score viewer ask of the machine.
//
// Both programs call only these plain operations, from their program thread. Numbers cross
// the layer as 32-bit floats (colours, coordinates, file numbers, positions, seconds); sound
// handles are 32-bit integers, 0 meaning "no sound".
//
// Failures: no operation throws an error at its caller. A failing operation records a numbered
// pending error; while one is pending every operation returns at once without effect. After
// each operation the layer runs check_events with the caller's line, which shows the pending
// error in a Yes/No box (Yes goes on, No ends the program), ends the program on a stop request
// (window closed, Alt+F4, Break, Ctrl+Scroll Lock) and holds it while paused.
//
// Ending: end_program, a stop request or No in an error box end the program run at once. The
// program's main routine does not return from the call that ends it.
#pragma once

#include <cstdint>
#include <source_location>
#include <string>

using SourceLine = std::source_location;

// ---------------------------------------------------------------------------------------------
// Display: the page and its presentation
// ---------------------------------------------------------------------------------------------

// Replaces the 80 x 25 text page (8 x 16 cells, 7 on 0) by the 320 x 200 page with 40 x 25
// cells of 8 x 8, colours 15 on 0, cursor at row 1 column 1, page black.
void set_screen_mode(SourceLine at = SourceLine::current());

// Shows the page full screen, stretched without smoothing.
void request_fullscreen(SourceLine at = SourceLine::current());

// Hands the page as it is now to the window and turns automatic presentation off: the window
// keeps that picture until the next present_frame or until automatic presentation is on again.
void present_frame(SourceLine at = SourceLine::current());

// From now on the window shows the page about every 32 ms, also while it is being drawn.
void auto_present_on(SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Text
// ---------------------------------------------------------------------------------------------

void set_colours(float foreground, float background, SourceLine at = SourceLine::current());

// Fills the page with the background colour, puts the cursor at row 1 column 1 and the last
// graphics point at the page centre. A pending wrap stays pending.
void clear_screen(SourceLine at = SourceLine::current());

// Unless the cursor is in column 1 or a wrap is pending, starts a new row when the item would
// run past the row's last column.
void wrap_before_item(const std::string& item, SourceLine at = SourceLine::current());

// Prints the text at the cursor, each character filling its whole cell; past the last column
// the text goes on in column 1 of the next row. An item ending in the last column without a
// line end leaves a pending wrap. A new row below row 24 scrolls rows 1-24 up by one.
void print_text(const std::string& text, bool line_end, SourceLine at = SourceLine::current());

// Number text: up to 7 significant digits, trailing zeros dropped, a leading minus sign or
// blank. Plain notation while the exponent allows it, else the E form (" 1E+07").
std::string float_to_text(float x);

// A number as printed in a text row: its float_to_text and one blank.
std::string number_item(float x);

// ---------------------------------------------------------------------------------------------
// Drawing. Coordinates are rounded to whole pixels; what falls outside the page is clipped.
// Each call sets the last graphics point and the last colour that turtle_draw continues from.
// ---------------------------------------------------------------------------------------------

void draw_line(float x1, float y1, float x2, float y2, float colour,
               SourceLine at = SourceLine::current());
void plot_pixel(float x, float y, float colour, SourceLine at = SourceLine::current());

// Outline of a circle whose vertical radius is 5/6 of the horizontal one.
void draw_circle(float x, float y, float radius, float colour,
                 SourceLine at = SourceLine::current());

// A pen path of unit moves U D L R (up, down, left, right) and E F G H (up-right, down-right,
// down-left, up-left), each with an optional count, from the last graphics point.
void turtle_draw(const std::string& path, SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Keyboard. Keys wait in a queue of 16 slots (15 usable; a key arriving at a full queue is
// dropped). A key is one byte for a character, or two bytes (0 and the PC scan code) for an
// extended key: Up 72, Left 75, Right 77, Down 80, Home 71, End 79, PgUp 73, PgDn 81, Ins 82,
// Del 83, F1-F10 59-68, F11 133, F12 134.
// ---------------------------------------------------------------------------------------------

// Gives up the processor once, then takes the oldest key, or the empty text when there is none.
std::string read_key_nowait(SourceLine at = SourceLine::current());

// Waits for a key pressed after the call; the key stays in the queue. Nothing is presented.
void wait_for_key(SourceLine at = SourceLine::current());

// As wait_for_key, but gives up after the given number of seconds.
void sleep_seconds_or_key(float seconds, SourceLine at = SourceLine::current());

// Reads a line typed at the cursor, echoing it, with automatic presentation on. Takes
// printable characters (32-126, 128-255), Backspace and Enter; at most 255 characters; a comma
// only when the line began with a double quote (whose quotes are not stored). Enter stores the
// text untrimmed into `into`, ends the row and restores the presentation as it was.
void read_typed_line(std::string& into, SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Time and chance
// ---------------------------------------------------------------------------------------------

// Time of day in seconds, in whole steps of 1/18.2 second.
float seconds_since_midnight(SourceLine at = SourceLine::current());

// The 24-bit generator: state = (state * 16598013 + 12820163) mod 2^24, first state 327680.
float random_fraction(SourceLine at = SourceLine::current());

// Replaces the generator's upper 16 bits by a hash of the seed; the low byte stays.
void random_reseed(float seed, SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Sound. A file that is missing or cannot be decoded gives handle 0, and every operation on
// handle 0 does nothing. Without a sound device every handle is 0.
// ---------------------------------------------------------------------------------------------

int32_t sound_load(const std::string& file, SourceLine at = SourceLine::current());
void sound_play(int32_t handle, SourceLine at = SourceLine::current());
void sound_play_looped(int32_t handle, SourceLine at = SourceLine::current());
void sound_stop(int32_t handle, SourceLine at = SourceLine::current());

// Loads the file, plays it once and frees it at its end; several such plays overlap.
void sound_play_file_once(const std::string& file, SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Files, named relative to the program's folder and used under file numbers 1-255.
// ---------------------------------------------------------------------------------------------

enum class FileMode {
    byte_access,   // read and write at byte positions; a missing file is created empty
    input,         // read text fields; a missing file is error 53 "File not found"
    output,        // write text lines; the file is created or emptied
    random_access, // the same as byte access
};

void file_open(const std::string& name, FileMode mode, float number,
               SourceLine at = SourceLine::current());

// The 4-byte little-endian float at the 1-based byte position of a byte or random access file;
// bytes past the end read as 0.
void file_read_at(float number, float position, float& into,
                  SourceLine at = SourceLine::current());

// Writes exactly 4 bytes at the 1-based position; a gap past the old end reads as zeros.
// The file is never shortened.
void file_write_at(float number, float position, float value,
                   SourceLine at = SourceLine::current());

// The next comma- or line-delimited field of a file open for input: blanks and tabs before it
// skipped; a quoted field runs to the closing quote and the rest up to the next comma or line
// end is dropped; an unquoted one loses its trailing blanks and tabs; a line end is CR, LF or a
// pair of them; Ctrl-Z ends the file. At the end of the file: empty text and error 62.
void file_read_field(float number, std::string& into, SourceLine at = SourceLine::current());

// Writes the text and CR LF.
void file_write_line(float number, const std::string& text,
                     SourceLine at = SourceLine::current());

// Closes the file; a number that is not open is no error.
void file_close(float number, SourceLine at = SourceLine::current());

bool file_exists(const std::string& name, SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// Errors and ending
// ---------------------------------------------------------------------------------------------

// Sets the pending error unless one is pending already.
void raise_error(int number, SourceLine at = SourceLine::current());

// Between two steps: holds the program while paused, ends it on a stop request, and shows a
// pending error in the box "Unhandled Error #n" (Yes clears it and goes on, No ends the run).
void check_events(unsigned line);

// Ends the program at once: files and sound closed, window gone, exit status 0.
[[noreturn]] void end_program(SourceLine at = SourceLine::current());

// ---------------------------------------------------------------------------------------------
// The program
// ---------------------------------------------------------------------------------------------

// Each program defines its main routine; the layer runs it on the program thread once the
// window is being opened, and ends the run when it returns.
void program_main();
