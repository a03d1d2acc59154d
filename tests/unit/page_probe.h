// Reading the page back in tests: which pixels hold a colour, and which characters a text row
// shows.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "core/core.h"

using Pixel = std::pair<int, int>; // x, y
using Pixels = std::set<Pixel>;

Pixels pixels_of_colour(uint8_t colour);

// The characters of a text row, read from the glyphs painted in `foreground`; blank cells
// read as blanks, and trailing blanks are dropped.
std::string text_in_row(int row, uint8_t foreground);
