// How the game prints: text goes out as items, each of which starts a new row first when it
// would not fit in the rest of the current one.
#pragma once

#include <string>

#include "runtime.h"

// One item on the current row.
inline void print_item(const std::string& text, SourceLine at = SourceLine::current())
{
    wrap_before_item(text, at);
    print_text(text, false, at);
}

// Ends the current row: the next output starts in column 1 of the next one.
inline void end_line(SourceLine at = SourceLine::current())
{
    print_text("", true, at);
}

// One item, then the end of the row.
inline void print_line(const std::string& text, SourceLine at = SourceLine::current())
{
    print_item(text, at);
    end_line(at);
}

// The answer prompt: "? " right after the cursor, then a typed line into `answer`.
inline void answer_prompt(std::string& answer, SourceLine at = SourceLine::current())
{
    print_text("? ", false, at);
    read_typed_line(answer, at);
}
