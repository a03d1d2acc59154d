// The line editor behind read_typed_line: keys from the queue, echoed at the text cursor.
//
// It keeps what was typed as it was echoed; a line that begins with a double quote may hold
// commas, and its quotes are echoed but not part of the text it gives.
#include <algorithm>

#include "internal.h"
#include "keys.h"

namespace {

constexpr unsigned char enter = 13;
constexpr unsigned char backspace = 8;
constexpr size_t longest_line = 255;

bool is_quoted(const std::string& typed) { return !typed.empty() && typed.front() == '"'; }

// Only printable characters: no control character (a line end, Ctrl-Z) may enter a name.
bool is_printable(unsigned char ch) { return ch >= 32 && ch != 127; }

bool accepts(const std::string& typed, unsigned char ch)
{
    return is_printable(ch) && typed.size() < longest_line && (ch != ',' || is_quoted(typed));
}

std::string text_of(std::string typed)
{
    if (is_quoted(typed)) std::erase(typed, '"');
    return typed;
}

// The next key, waiting with the page shown when the queue is empty. A stop ends the program
// at once, before any key still queued is taken.
std::string next_key()
{
    for (;;) {
        if (host_stop_requested()) end_run();
        const uint64_t presses_before = key_presses();
        std::string key = key_queue_take();
        if (!key.empty()) return key;
        hand_over_page();
        host_wait_for_press(presses_before, -1, WaitKind::typed_line);
    }
}

// Echoes and collects characters up to Enter; two-byte keys are ignored.
std::string type_line()
{
    std::string typed;
    for (;;) {
        const std::string key = next_key();
        if (key.size() != 1) continue;
        const auto ch = static_cast<unsigned char>(key.front());
        if (ch == enter) return typed;
        if (ch == backspace && !typed.empty()) {
            typed.pop_back();
            erase_character_before_cursor();
        } else if (accepts(typed, ch)) {
            typed.push_back(static_cast<char>(ch));
            put_character(ch);
        }
    }
}

} // namespace

void read_typed_line(std::string& into, SourceLine at)
{
    run_step(at, [&] {
        const bool was_automatic = auto_presentation();
        set_auto_presentation(true);
        into = text_of(type_line());
        end_text_row();
        if (!was_automatic) present_page();
    });
}
